#include "tests/server/ServidorPrueba.h"

#include <QDir>
#include <QFile>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

namespace {

QString leeFichero(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

}  // namespace

ServidorPrueba ServidorPrueba::delEntorno() {
    ServidorPrueba s;
    if (qEnvironmentVariableIsSet("DALMURO_TEST_SERVER")) {
        s.servidor = qEnvironmentVariable("DALMURO_TEST_SERVER");
        s.password = qEnvironmentVariable("DALMURO_TEST_SERVER_PASSWORD");
        s.datos = qEnvironmentVariable("DALMURO_TEST_SERVER_DATA", QDir::tempPath());
        return s;
    }
    const QString dir = qEnvironmentVariable("DALMURO_FBSERVER_DIR");
    if (dir.isEmpty()) {
        s.error = "Falta DALMURO_FBSERVER_DIR: estas pruebas se lanzan con ctest, que arranca el servidor";
        return s;
    }
    const QString puerto = leeFichero(dir + "/server.port");
    if (puerto.isEmpty()) {
        s.error = "El servidor Firebird de pruebas no está en marcha (" + dir +
                  "/server.port no existe); mire la salida de la prueba fbserver_start";
        return s;
    }
    s.servidor = "127.0.0.1/" + puerto;
    s.password = leeFichero(dir + "/sysdba.password");
    s.datos = dir + "/data";
    return s;
}

void ConServidor::SetUp() {
    srv_ = ServidorPrueba::delEntorno();
    ASSERT_TRUE(srv_.error.isEmpty()) << srv_.error.toStdString();
    dir_ = std::make_unique<QTemporaryDir>(srv_.datos + "/prueba-XXXXXX");
    ASSERT_TRUE(dir_->isValid()) << "No se pudo crear una carpeta en " << srv_.datos.toStdString();
    nombre_ = srv_.servidor + ":" + dir_->filePath("PRUEBA26.FDB");
    db_.setDatabaseName(nombre_);
    db_.setCredentials("SYSDBA", srv_.password);
    db_.createDatabase();
}

void ConServidor::TearDown() {
    if (nombre_.isEmpty()) return;
    try {
        if (!db_.connected()) db_.connect();
        db_.dropDatabase();
    } catch (const fb::Error& e) {
        ADD_FAILURE() << "No se pudo borrar la base de pruebas: " << e.message().toStdString();
    }
}

void ConServidor::conecta(fb::Attachment& otra) const {
    otra.setDatabaseName(nombre_);
    otra.setCredentials("SYSDBA", srv_.password);
    otra.connect();
}

void ConServidor::ejecuta(const QString& sql) {
    fb::Transaction t(&db_);
    fb::Statement s(&db_, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

void ConEmpresaServidor::SetUp() {
    srv_ = ServidorPrueba::delEntorno();
    ASSERT_TRUE(srv_.error.isEmpty()) << srv_.error.toStdString();
    const QString plantilla = EmpresaPrueba::plantilla();
    ASSERT_FALSE(plantilla.isEmpty()) << "No hay base de datos plantilla: se hace con la prueba crea_plantilla";
    dir_ = std::make_unique<QTemporaryDir>(srv_.datos + "/empresa-XXXXXX");
    ASSERT_TRUE(dir_->isValid()) << "No se pudo crear una carpeta en " << srv_.datos.toStdString();
    const QString ruta = dir_->filePath("EMPRESA26.FDB");
    ASSERT_TRUE(QFile::copy(plantilla, ruta)) << "No se pudo copiar la plantilla a " << ruta.toStdString();
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    nombre_ = srv_.servidor + ":" + ruta;
}

void ConEmpresaServidor::conecta(fb::Attachment& db) const {
    db.setDatabaseName(nombre_);
    db.setCredentials("SYSDBA", srv_.password);
    db.connect();
}

}  // namespace pruebas
