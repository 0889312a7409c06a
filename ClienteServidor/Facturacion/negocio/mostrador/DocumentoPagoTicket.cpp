/*
 * Builds the closing's payment-document step. The program's payment settings are read once, when
 * the step is made. Each call then writes one ticket-kind document for the period, stamped with
 * the clock's time at that call.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/DocumentoPagoTicket.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"
#include "IBObjetos/core/Reloj.h"

namespace DocumentoPagoTicket {

CierreTicket::DocumentoPago DelPrograma(const QString& Periodo) {
    const TAjustesPagos ajustes = TAjustesPagos::DelPrograma();
    return [Periodo, ajustes](fb::Transaction& t, const QString& Origen, qint32 FormaPago, double Importe) {
        const QString hora = core::Reloj::ahora().time().toString(QStringLiteral("HH:mm:ss"));
        return PagosTicket::CreaDocumentoPago(t, PagosTicket::Ticket, Origen, FormaPago, Importe, Periodo, hora,
                                              ajustes);
    };
}

}  // namespace DocumentoPagoTicket
