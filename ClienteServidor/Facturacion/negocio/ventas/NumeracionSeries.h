// Taking a sales document number inside a writing transaction, so that two workstations never
// store the same one: CabVentas has no unique key on its numbers (several delivery notes share an
// invoice), so each number given is registered under the key of NumerosCuentas, classes "VA",
// "VF", "VT" followed by the series, with the period's year and the counter as the number.
#pragma once

#include <functional>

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

// The numbered columns of the document headers: each with its table, column and lock class, and
// whether its numbers run within a period (the delivery notes, invoices, tickets, purchase notes
// and entries, transfers and stock adjustments) or over all periods (the offers, orders, quotes,
// models, proformas, reservations, production orders and information notes).
enum class Documento {
    AlbaranVentas,
    FacturaVentas,
    TicketVentas,
    OfertaVentas,
    AlbaranCompras,
    EntradaCompras,
    PedidoVentas,
    PresupuestoVentas,
    ModeloVentas,
    OrdenVentas,
    ProformaVentas,
    ReservaVentas,
    PedidoCompras,
    PresupuestoCompras,
    OrdenProduccion,
    Traspase,
    Regulacion,
    Informacion,  // the orders of the information notes
};
bool PorPeriodo(Documento d);
// The document's column; Periodo counts only for the documents numbered within a period.
ColumnaNumerada DeDocumento(Documento d, const QString& Periodo);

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
// The Codigo (customer or supplier) of the header that has Numero (of the period, when given); 0
// when none has it. A failed read throws.
qint32 CodigoCabecera(fb::Attachment& db, const ColumnaNumerada& c, const QString& Numero);
// The first free delivery-note number of the one-character series in the period, or empty when
// the series has no gap. A failed read throws.
QString HuecoAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Serie);

// What a typed field asks when the user types a series letter alone (TIBGet::PropuestaSerie):
// the proposal of the column, read on db. The read's failure reaches the field, which shows it.
std::function<QString(const QString& Serie)> Proponedor(fb::Attachment& db, const ColumnaNumerada& c);

}  // namespace NumeracionSeries
