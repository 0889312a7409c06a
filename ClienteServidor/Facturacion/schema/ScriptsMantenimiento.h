// Objects of the document-maintenance and repair procedures. They share their script steps with the
// sales and purchase document objects, so each step asks for them here.
#pragma once

#include <QStringList>

namespace esquema {

// Sales and purchase history of lines (step of the sales headers).
QStringList ObjetosHistoricoVentas();

// Name refreshes, cash-customer names, laboratory product amounts and listings.
QStringList ObjetosMantenimientoCabVentas();
QStringList ObjetosMantenimientoLinVentas();
QStringList ObjetosMantenimientoCabCompras();
QStringList ObjetosMantenimientoLinCompras();

// Rebuilds of the sales and purchase figures from their lines.
QStringList ObjetosMantenimientoTotVentas();
QStringList ObjetosMantenimientoTotCompras();

// Rebuilds of every totals row and the grouped re-totalling of one invoice (step "ReCalculos").
QStringList ObjetosTotales();

}  // namespace esquema
