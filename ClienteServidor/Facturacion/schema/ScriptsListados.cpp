#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace esquema {

QStringList ObjetosListadosEtiquetas() { return {}; }

}  // namespace esquema
