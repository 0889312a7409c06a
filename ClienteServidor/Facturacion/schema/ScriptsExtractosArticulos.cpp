#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace esquema {

QStringList ObjetosHistoricoPuntos() { return {}; }

}  // namespace esquema
