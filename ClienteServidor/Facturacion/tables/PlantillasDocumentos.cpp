/*
 * Moves the Grafico blob of a Graficos row between the database and a file. FicheroTemporal names
 * the file for a graphics mode. Extrae reads the blob in a pass that is rolled back and writes it
 * out through QSaveFile. Guarda reads a file and updates the blob in a committed transaction.
 * Every failure is raised by Falla as a std::runtime_error that carries the Spanish message.
 */
#include "ClienteServidor/Facturacion/tables/PlantillasDocumentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PlantillasDocumentos {

namespace {

[[noreturn]] void Falla(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

}  // namespace

QString FicheroTemporal(quint8 ModoGraficos) {
    static const char* const nombres[] = {"Temporal.Doc", "Temporal.Xls", "Temporal.SQL"};
    // ModoGraficos indexes the three-entry array directly, so this check keeps the index in range.
    // For example, 1 gives the temporary folder followed by Temporal.Xls.
    if (ModoGraficos > 2) return {};
    return FuncionesFicheros::TemporalDalmuro() + QLatin1String(nombres[ModoGraficos]);
}

void Extrae(fb::Attachment& Db, double Primario, const QString& Fichero) {
    SentenciaSQL q;
    q << QStringLiteral("select Grafico from Graficos") << QStringLiteral("where Primario = :InPrimario");
    q.Parametro(QStringLiteral("InPrimario"), fb::Value(Primario));
    QByteArray datos;
    {
        fb::TransactionGuard g(Db);
        fb::Statement s(&Db, &g.transaction());
        AsignaSentencia(s, q);
        s.execQuery();
        // The key is a double. Format 'f' with precision 0 prints it with no decimals or exponent,
        // so 1234 shows as "1234".
        if (s.eof()) Falla(QStringLiteral("No existe el documento %1").arg(Primario, 0, 'f', 0));
        datos = s.field(0).asBytes();
        s.close();
        g.rollback();  // only read
    }
    // The folder is created first, because QSaveFile cannot open a file in a directory that does
    // not exist.
    QDir().mkpath(QFileInfo(Fichero).absolutePath());
    // QSaveFile replaces Fichero only on commit, so a failed or short write leaves any earlier
    // file untouched.
    QSaveFile f(Fichero);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        Falla(QStringLiteral("No se puede crear %1: %2").arg(Fichero, f.errorString()));
}

void Guarda(fb::Attachment& Db, double Primario, const QString& TipoGrafico, const QString& Fichero) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) Falla(QStringLiteral("No se puede leer %1: %2").arg(Fichero, f.errorString()));
    const QByteArray datos = f.readAll();
    // readAll does not report failure by itself, so the device's error state is checked after it.
    if (f.error() != QFileDevice::NoError)
        Falla(QStringLiteral("No se puede leer %1: %2").arg(Fichero, f.errorString()));
    SentenciaSQL q;
    q << QStringLiteral("update Graficos") << QStringLiteral("Set Grafico = :InGrafico")
      << QStringLiteral("where Primario = :InPrimario") << QStringLiteral("  and TipoGrafico = :InTipoGrafico");
    q.Parametro(QStringLiteral("InGrafico"), fb::Value(datos));
    q.Parametro(QStringLiteral("InPrimario"), fb::Value(Primario));
    q.Parametro(QStringLiteral("InTipoGrafico"), fb::Value(TipoGrafico));
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    AsignaSentencia(s, q);
    s.execQuery();
    // A row deleted meanwhile must not look stored.
    if (s.rowsAffected() != 1) Falla(QStringLiteral("No existe el documento %1").arg(Primario, 0, 'f', 0));
    s.close();
    g.commit();
}

}  // namespace PlantillasDocumentos
