// Page "Kestrima": the dental laboratory's documents, formats and copies.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsLaboratorio() { return {}; }

}  // namespace parametros
