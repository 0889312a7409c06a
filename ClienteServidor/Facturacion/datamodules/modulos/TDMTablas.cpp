/*
 * Builds the master-tables module: it creates its transactions on the main module's DataFactu
 * connection and binds each dataset to one of them. It then declares each dataset's table, commit
 * mode and whole-table select, and installs the display-text handlers. Most datasets share
 * TransactionConReten, FBorrados and FFirmas share TransactionConCommit, and the rest run on a
 * transaction of their own, except FFideliza, which shares TChicos with FChicos. The lookups in
 * TDMTablasConsultas.cpp and the handlers in TDMTablasTextos.cpp work on these same datasets, and
 * on destruction every transaction member goes to DeshacePendientes.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

// Every member is built on the connection of aplicacion.DMFactu(), so the main module must exist
// before this one. Members are built in header order, not in this list's order; the transactions
// are declared first there, so each exists before any dataset that takes its address.
TDMTablas::TDMTablas(ModulosDatos& aplicacion)
    : TransactionConCommit(&aplicacion.DMFactu().DataFactu),
      TransactionConReten(&aplicacion.DMFactu().DataFactu),
      TUsuarios(&aplicacion.DMFactu().DataFactu),
      TPreciosMensajeria(&aplicacion.DMFactu().DataFactu),
      TKilosMensajeria(&aplicacion.DMFactu().DataFactu),
      TMensajes(&aplicacion.DMFactu().DataFactu),
      TrCorreos(&aplicacion.DMFactu().DataFactu),
      TChicos(&aplicacion.DMFactu().DataFactu),
      TRAsunto(&aplicacion.DMFactu().DataFactu),
      TRInformacion(&aplicacion.DMFactu().DataFactu),
      TrFideliza(&aplicacion.DMFactu().DataFactu),
      TrPreciosEspeciales(&aplicacion.DMFactu().DataFactu),
      FRepresentantes(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FFormasPago(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FCentrosCoste(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FZonasVenta(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FDivisas(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FAgenciasTte(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FTarifasFamilia(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FPreciosEspeciales(&aplicacion.DMFactu().DataFactu, &TrPreciosEspeciales),
      FPeriodicos(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FVehiculo(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FCosteNivel(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FUsuarios(&aplicacion.DMFactu().DataFactu, &TUsuarios),
      FReferenciasClientes(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FAlmacenes(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FKilosMensajeria(&aplicacion.DMFactu().DataFactu, &TKilosMensajeria),
      FPreciosMensajeria(&aplicacion.DMFactu().DataFactu, &TPreciosMensajeria),
      FAzulejo(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FUbicaciones(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FMensajes(&aplicacion.DMFactu().DataFactu, &TMensajes),
      FCorreo(&aplicacion.DMFactu().DataFactu, &TrCorreos),
      FSincroniza(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FChicos(&aplicacion.DMFactu().DataFactu, &TChicos),
      FAsunto(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FCaducidad(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FInformacion(&aplicacion.DMFactu().DataFactu, &TRInformacion),
      FFideliza(&aplicacion.DMFactu().DataFactu, &TChicos),
      FTramosDescuentos(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FSeguimiento(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FTraducciones(&aplicacion.DMFactu().DataFactu, &TransactionConReten),
      FBorrados(&aplicacion.DMFactu().DataFactu, &TransactionConCommit),
      FFirmas(&aplicacion.DMFactu().DataFactu, &TransactionConCommit) {
    // These carry the server's defaults, not read committed.
    for (fb::Transaction* t : {&TPreciosMensajeria, &TKilosMensajeria, &TMensajes, &TrCorreos, &TChicos, &TRAsunto,
                               &TRInformacion, &TrFideliza, &TrPreciosEspeciales})
        t->setParams({});

    // Each reads its whole table until a connection rebuilds the statements of those it knows.
    DeclaraConjunto(FRepresentantes, QStringLiteral("Representantes"), ttCommit, {QStringLiteral("Select * From Representantes")});
    DeclaraConjunto(FFormasPago, QStringLiteral("FormasPago"), ttCommit, {QStringLiteral("Select * From FormasPago")});
    // The list holds the statement's lines, and the second one adds the sort: these rows come
    // ordered by CodigoCentrosCoste, while the other tables come in whatever order the server
    // returns.
    DeclaraConjunto(FCentrosCoste, QStringLiteral("CentrosCoste"), ttCommit,
                    {QStringLiteral("Select * From CentrosCoste"), QStringLiteral("Order by CodigoCentrosCoste")});
    DeclaraConjunto(FZonasVenta, QStringLiteral("ZonasVenta"), ttCommit, {QStringLiteral("Select * From ZonasVenta")});
    DeclaraConjunto(FDivisas, QStringLiteral("Divisas"), ttCommit, {QStringLiteral("Select * From Divisas")});
    DeclaraConjunto(FAgenciasTte, QStringLiteral("AgenciasTTe"), ttCommit, {QStringLiteral("Select * From AgenciasTTe")});
    DeclaraConjunto(FTarifasFamilia, QStringLiteral("TarifasFamilia"), ttCommit, {QStringLiteral("Select * From TarifasFamilia")});
    // FPreciosEspeciales has TrPreciosEspeciales to itself, so its commits leave the datasets of
    // the shared transaction untouched.
    DeclaraConjunto(FPreciosEspeciales, QStringLiteral("PreciosEspeciales"), ttCommitRetaining, {QStringLiteral("Select * From PreciosEspeciales")});
    // FPeriodicos shares TransactionConReten with datasets declared with ttCommit, so the commit
    // mode is chosen per dataset, not per transaction.
    DeclaraConjunto(FPeriodicos, QStringLiteral("Periodicos"), ttCommitRetaining, {QStringLiteral("Select * From Periodicos")});
    // FVehiculo's private statement also serves ExisteMatricula, and PonTextosCampos gives five of
    // its date fields their display texts.
    DeclaraConjunto(FVehiculo, QStringLiteral("Vehiculo"), ttCommit, {QStringLiteral("Select * From Vehiculo")});
    DeclaraConjunto(FCosteNivel, QStringLiteral("CosteNivel"), ttCommitRetaining, {QStringLiteral("Select * From CosteNivel")});
    // FUsuarios runs on TUsuarios, which is not in the reset loop above and keeps the parameters
    // its constructor gave it.
    DeclaraConjunto(FUsuarios, QStringLiteral("Usuarios"), ttCommit, {QStringLiteral("Select * From Usuarios")});
    DeclaraConjunto(FReferenciasClientes, QStringLiteral("ReferenciasClientes"), ttCommit, {QStringLiteral("Select * From ReferenciasClientes")});
    DeclaraConjunto(FAlmacenes, QStringLiteral("Almacenes"), ttCommit, {QStringLiteral("Select * From Almacenes")});
    // KilosMensajeria and PreciosMensajeria each have their own transaction, reset to the server's
    // defaults above.
    DeclaraConjunto(FKilosMensajeria, QStringLiteral("KilosMensajeria"), ttCommitRetaining, {QStringLiteral("Select * From KilosMensajeria")});
    DeclaraConjunto(FPreciosMensajeria, QStringLiteral("PreciosMensajeria"), ttCommitRetaining, {QStringLiteral("Select * From PreciosMensajeria")});
    DeclaraConjunto(FAzulejo, QStringLiteral("Azulejo"), ttCommit, {QStringLiteral("Select * From Azulejo")});
    DeclaraConjunto(FUbicaciones, QStringLiteral("Ubicaciones"), ttCommit, {QStringLiteral("Select * From Ubicaciones")});
    DeclaraConjunto(FMensajes, QStringLiteral("Mensajes"), ttCommit, {QStringLiteral("Select * From Mensajes")});
    DeclaraConjunto(FCorreo, QStringLiteral("Correo"), ttCommitRetaining, {QStringLiteral("Select * From Correo")});
    DeclaraConjunto(FSincroniza, QStringLiteral("Sincroniza"), ttCommit, {QStringLiteral("Select * From Sincroniza")});
    // FChicos also answers SacaNombreChico; its transaction TChicos is shared with FFideliza
    // below.
    DeclaraConjunto(FChicos, QStringLiteral("Chicos"), ttCommit, {QStringLiteral("Select * From Chicos")});
    // FAsunto's Descripcion field gets a handler that shows only the first line of the text.
    DeclaraConjunto(FAsunto, QStringLiteral("Asunto"), ttCommitRetaining, {QStringLiteral("Select * From Asunto")});
    DeclaraConjunto(FCaducidad, QStringLiteral("Caducidad"), ttCommitRetaining, {QStringLiteral("Select * From Caducidad")});
    // UltimaInformacion numbers new rows through this dataset's private statement, and its
    // FechaOrden field gets a display handler.
    DeclaraConjunto(FInformacion, QStringLiteral("Informacion"), ttCommitRetaining, {QStringLiteral("Select * From Informacion")});
    // Because FFideliza sits on TChicos, ending its transaction also ends the work pending in
    // FChicos.
    DeclaraConjunto(FFideliza, QStringLiteral("Fideliza"), ttCommit, {QStringLiteral("Select * From Fideliza")});
    DeclaraConjunto(FTramosDescuentos, QStringLiteral("TramosDescuentos"), ttCommitRetaining, {QStringLiteral("Select * From TramosDescuentos")});
    // Its Fecha field gets a separator after two digits only while browsing: a stored "0312" shows
    // as "03/12", and "031299" also shows as "03/12", since only four digits are kept.
    DeclaraConjunto(FSeguimiento, QStringLiteral("Seguimiento"), ttCommitRetaining, {QStringLiteral("Select * From Seguimiento")});
    DeclaraConjunto(FTraducciones, QStringLiteral("Traducciones"), ttCommitRetaining, {QStringLiteral("Select * From Traducciones")});
    // FBorrados and FFirmas alone sit on TransactionConCommit, each with its own commit mode.
    DeclaraConjunto(FBorrados, QStringLiteral("Borrados"), ttCommitRetaining, {QStringLiteral("Select * From Borrados")});
    DeclaraConjunto(FFirmas, QStringLiteral("Firmas"), ttCommit, {QStringLiteral("Select * From Firmas")});

    // Runs after every dataset exists. It gives five datasets a new afterOpen, replacing any
    // earlier one, that sets onGetText on the named fields when they are found, so a select that
    // omits a field just leaves it without a handler.
    PonTextosCampos();
}

// DeshacePendientes gets no datasets here, only transactions; every transaction member is listed,
// so a new one must be added to be covered.
TDMTablas::~TDMTablas() {
    // Every save commits itself; what is still open when the module goes is rolled back, and logged.
    DeshacePendientes("DMTablas", {},
                      {&TransactionConCommit, &TransactionConReten, &TUsuarios, &TPreciosMensajeria, &TKilosMensajeria,
                       &TMensajes, &TrCorreos, &TChicos, &TRAsunto, &TRInformacion, &TrFideliza, &TrPreciosEspeciales});
}
