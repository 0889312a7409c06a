/*
 * Gives each test its own attached copy of the template company database. plantilla finds the
 * template, and the constructor copies it into the test's folder and connects. ejecuta runs one
 * statement and commits, while texto and numero read inside a guard they roll back, so a read
 * leaves nothing behind.
 */
#include "tests/support/EmpresaPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"

namespace pruebas {

QString EmpresaPrueba::plantilla() {
    const QString propia = qEnvironmentVariable("DALMURO_PLANTILLA");
    // A DALMURO_PLANTILLA path that does not exist gives empty rather than falling back to the
    // search.
    if (!propia.isEmpty()) return QFileInfo::exists(propia) ? propia : QString();
    // Without an application object, the search starts from the current folder.
    QDir dir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    // Walks up from the start folder until cdUp fails at the root, so a program anywhere under the
    // build tree finds the template.
    do {
        const QString f = dir.filePath(QStringLiteral("plantilla/PLANTILLA.FDB"));
        if (QFileInfo::exists(f)) return f;
    } while (dir.cdUp());
    return QString();
}

EmpresaPrueba::EmpresaPrueba(const QString& nombre) : nombre_(nombre), ruta_(carpeta_.fichero(nombre)) {
    const QString origen = plantilla();
    if (origen.isEmpty())
        throw fb::Error("No hay base de datos plantilla: se hace con la prueba crea_plantilla (ctest)");
    if (!QFile::copy(origen, ruta_)) throw fb::Error("No se pudo copiar la plantilla a " + ruta_);
    // The copy is given owner read and write permissions so the database file can be written
    // whatever the template's permissions were.
    QFile::setPermissions(ruta_, QFile::ReadOwner | QFile::WriteOwner);
    db_.setDatabaseName(ruta_);
    credencialesPrueba(db_);
    db_.connect();
}

EmpresaPrueba::~EmpresaPrueba() {
    try {
        // Errors on closing only warn, because throwing from a destructor would end the program.
        db_.disconnect();
    } catch (const fb::Error& e) {
        qWarning("No se pudo cerrar la empresa de pruebas: %s", qUtf8Printable(e.message()));
    }
}

void EmpresaPrueba::ejecuta(const QString& sql) {
    // Reconnects if the test left the database disconnected.
    if (!db_.connected()) db_.connect();
    fb::Transaction t(&db_);
    fb::Statement s(&db_, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

QString EmpresaPrueba::texto(const QString& sql) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(sql);
    s.execQuery();
    // No row gives an empty string, as numero gives 0, so a missing row reads the same as an empty
    // or zero value.
    const QString v = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    g.rollback();
    return v;
}

double EmpresaPrueba::numero(const QString& sql) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    s.setSql(sql);
    s.execQuery();
    const double v = s.eof() ? 0 : s.field(0).asDouble();
    s.close();
    g.rollback();
    return v;
}

}  // namespace pruebas
