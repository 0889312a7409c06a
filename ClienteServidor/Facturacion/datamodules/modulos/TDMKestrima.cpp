/*
 * Binds every laboratory view and its own transaction to the main module's DataFactu connection.
 * It then declares each view's select and commit mode by name, and finally runs DataModuleCreate.
 * Each TIBDataGet is declared right after its transaction, so the transaction it points to is
 * built first.
 */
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
      VAlbPendiente(&aplicacion.DMFactu().DataFactu, &TVAlbPendiente),
      TVControlLote(&aplicacion.DMFactu().DataFactu),
      VControlLote(&aplicacion.DMFactu().DataFactu, &TVControlLote),
      TPNuevoArticulo(&aplicacion.DMFactu().DataFactu) {
    // The lookup views use ttCommit; only the two grids edited row by row below use
    // ttCommitRetaining.
    DeclaraConjunto(VPaciente, QStringLiteral("VPaciente"), ttCommit, {"select * from vpaciente"});
    DeclaraConjunto(VClinica, QStringLiteral("VClinica"), ttCommit, {"select * from VClinica"});
    DeclaraConjunto(VDoctor, QStringLiteral("VDoctor"), ttCommit, {"select * from vdoctor"});
    DeclaraConjunto(VMaterial, QStringLiteral("VMaterial"), ttCommit, {"select * from VMaterial"});
    DeclaraConjunto(VProducto, QStringLiteral("VProducto"), ttCommit, {"select * from VProducto"});
    // The bill of materials and the pending delivery notes are edited row after row in their grids.
    DeclaraConjunto(VEscandallo, QStringLiteral("VEscandallo"), ttCommitRetaining, {"select * from VEscandallo"});
    DeclaraConjunto(VAlbPendiente, QStringLiteral("VAlbPendiente"), ttCommitRetaining,
                    {"select * from VAlbPendiente"});
    DeclaraConjunto(VControlLote, QStringLiteral("VControlLote"), ttCommit, {"select * from VControlLote"});
    // Runs only after every view is declared, so the hook it sets finds VAlbPendiente already set
    // up.
    DataModuleCreate();
}

void TDMKestrima::DataModuleCreate() {
    // Starts with an empty command: Execute does nothing until the main window fills AlEjecutar.
    AccionProtesis = TAccionProtesis{};
    // Runs on each open of the pending-notes view. It relabels ORDEN only when the column exists,
    // so a select without it opens unchanged.
    VAlbPendiente.afterOpen = [](fb::DataSet& d) {
        if (fb::Field* orden = d.findField(QStringLiteral("ORDEN"))) orden->displayLabel = QStringLiteral("Orden");
    };
}
