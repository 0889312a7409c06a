// The payment of a written counter sale after the fact, and the documents of a mixed payment: the
// "Cambio Forma Pago" line that moves an amount between documents, the further document of each
// further payment method (its header copied from the one before), the change of a ticket's payment
// method and the split of part of its amount into a new open ticket.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// The amounts of a line that carries amount a (VAT included) at rate r, for units u.
struct TLineaPago {
    double Precio = 0, Importe = 0, CuotaIva = 0, Total = 0, PrecioConIva = 0, TotalIvaIncluido = 0;
};

struct TAjustesPagos {
    int IvaDefecto = 0;
    double Iva[5] = {};
    QString ContraPartida;  // CtaVentasUsuario, else VentasDefecto
    bool ReferenciaCliente = false;
    static TAjustesPagos DelPrograma();
};

class PagosTicket {
public:
    enum Clase { Ticket = 0, Factura = 1 };

    static const QString kCambioFormaPago;  // the line's description
    static const QString kDesdoble;         // the split-off line's description
    static const QString kCambioRealizado;
    static const QString kYaFacturado;
    static const QString kNoEncontrado;
    static const QString kImporteNoValido;

    // Net price a / (1 + r / 100) to 2 decimals; the rest follows for u units.
    static TLineaPago Importes(double a, double u, double r);
    // The first class whose rate is r, "1".."5"; empty when none.
    static QString ClaseDeTasa(double r, const TAjustesPagos& c);

    // The "Cambio Forma Pago" line of amount a and units u (+1 or -1) added to the ticket or invoice
    // of the period, in the caller's transaction. A document that is not there throws fb::Error.
    static double LineaCambioFormaPagoDocumento(fb::Transaction& tr, Clase k, const QString& Numero, double u, double a,
                                                const QString& Periodo, const TAjustesPagos& c);
    // The further document of payment method FormaPago (0: the source's) for amount a, copied from
    // the source, numbered next in its series under the series' lock, with its +1 line; in the
    // caller's transaction. Answers the new number.
    static QString CreaDocumentoPago(fb::Transaction& tr, Clase k, const QString& Origen, int FormaPago, double a,
                                     const QString& Periodo, const QString& Hora, const TAjustesPagos& c);

    // The ticket's payment method changed; a warning when it is not there or was invoiced.
    static QString CambiaFormaPago(fb::Attachment& db, const QString& Ticket, int FormaPago, const QString& Periodo);
    // Amount a split off the ticket: a negative line of a and its ACuenta lowered by a, in one
    // transaction. A warning, nothing written, when the ticket is not there, was invoiced, or a is
    // not above 0 and below its total.
    static QString DesdoblaPagoTicket(fb::Attachment& db, const QString& Ticket, double a, const QString& Periodo,
                                      const TAjustesPagos& c);
    // The ticket's Totales (VAT included); nothing when it is not there.
    static double TotalTicket(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                              bool* Existe = nullptr);
};
