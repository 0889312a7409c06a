// Backups of the company with gbak into the weekday's zip archive, their restore over the company's
// file, the failures that must record no date and leave the old archive, and the version undo.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"
#include "IBObjetos/core/ArchivoZip.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Returns the file's bytes, or the marker "<no existe>" when the file cannot be opened. A missing
// file then fails a comparison with a readable value instead of looking like an empty file.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The ASSERT inside this void helper only returns from the helper, so the calling test goes on.
// WriteOnly truncates, so `datos` becomes the whole content.
void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(datos);
}

// The template company, connected as the start-up leaves it, with an administrator logged in, the
// server folder being the company's folder and the archive folder "copias" in it. The clock says
// Thursday 05/03/26: the weekday archive is "EMPRESA26_JUEVES.ZIP".
class EmpresaCopias : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        pruebas::ConModulosEmpresa::SetUp();
        // gbak opens the file with an engine of its own: nothing of this process may hold it.
        empresa.db().disconnect();
        // Points the server part of the database location at the test company's folder.
        dm().ServidorInterBase = empresa.carpeta().ruta();
        TAp().BaseDatos = "EMPRESA26.FDB";
        TAp().PerfilUsuario = "Administrador";
        // The archive folder lives inside the company folder. `mkpath` also succeeds when the
        // folder already exists.
        copias = empresa.carpeta().fichero("copias");
        ASSERT_TRUE(QDir().mkpath(copias));
        TAp().DirectorioCopiaCS = copias;
        // The path is spelled in upper case with ".ZIP", the form RutaArchivo produces (checked in
        // NombresDeCopiaYDeRestauracion).
        archivo = copias + "/EMPRESA26_JUEVES.ZIP";
        // Seeds the last-backup date with "01/01/26" so each test can tell whether a run recorded
        // today's "05/03/26". "matching" keeps a single row per user and item whether or not the
        // template already has one.
        ejecuta(
            "update or insert into Configuracion (Usuario, CodigoItem, ValorItem) values "
            "('SYSDBA', 'FECHACOPIASEGURIDAD', '01/01/26') matching (Usuario, CodigoItem)");
        // The file chooser is replaced by a stub that records each proposed name and answers
        // `respuestaArchivo`. That answer is empty unless a test sets it, and
        // SinArchivoEnLaCarpetaPreguntaDondeHastaRecargar shows an empty answer counts as a
        // cancel.
        copia = std::make_unique<CopiasSeguridad>(dm());
        copia->PideArchivoCopia = [this](const QString& propuesto) {
            preguntas << propuesto;
            return respuestaArchivo;
        };
    }

    TDMFactu& dm() { return DMFactu(); }

    // Runs one statement in its own transaction and commits it, so the change is visible to the
    // code under test and to later reads.
    void ejecuta(const QString& sql) {
        fb::TransactionGuard t(dm().DataFactu);
        fb::Statement s(&dm().DataFactu, &t.transaction());
        s.setSql(sql);
        s.execQuery();
        t.commit();
    }
    // Returns the first column of the first row, trimmed, or "<nada>" when the query returns no
    // row.
    QString valor(const QString& sql) {
        fb::TransactionGuard t(dm().DataFactu);
        fb::Statement s(&dm().DataFactu, &t.transaction());
        s.setSql(sql);
        s.execQuery();
        return s.eof() ? QString("<nada>") : s.field(0).asString().trimmed();
    }
    // The item code is compared through Upper, so the row is found whatever case it was stored in.
    QString fechaCopia() {
        return valor("select ValorItem from Configuracion where Upper(CodigoItem) = 'FECHACOPIASEGURIDAD'");
    }
    QString ultimoMensaje() const { return mensajes->mensajes.empty() ? QString() : mensajes->mensajes.back().texto; }
    // Scans every box, not only the last, so an error followed by another message still counts.
    bool huboError() const {
        for (const auto& m : mensajes->mensajes)
            if (m.tipo == core::TipoMensaje::Error) return true;
        return false;
    }

    QString copias;
    QString archivo;
    std::unique_ptr<CopiasSeguridad> copia;
    QStringList preguntas;
    QString respuestaArchivo;
};

}  // namespace

// 2 March 2026 is a Monday, so day i of the loop maps to `dias[i]`. For example, i = 3 gives 5
// March, "EMPRESA26_Jueves": the ".FDB" is dropped and the weekday is appended in mixed case.
TEST(CopiasSeguridad, NombresDeCopiaYDeRestauracion) {
    const QStringList dias = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CopiasSeguridad::NombreBase("EMPRESA26.FDB", QDate(2026, 3, 2).addDays(i)), "EMPRESA26_" + dias[i]);
    EXPECT_EQ(CopiasSeguridad::NombreBase("EMPRESA.FDB", QDate(2026, 3, 3)), "EMPRESA_Martes");

    // The folder with or without its separator gives one path; no folder, no archive.
    for (const QString& carpeta : QStringList{"/datos/copias", "/datos/copias/", "/datos/copias\\", "/datos/copias//"})
        EXPECT_EQ(CopiasSeguridad::RutaArchivo(carpeta, "EMPRESA_Martes"), "/datos/copias/EMPRESA_MARTES.ZIP")
            << carpeta.toStdString();
    // A folder made only of spaces counts as no folder, and the result is an empty path.
    EXPECT_EQ(CopiasSeguridad::RutaArchivo("  ", "EMPRESA_Martes"), "");

    struct Caso {
        QString archivo;
        bool vale;
        QString copia;
        QString base;
    };
    // From these rows, the copy name is the file name with ".GBK" in place of the extension, and
    // the base is the part before the first underscore plus ".FDB". "MI_EMPRESA_LUNES.zip" gives
    // "MI.FDB". Backslash paths and a lower-case ".zip" are accepted. A name without an
    // underscore, or with nothing before it, is refused, and both outputs are left empty.
    const std::vector<Caso> casos = {
        {"EMPRESA_MARTES.ZIP", true, "EMPRESA_MARTES.GBK", "EMPRESA.FDB"},
        {"/media/usb/EMPRESA26_VIERNES.ZIP", true, "EMPRESA26_VIERNES.GBK", "EMPRESA26.FDB"},
        {"C:\\Copias\\MI_EMPRESA_LUNES.zip", true, "MI_EMPRESA_LUNES.GBK", "MI.FDB"},
        {"EMPRESA.ZIP", false, "", ""},
        {"_LUNES.ZIP", false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString());
        QString copia, base;
        // ASSERT stops at the first wrong verdict, since the output names mean nothing once it
        // differs.
        ASSERT_EQ(CopiasSeguridad::NombresRestauracion(c.archivo, copia, base), c.vale);
        EXPECT_EQ(copia, c.copia);
        EXPECT_EQ(base, c.base);
    }
}

TEST_F(EmpresaCopias, CopiaEnLasCarpetasYAnotaLaFecha) {
    // Last week's archive is overwritten without asking; the extra folders get a copy each.
    escribe(archivo, "la copia de la semana pasada");
    const QString extra = empresa.carpeta().fichero("extra");
    ASSERT_TRUE(QDir().mkpath(extra));
    // The extra folder is stored with a trailing backslash. The expected message below joins it
    // with "/", so the separator is normalised. The second extra folder holds only spaces and must
    // produce no error.
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'DIRECTORIOCOPIACS1', '" +
            extra + "\\')");
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'DIRECTORIOCOPIACS2', '  ')");
    // These three parameters make the automatic copy due: enabled, on this computer, at program
    // start.
    TAp().AutomaticaCopiaCS = QString("Si");
    TAp().EquipoCopiaCS = TIBFunciones::NombreOrdenador();
    TAp().MomentoCopiaCS = QString("Al Entrar en Programa");
    EXPECT_TRUE(copia->CopiaAutomaticaPendiente());

    // If the call fails, the boxes shown are joined into the assertion message.
    ASSERT_TRUE(copia->CopiaSeguridadDiaria(0)) << mensajes->textos().join(" | ").toStdString();
    // No question is asked because this weekday's archive already exists in the folder.
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_FALSE(huboError());
    // The last box names the extra folder's archive, so the extra folders are done after the main
    // one.
    EXPECT_EQ(ultimoMensaje(), "Copia Efectuada en " + extra + "/EMPRESA26_JUEVES.ZIP");
    EXPECT_EQ(fechaCopia(), "05/03/26");
    // The connection closed in SetUp must be open again after gbak.
    EXPECT_TRUE(dm().DataFactu.connected());
    for (const QString& a : {archivo, extra + "/EMPRESA26_JUEVES.ZIP"}) {
        const core::ArchivoZip zip(a);
        // Each archive holds one entry, named in the mixed case of NombreBase. A size over 100000
        // bytes shows a real backup replaced the short text written before.
        EXPECT_EQ(zip.nombres(), QStringList{"EMPRESA26_Jueves.GBK"});
        EXPECT_GT(zip.entradas().front().tamano, 100000u);
    }
    // Zipped, the uncompressed copy is gone from the disk.
    EXPECT_EQ(QDir(TIBFunciones::TemporalDalmuro()).entryList({"*.GBK"}, QDir::Files), QStringList{});
    // Once a day: done today, not due again; the next day it is.
    EXPECT_FALSE(copia->CopiaAutomaticaPendiente());
    // Moving the clock one day later makes the copy due again. Moving it to another computer then
    // makes it not due.
    core::Reloj::fija(pruebas::AhoraPrueba().addDays(1));
    EXPECT_TRUE(copia->CopiaAutomaticaPendiente());
    TAp().EquipoCopiaCS = QString("OTRO-EQUIPO");
    EXPECT_FALSE(copia->CopiaAutomaticaPendiente());
}

TEST_F(EmpresaCopias, SinArchivoEnLaCarpetaPreguntaDondeHastaRecargar) {
    // No archive of this weekday in the folder: the place is asked; cancelled, nothing is recorded.
    ASSERT_FALSE(copia->CopiaSeguridadDiaria(0));
    EXPECT_EQ(preguntas, QStringList{"EMPRESA26_JUEVES.ZIP"});
    EXPECT_EQ(ultimoMensaje(), "Copias de SEGURIDAD CANCELADA por el Usuario ...");
    EXPECT_EQ(fechaCopia(), "01/01/26");
    // The cancel also empties the archive folder in memory. That is why the next run asks again
    // even though the archive now exists.
    EXPECT_EQ(TAp().DirectorioCopiaCS.texto(), "");

    // Asked again even with the archive now in the folder, until the parameters are read again.
    escribe(archivo, "ya está");
    // The chosen file lies outside the archive folder, so the weekday archive must stay as
    // written.
    respuestaArchivo = empresa.carpeta().fichero("elegido.zip");
    ASSERT_TRUE(copia->CopiaSeguridadDiaria(0)) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(preguntas.size(), 2);
    const auto& m = mensajes->mensajes;
    ASSERT_GE(m.size(), 2u);
    // The chosen path is shown in a box just before the success message.
    EXPECT_EQ(m[m.size() - 2].texto, respuestaArchivo);  // the chosen file is shown
    EXPECT_EQ(ultimoMensaje(), "Copia Efectuada en " + respuestaArchivo);
    EXPECT_EQ(core::ArchivoZip(respuestaArchivo).nombres(), QStringList{"EMPRESA26_Jueves.GBK"});
    EXPECT_EQ(contenido(archivo), "ya está");
    EXPECT_EQ(fechaCopia(), "05/03/26");
}

TEST_F(EmpresaCopias, UnaCopiaFallidaLoDiceYNoAnotaNada) {
    escribe(archivo, "la copia de la semana pasada");
    // An empty folder used as the tool folder means gbak cannot be found there.
    const QString sinHerramientas = empresa.carpeta().fichero("vacia");
    ASSERT_TRUE(QDir().mkpath(sinHerramientas));
    // A regular file named "fichero" makes "fichero/sub" impossible to create as a folder.
    escribe(empresa.carpeta().fichero("fichero"), "no es una carpeta");
    const QString imposible = empresa.carpeta().fichero("fichero/sub");

    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"sin gbak", [&] { copia->Servicios.setToolFolder(sinHerramientas); }, "gbak"},
        {"archivo elegido en una carpeta imposible",
         [&] {
             TAp().DirectorioCopiaCS = QString();
             respuestaArchivo = imposible + "/COPIA.ZIP";
         },
         "COPIA.ZIP"},
        {"carpeta de copia extra imposible",
         [&] {
             // This is the last case, so the extra folder row it adds affects no later case.
             ejecuta(
                 "insert into Configuracion (Usuario, CodigoItem, ValorItem) values "
                 "('SYSDBA', 'DIRECTORIOCOPIACS2', '" +
                 imposible + "')");
         },
         "fichero/sub"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes->limpia();
        // The folder and tool folder are reset before each case because the earlier cases'
        // `prepara` changed them.
        TAp().DirectorioCopiaCS = copias;
        copia->Servicios.setToolFolder(QString());
        c.prepara();
        EXPECT_FALSE(copia->CopiaSeguridadDiaria(0));
        ASSERT_TRUE(huboError()) << mensajes->textos().join(" | ").toStdString();
        // `motivo` is the part the last box must contain: the tool's name, the chosen archive's
        // name, or the failing folder.
        EXPECT_TRUE(ultimoMensaje().contains(QString::fromLatin1(c.motivo))) << ultimoMensaje().toStdString();
        EXPECT_FALSE(ultimoMensaje().startsWith("Copia Efectuada"));
        EXPECT_EQ(fechaCopia(), "01/01/26");
        EXPECT_TRUE(dm().DataFactu.connected());
    }
    // Only the extra folder's case got as far as the main archive.
    EXPECT_EQ(core::ArchivoZip(archivo).nombres(), QStringList{"EMPRESA26_Jueves.GBK"});
}

TEST_F(EmpresaCopias, UnaCopiaFallidaDejaLaAnteriorIntacta) {
    escribe(archivo, "la copia de la semana pasada");
    const QString gbk = TIBFunciones::TemporalDalmuro() + "EMPRESA26_Jueves.GBK";
    ASSERT_TRUE(QDir().mkpath(TIBFunciones::TemporalDalmuro()));
    escribe(gbk, "el gbk anterior");
    // gbak fails half-way: it had started writing.
    copia->Servicios.setRunner([](const fb::ToolCall& c) {
        escribe(c.arguments.last(), "medio escrito");
        fb::ToolResult r;
        r.exitCode = 1;
        r.output = "gbak: ERROR:I/O error during \"write\" operation";
        return r;
    });
    EXPECT_FALSE(copia->CopiaSeguridadDiaria(0));
    EXPECT_TRUE(ultimoMensaje().contains("I/O error")) << ultimoMensaje().toStdString();
    // Neither the old weekday archive nor the GBK already in the temporary folder under the same
    // name may end up holding the partial data.
    EXPECT_EQ(contenido(archivo), "la copia de la semana pasada");
    EXPECT_EQ(contenido(gbk), "el gbk anterior");
    EXPECT_EQ(fechaCopia(), "01/01/26");
    EXPECT_TRUE(dm().DataFactu.connected());
}

TEST_F(EmpresaCopias, RestaurarDevuelveLosDatosDeLaCopia) {
    // The archive folder is stored in the database before the backup, so a restore that rereads
    // the parameters brings back `copias`.
    ejecuta(
        "update or insert into Configuracion (Usuario, CodigoItem, ValorItem) values "
        "('SYSDBA', 'DIRECTORIOCOPIACS', '" +
        copias + "') matching (Usuario, CodigoItem)");
    escribe(archivo, "vieja");
    ASSERT_TRUE(copia->CopiaSeguridadDiaria(0)) << mensajes->textos().join(" | ").toStdString();

    // After the backup: a new row, and the open database is another one.
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'DESPUES', 'x')");
    // The open database is switched to a copy, OTRA.FDB, and the in-memory name and folder are
    // changed. This shows the restore's target comes from the archive's name, not from what is
    // open.
    dm().DataFactu.disconnect();
    const QString otra = empresa.carpeta().fichero("OTRA.FDB");
    ASSERT_TRUE(QFile::copy(empresa.ruta(), otra));
    dm().DataFactu.setDatabaseName(otra);
    dm().DataFactu.connect();
    TAp().BaseDatos = "OTRA.FDB";
    TAp().DirectorioCopiaCS = QString();

    mensajes->limpia();
    // One Si answers the confirmation question.
    mensajes->respuestas = {core::Respuesta::Si};
    copia->PideArchivoRestaura = [&] { return archivo; };
    QString titulo;
    copia->PonTitulo = [&](const QString& t) { titulo = t; };
    ASSERT_TRUE(copia->MRestauraCopiaSeguridad()) << mensajes->textos().join(" | ").toStdString();
    ASSERT_FALSE(mensajes->mensajes.empty());
    // The confirmation names the full path of EMPRESA26.FDB, derived from the archive, not the
    // open OTRA.FDB.
    EXPECT_EQ(mensajes->mensajes.front().texto,
              "Es Ud. Seguro de Restaurar Copia de Seguridad ...\n\n"
              "Se reemplazará la Base de Datos " +
                  empresa.ruta());
    EXPECT_EQ(ultimoMensaje(), "Operación Ocurrida Satisfactoriamente ...");
    EXPECT_FALSE(huboError());
    EXPECT_EQ(QDir(TIBFunciones::TemporalDalmuro()).entryList({"*.GBK"}, QDir::Files), QStringList{});

    // EMPRESA26.FDB replaced and open, as it was backed up; the parameters read from it.
    EXPECT_EQ(dm().DataFactu.databaseName(), empresa.ruta());
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_EQ(valor("select count(*) from Configuracion where CodigoItem = 'DESPUES'"), "0");
    EXPECT_EQ(fechaCopia(), "01/01/26");  // the date was written after the copy was made
    // Read back from the restored database, which held `copias` when it was backed up.
    EXPECT_EQ(TAp().DirectorioCopiaCS.texto(), copias);
    EXPECT_TRUE(titulo.startsWith("Menu Facturación y Almacen ")) << titulo.toStdString();
    // The other database was left alone.
    fb::Attachment b;
    b.setDatabaseName(otra);
    b.setParams(dm().DataFactu.params());
    b.connect();
    {
        fb::TransactionGuard t(b);
        fb::Statement s(&b, &t.transaction());
        s.setSql("select count(*) from Configuracion where CodigoItem = 'DESPUES'");
        s.execQuery();
        EXPECT_EQ(s.field(0).asInteger(), 1);
    }
    b.disconnect();
}

TEST_F(EmpresaCopias, UnaRestauracionFallidaDejaLaEmpresaAbierta) {
    // ANTES is in the backup and DESPUES is not. A count of 2 after each failed case shows the
    // live database was never replaced.
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'ANTES', 'x')");
    escribe(archivo, "vieja");
    ASSERT_TRUE(copia->CopiaSeguridadDiaria(0)) << mensajes->textos().join(" | ").toStdString();
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'DESPUES', 'x')");
    // Names and contents that do not go together, a damaged archive, no gbak.
    const QString viernes = copias + "/EMPRESA26_VIERNES.ZIP";
    ASSERT_TRUE(QFile::copy(archivo, viernes));
    const QString danado = copias + "/EMPRESA26_LUNES.ZIP";
    QByteArray bytes = contenido(archivo);
    // XOR-ing the middle byte with 0x5A damages the archive's content while keeping its size.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    escribe(danado, bytes);
    const QString vacia = empresa.carpeta().fichero("vacia");
    ASSERT_TRUE(QDir().mkpath(vacia));

    struct Caso {
        const char* nombre;
        QString archivo;
        QString herramientas;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"otro día dentro", viernes, "", "EMPRESA26_VIERNES.GBK"},
        {"archivo dañado", danado, "", "dañada"},
        {"sin gbak", archivo, vacia, "gbak"},
        {"no es una copia", copias + "/COPIA.ZIP", "", "no es una Copia de Seguridad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes->limpia();
        // The tool folder is empty for every case but "sin gbak", where it is the empty folder.
        copia->Servicios.setToolFolder(c.herramientas);
        EXPECT_FALSE(copia->Restaura(c.archivo));
        ASSERT_TRUE(huboError());
        EXPECT_TRUE(ultimoMensaje().contains(QString::fromUtf8(c.motivo))) << ultimoMensaje().toStdString();
        EXPECT_TRUE(dm().DataFactu.connected());
        EXPECT_EQ(dm().DataFactu.databaseName(), empresa.ruta());
        EXPECT_EQ(valor("select count(*) from Configuracion where CodigoItem in ('ANTES', 'DESPUES')"), "2");
        EXPECT_EQ(QDir(TIBFunciones::TemporalDalmuro()).entryList({"*.GBK"}, QDir::Files), QStringList{});
    }
}

TEST_F(EmpresaCopias, DerechosYConfirmaciones) {
    // A gbak that must never run.
    bool corrio = false;
    // Any call to this runner would mark `corrio`, which must stay false throughout.
    copia->Servicios.setRunner([&](const fb::ToolCall&) {
        corrio = true;
        return fb::ToolResult{};
    });
    // This profile is refused on all four operations, giving four identical boxes.
    TAp().PerfilUsuario = "Jefe Tienda";
    copia->MenuCopiaSeguridad(true, "Es Ud. Seguro de Realizar Copia de Seguridad ...");
    EXPECT_FALSE(copia->CopiaSeguridadDiaria(3));
    EXPECT_FALSE(copia->MRestauraCopiaSeguridad());
    copia->AnulaVersion(false);
    EXPECT_EQ(mensajes->textos(), QStringList(4, "Usuario No Autorizado ..."));
    EXPECT_FALSE(corrio);
    EXPECT_FALSE(dm().FinAplicacion);

    // Answered No: nothing.
    TAp().PerfilUsuario = "Administrador";
    mensajes->limpia();
    // The two No answers are used in order: one for the copy confirmation and one for the version
    // undo.
    mensajes->respuestas = {core::Respuesta::No, core::Respuesta::No};
    copia->MenuCopiaSeguridad(false, "Es Ud. Seguro de Realizar Copia de Segurdidad ...");
    copia->AnulaVersion(true);
    // The copy confirmation shows the caller's text verbatim, misspelling included.
    EXPECT_EQ(mensajes->textos(), QStringList({"Es Ud. Seguro de Realizar Copia de Segurdidad ...",
                                               "Esta Ud. Seguro de Anular la Versión ..."}));
    EXPECT_FALSE(corrio);
    EXPECT_FALSE(dm().FinAplicacion);
    EXPECT_NE(valor("select ValorItem from Configuracion where Upper(CodigoItem) = 'VERSION'"), "0");
}

TEST_F(EmpresaCopias, AnularLaVersionLaDejaACeroYTermina) {
    // A second user's row spelled in lower case, to show the undo matches every user and any case.
    ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'version', '300')");
    mensajes->respuestas = {core::Respuesta::Si};
    copia->AnulaVersion(true);
    EXPECT_EQ(valor("select count(*) from Configuracion where Upper(CodigoItem) = 'VERSION' and ValorItem <> '0'"),
              "0");
    // At least this row and the administrator's remain, both now "0", and the application is
    // marked to end.
    EXPECT_GE(valor("select count(*) from Configuracion where Upper(CodigoItem) = 'VERSION'").toInt(), 2);
    EXPECT_TRUE(dm().FinAplicacion);
}
