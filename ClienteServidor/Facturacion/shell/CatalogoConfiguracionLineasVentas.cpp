// Page "Lineas de Ventas": the columns and rules of sales document lines.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsLineasVentas() { return {}; }

}  // namespace parametros
