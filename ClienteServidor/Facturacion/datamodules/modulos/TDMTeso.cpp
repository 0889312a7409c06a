/*
 * Builds the treasury module: each treasury dataset gets its own transaction on the main module's
 * connection, except the payment letter's lines, which run on the header's transaction. Each
 * dataset is declared with its table and commit mode and is given its member name as its object
 * name. Date fields of FTesoreria and FBanco are linked to member handlers that pass the field
 * value and their dataset's state to TDMFactu::TextoFechaCorta. On destruction every dataset goes
 * to DeshacePendientes.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

// Members are built in header order, where each transaction precedes the datasets that take its
// address; the main module must already exist for its connection.
TDMTeso::TDMTeso(ModulosDatos& aplicacion)
    : TTesoreria(&aplicacion.DMFactu().DataFactu),
      FTesoreria(&aplicacion.DMFactu().DataFactu, &TTesoreria),
      TBanco(&aplicacion.DMFactu().DataFactu),
      FBanco(&aplicacion.DMFactu().DataFactu, &TBanco),
      TRiesgoCliente(&aplicacion.DMFactu().DataFactu),
      FRiesgoCliente(&aplicacion.DMFactu().DataFactu, &TRiesgoCliente),
      TTemLinCartaPago(&aplicacion.DMFactu().DataFactu),
      TrTemCabCartaPago(&aplicacion.DMFactu().DataFactu),
      FTemCabCartaPago(&aplicacion.DMFactu().DataFactu, &TrTemCabCartaPago),
      FTemLinCartaPago(&aplicacion.DMFactu().DataFactu, &TrTemCabCartaPago),
      TrHistoricoRemesas(&aplicacion.DMFactu().DataFactu),
      FHistoricoRemesas(&aplicacion.DMFactu().DataFactu, &TrHistoricoRemesas),
      TRCobros(&aplicacion.DMFactu().DataFactu),
      FCobros(&aplicacion.DMFactu().DataFactu, &TRCobros) {
    DeclaraConjunto(FTesoreria, QStringLiteral("Tesoreria"), ttCommitRetaining);
    DeclaraConjunto(FBanco, QStringLiteral("Bancos"), ttCommitRetaining);
    DeclaraConjunto(FRiesgoCliente, QStringLiteral("RiesgoCliente"), ttCommitRetaining);
    // The payment letter's header is rebuilt by MontaSQLCabCartaPago before each use.
    DeclaraConjunto(FTemCabCartaPago, QStringLiteral("Tesoreria"), ttCommit);
    // The lines read table Tesoreria too and share the header's transaction, so ending one ends
    // the pending work of both.
    DeclaraConjunto(FTemLinCartaPago, QStringLiteral("Tesoreria"), ttCommit);
    DeclaraConjunto(FHistoricoRemesas, QStringLiteral("HistoricoRemesas"), ttCommit);
    DeclaraConjunto(FCobros, QStringLiteral("Cobros"), ttCommitRetaining);

    const std::pair<TIBDataGet*, const char*> nombres[] = {{&FTesoreria, "FTesoreria"},
                                                           {&FBanco, "FBanco"},
                                                           {&FRiesgoCliente, "FRiesgoCliente"},
                                                           {&FTemCabCartaPago, "FTemCabCartaPago"},
                                                           {&FTemLinCartaPago, "FTemLinCartaPago"},
                                                           {&FHistoricoRemesas, "FHistoricoRemesas"},
                                                           {&FCobros, "FCobros"}};
    for (const auto& [conjunto, nombre] : nombres) conjunto->setObjectName(QString::fromLatin1(nombre));

    // Turns a member handler into a callable that holds the module pointer, so the handlers stay
    // valid only while this module lives, which its member datasets cannot outlive.
    const auto enlaza = [](TIBDataGet& conjunto, const char* campo, QString (TDMTeso::*texto)(const fb::Field&),
                           TDMTeso* modulo) {
        TDMFactu::EnlazaTextoCampo(conjunto, QString::fromLatin1(campo),
                                   [modulo, texto](const fb::Field& f) { return (modulo->*texto)(f); });
    };
    // Each FTesoreria handler passes the field's value and FTesoreria's state to
    // TDMFactu::TextoFechaCorta, so the text follows the dataset's mode.
    enlaza(FTesoreria, "FechaFra", &TDMTeso::FTesoreriaFECHAFRAGetText, this);
    enlaza(FTesoreria, "Vencimiento", &TDMTeso::FTesoreriaVENCIMIENTOGetText, this);
    enlaza(FTesoreria, "FechaRemesa", &TDMTeso::FTesoreriaFECHAREMESAGetText, this);
    enlaza(FTesoreria, "FechaCP", &TDMTeso::FTesoreriaFECHACPGetText, this);
    enlaza(FTesoreria, "SuFecha", &TDMTeso::FTesoreriaSUFECHAGetText, this);
    // FBanco's handlers work the same way, keyed on FBanco's state.
    enlaza(FBanco, "FechaEmision", &TDMTeso::FBancoFECHAEMISIONGetText, this);
    enlaza(FBanco, "FechaCA", &TDMTeso::FBancoFECHACAGetText, this);
    enlaza(FBanco, "FechaValor", &TDMTeso::FBancoFECHAVALORGetText, this);
    enlaza(FBanco, "Vencimiento", &TDMTeso::FBancoVENCIMIENTOGetText, this);
}

// All seven datasets are handed over; a dataset added to the module must join this list to be
// rolled back on exit.
TDMTeso::~TDMTeso() {
    // Nothing pending is kept when the module goes: rolled back, and logged.
    DeshacePendientes("DMTeso", {&FTesoreria, &FBanco, &FRiesgoCliente, &FTemCabCartaPago, &FTemLinCartaPago,
                                 &FHistoricoRemesas, &FCobros});
}

// These handlers read FTesoreria's state, not the state of Sender's dataset, so they suit only
// fields of FTesoreria.
QString TDMTeso::FTesoreriaFECHAFRAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FTesoreria.state());
}
QString TDMTeso::FTesoreriaVENCIMIENTOGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FTesoreria.state());
}
QString TDMTeso::FTesoreriaFECHAREMESAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FTesoreria.state());
}
QString TDMTeso::FTesoreriaFECHACPGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FTesoreria.state());
}
QString TDMTeso::FTesoreriaSUFECHAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FTesoreria.state());
}
// Like those above, but keyed on FBanco's state; linked to another dataset's field, they would
// follow the wrong dataset's mode.
QString TDMTeso::FBancoFECHAEMISIONGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FBanco.state());
}
QString TDMTeso::FBancoFECHACAGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FBanco.state());
}
QString TDMTeso::FBancoFECHAVALORGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FBanco.state());
}
// Vencimiento exists in both datasets; unlike FTesoreria's handler, this one keys on FBanco.
QString TDMTeso::FBancoVENCIMIENTOGetText(const fb::Field& Sender) {
    return TDMFactu::TextoFechaCorta(Sender.value(), FBanco.state());
}
