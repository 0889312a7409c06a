// The main window's session commands: change of user, company, period and database file, and the
// new company, on companies of the workstation's server folder.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CambiosSesion.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/THSELECCIONEMPRESA.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/ClienteServidor/Facturacion/shell/CambiosSesionPrueba.h"
#include "tests/support/RutasPrueba.h"

// Lets gtest print QString values as quoted text when an expectation fails.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kCierre = "Cierre todas las Ventanas para Cambiar de Usuario ...";
const QString kNoAutorizado = "Usuario No Autorizado ...";

// With 2026 as the current year, the table accepts four-digit years from 2000 to 2027, the
// following year, as well as "9999". It refuses 1999, 2028, "0999", short strings, non-digits and
// a leading space.
TEST(CambiosSesion, PeriodosQueAceptaElMenuGeneral) {
    const struct {
        const char* periodo;
        bool valido;
    } casos[] = {{"1999", false}, {"2000", true}, {"2026", true},  {"2027", true}, {"2028", false}, {"9999", true},
                 {"abcd", false}, {"20", false},  {"200a", false}, {"", false},    {" 202", false}, {"0999", false}};
    for (const auto& c : casos) EXPECT_EQ(CambiosSesion::PeriodoValido(c.periodo, 2026), c.valido) << c.periodo;
    // Next year moves with the clock.
    EXPECT_TRUE(CambiosSesion::PeriodoValido("2031", 2030));
}

// Accepted mnemonics are letters, digits, underscore and hyphen, up to 20 characters. Refused are
// 21 characters, the empty string, a dot, either slash, a space, a non-ASCII letter and a colon.
TEST(CambiosSesion, NemotecnicosQueSonUnNombreDeFichero) {
    const struct {
        QString nemotecnico;
        bool valido;
    } casos[] = {{"NUEVA", true}, {"taller_2-b", true},    {QString(20, 'A'), true}, {QString(21, 'A'), false},
                 {"", false},     {"NUEVA.FDB", false},    {"../x", false},          {"a/b", false},
                 {"a\\b", false}, {"dos palabras", false}, {"ÑANDU", false},         {"x:", false}};
    for (const auto& c : casos)
        EXPECT_EQ(CambiosSesion::NemotecnicoValido(c.nemotecnico), c.valido) << c.nemotecnico.toStdString();
}

class EmpresaCambiosSesion : public pruebas::ConEmpresasEnCarpeta {
protected:
    // Each asked question is recorded and answered with the next queued reply. A question with
    // nothing queued fails the test and gets an empty answer.
    void SetUp() override {
        ConEmpresasEnCarpeta::SetUp();
        cambios = std::make_unique<CambiosSesion>(dm(), ventana);
        cambios->PideTexto = [this](const QString& titulo, const QString&, const QString&) {
            preguntas << titulo;
            if (respuestas.isEmpty()) {
                ADD_FAILURE() << "pregunta no prevista: " << titulo.toStdString();
                return QString();
            }
            return respuestas.takeFirst();
        };
        // Returns the file set in fichero; leaving it empty acts as a cancelled file choice.
        cambios->PideFicheroBaseDatos = [this] {
            ++ficherosPedidos;
            return fichero;
        };
        // The selection form is never shown. eleccion acts on it directly and Rejected is returned
        // every time, so any change of company comes from the CambiaEmpresa call inside Elige, not
        // from the dialog's result.
        cambios->EjecutaDialogo = [this](QDialog& d) {
            ++selecciones;
            auto* s = qobject_cast<THSELECCIONEMPRESA*>(&d);
            EXPECT_NE(s, nullptr);
            if (s && eleccion) eleccion(*s);
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // Destroys the session object before the base teardown takes down the modules it was built
        // on.
        cambios.reset();
        ConEmpresasEnCarpeta::TearDown();
    }

    // The company of that file chosen in the selection.
    static void Elige(THSELECCIONEMPRESA& s, const QString& fichero) {
        // Column 1 of each row holds the file name. The first matching row is selected and
        // CambiaEmpresa is applied to it.
        const QList<QStringList> filas = s.Filas();
        for (int i = 0; i < filas.size(); ++i)
            if (filas[i].value(1) == fichero) {
                s.LEmpresas->selectRow(i);
                s.CambiaEmpresa();
                return;
            }
        ADD_FAILURE() << fichero.toStdString() << " no está en la lista";
    }

    QStringList Ficheros(const QString& carpeta) const {
        // Files and folders sorted by name, so listings taken before and after can be compared for
        // anything created.
        return QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    pruebas::VentanaFalsa ventana;
    std::unique_ptr<CambiosSesion> cambios;
    QStringList respuestas;
    QStringList preguntas;
    QString fichero;
    int ficherosPedidos = 0;
    int selecciones = 0;
    std::function<void(THSELECCIONEMPRESA&)> eleccion;
};

// With a window open, every command except NuevaEmpresa must show only kCierre. Connection,
// period, server folder, tag, ini, title and items must stay as SetUp left them, and nothing may
// be asked.
TEST_F(EmpresaCambiosSesion, ConUnaVentanaAbiertaNingunCambioSeHace) {
    CopiaEmpresa("DEMOKESTRIMA.FDB", "DEMOSTRACION");
    ventana.Abiertas = true;
    const std::vector<std::pair<const char*, std::function<void()>>> ordenes{
        {"CambioUsuario", [this] { cambios->CambioUsuario(); }},
        {"CambioEmpresa", [this] { cambios->CambioEmpresa(); }},
        {"CambioEmpresaLaboratorio", [this] { cambios->CambioEmpresaLaboratorio(); }},
        {"CambioPeriodo", [this] { cambios->CambioPeriodo(); }},
        {"CambioPeriodoOficios", [this] { cambios->CambioPeriodoOficios(); }},
        {"OtraUnidad", [this] { cambios->OtraUnidad(); }},
        {"CambioABaseDatos", [this] { cambios->CambioABaseDatos("DEMOKESTRIMA.FDB"); }},
        {"IrADalmuro98", [this] { cambios->IrADalmuro98(); }},
    };
    for (const auto& [nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        mensajes->limpia();
        orden();
        EXPECT_EQ(mensajes->textos(), QStringList{kCierre});
        EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
        EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
        EXPECT_EQ(TAp().Periodo, "2026");
        EXPECT_EQ(dm().ServidorInterBase, Carpeta());
        EXPECT_EQ(dm().TagDataFactu, 0);
        EXPECT_FALSE(dm().FinAplicacion);
    }
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(ficherosPedidos, 0);
    EXPECT_EQ(selecciones, 0);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(ventana.Rearranques, 0);
    EXPECT_TRUE(ventana.Titulo.isEmpty());
    EXPECT_TRUE(ventana.Items.empty());
    EXPECT_EQ(LeeIni("BaseDatos"), "EMPRESA26.FDB");

    // The new company does not look at the windows.
    mensajes->limpia();
    // An empty mnemonic ends NuevaEmpresa silently; the question being asked at all proves it
    // passed the open-window check.
    respuestas = {""};
    cambios->NuevaEmpresa();
    EXPECT_EQ(preguntas, QStringList{"Introduzca el MEMOTECNICO de la Empresa ..."});
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

// The "Fichaje" profile lacks the right, so each listed command gives only kNoAutorizado;
// CambioUsuario is not part of this check.
TEST_F(EmpresaCambiosSesion, SinElDerechoNingunCambioSeHace) {
    CopiaEmpresa("DEMOKESTRIMA.FDB", "DEMOSTRACION");
    TAp().PerfilUsuario = "Fichaje";
    const std::vector<std::pair<const char*, std::function<void()>>> ordenes{
        {"CambioEmpresa", [this] { cambios->CambioEmpresa(); }},
        {"CambioEmpresaLaboratorio", [this] { cambios->CambioEmpresaLaboratorio(); }},
        {"CambioPeriodo", [this] { cambios->CambioPeriodo(); }},
        {"CambioPeriodoOficios", [this] { cambios->CambioPeriodoOficios(); }},
        {"NuevaEmpresa", [this] { cambios->NuevaEmpresa(); }},
        {"CambioABaseDatos", [this] { cambios->CambioABaseDatos("DEMOKESTRIMA.FDB"); }},
        {"IrADalmuro98", [this] { cambios->IrADalmuro98(); }},
    };
    for (const auto& [nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        mensajes->limpia();
        orden();
        EXPECT_EQ(mensajes->textos(), QStringList{kNoAutorizado});
        EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
        EXPECT_EQ(TAp().Periodo, "2026");
    }
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(selecciones, 0);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(LeeIni("BaseDatos"), "EMPRESA26.FDB");
}

TEST_F(EmpresaCambiosSesion, PeriodoDelMenuGeneral) {
    // Baseline: the number of accounts below '900000000', expected as the count of TotCuentas rows
    // in every newly prepared period.
    const QString cuentas = Valor("EMPRESA26.FDB", "select count(*) from Cuentas where CodigoCuentas < '900000000'");
    const struct {
        const char* respuesta;
        const char* periodo;  // the period after it
    } casos[] = {{"1999", "2026"}, {"2000", "2000"}, {"2027", "2027"}, {"2028", "2027"}, {"9999", "9999"},
                 {"abcd", "9999"}, {"20", "9999"},   {"", "9999"},     {"2010", "2010"}, {"20115", "2011"}};
    // Each case starts from the period the previous case left, beginning with 2026. So "1999"
    // keeps 2026, "2028" keeps 2027, "abcd", "20" and "" keep 9999, and "20115" becomes 2011 from
    // its first four characters.
    Entorno().TagAplicacion = 2026;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        ventana.Items.clear();
        ventana.Titulo.clear();
        // Worked out before the call, because an answer that keeps the period must leave the title
        // untouched; for example "2028" after "2027".
        const bool cambia = TAp().Periodo != c.periodo;
        respuestas = {c.respuesta};
        cambios->CambioPeriodo();
        EXPECT_EQ(TAp().Periodo, c.periodo);
        // The application's tag, which the listings read, follows the period.
        EXPECT_EQ(Entorno().TagAplicacion, QString(c.periodo).toInt());
        // The modules' working period follows the period too.
        EXPECT_EQ(modulos->PeriodoTrabajo, QString(c.periodo).toInt());
        if (cambia) {
            EXPECT_TRUE(ventana.Titulo.startsWith("Menu General   EMPRESA UNO   " + QString(c.periodo)))
                << ventana.Titulo.toStdString();
            // The period's rows are there.
            EXPECT_EQ(Valor("EMPRESA26.FDB",
                            QString("select count(*) from TotCuentas where Periodo = '%1'").arg(c.periodo)),
                      cuentas);
        } else {
            EXPECT_TRUE(ventana.Titulo.isEmpty());
        }
        // The semester items go with 2010 alone.
        const bool semestre = QString(c.periodo) == "2010";
        // Items were cleared before the call, so a count of 1 shows the semester items are set on
        // every call, including refused answers; they are visible only for 2010.
        for (const char* item : {"MCAMBIOSEMESTRE1", "MCAMBIOSEMESTRE3", "MCAMBIOSEMESTRE4"}) {
            ASSERT_EQ(ventana.Items.count(item), 1u) << item;
            EXPECT_EQ(ventana.Items[item], semestre) << item;
        }
    }
    // Exactly one question per case.
    EXPECT_EQ(preguntas.size(), qsizetype(std::size(casos)));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaCambiosSesion, PeriodoDeLosMenusDeOficios) {
    const struct {
        const char* respuesta;
        const char* periodo;
        const char* mensaje;
    } casos[] = {{"2035", "2035", nullptr},
                 {"abcd", "abcd", nullptr},
                 {"20", "abcd", "Periodo Erroneo ..."},
                 {"", "abcd", nullptr},
                 {"1998x", "1998", nullptr}};
    // Answers here are cut to four characters without a range check: "abcd" is taken, giving
    // PeriodoTrabajo 0 from toInt, and "1998x" becomes 1998. "20" gives "Periodo Erroneo ..." and
    // keeps the previous period; "" keeps it silently.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        mensajes->limpia();
        respuestas = {c.respuesta};
        cambios->CambioPeriodoOficios();
        EXPECT_EQ(TAp().Periodo, c.periodo);
        EXPECT_EQ(modulos->PeriodoTrabajo, QString(c.periodo).toInt());
        EXPECT_EQ(mensajes->textos(), c.mensaje ? QStringList{c.mensaje} : QStringList{});
    }
    // The tag ends at 1998, the last period accepted.
    EXPECT_EQ(Entorno().TagAplicacion, 1998);
    // Rows are prepared even for a period such as "abcd".
    EXPECT_EQ(Valor("EMPRESA26.FDB", "select count(*) from TotCuentas where Periodo = 'abcd'"),
              Valor("EMPRESA26.FDB", "select count(*) from Cuentas where CodigoCuentas < '900000000'"));
    // The trade menus leave the semester items alone.
    EXPECT_TRUE(ventana.Items.empty());
}

TEST_F(EmpresaCambiosSesion, UnPeriodoSinSusFilasSeQuedaEnElAnterior) {
    // An article, so that the stock rows are made after the account rows; the stock rows refused.
    dm().DataFactu.disconnect();
    Ejecuta("EMPRESA26.FDB", "insert into Articulos (CodigoArticulos) values ('A1')");
    Ejecuta("EMPRESA26.FDB", "create exception EFalloStocks 'Stocks bloqueados'");
    Ejecuta("EMPRESA26.FDB",
            "create trigger TFalloStocks for Stocks before insert as begin exception EFalloStocks; end");
    ASSERT_TRUE(dm().ConectaBaseDatos());
    Entorno().TagAplicacion = 2026;

    // Preparing 2000 fails on the stock rows. Period, tag, working period and title must all stay
    // at 2026.
    respuestas = {"2000"};
    cambios->CambioPeriodo();
    EXPECT_EQ(TAp().Periodo, "2026");
    EXPECT_EQ(Entorno().TagAplicacion, 2026);
    EXPECT_EQ(modulos->PeriodoTrabajo, 2026);
    EXPECT_TRUE(ventana.Titulo.isEmpty());
    // A single Error message, naming the period and carrying the trigger's exception text.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("No se ha podido preparar el Periodo 2000 ..."));
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Stocks bloqueados")) << mensajes->mensajes[0].texto.toStdString();
    // Nothing of the period was kept.
    EXPECT_EQ(Valor("EMPRESA26.FDB", "select count(*) from TotCuentas where Periodo = '2000'"), "0");
}

TEST_F(EmpresaCambiosSesion, CambioDeUsuario) {
    // Accepted: the title names the user's warehouse when the company has several.
    TAp().NumeroAlmacenes = 2;
    // With two warehouses the accepted login rewrites the title; with none it is left empty.
    cambios->CambioUsuario();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(ventana.Titulo.startsWith("Menu General ")) << ventana.Titulo.toStdString();
    EXPECT_FALSE(dm().FinAplicacion);

    TAp().NumeroAlmacenes = 0;
    ventana.Titulo.clear();
    cambios->CambioUsuario();
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(ventana.Titulo.isEmpty());

    // "Cancelar" (or the third refusal) ends the program.
    respuestaLogin = LoginCancelado;
    // A cancelled login ends the application.
    cambios->CambioUsuario();
    EXPECT_EQ(logins, 3);
    EXPECT_TRUE(dm().FinAplicacion);
    // Once ending, nothing more is asked.
    cambios->CambioUsuario();
    EXPECT_EQ(logins, 3);
}

TEST_F(EmpresaCambiosSesion, CambioDeEmpresaAOtraDeLaCarpeta) {
    CopiaEmpresa("ALFA26.FDB", "ALFA");
    // Picks ALFA26.FDB from the selection, which changes the company even though the dialog
    // returns Rejected.
    eleccion = [](THSELECCIONEMPRESA& s) { Elige(s, "ALFA26.FDB"); };
    cambios->CambioEmpresa();

    EXPECT_EQ(selecciones, 1);
    EXPECT_EQ(Conectada(), "ALFA26.FDB");
    EXPECT_EQ(TAp().BaseDatos, "ALFA26.FDB");
    EXPECT_EQ(TAp().NombreEmpresa, "ALFA");
    EXPECT_EQ(TAp().Periodo, "2026");
    EXPECT_EQ(LeeIni("BaseDatos"), "ALFA26.FDB");
    // The change stays in the same server folder and stores the new file in the ini for the next
    // start.
    EXPECT_EQ(dm().ServidorInterBase, Carpeta());
    EXPECT_TRUE(ventana.Titulo.startsWith("Menu General   ALFA   2026")) << ventana.Titulo.toStdString();
    // Warehouses are disabled, and the background is reloaded once.
    EXPECT_EQ(ventana.Almacenes, 0);
    EXPECT_EQ(ventana.Fondos, 1);
    // Somebody of the new company logs in.
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(mensajes->textos().contains("Empresa Cambiada con Exito, ALFA Periodo 2026"))
        << mensajes->textos().join(" | ").toStdString();
    EXPECT_FALSE(dm().FinAplicacion);
}

TEST_F(EmpresaCambiosSesion, UnaSeleccionCerradaSinElegirSigueEnLaEmpresaAbierta) {
    // Listed first, so the folder's listing names it.
    CopiaEmpresa("ALFA26.FDB", "ALFA");
    // No eleccion is set, so the selection closes without a choice. Everything stays on
    // EMPRESA26.FDB, yet the login is still shown once.
    cambios->CambioEmpresa();
    EXPECT_EQ(selecciones, 1);
    EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_EQ(LeeIni("BaseDatos"), "EMPRESA26.FDB");
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(mensajes->textos().join("|").contains("Empresa Cambiada"));
}

TEST_F(EmpresaCambiosSesion, ModuloUnoSoloCierraElCambioDelMenuGeneral) {
    // Modulo 1 in the ini blocks the general menu's change before any selection; the laboratory's
    // change still works.
    PonIni("Modulo", "1");
    cambios->CambioEmpresa();
    EXPECT_EQ(mensajes->textos(), QStringList{"Operación no Permitida ..."});
    EXPECT_EQ(selecciones, 0);
    EXPECT_EQ(logins, 0);

    mensajes->limpia();
    CopiaEmpresa("ALFA26.FDB", "ALFA");
    eleccion = [](THSELECCIONEMPRESA& s) { Elige(s, "ALFA26.FDB"); };
    cambios->CambioEmpresaLaboratorio();
    EXPECT_EQ(selecciones, 1);
    EXPECT_EQ(Conectada(), "ALFA26.FDB");
    EXPECT_EQ(LeeIni("BaseDatos"), "ALFA26.FDB");
    EXPECT_EQ(logins, 1);
    // The laboratory's change keeps the background.
    EXPECT_EQ(ventana.Fondos, 0);
    EXPECT_FALSE(mensajes->textos().contains("Operación no Permitida ..."));
}

TEST_F(EmpresaCambiosSesion, AtajosAOtraBaseDeDatos) {
    CopiaEmpresa("DEMOKESTRIMA.FDB", "DEMOSTRACION");
    // Changes straight to the named file in the server folder, without a selection, and stores it
    // in the ini.
    cambios->CambioABaseDatos("DEMOKESTRIMA.FDB");
    EXPECT_EQ(Conectada(), "DEMOKESTRIMA.FDB");
    EXPECT_EQ(LeeIni("BaseDatos"), "DEMOKESTRIMA.FDB");
    EXPECT_EQ(TAp().NombreEmpresa, "DEMOSTRACION");
    EXPECT_TRUE(ventana.Titulo.startsWith("Menu General   DEMOSTRACION")) << ventana.Titulo.toStdString();
    // Then the login of the new company (which reminds of the user's warehouse).
    ASSERT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(mensajes->textos().first(), "Empresa Cambiada con Exito, DEMOSTRACION Periodo 2026");
    EXPECT_EQ(logins, 1);

    mensajes->limpia();
    // This company is copied into a separate folder given by CarpetaDalmuro98, and the connection
    // opens on its full path.
    CopiaEmpresa("DALMURO.FDB", "DALMURO NOVENTA", CambiosSesion::CarpetaDalmuro98());
    cambios->IrADalmuro98();
    EXPECT_EQ(Conectada(), "DALMURO.FDB");
    EXPECT_EQ(dm().DataFactu.databaseName(), CambiosSesion::CarpetaDalmuro98() + "/DALMURO.FDB");
    EXPECT_TRUE(ventana.Titulo.startsWith("Menu Facturación y Almacen   DALMURO NOVENTA"))
        << ventana.Titulo.toStdString();
    EXPECT_TRUE(mensajes->textos().contains("Empresa Cambiada con Exito, DALMURO NOVENTA Periodo 2026"))
        << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(logins, 2);
    // That one is not kept for the next start.
    EXPECT_EQ(LeeIni("BaseDatos"), "DEMOKESTRIMA.FDB");
}

TEST_F(EmpresaCambiosSesion, NemotecnicosQueNoCreanNada) {
    // Listings of the data folder and its parent are kept, to prove that no answer, "../x"
    // included, creates anything.
    const QStringList antes = Ficheros(Carpeta());
    const QStringList arriba = Ficheros(Carpeta() + "/..");
    const struct {
        const char* respuesta;
        const char* mensaje;  // nullptr: none
    } casos[] = {{"NUEVA.FDB", "Nemotécnico sin ."},
                 {"../x", "Nemotécnico sin ."},
                 {"", nullptr},
                 {"a/b", "Nemotécnico no Válido ...\nSolo letras, números, _ y - (20 como máximo)"},
                 {"ABCDEFGHIJKLMNOPQRSTU", "Nemotécnico no Válido ...\nSolo letras, números, _ y - (20 como máximo)"},
                 {"empresa26", "La Empresa EMPRESA26.FDB ya Existe ..."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        mensajes->limpia();
        respuestas = {c.respuesta};
        cambios->NuevaEmpresa();
        EXPECT_EQ(mensajes->textos(), c.mensaje ? QStringList{QString(c.mensaje)} : QStringList{});
        EXPECT_FALSE(dm().FinAplicacion);
    }
    EXPECT_EQ(Ficheros(Carpeta()), antes);
    EXPECT_EQ(Ficheros(Carpeta() + "/.."), arriba);
    EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
}

TEST_F(EmpresaCambiosSesion, NuevaEmpresaCreaSuBaseEnLaCarpetaYTerminaElPrograma) {
    // Both variables are set only around the call, so no other test sees them.
    qputenv("DALMURO_DATOS_INICIALES", QFile::encodeName(pruebas::DatosPrueba()));
    qputenv("DALMURO_PALABRA_PASO_INICIAL", "a");
    respuestas = {"nueva"};
    cambios->NuevaEmpresa();
    qunsetenv("DALMURO_DATOS_INICIALES");
    qunsetenv("DALMURO_PALABRA_PASO_INICIAL");

    // The creation tells its own steps; nothing failed, and the last word is the reload.
    for (const auto& m : mensajes->mensajes) EXPECT_NE(m.tipo, core::TipoMensaje::Error) << m.texto.toStdString();
    ASSERT_FALSE(mensajes->mensajes.empty());
    EXPECT_EQ(mensajes->mensajes.back().texto, "Vuelva a cargar la Aplicación ...");
    EXPECT_TRUE(dm().FinAplicacion);
    ASSERT_TRUE(QFileInfo::exists(Carpeta() + "/NUEVA.FDB"));
    // The new database holds one user, and the running company is not switched to it.
    EXPECT_EQ(Valor("NUEVA.FDB", "select count(*) from Usuarios"), "1");
    // The open company is left as it was.
    EXPECT_EQ(Conectada(), "EMPRESA26.FDB");
    EXPECT_EQ(LeeIni("BaseDatos"), "EMPRESA26.FDB");
}

TEST_F(EmpresaCambiosSesion, OtraUnidadArrancaSobreElFicheroElegido) {
    // A folder outside the data folder.
    const QString otra = core::Carpetas::base() + "otra";
    CopiaEmpresa("Empresa.fdb", "EN OTRA UNIDAD", otra);
    fichero = otra + "/Empresa.fdb";
    int etiqueta = -1;
    // Records the tag during the restart, then reads the ini and connects as start-up does. The
    // test expects that this ini read keeps the chosen folder and file.
    ventana.AlReArrancar = [&] {
        etiqueta = dm().TagDataFactu;
        // The start-up reads the ini: it must not undo the choice.
        dm().LeeIniSistema();
        return dm().ConectaBaseDatos();
    };
    cambios->OtraUnidad();

    EXPECT_EQ(ficherosPedidos, 1);
    EXPECT_EQ(ventana.Rearranques, 1);
    // The tag is 1 while restarting and back to 0 afterwards.
    EXPECT_EQ(etiqueta, 1);
    EXPECT_EQ(dm().TagDataFactu, 0);
    EXPECT_EQ(dm().ServidorInterBase, otra);
    EXPECT_EQ(dm().DirectorioServidor, otra);
    EXPECT_EQ(TAp().BaseDatos, "Empresa.fdb");
    EXPECT_TRUE(dm().DataFactu.connected());
    EXPECT_EQ(dm().DataFactu.databaseName(), fichero);
    EXPECT_FALSE(dm().FinAplicacion);
}

TEST_F(EmpresaCambiosSesion, OtraUnidadCanceladaVuelveALaBaseAnterior) {
    const QString antes = dm().DataFactu.databaseName();
    // An empty file name stands for a cancelled file choice: no restart, and the earlier
    // connection, folders and file stay as they were.
    fichero.clear();
    cambios->OtraUnidad();

    EXPECT_EQ(ficherosPedidos, 1);
    EXPECT_EQ(ventana.Rearranques, 0);
    EXPECT_TRUE(dm().DataFactu.connected());
    EXPECT_EQ(dm().DataFactu.databaseName(), antes);
    EXPECT_EQ(dm().ServidorInterBase, Carpeta());
    EXPECT_EQ(dm().DirectorioServidor, Carpeta());
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_EQ(dm().TagDataFactu, 0);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    // The company's parameters are still usable on it.
    EXPECT_EQ(dm().SacaItemConfiguracion("NombreEmpresa"), "EMPRESA UNO");
}

TEST_F(EmpresaCambiosSesion, OtraUnidadQueNoArrancaTerminaElPrograma) {
    const QString otra = core::Carpetas::base() + "otra";
    CopiaEmpresa("Empresa.fdb", "EN OTRA UNIDAD", otra);
    fichero = otra + "/Empresa.fdb";
    // A restart that fails ends the application, and the tag is still reset to 0.
    ventana.AlReArrancar = [] { return false; };
    cambios->OtraUnidad();
    EXPECT_TRUE(dm().FinAplicacion);
    EXPECT_EQ(dm().TagDataFactu, 0);
}

}  // namespace
