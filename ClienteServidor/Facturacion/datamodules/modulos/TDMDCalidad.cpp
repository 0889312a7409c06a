/*
 * Reads single values for the quality-incident module: the next free type and area codes, the name
 * behind a code, and the highest incident report of a series. It also formats the stored incident
 * date for display. Every read goes through Consulta, which uses the internal statement of the
 * dataset over the same table, so each lookup runs inside that dataset's own transaction. The
 * constructor gives each of the three datasets its own transaction on the main module's connection
 * and hooks the date display handler onto FIncidencia.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Runs a one-value select on the dataset's internal statement; the transaction ends on every
// path, and a database error goes on to the caller once it has.
fb::Value Consulta(TIBDataGet& conjunto, const QStringList& lineas, bool confirma,
                   const std::vector<std::pair<QString, fb::Value>>& parametros = {}) {
    fb::Statement& s = conjunto.IBSQLInterno;
    conjunto.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(lineas);
    // Parameters are bound by name only after setSql, since they exist only once the text that
    // names them is in place.
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    // Only the first column of the first row is read, and no row gives a null value. In the name
    // lookups that column is Denominacion; the code column after it is never read.
    const fb::Value valor = s.eof() ? fb::Value() : s.field(0);
    // The Max reads pass true and commit. The name and report lookups pass false and leave the
    // ending of the transaction to the guard.
    if (confirma) lectura.commit();
    return valor;
}

}  // namespace

// Each transaction precedes its dataset in the header, so it is built before the dataset is handed
// its address. Reordering those members would break that.
TDMDCalidad::TDMDCalidad(ModulosDatos& aplicacion)
    : TTipoIncidencia(&aplicacion.DMFactu().DataFactu),
      FTipoIncidencia(&aplicacion.DMFactu().DataFactu, &TTipoIncidencia),
      TAreaIncidencia(&aplicacion.DMFactu().DataFactu),
      FAreaIncidencia(&aplicacion.DMFactu().DataFactu, &TAreaIncidencia),
      TIncidencia(&aplicacion.DMFactu().DataFactu),
      FIncidencia(&aplicacion.DMFactu().DataFactu, &TIncidencia),
      TrNuevoIncidencia(&aplicacion.DMFactu().DataFactu) {
    DeclaraConjunto(FTipoIncidencia, QStringLiteral("TipoIncidencia"), ttCommit);
    DeclaraConjunto(FAreaIncidencia, QStringLiteral("AreaIncidencia"), ttCommit);
    DeclaraConjunto(FIncidencia, QStringLiteral("Incidencia"), ttCommit);
    FTipoIncidencia.setObjectName(QStringLiteral("FTipoIncidencia"));
    FAreaIncidencia.setObjectName(QStringLiteral("FAreaIncidencia"));
    FIncidencia.setObjectName(QStringLiteral("FIncidencia"));
    // The handler captures this. The dataset that calls it is a member of this module, so the two
    // are destroyed together.
    TDMFactu::EnlazaTextoCampo(FIncidencia, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FIncidenciaFECHAGetText(f); });
}

qint32 TDMDCalidad::UltimoTipoIncidencia() {
    const fb::Value v =
        Consulta(FTipoIncidencia, {QStringLiteral("Select Max( CodigoTipoIncidencia ) From TipoIncidencia")}, true);
    // An empty table makes Max return null, which counts as 0, so the first code is 1. With codes
    // up to 7, the result is 8.
    return (v.isNull() ? 0 : v.asInteger()) + 1;
}

qint32 TDMDCalidad::UltimaAreaIncidencia() {
    const fb::Value v =
        Consulta(FAreaIncidencia, {QStringLiteral("Select Max( CodigoAreaIncidencia ) From AreaIncidencia")}, true);
    return (v.isNull() ? 0 : v.asInteger()) + 1;
}

QString TDMDCalidad::SacaNombreTipoIncidencia(qint32 Codigo) {
    return Consulta(FTipoIncidencia,
                    {QStringLiteral("Select Denominacion, CodigoTipoIncidencia from TipoIncidencia"),
                     QStringLiteral("Where CodigoTipoIncidencia = :InCodigo")},
                    false, {{QStringLiteral("InCodigo"), fb::Value(Codigo)}})
        .asString();
}

QString TDMDCalidad::SacaNombreAreaIncidencia(qint32 Codigo) {
    return Consulta(FAreaIncidencia,
                    {QStringLiteral("Select Denominacion, CodigoAreaIncidencia from AreaIncidencia"),
                     QStringLiteral("Where CodigoAreaIncidencia = :InCodigo")},
                    false, {{QStringLiteral("InCodigo"), fb::Value(Codigo)}})
        .asString();
}

QString TDMDCalidad::UltimoParteIncidencia(const QString& Serie) {
    // A failed read throws: an empty answer would start the series again.
    const fb::Value v = Consulta(FIncidencia,
                                 {QStringLiteral("select Max( Parte ) From Incidencia"),
                                  QStringLiteral("where Parte starting with :InSerie")},
                                 false, {{QStringLiteral("InSerie"), Serie}});
    const QString maximo = v.asString();
    // For series "B" with no reports, Max is null, its text is empty, and the result is "B00000".
    // An existing "B00012" comes back as stored, not incremented.
    return maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
}

QString TDMDCalidad::FIncidenciaFECHAGetText(const fb::Field& Sender) {
    const QString texto = Sender.asString();
    if (texto.isEmpty() || FIncidencia.state() != fb::DataSetState::Browse) return texto;
    // Stored "2503" shows as "25/03", and only the first four characters are used. While editing,
    // the raw digits come back so they can be typed over.
    return texto.left(2) + QLatin1Char('/') + texto.mid(2, 2);
}
