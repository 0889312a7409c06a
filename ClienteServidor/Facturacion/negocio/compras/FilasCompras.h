// The purchase documents service's own rows: a header or line as the named columns it writes, read
// back from a row, and the reads every save makes first (the document's marks, the closed
// accounting). Inside the purchase family's files only.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"

namespace fb {
class Attachment;
class DataSet;
class Statement;
class Transaction;
}  // namespace fb
namespace filas {
class Fila;
}

namespace filascompras {

// The header's columns; Nueva adds its key and numbers (an update changes them apart).
filas::Columnas ColumnasCabecera(const TCabeceraCompras& c, bool Nueva);
filas::Columnas ColumnasLinea(const TLineaCompras& l);
TCabeceraCompras LeeCabecera(const filas::Fila& f);
TLineaCompras LeeLinea(const filas::Fila& f);
// A code column of a row: through the double, null as 0.
qint32 Entero(const filas::Fila& f, const char* Columna);
// The article's tile and pack figures, as an article read names them.
ReglasCompras::TFactoresArticulo LeeFactores(const filas::Fila& f);

// What an order line's amounts are worked out from (a LinPedidosCompras row): its quantities,
// price, discounts and VAT rate; its units are the caller's.
void LeeImportesLineaPedido(LineasFactu::TLineaImportes& a, const filas::Fila& l);
// An order line (a LinPedidosCompras row, with its own Primario) left with Unidades to come: its
// amounts worked out again and written with them, together with the caller's own Asignaciones
// and their parameters. Presupuesto: a quotation, whose units are kept apart.
void GrabaPendienteLineaPedido(fb::Transaction& t, const filas::Fila& l, double Unidades, bool Presupuesto,
                               QStringList Asignaciones, filas::Parametros Parametros);
// A new header's number from the one typed, registered under the numbering lock: a series alone
// starts after the series' highest, and the next free one is taken when another workstation has
// stored it meanwhile.
QString NuevoNumero(fb::Attachment& db, fb::Transaction& t, const NumeracionSeries::ColumnaNumerada& c,
                    const QString& Numero);
// An edited header's number that changed: a series alone draws the next free one; a whole number
// is registered under the lock, or refused with Mensaje when another header has it.
QString NumeroCambiado(fb::Attachment& db, fb::Transaction& t, const NumeracionSeries::ColumnaNumerada& c,
                       const QString& Numero, const char* Mensaje);
// Whether Tabla holds the header keyed Documento: whether a save given up had written it.
bool HayCabecera(fb::Transaction& t, const QString& Tabla, double Documento);

// The named column of a statement's or a data set's current row; null reads as empty or 0 (and a
// set closed or empty as empty).
using filas::Numero;
using filas::Texto;
QString Texto(const fb::DataSet& ds, const char* Columna);

// What decides whether a document may change.
struct TEstadoCompras {
    QString Periodo, Contabilizada, DocumentoCerrado;
    bool ContabilidadCerrada = false;  // of the document's period
};
// Nothing when the header is not there. One read: a line typed pays for no more.
std::optional<TEstadoCompras> Estado(fb::Transaction& t, double Documento);
// The company item "CIERRE" + period of user SYSDBA is "Si".
bool Cerrada(fb::Transaction& t, const QString& Periodo);

}  // namespace filascompras
