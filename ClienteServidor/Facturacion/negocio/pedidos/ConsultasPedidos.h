// The queries the sales order screens' datasets are opened on: the browse of each kind paged on its
// number column, the lines of the current header, the search registers, the print queries of an
// order and of the delivery notes a serving made. The screen binds the datasets to its grids and
// printers; what they select, and the transaction they read in, are set here.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class ImpresionFactu;
class TDMPedidos;

namespace fb {
class DataSet;
}

namespace pedidos {

// What an order's print lists: the lines of the number of that column (Presupuesto, Pedido...).
enum class TLineasImpresion { Pedido, Presupuesto, Orden, PresupuestoModelo, Proforma, Ninguna };

namespace ConsultasPedidos {

// ---- Browse
// The headers with a number in `columna`, by it, from `desde` on (a parameter only the pager's
// marked line uses); orders only pending ones when asked.
SentenciaSQL SentenciaDocumentos(const QString& columna, const QString& desde, bool pedidos, bool pendientesServir);
// The header dataset closed, its read started afresh, and its query set to the browse of
// `columna`, ready for the pager. What its transaction held uncommitted was saved by no command:
// it is rolled back, never committed here.
void PreparaDocumentos(fb::DataSet& cabecera, const QString& columna, const QString& desde, bool pendientesServir);
// The lines dataset's read started afresh as the header's is (nothing committed), and its query
// set to the lines of the master header by key.
void PreparaLineas(fb::DataSet& lineas);
// The lines dataset closed and its query set to `sql` (one of the service's own).
void SeleccionaLineas(fb::DataSet& lineas, const QStringList& sql);
// Whether the lines dataset lists only one user's marked lines (its query takes :InSeleccion).
bool LineasDeSeleccion(const fb::DataSet& lineas);

// ---- Searches: number, date and name of the headers with a number in `columna`, the number
// matched on its first `limite` characters; the models by their text; the repair orders.
QStringList BusquedaNumero(const QString& columna, const QString& limite);
QStringList BusquedaModelos();
QStringList BusquedaOrdenes();

// ---- Prints
// The header print query of the number in `columna` (Pedido, Orden, Presupuesto, Proforma); an
// empty query without a column. The print statements are the orders module's.
SentenciaSQL ConsultaCabecera(TDMPedidos& Pedidos, const QString& columna, const QString& numero);
// The lines print query: visible lines by key, of the kind's number. Repair orders leave out the
// clock-in articles; a quote from a model keeps only the lines without an article unless
// `detalle`, and never the product lines; Ninguna selects no row.
SentenciaSQL ConsultaLineas(TDMPedidos& Pedidos, TLineasImpresion tipo, const QString& numero, bool detalle);
// The print dataset opened on the query in a fresh read: what it read before rolled back.
void AbreImpresion(fb::DataSet& datos, const SentenciaSQL& s);
// The module's header print dataset on ConsultaCabecera, in a fresh read; its lines print dataset
// on ConsultaLineas, its transaction not ended.
void AbreCabeceraImpresion(TDMPedidos& Pedidos, const QString& columna, const QString& numero);
void AbreLineasImpresion(TDMPedidos& Pedidos, TLineasImpresion tipo, const QString& numero, bool detalle);

// The print header of the delivery notes a serving made, one row each, in number order; numbers
// and period as parameters (exactly the notes named).
SentenciaSQL ConsultaAlbaranes(ImpresionFactu& Impresion, const QStringList& Albaranes, const QString& Periodo);
// The print dataset closed and its read rolled back.
void CierraImpresion(fb::DataSet& datos);
// The lines print dataset closed, its read ended (rolled back: it wrote nothing) and its query set,
// ready for opening.
void PreparaLineasImpresion(fb::DataSet& lineas, const SentenciaSQL& s);

}  // namespace ConsultasPedidos
}  // namespace pedidos
