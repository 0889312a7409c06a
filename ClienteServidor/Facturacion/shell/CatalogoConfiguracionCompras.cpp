// Pages "Cabeceras Compras" and "Lineas Compras": purchase document headers and lines.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsCabecerasCompras() { return {}; }

std::vector<ItemConfiguracion> ItemsLineasCompras() { return {}; }

}  // namespace parametros
