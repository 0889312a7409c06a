// The one-row-per-document purchase lists: entries (by entry number), delivery notes (by delivery
// note) and orders, filtered by ranges and states, ordered and subtotalled; and the two lists of
// the rabbit-farm variant, the weights received per entry and the farmer withholdings per
// supplier. Every bound travels as a parameter; a failed read throws.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ListadosTabularesCompras {

// The list kind the menu fixes.
enum TipoListado : int { Entradas = 0, Albaranes = 1, Pedidos = 2 };

// The choices of the main page. Empty number bounds take "000001" and "Z99999", empty supplier
// bounds the whole range, empty date bounds bound nothing.
struct TFiltroTabular {
    int Tipo = Entradas;
    QString PedidoD, PedidoH, AlbaranD, AlbaranH, EntradaD, EntradaH;
    QString CodigoD, CodigoH;
    QString FechaD, FechaH;  // day and month; orders also "dd/mm/yy"
    int Orden = 0;           // index of the order choice
    int Estado = 0;          // 0 all, 1 pending (to post, invoice or serve), 2 done
    int Listado = 0;         // 0 all, 1 not yet listed, 2 listed
    QString Representante;   // agent code; empty or "0": all
    QString Almacen;         // warehouse code; empty or "0": all
    QString Periodo;
};

// The text of a supplier bound read as a number; an empty or unreadable bound takes the end of
// the range (0 or the greatest code). Never throws.
qint64 Proveedor(const QString& Texto, bool Hasta);
// A number bound as it is compared: trimmed, empty ones "000001" and "Z99999".
QString Numero(const QString& Texto, bool Hasta);

// The statement of the entries or delivery notes list; an impossible date throws fb::Error.
SentenciaSQL SentenciaDocumentos(const TFiltroTabular& f);
// The statement of the orders list.
SentenciaSQL SentenciaPedidos(const TFiltroTabular& f);

// The column lines of the entries and delivery notes (field, heading, picture, width, totalled,
// repeated), as the company items ask.
QStringList ColumnasDocumentos(const TFiltroTabular& f);
QStringList ColumnasPedidos();

// The value a line is subtotalled by; empty: no subtotals.
QString ClaveSubTotal(const TFiltroTabular& f, const fb::DataSet& Fila);
// The printed text of a cell of the entries list: the latest due date under "Vto.", the farm or
// rabbit-farmer withholding under "Retención"; other cells unchanged. A failed read throws.
void TextoCelda(fb::Attachment& Db, const fb::DataSet& Fila, const QString& Periodo, const QString& Titulo,
                QString& Valor);

// The listing ready for its output: own query, columns, title, conditions and events.
void PreparaDocumentos(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroTabular& f, const QString& Empresa);

// Ranges of the two rabbit-farm pages.
struct TFiltroCunicultor {
    QString EntradaD, EntradaH, CodigoD, CodigoH, FechaD, FechaH;
    QString Periodo;
};
SentenciaSQL SentenciaRendimientos(const TFiltroCunicultor& f);
SentenciaSQL SentenciaRetenciones(const TFiltroCunicultor& f);
void PreparaRendimientos(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCunicultor& f, const QString& Empresa);
void PreparaRetenciones(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCunicultor& f, const QString& Empresa);

}  // namespace ListadosTabularesCompras
