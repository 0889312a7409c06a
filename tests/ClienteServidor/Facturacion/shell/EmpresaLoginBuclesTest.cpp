// The two loops that run the login dialog (at start-up and on a change of user), the VAT notice
// they show, and the real dialog driven with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/THMONITOR.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/ClienteServidor/Facturacion/shell/LoginPrueba.h"

namespace {

// One showing of the dialog as the user answers it.
struct Intento {
    qint32 usuario = 0;  // 0: "Cancelar"
    QString palabraPaso;
};
// The default Intento, with user 0, which the executor turns into a click on Cancelar.
const Intento kCancela{};

class EmpresaLoginBucles : public pruebas::ConModulosEmpresa {
protected:
    // Creates the test users and replaces each showing of the login dialog with a scripted answer.
    // Every showing logs "login" and takes the next Intento from guion. It either cancels or picks
    // the user, types the password and presses OK, then returns the dialog's result as the modal
    // result would be. The monitor executor only logs "monitor", so the order of showings can be
    // compared.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CreaUsuariosLogin(DMFactu());
        PonEjecutorLogin([this](THPALABRAPASO& d) {
            sucesos << "login";
            // A showing beyond the script is a failure. It is cancelled so the loop under test
            // ends instead of running on.
            if (guion.empty()) {
                ADD_FAILURE() << "el diálogo se muestra más veces de las previstas";
                d.BCancelarClick();
                return d.result();
            }
            const Intento i = guion.front();
            // Answers are consumed from the front in order. An empty guion afterwards shows every
            // answer was used.
            guion.erase(guion.begin());
            if (i.usuario == 0) {
                d.BCancelarClick();
            } else {
                // findData looks the user up by code, so the list's order doesn't matter.
                d.CUsuarios->setCurrentIndex(d.CUsuarios->findData(i.usuario));
                d.EPalabraPaso->setText(i.palabraPaso);
                d.BOkClick();
            }
            return d.result();
        });
        PonEjecutorMonitor([this](THMONITOR&) { sucesos << "monitor"; });
    }
    void TearDown() override {
        // Both executors are cleared so later tests show the real dialog. EntornoUI is reset so
        // hooks such as PideTeclado don't outlive the test.
        PonEjecutorLogin({});
        PonEjecutorMonitor({});
        EntornoUI::reinicia();
        ConModulosEmpresa::TearDown();
    }
    // Writes System/<clave> in the workstation's ini, e.g. "System/Caja" = "3". QSettings flushes
    // it when ini goes out of scope.
    void PonIni(const QString& clave, const QString& valor) {
        QSettings ini(DMFactu().FicheroIni(), fb::IniFile::format());
        ini.setValue("System/" + clave, valor);
    }

    // The answers still to give, one per showing.
    std::vector<Intento> guion;
    // "login" or "monitor" for each showing, in the order they happened.
    QStringList sucesos;
};

TEST_F(EmpresaLoginBucles, TresIntentosYCancelar) {
    const Intento mal{2, "mal"};
    const Intento bien{2, "secreto"};
    struct Caso {
        const char* nombre;
        bool cambio;  // change of user, else start-up
        int caja;     // the workstation's till
        std::vector<Intento> guion;
        // What the login loop returns.
        bool sigue;
        // How many times the dialog is expected to show.
        int mostrados;
        qint32 usuario;  // logged at the end
    };
    // Each loop allows three showings: a right password within them returns true, a third refusal
    // or a cancel returns false. With till 3 in the ini, user 2's right password is refused each
    // time, so "Cambie Usuario de Caja ..." appears three times.
    const std::vector<Caso> casos{
        {"dos rechazos y entra", false, 0, {mal, mal, bien}, true, 3, 2},
        {"tres rechazos", false, 0, {mal, mal, mal}, false, 3, 0},
        {"cancelar a la primera", false, 0, {kCancela}, false, 1, 0},
        {"cancelar tras un rechazo", false, 0, {mal, kCancela}, false, 2, 0},
        {"tres veces otra caja", false, 3, {bien, bien, bien}, false, 3, 0},
        {"cambio: dos rechazos y entra", true, 0, {mal, mal, bien}, true, 3, 2},
        {"cambio: tres rechazos", true, 0, {mal, mal, mal}, false, 3, 0},
        {"cambio: cancelar", true, 0, {kCancela}, false, 1, 0},
    };
    for (const Caso& c : casos) {
        // The cases share one fixture, so each starts from Conecta with the till, messages, log
        // and script set afresh.
        Conecta();
        PonIni("Caja", QString::number(c.caja));
        mensajes->limpia();
        sucesos.clear();
        guion = c.guion;
        const bool sigue = c.cambio ? CambiaUsuario(DMFactu(), nullptr) : ArrancaLogin(DMFactu(), nullptr);
        EXPECT_EQ(sigue, c.sigue) << c.nombre;
        EXPECT_EQ(sucesos.size(), c.mostrados) << c.nombre;
        EXPECT_TRUE(guion.empty()) << c.nombre;
        // The expected code is 0 whenever no attempt in the case succeeds.
        EXPECT_EQ(TAp().CodigoUsuario, c.usuario) << c.nombre;
        if (c.caja == 3) {
            EXPECT_EQ(mensajes->textos(), QStringList(3, "Cambie Usuario de Caja ...")) << c.nombre;
        }
    }
}

TEST_F(EmpresaLoginBucles, TrasEntrarCargaElAlmacenYLasSeries) {
    mensajes->respuestas.clear();
    // The company's first user was given warehouse 1 when the company was built: no reminder.
    EXPECT_EQ(pruebas::ValorUsuario(DMFactu(), 1, "Almacen"), "1");
    guion = {{1, "a"}};
    ASSERT_TRUE(ArrancaLogin(DMFactu(), nullptr));
    EXPECT_EQ(TAp().CodigoUsuario, 1);
    EXPECT_FALSE(mensajes->textos().contains("Recuerde que debe Asignar un Almacen por Defecto ..."))
        << mensajes->textos().join(" | ").toStdString();
    // The warehouse comes from user 1's stored Almacen value, "1".
    EXPECT_EQ(TAp().AlmacenUsuario.texto(), "1");

    mensajes->limpia();
    guion = {{2, "secreto"}};
    // The cashier has no warehouse, so the reminder appears. His till is 2, and the ini now
    // remembers user 2.
    ASSERT_TRUE(ArrancaLogin(DMFactu(), nullptr));
    // The user's warehouse was looked for: the cashier has none.
    EXPECT_TRUE(mensajes->textos().contains("Recuerde que debe Asignar un Almacen por Defecto ..."));
    EXPECT_EQ(TAp().CajaUsuario, 2);
    EXPECT_EQ(QSettings(DMFactu().FicheroIni(), fb::IniFile::format()).value("System/Usuario").toString(), "2");

    // The change of user brings the new user's series too.
    OpVentas().SerieTPVCV = QString("A");
    OpVentas().SerieTPVFraCV = QString("B");
    guion = {{5, ""}};
    ASSERT_TRUE(CambiaUsuario(DMFactu(), nullptr));
    EXPECT_EQ(TAp().CodigoUsuario, 5);
    // User 5 has no till, so CajaUsuario goes back to 0.
    EXPECT_EQ(TAp().CajaUsuario, 0);
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "A");
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "F");
}

TEST_F(EmpresaLoginBucles, AvisoDeIvaAlAdministrador) {
    struct Caso {
        const char* nombre;
        QDate hoy;
        const char* perfilAnterior;
        std::vector<Intento> guion;
        QStringList sucesos;
    };
    // The monitor follows an administrator's login on 3 Sep 2012 but not on the 10th, and never a
    // cashier's. With "Administrador" as the previous profile, a refused attempt is followed by
    // the monitor on 10 Sep but not on 1 Oct.
    const std::vector<Caso> casos{
        {"entra el 03/09/12", QDate(2012, 9, 3), "", {{1, "a"}}, {"login", "monitor"}},
        {"entra el 10/09/12", QDate(2012, 9, 10), "", {{1, "a"}}, {"login"}},
        {"entra un cajero el 03/09/12", QDate(2012, 9, 3), "", {{2, "secreto"}}, {"login"}},
        // Start-up run again after an administrator had logged in: the refusal shows it.
        {"rechazo el 10/09/12",
         QDate(2012, 9, 10),
         "Administrador",
         {{2, "mal"}, {1, "a"}},
         {"login", "monitor", "login"}},
        {"rechazo el 01/10/12", QDate(2012, 10, 1), "Administrador", {{2, "mal"}, {1, "a"}}, {"login", "login"}},
    };
    for (const Caso& c : casos) {
        // The clock is fixed at 9:00 on the case's date, so the date-dependent notice depends only
        // on the case.
        core::Reloj::fija(QDateTime(c.hoy, QTime(9, 0)));
        // The profile in force before the login, against which a refused attempt is judged.
        TAp().PerfilUsuario = c.perfilAnterior;
        sucesos.clear();
        guion = c.guion;
        EXPECT_TRUE(ArrancaLogin(DMFactu(), nullptr)) << c.nombre;
        EXPECT_EQ(sucesos, c.sucesos) << c.nombre;
    }
}

// The real dialog, run modally and answered with the keyboard.
class EmpresaLoginTeclas : public EmpresaLoginBucles {
protected:
    void SetUp() override {
        EmpresaLoginBucles::SetUp();
        // With the base's executor cleared, ArrancaLogin shows the real modal dialog.
        PonEjecutorLogin({});
    }
    // Runs accion on the modal dialog once it is on screen.
    void AlAbrirse(std::function<void(THPALABRAPASO&)> accion) {
        // A zero-delay timer fires once the event loop runs, inside the dialog's exec, so the
        // active modal widget is that dialog. Any other modal window is closed so the call waiting
        // on it returns.
        QTimer::singleShot(0, [accion] {
            auto* d = qobject_cast<THPALABRAPASO*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no hay diálogo de entrada";
                QApplication::activeModalWidget()->close();
                return;
            }
            accion(*d);
        });
    }
};

TEST_F(EmpresaLoginTeclas, EligeElUsuarioTecleaLaPalabraPasoYEnter) {
    TAp().NombreEmpresa = "Empresa de Pruebas";
    QString titulo;
    AlAbrirse([&titulo](THPALABRAPASO& d) {
        titulo = d.windowTitle();
        // The password has the focus; no ini, so the first user is chosen and the cashier is the
        // next one up.
        QTest::keyClick(d.focusWidget(), Qt::Key_Backtab);
        // Down on the user combo picks the next user, the cashier with code 2, and Tab goes back
        // to the password.
        QTest::keyClick(d.focusWidget(), Qt::Key_Down);
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(d.focusWidget(), "secreto");
        // The capture is taken before Return, while the dialog is still on screen.
        d.grab().save(pruebas::CarpetaCapturasLogin() + "/PalabraPaso.png");
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(ArrancaLogin(DMFactu(), nullptr));
    EXPECT_EQ(titulo, "Empresa de Pruebas");
    EXPECT_EQ(TAp().CodigoUsuario, 2);

    // The next login comes with him chosen; Escape ends the program.
    qint32 elegido = 0;
    // A second start-up. The ini written by the first login preselects user 2, and Escape on the
    // password cancels, so ArrancaLogin returns false.
    AlAbrirse([&elegido](THPALABRAPASO& d) {
        elegido = d.CUsuarios->currentData().toInt();
        QTest::keyClick(d.EPalabraPaso, Qt::Key_Escape);
    });
    EXPECT_FALSE(ArrancaLogin(DMFactu(), nullptr));
    EXPECT_EQ(elegido, 2);
}

TEST_F(EmpresaLoginTeclas, LaClaveDeControlDeAcceso) {
    // PideControlAcceso runs the dialog modally and returns the typed key, or nullopt when it is
    // not accepted.
    THPALABRAPASO dialogo(DMFactu());
    AlAbrirse([](THPALABRAPASO& d) {
        EXPECT_EQ(d.Paginas->currentWidget(), d.TabControlAcceso);
        // 35 characters are typed but only 30 come back, so the field keeps at most 30.
        QTest::keyClicks(d.EControlAcceso, QString(35, 'k'));
        d.grab().save(pruebas::CarpetaCapturasLogin() + "/ControlAcceso.png");
        QTest::keyClick(d.EControlAcceso, Qt::Key_Return);
    });
    EXPECT_EQ(dialogo.PideControlAcceso(), std::optional<QString>(QString(30, 'k')));

    THPALABRAPASO otro(DMFactu());
    AlAbrirse([](THPALABRAPASO& d) {
        QTest::keyClicks(d.EControlAcceso, "clave");
        // The second button is clicked instead of Return: nullopt, even with text typed.
        QTest::mouseClick(d.IBBoton2, Qt::LeftButton);
    });
    EXPECT_EQ(otro.PideControlAcceso(), std::nullopt);
}

TEST_F(EmpresaLoginTeclas, EnPantallaTactilLaPalabraPasoPideElTeclado) {
    int pedidos = 0;
    // Counts each keyboard request; the hint carries the field's label and never the typed text.
    Entorno().PideTeclado = [&pedidos](QWidget* campo, const QString& pista, QPoint) {
        EXPECT_EQ(campo->objectName(), "EPalabraPaso");
        EXPECT_EQ(pista, "Palabra Paso|");  // the hidden text is never handed on
        ++pedidos;
    };
    // With "No" no requests are expected. With "Si" there is one when the dialog shows, none on
    // returning from another window and one more on tabbing back, 2 in all.
    for (const char* tactil : {"No", "Si"}) {
        OpVentas().PantallaTactilCV = QString(tactil);
        pedidos = 0;
        THPALABRAPASO d(DMFactu());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // The count is taken after each step so each step's requests can be checked on their own.
        const int alMostrarse = pedidos;
        // Back from another window (the keypad itself): no new request.
        QWidget teclado;
        teclado.show();
        teclado.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&teclado));
        teclado.close();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const int alVolver = pedidos;
        // Tabbing back into the field is an entry.
        QTest::keyClick(d.EPalabraPaso, Qt::Key_Backtab);
        // Backtab to the user combo and Tab back re-enter the password field by keyboard.
        QTest::keyClick(d.CUsuarios, Qt::Key_Tab);
        EXPECT_TRUE(d.EPalabraPaso->hasFocus());
        const int esperado = QString(tactil) == "Si" ? 1 : 0;
        EXPECT_EQ(alMostrarse, esperado) << tactil;
        EXPECT_EQ(alVolver, esperado) << tactil;
        EXPECT_EQ(pedidos, 2 * esperado) << tactil;
    }
}

}  // namespace
