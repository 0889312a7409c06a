/*
 * Creates an empty database file in the test's folder on construction and drops it on destruction.
 * In between, it runs single statements against it, each in a transaction of its own.
 */
#include "tests/support/BaseDatosPrueba.h"

#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"

namespace pruebas {

void credencialesPrueba(fb::Attachment& db) {
    const fb::Credentials c = fb::Credentials::administrator();
    db.setCredentials(c.user, c.password);
}

// ruta_ is built from carpeta_, which is declared before it, so the folder already exists when the
// path is taken.
BaseDatosPrueba::BaseDatosPrueba(const QString& nombre) : ruta_(carpeta_.fichero(nombre)) {
    db_.setDatabaseName(ruta_);
    credencialesPrueba(db_);
    db_.createDatabase();
}

BaseDatosPrueba::~BaseDatosPrueba() {
    // It reconnects first because dropping needs an attachment. Errors only warn, since a
    // destructor must not throw.
    try {
        if (!db_.connected()) db_.connect();
        db_.dropDatabase();
    } catch (const fb::Error& e) {
        qWarning("No se pudo borrar la base de pruebas: %s", qUtf8Printable(e.message()));
    }
}

void BaseDatosPrueba::ejecuta(const QString& sql) {
    fb::Transaction t(&db_);
    fb::Statement s(&db_, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

QString BaseDatosPrueba::primerValor(const QString& sql) {
    fb::Transaction t(&db_);
    fb::Statement s(&db_, &t);
    s.setSql(sql);
    s.execQuery();
    // The value is read before the commit, while the statement still holds its row.
    const QString r = s.eof() ? QStringLiteral("<nada>") : s.field(0).asString();
    t.commit();
    return r;
}

}  // namespace pruebas
