/*
 * Sets up each session-change test on a real company file: SetUp copies the template to
 * EMPRESA26.FDB in the data folder, points the ini's System section at that folder and file, and
 * connects the data module in the same order start-up does. It then makes the user an
 * administrator with code 1 and installs a login runner that counts its calls and answers
 * respuestaLogin. CopiaEmpresa, Valor and Ejecuta each open their own attachment and transaction,
 * apart from the module's connection, so tests can prepare or inspect any company file. TearDown
 * removes the login runner and resets the UI environment before the base fixture's teardown.
 */
#include "tests/ClienteServidor/Facturacion/shell/CambiosSesionPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

namespace {

// Joins through QDir, so RutaEn("A.FDB", "/d") gives "/d/A.FDB".
QString RutaEn(const QString& Fichero, const QString& EnCarpeta) { return QDir(EnCarpeta).filePath(Fichero); }

}  // namespace

QString ConEmpresasEnCarpeta::Carpeta() {
    QString carpeta = core::Carpetas::datos();
    // Drops the final separator of Carpetas::datos(), so this value matches what SetUp writes as
    // ServidorInterBase and DirectorioServidor and what the tests compare it with.
    carpeta.chop(1);
    return carpeta;
}

void ConEmpresasEnCarpeta::CopiaEmpresa(const QString& Fichero, const QString& Nombre, const QString& EnCarpeta) {
    QDir().mkpath(EnCarpeta);
    const QString ruta = RutaEn(Fichero, EnCarpeta);
    // QFile::copy refuses an existing target, so each file name can be copied once per test; on
    // failure the ASSERT returns from this function early.
    ASSERT_TRUE(QFile::copy(EmpresaPrueba::plantilla(), ruta)) << ruta.toStdString();
    // Gives the owner read and write on the copy, so the database engine can write to it whatever
    // permissions the template carries.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    fb::Attachment db;
    db.setDatabaseName(ruta);
    credencialesPrueba(db);
    db.connect();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    // Deleting first leaves exactly one NOMBREEMPRESA row, holding the given name.
    s.setSql("delete from Configuracion where CodigoItem = 'NOMBREEMPRESA'");
    s.execQuery();
    s.setSql("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'NOMBREEMPRESA', :Nombre)");
    s.param("Nombre").setString(Nombre);
    s.execQuery();
    t.commit();
    db.disconnect();
}

QString ConEmpresasEnCarpeta::Valor(const QString& Fichero, const QString& Sql) {
    fb::Attachment db;
    // An absolute path is used as given; a bare file name is looked up in the data folder.
    db.setDatabaseName(QFileInfo(Fichero).isAbsolute() ? Fichero : RutaEn(Fichero, Carpeta()));
    credencialesPrueba(db);
    db.connect();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(Sql);
    s.execQuery();
    // Only column 0 of the first row is read, trimmed.
    const QString v = s.eof() ? QStringLiteral("<nada>") : s.field(0).asString().trimmed();
    s.close();
    // Rolled back, since the statement only reads.
    t.rollback();
    db.disconnect();
    return v;
}

void ConEmpresasEnCarpeta::Ejecuta(const QString& Fichero, const QString& Sql) {
    fb::Attachment db;
    db.setDatabaseName(RutaEn(Fichero, Carpeta()));
    credencialesPrueba(db);
    db.connect();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    // Parameter checking is turned off so the text is run as written, which the DDL sent by the
    // tests needs.
    s.setParamCheck(false);
    s.setSql(Sql);
    s.execQuery();
    t.commit();
    db.disconnect();
}

TDMFactu& ConEmpresasEnCarpeta::dm() { return modulos->DMFactu(); }

QString ConEmpresasEnCarpeta::LeeIni(const QString& Clave) {
    QSettings ini(dm().FicheroIni(), fb::IniFile::format());
    return ini.value("System/" + Clave).toString();
}

void ConEmpresasEnCarpeta::PonIni(const QString& Clave, const QString& Valor) {
    QSettings ini(dm().FicheroIni(), fb::IniFile::format());
    ini.setValue("System/" + Clave, Valor);
}

void ConEmpresasEnCarpeta::ConectaComoArranque() {
    TDMFactu& f = dm();
    f.LeeIniSistema();
    // On failure the test shows every queued message, joined with " | ".
    ASSERT_TRUE(f.ConectaBaseDatos()) << mensajes->textos().join(" | ").toStdString();
    // The company's parameters and the sales and purchase options are loaded between opening and
    // closing the configuration.
    f.Aplicacion->AbreConfiguracion();
    f.CargaParametrosEmpresa();
    f.CargaOpcionesVentas();
    f.CargaOpcionesCompras();
    f.Aplicacion->CierraConfiguracion();
}

QString ConEmpresasEnCarpeta::Conectada() {
    const TDMFactu& f = dm();
    return f.DataFactu.connected() ? QFileInfo(f.DataFactu.databaseName()).fileName() : QStringLiteral("<cerrada>");
}

void ConEmpresasEnCarpeta::SetUp() {
    ConModulosEmpresa::SetUp();
    CopiaEmpresa("EMPRESA26.FDB", "EMPRESA UNO");
    PonIni("ServidorInterBase", Carpeta());
    PonIni("DirectorioServidor", Carpeta());
    PonIni("BaseDatos", "EMPRESA26.FDB");
    ConectaComoArranque();
    TAp().PerfilUsuario = "Administrador";
    TAp().CodigoUsuario = 1;
    // The runner ignores the password form; each call bumps logins and returns whatever
    // respuestaLogin holds at that moment.
    PonEjecutorLogin([this](THPALABRAPASO&) {
        ++logins;
        return respuestaLogin;
    });
    mensajes->limpia();
}

void ConEmpresasEnCarpeta::TearDown() {
    PonEjecutorLogin({});
    EntornoUI::reinicia();
    ConModulosEmpresa::TearDown();
}

}  // namespace pruebas
