// Taking a sales document number inside a writing transaction, so that two workstations never
// store the same one: CabVentas has no unique key on its numbers (several delivery notes share an
// invoice), so each number given is registered under the key of NumerosCuentas, classes "VA",
// "VF", "VT" followed by the series, with the period's year and the counter as the number.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace NumeracionSeries {

enum Columna { Albaran, Factura, Ticket };

// The first number from Numero on that no header of the period has and no other workstation is
// storing now, registered in the caller's transaction (its end decides). A series used up throws
// FuncionesTexto::ErrorSerieAgotada; a database error reaches the caller.
QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo, Columna c, const QString& Numero);

// A numbered column of a header table. Table and column come from a caller's fixed list, never
// from typed text; Clase is two characters, the series follows it. Without Periodo the numbers run
// over all periods and the counter alone is registered.
struct ColumnaNumerada {
    QString Tabla, Columna, Clase;
    QString Periodo;
};

// The same for any numbered column: the first number from Numero on that no row of the table has
// (of the period, when given) and no other workstation is storing now.
QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero);

// Numero itself registered in the caller's transaction; false, with nothing registered, when a
// row has it or another workstation is storing it now.
bool RegistraNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero);

// The sales header's numbered columns as a ColumnaNumerada of the period.
ColumnaNumerada DeCabVentas(const QString& Periodo, Columna c);

// The highest number of the series (of the period, when given), or Serie followed by "00000" when
// the series has none, read in the caller's transaction. A failed read throws: it never answers as
// an empty series.
QString Ultimo(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Serie);
// The same in a read of its own.
QString Ultimo(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie);
// The number to propose for the series: the one after Ultimo. Only a proposal: the save takes the
// number with TomaNumero.
QString Propuesta(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie);
// Whether a row of the table has Numero (of the period, when given). A failed read throws.
bool Existe(fb::Attachment& db, const ColumnaNumerada& c, const QString& Numero);

}  // namespace NumeracionSeries
