// Document-maintenance, name-refresh and history objects of the sales and purchase steps.
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"

namespace esquema {

QStringList ObjetosHistoricoVentas() { return {}; }
QStringList ObjetosMantenimientoCabVentas() { return {}; }
QStringList ObjetosMantenimientoLinVentas() { return {}; }
QStringList ObjetosMantenimientoCabCompras() { return {}; }
QStringList ObjetosMantenimientoLinCompras() { return {}; }

}  // namespace esquema
