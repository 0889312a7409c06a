/*
 * Builds the search settings for choosing among an article's purchases: fixed columns, widths and
 * title, then one row per purchase, its values joined by '|' in column order. Only the
 * denomination and the article pass through Celda first, and the other values go in as given.
 */
#include "ClienteServidor/Facturacion/sales/LineasComodin.h"

#include "IBObjetos/ui/TBuscar.h"

namespace ventas::comodin {

namespace {

// A cell of the pick list may not hold its separator.
QString Celda(QString t) { return t.replace(QLatin1Char('|'), QLatin1Char(' ')); }

}  // namespace

TBuscar BusquedaCompras(const std::vector<CompraArticulo>& compras) {
    TBuscar b;
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.Columnas = QStringLiteral("Precio, Albaran, FechaAlb, Entrada, FechaFra, Codigo, Denominacion, Articulo");
    b.AnchosColumnas = QStringLiteral("70,70,70,70,70,70,150,150");
    b.Titulo = QStringLiteral("BUSCAR COMPRAS");
    for (const CompraArticulo& c : compras)
        b.Cadenas << QStringList{c.Precio,   c.Albaran, c.FechaAlb,     c.Entrada,
                                 c.FechaFra, c.Codigo,  Celda(c.Denominacion), Celda(c.Articulo)}
                         .join(QLatin1Char('|'));
    return b;
}

}  // namespace ventas::comodin
