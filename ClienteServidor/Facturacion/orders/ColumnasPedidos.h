// The columns of the sales order screen's grids: the designed sets of the header and line grids and
// the layout of each document kind, chosen by the company's option items. Plain code over the
// grids, so that a test lays a kind out without the window.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class PantallaPedidos;
class TIBGridGet;

namespace ColumnasPedidos {

// The designed column sets, in the designed order.
void CreaColumnasCabecera(TIBGridGet& BCabPedidosVentas);
void CreaColumnasLineas(TIBGridGet& BLinPedidosVentas);

// What the layouts depend on, as plain values.
struct OpcionesColumnas {
    // Option items by name ("FormaPagoCV" -> "No", "ColorLV" -> "Si"). Some columns hide on "No",
    // others on anything but "Si", so an item never written behaves differently in the two.
    QHash<QString, QString> Items;
    int NumeroAlmacenes = 0;
    bool AlmacenUsuarioUno = false;  // the logged user's default warehouse is warehouse 1
    bool EdicionCompleta = false;
    QStringList Colores;  // the colour pick list of the tone column, when "ColorLV" is "Si"

    QString Item(const QString& nombre) const { return Items.value(nombre); }
    bool Si(const QString& nombre) const { return Item(nombre) == QLatin1String("Si"); }
    bool No(const QString& nombre) const { return Item(nombre) == QLatin1String("No"); }
};

// The options as the current data-module set holds them (the items read on demand included).
OpcionesColumnas LeeOpciones();

// Captions and columns of the screen's kind (p.Estado.TipoPedido): the label, the kind's own
// steps, then its layout routine. With EdicionCompleta, o's "PresupuestoCV" becomes "Si".
void PreparaColumnas(PantallaPedidos& p, OpcionesColumnas& o);

// The layout routines, one per group of kinds.
void ColumnasPedidos(PantallaPedidos& p, OpcionesColumnas& o);  // 0, 1, 5, 6
void ColumnasModelos(PantallaPedidos& p, const OpcionesColumnas& o);             // 2
void ColumnasPresupuestosModelo(PantallaPedidos& p, const OpcionesColumnas& o);  // 3
void ColumnasOrdenesReparacion(PantallaPedidos& p, const OpcionesColumnas& o);   // 4
void ColumnasOrdenesProduccion(PantallaPedidos& p, const OpcionesColumnas& o);   // 7
void ColumnasModelosMoldes(PantallaPedidos& p, const OpcionesColumnas& o);       // 8
void ColumnasPedidosMoldes(PantallaPedidos& p, const OpcionesColumnas& o);       // 9

// Loads the layouts saved in Graficos for the two grids, when there are any.
void CargaParrillas(PantallaPedidos& p);

// The label caption of each kind ("Pedidos Ventas", "Presupuestos Ventas", ...).
QString TituloTipo(int tipo);

}  // namespace ColumnasPedidos
