/*
 * Finds the Firebird server from the environment and builds fixtures on it. ConServidor creates
 * and drops an empty database for each test. ConEmpresaServidor copies the template company file
 * into a folder the server can write. ConPuestosServidor starts this same executable as worker
 * processes, syncs them through a ready line on stdout and a newline on stdin, and reads back what
 * they printed. Each fixture gets the server through delEntorno in SetUp and stops with its error
 * when none is found.
 */
#include "tests/server/ServidorPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

namespace {

QString leeFichero(const QString& ruta) {
    QFile f(ruta);
    // An unreadable file yields an empty string, which callers treat as missing; trimming keeps a
    // trailing newline out of the port or password.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

}  // namespace

ServidorPrueba ServidorPrueba::delEntorno() {
    ServidorPrueba s;
    // An explicitly named server takes precedence over the run's own; its data folder falls back
    // to the temp path.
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
    // The path is handed to the server as is, so datos must be a folder the server reaches under
    // the same path; the XXXXXX gives each test a folder of its own, removed with dir_.
    dir_ = std::make_unique<QTemporaryDir>(srv_.datos + "/prueba-XXXXXX");
    ASSERT_TRUE(dir_->isValid()) << "No se pudo crear una carpeta en " << srv_.datos.toStdString();
    nombre_ = srv_.servidor + ":" + dir_->filePath("PRUEBA26.FDB");
    db_.setDatabaseName(nombre_);
    db_.setCredentials("SYSDBA", srv_.password);
    db_.createDatabase();
}

void ConServidor::TearDown() {
    // An empty name means SetUp stopped before naming the database, so there is nothing to drop.
    if (nombre_.isEmpty()) return;
    try {
        // Dropping needs a live attachment, so it reconnects if the test disconnected; failures
        // become a test failure instead of an exception leaving TearDown.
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
    // The copy is made on disk, not through the server, so this relies on sharing the filesystem
    // with it; no drop follows, because the file goes when dir_ is removed.
    ASSERT_TRUE(QFile::copy(plantilla, ruta)) << "No se pudo copiar la plantilla a " << ruta.toStdString();
    // QFile::copy keeps the template's permissions; making the copy owner-writable lets the server
    // write into it even when the template is read-only.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    nombre_ = srv_.servidor + ":" + ruta;
}

void ConEmpresaServidor::conecta(fb::Attachment& db) const {
    db.setDatabaseName(nombre_);
    db.setCredentials("SYSDBA", srv_.password);
    db.connect();
}

void ConPuestosServidor::SetUp() {
    ConEmpresaServidor::SetUp();
    if (HasFatalFailure()) return;
    // The checking attachment is opened only when the copy was made.
    conecta(db_);
}

void ConPuestosServidor::TearDown() {
    // Waiting after the kill lets each process end before its QProcess is destroyed.
    for (Puesto& a : puestos_)
        if (a.proceso && a.proceso->state() != QProcess::NotRunning) {
            a.proceso->kill();
            a.proceso->waitForFinished(5000);
        }
    if (db_.connected()) db_.disconnect();
}

bool ConPuestosServidor::Arranca(const Lanzamiento& l) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(l.variableBase), nombre());
    for (int p = 0; p < l.puestos; ++p) {
        Puesto a;
        a.proceso = std::make_unique<QProcess>();
        // The environment is copied into each process when set, so overwriting the number only
        // affects later workers: with two, worker 0 sees "0" and worker 1 sees "1".
        entorno.insert(QString::fromLatin1(l.variableNumero), QString::number(p));
        a.proceso->setProcessEnvironment(entorno);
        // Merged channels put stderr into salida as well, where SinFallo and the failure messages
        // look.
        a.proceso->setProcessChannelMode(QProcess::MergedChannels);
        a.proceso->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=%1.*").arg(QString::fromLatin1(l.suite))});
        puestos_.push_back(std::move(a));
    }
    // All workers are started before any is awaited, so they start up together. Output is
    // accumulated, so a ready line split across two reads still matches; 30 s with no new output
    // counts as a failed start.
    for (Puesto& a : puestos_)
        while (!a.salida.contains(l.listo)) {
            if (!a.proceso->waitForReadyRead(30000)) {
                ADD_FAILURE() << "Un puesto no arrancó:\n" << a.salida.toStdString();
                return false;
            }
            a.salida += a.proceso->readAll();
        }
    return true;
}

void ConPuestosServidor::Adelante() {
    for (Puesto& a : puestos_) {
        // Written to each worker in turn without waiting for replies, so the go arrives as close
        // to the same moment as possible.
        a.proceso->write("\n");
        a.proceso->waitForBytesWritten();
    }
}

::testing::AssertionResult ConPuestosServidor::Termina(Puesto& a, int ms) {
    const bool acabado = a.proceso->waitForFinished(ms);
    // Read after the wait, so output printed just before exit, or up to the timeout, is in salida.
    a.salida += a.proceso->readAll();
    if (acabado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Un puesto no terminó a tiempo:\n" << a.salida.toStdString();
}

::testing::AssertionResult ConPuestosServidor::SinFallo(const Puesto& a, const char* fallo) {
    // exitCode is only meaningful once the process has ended, so Termina must come first.
    if (a.proceso->exitCode() == 0 && !a.salida.contains(fallo)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "El puesto salió con " << a.proceso->exitCode() << ":\n"
                                         << a.salida.toStdString();
}

// With salida "N:1,2\nxx\nN:\n" and prefijo "N:" the result is {"1","2"}; a worker that printed
// only "N:" gives an empty list, while one that never printed the prefix gives nullopt.
std::optional<QStringList> ConPuestosServidor::Dichos(const Puesto& a, const char* prefijo) {
    std::optional<QStringList> dichos;
    for (const QByteArray& l : a.salida.split('\n'))
        if (l.startsWith(prefijo)) {
            if (!dichos) dichos.emplace();
            for (const QString& n :
                 QString::fromUtf8(l.mid(qsizetype(qstrlen(prefijo)))).split(',', Qt::SkipEmptyParts))
                *dichos << n.trimmed();
        }
    return dichos;
}

void ConPuestosServidor::Ejecuta(const QString& sql) {
    fb::TransactionGuard t(db_);
    fb::Statement s(&db_, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    t.commit();
}

QStringList ConPuestosServidor::Filas(const QString& sql) {
    fb::TransactionGuard t(db_);
    fb::Statement s(&db_, &t.transaction());
    s.setSql(sql);
    QStringList filas;
    for (s.execQuery(); !s.eof(); s.next()) {
        QStringList c;
        // Columns are trimmed because CHAR values come back space-padded; a row (1, 'Uno') becomes
        // "1|Uno".
        for (int i = 0; i < s.fieldCount(); ++i) c << s.field(i).asString().trimmed();
        filas << c.join('|');
    }
    s.close();
    return filas;
}

::testing::AssertionResult ConPuestosServidor::Ninguna(const QString& sql) {
    const QStringList f = Filas(sql);
    if (f.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.join('\n').toStdString();
}

::testing::AssertionResult ConectaModulosPuesto(const QString& base) {
    // The password comes from the environment again because this runs in a worker process, not in
    // the parent's fixture.
    const ServidorPrueba srv = ServidorPrueba::delEntorno();
    if (!srv.error.isEmpty()) return ::testing::AssertionFailure() << srv.error.toStdString();
    fb::Attachment& db = DMFactu().DataFactu;
    db.setDatabaseName(base);
    db.setCredentials(QStringLiteral("SYSDBA"), srv.password);
    db.connect();
    return ::testing::AssertionSuccess();
}

}  // namespace pruebas
