// The pick list of the purchase costs of an article offered for the wildcard-article lines; the
// lines and purchases themselves are read by the sales service.
#pragma once

#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/LineasComodinVentas.h"

struct TBuscar;

namespace ventas::comodin {

// The pick list of those purchases, one string per line, the price first.
TBuscar BusquedaCompras(const std::vector<CompraArticulo>& compras);

}  // namespace ventas::comodin
