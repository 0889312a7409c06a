#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMDCalidad::TDMDCalidad(ModulosDatos& aplicacion)
    : TTipoIncidencia(&aplicacion.DMFactu().DataFactu),
      FTipoIncidencia(&aplicacion.DMFactu().DataFactu, &TTipoIncidencia),
      TAreaIncidencia(&aplicacion.DMFactu().DataFactu),
      FAreaIncidencia(&aplicacion.DMFactu().DataFactu, &TAreaIncidencia),
      TIncidencia(&aplicacion.DMFactu().DataFactu),
      FIncidencia(&aplicacion.DMFactu().DataFactu, &TIncidencia) {
    DeclaraConjunto(FTipoIncidencia, QStringLiteral("TipoIncidencia"), ttCommit);
    DeclaraConjunto(FAreaIncidencia, QStringLiteral("AreaIncidencia"), ttCommit);
    DeclaraConjunto(FIncidencia, QStringLiteral("Incidencia"), ttCommit);
}
