#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMTeso::TDMTeso(ModulosDatos& aplicacion)
    : TTesoreria(&aplicacion.DMFactu().DataFactu),
      FTesoreria(&aplicacion.DMFactu().DataFactu, &TTesoreria),
      TBanco(&aplicacion.DMFactu().DataFactu),
      FBanco(&aplicacion.DMFactu().DataFactu, &TBanco),
      TRiesgoCliente(&aplicacion.DMFactu().DataFactu),
      FRiesgoCliente(&aplicacion.DMFactu().DataFactu, &TRiesgoCliente),
      TTemLinCartaPago(&aplicacion.DMFactu().DataFactu),
      FTemLinCartaPago(&aplicacion.DMFactu().DataFactu, &TTemLinCartaPago) {
    DeclaraConjunto(FTesoreria, QStringLiteral("Tesoreria"), ttCommit);
    DeclaraConjunto(FBanco, QStringLiteral("Bancos"), ttCommit);
    DeclaraConjunto(FRiesgoCliente, QStringLiteral("RiesgoCliente"), ttCommit);
    DeclaraConjunto(FTemLinCartaPago, QStringLiteral("Tesoreria"), ttCommit);
}
