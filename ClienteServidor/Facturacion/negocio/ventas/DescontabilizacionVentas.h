// Un-posting a sales invoice in the database: its headers' posted, closed and printed flags
// cleared, the journal lines of the issued invoice and credit-note concepts, its bills and its
// self-employed book lines deleted and its totals marked not posted, all in one transaction.
#pragma once

#include <QString>
#include <functional>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

class DescontabilizacionVentas {
public:
    explicit DescontabilizacionVentas(fb::Attachment& base) : base_(base) {}

    // True when a bill issued for the invoice in the period's year (an amount due) has something
    // collected or its payment document received. A failed read throws.
    bool CobrosEnCirculacion(const QString& Factura, const QString& Periodo);

    // The journal concepts of the invoice's lines.
    struct TConceptos {
        qint32 FacturaEmitida = 0, AbonoEmitido = 0;
    };
    // What takes the invoice's bills away, in the un-posting's transaction: the treasury's, above
    // this family, handed in by the caller.
    using AnulaCobros = std::function<void(fb::Transaction&, const QString& Factura, const QString& Periodo)>;
    // The invoice of the header Documento un-posted, all or nothing. False, with nothing changed,
    // when a bill is in circulation by then (asked again in the same transaction). A failure throws
    // with nothing changed.
    bool Descontabiliza(const QString& Factura, double Documento, const QString& Periodo, const TConceptos& Conceptos,
                        const AnulaCobros& Cobros);

private:
    fb::Attachment& base_;
};
