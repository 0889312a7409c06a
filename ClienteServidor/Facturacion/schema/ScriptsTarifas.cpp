#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace esquema {

QStringList ObjetosTarifasFamilia() { return {}; }
QStringList ObjetosReferenciasClientes() { return {}; }
QStringList ObjetosPeriodicos() { return {}; }

}  // namespace esquema
