/*
 * Builds the work-table module: each of the three datasets gets a transaction of its own on the
 * main module's connection and a whole-table select with plain commit, so ending one table's
 * transaction leaves the others open.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTemporales.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

// The main module must exist first, as every member takes its DataFactu connection.
TDMTemporales::TDMTemporales(ModulosDatos& aplicacion)
    : TEstadisticas(&aplicacion.DMFactu().DataFactu),
      TInventario(&aplicacion.DMFactu().DataFactu),
      TEstadisticaNivel(&aplicacion.DMFactu().DataFactu),
      FEstadisticas(&aplicacion.DMFactu().DataFactu, &TEstadisticas),
      FInventario(&aplicacion.DMFactu().DataFactu, &TInventario),
      FEstadisticaNivel(&aplicacion.DMFactu().DataFactu, &TEstadisticaNivel) {
    DeclaraConjunto(FEstadisticas, QStringLiteral("Estadisticas"), ttCommit, {QStringLiteral("Select * From Estadisticas")});
    DeclaraConjunto(FInventario, QStringLiteral("Inventario"), ttCommit, {QStringLiteral("Select * From Inventario")});
    DeclaraConjunto(FEstadisticaNivel, QStringLiteral("EstadisticaNivel"), ttCommit, {QStringLiteral("Select * From EstadisticaNivel")});
}
