// Page "Otros General": background picture, agrarian regime, counter-sale printers, loyalty,
// trade variants and the kitchen and bar computers.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsOtrosGeneral() { return {}; }

}  // namespace parametros
