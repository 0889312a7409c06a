#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace esquema {

QStringList ObjetosCuentasAnuales() { return {}; }

}  // namespace esquema
