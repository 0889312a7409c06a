/*
 * Loads the select text of three report datasets from files, and restarts or closes datasets and
 * statements so they can be used again. Each dataset and the statement FVarios run on a
 * transaction of their own over the main connection. A caller restarts with ReiniciaDataSet or
 * ReiniciaConsulta, fills in the SQL and runs it, and EjecutaConsulta then closes the statement
 * and commits. The CargaSQL routines do the restart themselves before reading their file.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDatos.h"

#include <QFile>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/db/TransactionGuard.h"

// The header declares all four transactions before the datasets and FVarios, so each transaction
// exists before its address is handed over.
TDMDatos::TDMDatos(ModulosDatos& aplicacion)
    : TFasCabVentas(&aplicacion.DMFactu().DataFactu),
      TFasLinVentas(&aplicacion.DMFactu().DataFactu),
      TFasRecVentas(&aplicacion.DMFactu().DataFactu),
      TRVarios(&aplicacion.DMFactu().DataFactu),
      FFasCabVentas(&aplicacion.DMFactu().DataFactu, &TFasCabVentas),
      FFasLinVentas(&aplicacion.DMFactu().DataFactu, &TFasLinVentas),
      FFasRecVentas(&aplicacion.DMFactu().DataFactu, &TFasRecVentas),
      FVarios(&aplicacion.DMFactu().DataFactu, &TRVarios) {}

void TDMDatos::CargaSQLFasCabVentas() { CargaSQL(FFasCabVentas, QStringLiteral("TemCabVentas.SQL")); }
void TDMDatos::CargaSQLFasLinVentas() { CargaSQL(FFasLinVentas, QStringLiteral("TemLinVentas.SQL")); }
void TDMDatos::CargaSQLFasRecVentas() { CargaSQL(FFasRecVentas, QStringLiteral("TemRecVentas.SQL")); }

QString TDMDatos::CarpetaSQL() const {
    // Both results get the file name appended directly, so each must end in a separator, as the
    // "SQL/" branch does.
    return DirectorioSQL.isEmpty() ? core::Carpetas::programa() + QStringLiteral("SQL/")
                                   : core::Carpetas::conBarra(DirectorioSQL);
}

void TDMDatos::CargaSQL(fb::DataSet& conjunto, const QString& fichero) const {
    // The restart comes before the file is opened. A missing file therefore still leaves an empty
    // select and a fresh transaction.
    ReiniciaDataSet(conjunto);
    const QString ruta = CarpetaSQL() + fichero;
    QFile f(ruta);
    // Text mode turns "\r\n" into "\n", so the split below leaves no carriage returns in the
    // lines.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("No se puede abrir el fichero %1: %2").arg(ruta, f.errorString()).toStdString());
    conjunto.selectSql = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The file's last line break leaves no empty line behind.
    while (!conjunto.selectSql.isEmpty() && conjunto.selectSql.last().trimmed().isEmpty())
        conjunto.selectSql.removeLast();
}

void TDMDatos::ReiniciaDataSet(fb::DataSet& conjunto) {
    if (fb::Transaction* tr = conjunto.transaction()) {
        fb::rollbackQuietly(*tr);  // whatever the last use left is dropped
        // A new transaction is started at once, so the next open or execute finds one active.
        tr->start();
    }
    conjunto.selectSql.clear();
}

void TDMDatos::ReiniciaConsulta(fb::Statement& consulta) {
    if (fb::Transaction* tr = consulta.transaction()) {
        fb::rollbackQuietly(*tr);  // whatever the last use left is dropped
        tr->start();
    }
    consulta.clear();
}

void TDMDatos::EjecutaConsulta(fb::Statement& consulta) {
    consulta.close();
    // With no transaction, or an inactive one, only the close happens.
    if (fb::Transaction* tr = consulta.transaction(); tr && tr->active()) tr->commit();
}
