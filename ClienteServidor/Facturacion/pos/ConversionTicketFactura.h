// The ticket list's "Facturar Ticket": asked first, the ticket becomes a credit invoice and an
// invoice; the invoice then takes the buyer's data and prints. The list reloads afterwards.
#pragma once

#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAFactura.h"

class QWidget;

struct TConversionTicketFactura {
    TTicketAFactura Datos;
    bool PantallaTactil = false;  // PantallaTactilCV: the customer page of the end-of-ticket window
    // The buyer's data for the new invoice (cash-customer window, or the end-of-ticket window's
    // customer page on touch stations): true on OK, with a typed name or empty.
    std::function<bool(double Documento, const QString& Factura, QString& Denominacion)> PideCliente;
    // The invoice printed and marked listed; none given: through the ticket printing.
    std::function<void(const QString& Factura)> ImprimeFactura;
};

// The new invoice's number; empty when nothing was made (not asked, refused or failed: shown).
QString ConvierteTicketFactura(QWidget* Padre, const TConversionTicketFactura& c);
