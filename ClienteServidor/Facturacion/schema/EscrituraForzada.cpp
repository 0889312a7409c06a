#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"

#include <unistd.h>
#include <QFile>

#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// The pages the engine wrote without forced writes may still be in the system's cache only.
void SincronizaFichero(const QString& baseDatos) {
    const fb::DatabaseLocation sitio = fb::DatabaseLocation::parse(baseDatos);
    // A server writes its own files; the mode it now has covers every later write.
    if (!sitio.embedded()) return;
    QFile f(sitio.path);
    if (!f.open(QIODevice::ReadOnly)) throw fb::Error(QStringLiteral("No se pudo abrir ") + sitio.path);
    if (::fsync(f.handle()) != 0) throw fb::Error(QStringLiteral("No se pudo escribir en disco ") + sitio.path);
}

}  // namespace

// The mode is stored in the database header: one attachment asking for it sets it.
void FijaEscrituraForzada(const QString& baseDatos, const QStringList& params, bool forzada) {
    fb::Attachment db;
    db.setDatabaseName(baseDatos);
    db.setParams(QStringList(params) << QStringLiteral("force_write=") +
                                            (forzada ? QLatin1Char('1') : QLatin1Char('0')));
    db.connect();
    db.disconnect();
}

bool EscrituraForzada(const QString& baseDatos, const QStringList& params) {
    fb::Attachment db;
    db.setDatabaseName(baseDatos);
    db.setParams(params);
    db.connect();
    bool forzada = true;
    {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"));
        s.execQuery();
        forzada = s.field(0).asInteger() != 0;
        s.close();
        tr.commit();
    }
    db.disconnect();
    return forzada;
}

SinEscrituraForzada::SinEscrituraForzada(const QString& baseDatos, const QStringList& params)
    : baseDatos_(baseDatos), params_(params) {
    try {
        forzada_ = EscrituraForzada(baseDatos_, params_);
        if (!forzada_) return;
        FijaEscrituraForzada(baseDatos_, params_, false);
        desactivada_ = true;
    } catch (const fb::Error& e) {
        // Only speed is lost: the build goes on with every write waiting for the disk.
        qCWarning(lcEsquema) << "Se sigue con escritura forzada; no se pudo quitar en" << baseDatos_ << ":"
                             << e.message();
    }
}

SinEscrituraForzada::~SinEscrituraForzada() {
    if (!desactivada_) return;
    try {
        termina();
    } catch (const fb::Error& e) {
        // A destructor: nothing may leave it; the log tells the administrator to set it back by hand.
        qCWarning(lcEsquema) << "La base de datos" << baseDatos_ << "queda sin escritura forzada:" << e.message();
    }
}

void SinEscrituraForzada::termina() {
    if (!desactivada_) return;
    FijaEscrituraForzada(baseDatos_, params_, forzada_);
    desactivada_ = false;
    SincronizaFichero(baseDatos_);
}

}  // namespace esquema
