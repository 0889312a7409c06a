// The counter collection of the sales documents as TotVentas and CabVentas keep it: the hand marks
// of an invoice or delivery note, the undo of a counter collection and what was collected. Each
// change runs in one transaction over every header of the period that carries the number: all of
// them or none; a failure throws.
#pragma once

#include <QDate>
#include <QString>

namespace fb {
class Attachment;
}

class CobrosVentas {
public:
    explicit CobrosVentas(fb::Attachment& base) : base_(base) {}

    enum class Numero { Factura, Albaran };
    // Marked collected ("Si"; a delivery note with the day Fecha) or unmarked.
    void Marca(Numero c, const QString& Numero, const QString& Periodo, bool Marcar, const QDate& Fecha);
    // The counter collection cleared: nothing collected, no day, nothing on account.
    void CancelaCobro(const QString& Factura, const QString& Periodo);

    // What was collected, as text: at the counter (TotVentas of the period's headers) or, for a
    // posted invoice, in the treasury of the period's year. Empty texts when no row answers.
    struct TCobrado {
        QString Cobrado, FechaCobro, CajaCobro;
    };
    TCobrado Cobrado(const QString& Factura, const QString& Periodo, bool Contabilizada);

private:
    fb::Attachment& base_;
};
