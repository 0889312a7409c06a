/*
 * Builds the accounting data module: fourteen datasets, each paired with its own transaction
 * created on the DataFactu connection of the set's DMFactu module. The constructor declares each
 * dataset with its table name and transaction ending, gives each one its member's name as object
 * name, and ties the journal date fields to the display functions at the end of the file. Those
 * display functions read their own dataset's state, so a field bound here must belong to the
 * dataset its function checks. The destructor passes the same fourteen datasets to
 * DeshacePendientes.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

// Members are built in declaration order, each transaction just before the dataset that takes its
// address, so every dataset receives a transaction that is already constructed; keep that pairing
// if members move. The set's DMFactu module must already be reachable here.
TDMConta::TDMConta(ModulosDatos& aplicacion)
    : TApuntes(&aplicacion.DMFactu().DataFactu),
      FApuntes(&aplicacion.DMFactu().DataFactu, &TApuntes),
      TAnterior(&aplicacion.DMFactu().DataFactu),
      FAnterior(&aplicacion.DMFactu().DataFactu, &TAnterior),
      TExtractos(&aplicacion.DMFactu().DataFactu),
      FExtractos(&aplicacion.DMFactu().DataFactu, &TExtractos),
      TConceptos(&aplicacion.DMFactu().DataFactu),
      FConceptos(&aplicacion.DMFactu().DataFactu, &TConceptos),
      TGastosAutonomos(&aplicacion.DMFactu().DataFactu),
      FGastosAutonomos(&aplicacion.DMFactu().DataFactu, &TGastosAutonomos),
      TAutonomos(&aplicacion.DMFactu().DataFactu),
      FAutonomos(&aplicacion.DMFactu().DataFactu, &TAutonomos),
      TAmortizacion(&aplicacion.DMFactu().DataFactu),
      FAmortizacion(&aplicacion.DMFactu().DataFactu, &TAmortizacion),
      TCuentasAnuales(&aplicacion.DMFactu().DataFactu),
      FCuentasAnuales(&aplicacion.DMFactu().DataFactu, &TCuentasAnuales),
      TAgenda(&aplicacion.DMFactu().DataFactu),
      FAgenda(&aplicacion.DMFactu().DataFactu, &TAgenda),
      TPredefinido(&aplicacion.DMFactu().DataFactu),
      FPredefinido(&aplicacion.DMFactu().DataFactu, &TPredefinido),
      TNuevoPlan(&aplicacion.DMFactu().DataFactu),
      FNuevoPlan(&aplicacion.DMFactu().DataFactu, &TNuevoPlan),
      TrTotCuentas(&aplicacion.DMFactu().DataFactu),
      FTotCuentas(&aplicacion.DMFactu().DataFactu, &TrTotCuentas),
      TrTemCarta347(&aplicacion.DMFactu().DataFactu),
      FTemCarta347(&aplicacion.DMFactu().DataFactu, &TrTemCarta347),
      TRAccesos(&aplicacion.DMFactu().DataFactu),
      FAccesos(&aplicacion.DMFactu().DataFactu, &TRAccesos) {
    // The third argument is how each dataset ends its transaction: ttCommit for Conceptos, Gastos,
    // Amortizacion and TotCuentas, and ttCommitRetaining for the other nine declared here.
    DeclaraConjunto(FApuntes, QStringLiteral("Apuntes"), ttCommitRetaining);
    DeclaraConjunto(FAnterior, QStringLiteral("Anterior"), ttCommitRetaining);
    DeclaraConjunto(FExtractos, QStringLiteral("Extractos"), ttCommitRetaining);
    DeclaraConjunto(FConceptos, QStringLiteral("Conceptos"), ttCommit);
    DeclaraConjunto(FGastosAutonomos, QStringLiteral("Gastos"), ttCommit);
    DeclaraConjunto(FAutonomos, QStringLiteral("Autonomos"), ttCommitRetaining);
    DeclaraConjunto(FAmortizacion, QStringLiteral("Amortizacion"), ttCommit);
    DeclaraConjunto(FCuentasAnuales, QStringLiteral("CuentasAnuales"), ttCommitRetaining);
    DeclaraConjunto(FAgenda, QStringLiteral("Agenda"), ttCommitRetaining);
    DeclaraConjunto(FPredefinido, QStringLiteral("Predefinido"), ttCommitRetaining);
    DeclaraConjunto(FNuevoPlan, QStringLiteral("NuevoPlan"), ttCommitRetaining);
    DeclaraConjunto(FTotCuentas, QStringLiteral("TotCuentas"), ttCommit);
    // No table behind it: the letter's select comes from MontaSQLCarta347.
    FTemCarta347.TipoTransaccion = ttCommit;
    // Set by hand where DeclaraConjunto would run: the ending type and FilasPagina of 100 come
    // first, and Loaded is called only once both are in place.
    FTemCarta347.FilasPagina = 100;
    FTemCarta347.Loaded();
    DeclaraConjunto(FAccesos, QStringLiteral("Accesos"), ttCommitRetaining);

    // The fourteen datasets with their member names, used only to set each one's Qt object name;
    // this table, the declarations and the destructor's list must all name the same datasets.
    const std::pair<TIBDataGet*, const char*> nombres[] = {{&FApuntes, "FApuntes"},
                                                           {&FAnterior, "FAnterior"},
                                                           {&FExtractos, "FExtractos"},
                                                           {&FConceptos, "FConceptos"},
                                                           {&FGastosAutonomos, "FGastosAutonomos"},
                                                           {&FAutonomos, "FAutonomos"},
                                                           {&FAmortizacion, "FAmortizacion"},
                                                           {&FCuentasAnuales, "FCuentasAnuales"},
                                                           {&FAgenda, "FAgenda"},
                                                           {&FPredefinido, "FPredefinido"},
                                                           {&FNuevoPlan, "FNuevoPlan"},
                                                           {&FTotCuentas, "FTotCuentas"},
                                                           {&FTemCarta347, "FTemCarta347"},
                                                           {&FAccesos, "FAccesos"}};
    for (const auto& [conjunto, nombre] : nombres) conjunto->setObjectName(QString::fromLatin1(nombre));

    // Journal dates display through the module's own functions. The lambdas capture this, which
    // holds because the datasets are members and go with the module. FApuntes has two bindings,
    // Fecha and SuFecha, and FExtractos's Fecha goes to IBStringField3GetText.
    TDMFactu::EnlazaTextoCampo(FApuntes, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FApuntesFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FAnterior, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FAnteriorFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FExtractos, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return IBStringField3GetText(f); });
    TDMFactu::EnlazaTextoCampo(FAutonomos, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FAutonomosFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FApuntes, QStringLiteral("SuFecha"),
                               [this](const fb::Field& f) { return FApuntesSUFECHAGetText(f); });

    // Nothing comes from the extract until the extract says so.
    AbiertoDesdeExtracto = 0;
}

// Keep this list in step with the constructor's: a dataset left out is not handed to
// DeshacePendientes when the module goes.
TDMConta::~TDMConta() {
    // Nothing pending is kept when the module goes: rolled back, and logged.
    DeshacePendientes("DMConta",
                      {&FApuntes, &FAnterior, &FExtractos, &FConceptos, &FGastosAutonomos, &FAutonomos, &FAmortizacion,
                       &FCuentasAnuales, &FAgenda, &FPredefinido, &FNuevoPlan, &FTotCuentas, &FTemCarta347, &FAccesos});
}

// ---- Date display

QString TDMConta::FApuntesFECHAGetText(const fb::Field& Sender) {
    // The four day-month fields share TextoFechaPares, passing the stored text, 2 and the state of
    // the dataset the field belongs to, so each function must read its own dataset's state.
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FApuntes.state());
}

QString TDMConta::FAnteriorFECHAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FAnterior.state());
}

QString TDMConta::IBStringField3GetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FExtractos.state());
}

QString TDMConta::FAutonomosFECHAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaPares(Sender.asString(), 2, FAutonomos.state());
}

QString TDMConta::FApuntesSUFECHAGetText(const fb::Field& Sender) {
    // A null SuFecha shows as empty rather than as a formatted date.
    if (Sender.isNull()) return {};
    // The full date is shown without slashes: 5 March 2024 gives "05/03/24" and then "050324".
    const QString texto = Sender.value().asDate().toString(QStringLiteral("dd/MM/yy")).remove(QLatin1Char('/'));
    return FApuntes.state() == fb::DataSetState::Edit ? texto.left(6) : texto;
}
