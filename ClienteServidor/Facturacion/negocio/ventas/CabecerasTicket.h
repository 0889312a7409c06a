// The counter's read of a written ticket's sales header, and the changes it makes to it (or to a
// counter invoice's): the charge, the payment method, the customer, the number, the dates and the
// invoicing marks. Each runs in the caller's transaction, which decides: the counter's work stays
// one transaction and nothing here commits. A failure throws fb::Error.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace fb {
class Transaction;
}

namespace CabecerasTicket {

// What the counter reads of the period's ticket header and of its totals; texts trimmed, a null
// as 0 or empty.
struct TCabeceraTicket {
    double Documento = 0;
    QString Ticket, Factura, Fase, FechaDocumento;
    qint32 Comensales = 0, FormaPago = 0, Chico = 0;
    double Totales = 0;
    QString DocumentoCerrado;
};
// The first by key when the number repeats; nothing when the period has no such ticket. The number
// is taken trimmed.
std::optional<TCabeceraTicket> Lee(fb::Transaction& t, const QString& Ticket, const QString& Periodo);

// The header a change is for: a ticket or an invoice number of the period, or a key.
struct TCabecera {
    enum class Por { Ticket, Factura, Documento };
    Por Columna = Por::Ticket;
    QString Numero;    // a ticket or invoice number
    QString Periodo;   // of the number
    double Clave = 0;  // Documento

    static TCabecera DeTicket(const QString& Numero, const QString& Periodo) {
        return {Por::Ticket, Numero, Periodo, 0};
    }
    static TCabecera DeFactura(const QString& Numero, const QString& Periodo) {
        return {Por::Factura, Numero, Periodo, 0};
    }
    static TCabecera DeDocumento(double Clave) { return {Por::Documento, {}, {}, Clave}; }
};

// What a charge leaves on the header: the amount on account, the seller and, when given, the
// payment method.
struct TCobroCabecera {
    double ACuenta = 0;
    qint32 Representante = 0;
    std::optional<qint32> FormaPago;
};
// The headers changed are returned (0 when there is none).
int AnotaCobro(fb::Transaction& t, const TCabecera& Cabecera, const TCobroCabecera& Cobro);

// The changes by ticket number below take the number trimmed, as the counter's lists hand it over.

// Only the payment method, or only the amount on account, of the period's ticket.
void PonFormaPago(fb::Transaction& t, const QString& Ticket, const QString& Periodo, qint32 FormaPago);
void PonACuenta(fb::Transaction& t, const QString& Ticket, const QString& Periodo, double ACuenta);
// The ticket handed over whole: on account and handed over both the amount, no change.
void DejaCobrado(fb::Transaction& t, const QString& Ticket, const QString& Periodo, double Importe);

// The customer of the period's invoice: code, name and account. The headers changed are returned.
int CambiaClienteFactura(fb::Transaction& t, const QString& Factura, const QString& Periodo, qint32 Codigo,
                         const QString& Denominacion, const QString& Cuenta);

// The ticket's number in the period.
void CambiaNumero(fb::Transaction& t, const QString& Ticket, const QString& Nuevo, const QString& Periodo);
// The customer reference of the period's ticket, as typed.
void PonReferenciaCliente(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QString& Cliente);
// The ticket date of a header by its key.
void PonFechaTicket(fb::Transaction& t, double Documento, const QDateTime& Fecha);
// The period's ticket dated again: ticket date and day-month ("ddMM"), and the invoice date where
// it has one.
void CambiaFechas(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QDateTime& Fecha);

// A ticket taken into a customer's invoice leaves the user's selection and the customer's
// reference.
void QuitaDeFacturacion(fb::Transaction& t, double Documento);

}  // namespace CabecerasTicket
