// The further documents of a mixed payment as the program writes them: copied from the ticket,
// numbered in the ticket series of the period, stamped with the time of the charge.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"

namespace DocumentoPagoTicket {

// The closing's payment-document step with the program's VAT rates and counterpart account.
CierreTicket::DocumentoPago DelPrograma(const QString& Periodo);

}  // namespace DocumentoPagoTicket
