/*
 * Tests backup, restore and validation of database files through Services. These calls run first
 * against real files in a test folder, then through a replaced runner that records each tool call.
 * The real runs check that a backup leaves only finished files, and that restore refuses to
 * overwrite unless asked to Replace. They also check that restore refuses a database in use, and
 * that each failure throws Error while leaving the folder's files and contents as they were. The
 * recorded calls check which arguments and environment reach the tools. runProcess is checked for
 * cutting off a process that does not end.
 */
#include "IBObjetos/db/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

// Opens its own attachment, reads every Clientes name ordered by Codigo and disconnects. Each
// check thus sees committed contents and leaves the file free again.
QStringList leeNombres(const QString& ruta) {
    Attachment db;
    db.setDatabaseName(ruta);
    pruebas::credencialesPrueba(db);
    db.connect();
    QStringList nombres;
    {
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql("select Nombre from Clientes order by Codigo");
        for (s.execQuery(); !s.eof(); s.next()) nombres << s.field(0).asString();
        t.commit();
    }
    db.disconnect();
    return nombres;
}

// A small database with one row, left disconnected so that the tools can open it.
struct BaseConFila {
    pruebas::BaseDatosPrueba b;
    BaseConFila() {
        b.ejecuta("create table Clientes (Codigo integer not null primary key, Nombre varchar(40))");
        // The accented letters check that texts survive a backup and restore unchanged.
        b.ejecuta("insert into Clientes values (1, 'Peña Ñandú')");
        b.db().disconnect();
    }
    QString fichero(const QString& n) { return b.carpeta().fichero(n); }
    // File names only, no folders, in QDir's default name order, which the expected lists follow.
    QStringList ficheros() { return QDir(b.carpeta().ruta()).entryList(QDir::Files); }
};

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened gives an empty array, which matches none of the expected
    // contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    // A failed ASSERT here only returns from this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

}  // namespace

TEST(Services, copiaYRestauracion) {
    BaseConFila base;
    Services sv;
    const QString copia = base.fichero("EMPRESA_1.GBK");
    sv.backup(base.b.ruta(), copia);
    ASSERT_TRUE(QFileInfo(copia).size() > 0);
    // PRUEBA26.FDB is the test database; only it and the finished backup may be in the folder.
    EXPECT_EQ(base.ficheros(), QStringList({"EMPRESA_1.GBK", "PRUEBA26.FDB"}));  // nothing half-written left

    const QString nueva = base.fichero("NUEVA.FDB");
    sv.restore(copia, nueva);
    EXPECT_EQ(leeNombres(nueva), QStringList{"Peña Ñandú"});
    EXPECT_TRUE(sv.validate(nueva).clean);

    // Create never overwrites; Replace does.
    EXPECT_THROW(sv.restore(copia, nueva), Error);
    {
        // This attachment holds nueva open until the block ends, so the Replace below meets a
        // database in use.
        Attachment db;
        db.setDatabaseName(nueva);
        pruebas::credencialesPrueba(db);
        db.connect();
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql("insert into Clientes values (2, 'Otro')");
        s.execQuery();
        t.commit();

        // In use: refused, and the database stays as it was.
        EXPECT_THROW(sv.restore(copia, nueva, Services::RestoreMode::Replace), Error);
    }
    // The added row is still there, so the refused Replace left the file untouched.
    EXPECT_EQ(leeNombres(nueva), QStringList({"Peña Ñandú", "Otro"}));
    // Nothing holds the file now, and Replace brings back the backup's single row.
    sv.restore(copia, nueva, Services::RestoreMode::Replace);
    EXPECT_EQ(leeNombres(nueva), QStringList{"Peña Ñandú"});
    EXPECT_EQ(base.ficheros(), QStringList({"EMPRESA_1.GBK", "NUEVA.FDB", "PRUEBA26.FDB"}));
}

TEST(Services, validacionDeUnaBaseSana) {
    BaseConFila base;
    const ValidationResult v = Services().validate(base.b.ruta());
    EXPECT_TRUE(v.clean) << qPrintable(v.report);
}

TEST(Services, fallosLanzanYNoDejanNada) {
    BaseConFila base;
    Services sv;
    // Two existing files: a fake earlier backup whose content must survive a failed backup written
    // over it, and a file that is no backup to restore from.
    const QString anterior = base.fichero("ANTERIOR.GBK");
    escribe(anterior, "copia de la semana pasada");
    const QString basura = base.fichero("BASURA.GBK");
    escribe(basura, "esto no es una copia");

    struct Caso {
        const char* nombre;
        std::function<void()> accion;
    };
    const std::vector<Caso> casos = {
        {"copia de una base que no existe",
         [&] { sv.backup(base.fichero("NOEXISTE.FDB"), base.fichero("NOEXISTE.GBK")); }},
        {"copia a una carpeta que no existe",
         [&] { sv.backup(base.b.ruta(), base.fichero("no/hay/carpeta/COPIA.GBK")); }},
        {"copia fallida sobre una copia anterior", [&] { sv.backup(base.fichero("NOEXISTE.FDB"), anterior); }},
        {"restaurar una copia que no existe", [&] { sv.restore(base.fichero("NADA.GBK"), base.fichero("R1.FDB")); }},
        {"restaurar un fichero que no es copia", [&] { sv.restore(basura, base.fichero("R2.FDB")); }},
        {"reemplazar desde un fichero que no es copia",
         [&] { sv.restore(basura, base.b.ruta(), Services::RestoreMode::Replace); }},
        {"validar una base que no existe", [&] { sv.validate(base.fichero("NOEXISTE.FDB")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_THROW(c.accion(), Error);
    }
    // Every case threw, and none of them left a new file (no NOEXISTE.GBK, R1 or R2). The replace
    // attempt also left the database readable with its row.
    EXPECT_EQ(base.ficheros(), QStringList({"ANTERIOR.GBK", "BASURA.GBK", "PRUEBA26.FDB"}));
    EXPECT_EQ(contenido(anterior), "copia de la semana pasada");
    EXPECT_EQ(leeNombres(base.b.ruta()), QStringList{"Peña Ñandú"});
}

TEST(Services, laClaveVaEnElEntornoNuncaEnLosArgumentos) {
    pruebas::CarpetaPrueba carpeta;
    std::vector<ToolCall> llamadas;
    ToolResult respuesta;
    respuesta.exitCode = 0;
    // The runner replaces launching the tools. It records each call and returns respuesta. For a
    // backup (first argument "-b") it also writes the last argument's file so that something
    // exists.
    Services sv(Credentials{"SYSDBA", "clave-secreta"});
    sv.setRunner([&](const ToolCall& c) {
        llamadas.push_back(c);
        if (c.arguments.value(0) == "-b") escribe(c.arguments.last(), "copia");
        return respuesta;
    });
    const QString copia = carpeta.fichero("C.GBK");
    sv.backup("servidor/3050:/datos/empresa.fdb", copia);
    sv.backup("-raro.fdb", copia);
    sv.restore(copia, "servidor:/datos/otra.fdb", Services::RestoreMode::Replace);
    sv.validate("servidor:/datos/otra.fdb");
    sv.sweep("/datos/otra.fdb");
    sv.gfix({"-mend"}, "/datos/otra.fdb");
    // Two backups, a restore, a validation, a sweep and a gfix: six calls.
    ASSERT_EQ(llamadas.size(), 6u);
    for (const ToolCall& c : llamadas) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        // The password appears in no argument and there are no -user or -password switches. It
        // goes in ISC_PASSWORD and the user in ISC_USER, in the process environment.
        for (const QString& a : c.arguments) EXPECT_FALSE(a.contains("clave-secreta"));
        EXPECT_FALSE(c.arguments.contains("-password"));
        EXPECT_FALSE(c.arguments.contains("-user"));
        EXPECT_TRUE(c.environment.contains("ISC_PASSWORD=clave-secreta"));
        EXPECT_TRUE(c.environment.contains("ISC_USER=SYSDBA"));
        EXPECT_GT(c.timeoutMs, 0);
    }
    EXPECT_EQ(llamadas[0].arguments.value(1), "servidor/3050:/datos/empresa.fdb");
    // A database path starting with "-" is passed as "./-raro.fdb".
    EXPECT_EQ(llamadas[1].arguments.value(1), "./-raro.fdb");  // never read as a switch
    EXPECT_EQ(llamadas[2].arguments, QStringList({"-rep", copia, "servidor:/datos/otra.fdb"}));
    EXPECT_EQ(llamadas[3].arguments, QStringList({"-v", "-full", "servidor:/datos/otra.fdb"}));

    // A tool that fails, or says nothing and writes nothing, is never taken as a backup.
    respuesta.exitCode = 1;
    respuesta.output = "gbak: ERROR: algo";
    // Removed first, so the file written by the earlier backups cannot pass for this one's output.
    QFile::remove(copia);
    try {
        sv.backup("/datos/empresa.fdb", copia);
        FAIL() << "debía fallar";
    } catch (const Error& e) {
        // The thrown message carries the tool's own output.
        EXPECT_TRUE(e.message().contains("gbak: ERROR: algo"));
    }
    // Exit code 0, both flags false and no output; this runner writes no file, so a backup that
    // reports success yet leaves nothing still throws, and no file is left behind.
    sv.setRunner([](const ToolCall&) { return ToolResult{0, false, false, {}}; });
    EXPECT_THROW(sv.backup("/datos/empresa.fdb", copia), Error);
    EXPECT_FALSE(QFileInfo::exists(copia));
}

TEST(Services, unaHerramientaQueNoTerminaSeCorta) {
    ToolCall c;
    c.program = QStandardPaths::findExecutable("cat");  // waits for input that never comes
    // The test needs cat on the PATH; ASSERT ends it otherwise.
    ASSERT_FALSE(c.program.isEmpty());
    // After 200 ms the process must be cut off, reported as timedOut with a nonzero exit code.
    c.timeoutMs = 200;
    const ToolResult r = Services::runProcess(c);
    EXPECT_TRUE(r.timedOut);
    EXPECT_NE(r.exitCode, 0);
}
