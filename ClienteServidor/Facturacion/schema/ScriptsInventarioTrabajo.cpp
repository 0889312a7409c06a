#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace esquema {

QStringList ObjetosInventarioTrabajo() { return {}; }
QStringList ObjetosControlLotes() { return {}; }

}  // namespace esquema
