// The deletion log Borrados of the counter: one row per written ticket deleted and per work line
// deleted or cancelled, written in the caller's transaction so that the log and the deletion stand
// or fall together. The log only grows: nothing here updates or deletes a row.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace fb {
class Transaction;
}

// One row of the log; a null FechaDoc or empty Ticket is written as null.
struct TBorrado {
    QDate FechaDoc;
    QString Ticket;
    qint32 Usuario = 0;
    QDateTime FechaBorrado;
    qint32 Caja = 0;
    QString Articulo, Denominacion;
    double Precio = 0, Descuento = 0;
};

namespace RegistroBorrados {

// Writes the row (one unit whatever was deleted, amounts to two decimals).
void Registra(fb::Transaction& tr, const TBorrado& b);

// The row of a deleted work line: the line's article, text, price and discount and, for a line
// brought back from a written ticket (Recuperado not 0), that ticket's number and date.
TBorrado DeLinea(fb::Transaction& tr, const QString& Articulo, const QString& Denominacion, double PrecioIvaIncluido,
                 double Descuento, double Recuperado);

}  // namespace RegistroBorrados
