// Repair rebuilds of the sales and purchase totals from their lines.
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"

namespace esquema {

QStringList ObjetosMantenimientoTotVentas() { return {}; }
QStringList ObjetosMantenimientoTotCompras() { return {}; }
QStringList ObjetosTotales() { return {}; }

}  // namespace esquema
