// Objects of the listing, statistics, rates and annual-accounts procedures that share their script
// steps with objects of other areas: each step asks for them here.
#pragma once

#include <QStringList>

namespace esquema {

// Step "Scripts Cuentas ", after the account objects.
QStringList ObjetosCuentasAnuales();

// Key-procedure steps: rates by family, customer-reference costs, periodic charges.
QStringList ObjetosTarifasFamilia();
QStringList ObjetosReferenciasClientes();
QStringList ObjetosPeriodicos();

// Step "Scripts Inventario", after the closing and FIFO objects.
QStringList ObjetosHistoricoPuntos();

// Step "Scripts Varios", in this order.
QStringList ObjetosInventarioTrabajo();
QStringList ObjetosControlLotes();
QStringList ObjetosListadosEtiquetas();

}  // namespace esquema
