// Pages "Producción", "Aridos" and "Textil": production, aggregates and textile switches.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsProduccion() { return {}; }

std::vector<ItemConfiguracion> ItemsAridos() { return {}; }

std::vector<ItemConfiguracion> ItemsTextil() { return {}; }

}  // namespace parametros
