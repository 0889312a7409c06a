#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMKestrima::TDMKestrima(ModulosDatos& aplicacion)
    : TVPaciente(&aplicacion.DMFactu().DataFactu),
      VPaciente(&aplicacion.DMFactu().DataFactu, &TVPaciente),
      TVClinica(&aplicacion.DMFactu().DataFactu),
      VClinica(&aplicacion.DMFactu().DataFactu, &TVClinica),
      TVDoctor(&aplicacion.DMFactu().DataFactu),
      VDoctor(&aplicacion.DMFactu().DataFactu, &TVDoctor),
      TVMaterial(&aplicacion.DMFactu().DataFactu),
      VMaterial(&aplicacion.DMFactu().DataFactu, &TVMaterial),
      TVProducto(&aplicacion.DMFactu().DataFactu),
      VProducto(&aplicacion.DMFactu().DataFactu, &TVProducto),
      TVEscandallo(&aplicacion.DMFactu().DataFactu),
      VEscandallo(&aplicacion.DMFactu().DataFactu, &TVEscandallo),
      TVAlbPendiente(&aplicacion.DMFactu().DataFactu),
      VAlbPendiente(&aplicacion.DMFactu().DataFactu, &TVAlbPendiente) {
    DeclaraConjunto(VPaciente, QStringLiteral("VPaciente"), ttCommit);
    DeclaraConjunto(VClinica, QStringLiteral("VClinica"), ttCommit);
    DeclaraConjunto(VDoctor, QStringLiteral("VDoctor"), ttCommit);
    DeclaraConjunto(VMaterial, QStringLiteral("VMaterial"), ttCommit);
    DeclaraConjunto(VProducto, QStringLiteral("VProducto"), ttCommit);
    DeclaraConjunto(VEscandallo, QStringLiteral("VEscandallo"), ttCommit);
    DeclaraConjunto(VAlbPendiente, QStringLiteral("VAlbPendiente"), ttCommit);
}
