// Prices a sale teaches the masters: an empty tariff price of the article, and the customer's special
// price of a tariff-9 line. Each is one write with the access layer's retry.
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosAprendidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"

namespace ventas {

void ReglasPreciosVentas::GrabaPrecioTarifa(const TLineaVentas& l) {
    bool esNumero = false;
    const int n = l.Tarifa.trimmed().toInt(&esNumero);
    // Only the eight stored tariffs learn.
    if (!esNumero || n < 1 || n > 8 || l.Articulo == QLatin1String("$") || l.Precio == 0) return;
    PreciosAprendidos(factu_.DataFactu).PrecioTarifa(l.Articulo, n, l.Precio);
}

void ReglasPreciosVentas::GrabaPrecioEspecial(const TLineaVentas& l, qint32 cliente) {
    if (l.Precio == 0) return;
    PreciosAprendidos(factu_.DataFactu).PrecioEspecial(l.Articulo, cliente, l.Precio, l.Descuento);
}

}  // namespace ventas
