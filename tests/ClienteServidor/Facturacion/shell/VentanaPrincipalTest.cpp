// The main window without a company: its size on each screen, the lock date's caption, the close
// confirmation, the touch buttons, the keys every screen shares (F2, F9, a tap of Alt), the
// on-screen keypad, and the screens other screens ask it for.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THCALCULADORA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Screenshots go to the folder named by DALMURO_CAPTURAS when that variable is set and non-empty.
// Otherwise they go beside the test executable, so a run without the variable still has somewhere
// to write.
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// Lets the event loop run until the condition holds or two seconds pass.
bool Espera(const std::function<bool()>& condicion) {
    const QDeadlineTimer plazo(2000);
    while (!condicion() && !plazo.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is tested once more after the loop, so a condition that turns true during the
    // last pass still counts. Each pass lets the event loop run for at most 20 ms.
    return condicion();
}

TEST(VentanaPrincipalReglas, TamanoPorPantalla) {
    struct Caso {
        QSize pantalla, libre, borde, ventana;
    };
    // A screen 800 wide or 600 high keeps the 1024x768 design size. Otherwise the window is the
    // free area less the frame: in the fifth case 1280-10 gives 1270 and 994-37 gives 957, and in
    // the last case 1024-2 gives 1022 and 740-24 gives 716.
    const Caso casos[] = {
        {{800, 600}, {800, 570}, {0, 0}, {1024, 768}},     // keeps the design size
        {{800, 480}, {800, 450}, {0, 0}, {1024, 768}},     // 800 wide
        {{1366, 600}, {1366, 570}, {0, 0}, {1024, 768}},   // 600 high
        {{1280, 1024}, {1280, 1024}, {0, 0}, {1280, 1024}},  // no panel, no border
        // A panel and the title bar and border of the window manager stay on the screen.
        {{1280, 1024}, {1280, 994}, {10, 37}, {1270, 957}},
        {{1024, 768}, {1024, 740}, {2, 24}, {1022, 716}},
    };
    // The screen size is streamed with each failure so a failing row can be told apart from the
    // others.
    for (const Caso& c : casos)
        EXPECT_EQ(THMENUFACTURACION::TamanoVentana(c.pantalla, c.libre, c.borde), c.ventana)
            << c.pantalla.width() << "x" << c.pantalla.height();
}

TEST(VentanaPrincipalReglas, TituloFechaBloqueo) {
    // The lock date comes as a string of up to four characters: the first two go before the slash
    // and the next two after it. A short or empty value leaves one side blank instead of failing.
    EXPECT_EQ(TituloFechaBloqueo("1503"), "Fecha Bloqueo     15/03");
    EXPECT_EQ(TituloFechaBloqueo(""), "Fecha Bloqueo     /");
    EXPECT_EQ(TituloFechaBloqueo("31"), "Fecha Bloqueo     31/");
}

TEST(VentanaPrincipalReglas, NingunaEmpresaConRetornoDeCarro) {
    // The two sentences are separated by a carriage return, not a line feed.
    EXPECT_EQ(TextoNingunaEmpresa(), QString("Ninguna Empresa Creada ...\rEjecute Configurador ..."));
}

TEST(VentanaPrincipalReglas, EdicionDelPuesto) {
    pruebas::CarpetaPrueba carpeta;
    // Missing: the laboratory edition, as the program has always been.
    EXPECT_EQ(Programa::TituloAplicacion(), "Kestrima Cliente Servidor");
    {
        // The braces destroy the QSettings before TituloAplicacion runs, so the value is written
        // to the system ini file before it is read back.
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/EdicionCompleta", "0");
    }
    EXPECT_EQ(Programa::TituloAplicacion(), Programa::TituloEstandar);
    // The data modules built under the standard title are expected to leave the edition flag at 0.
    ModulosDatos modulos(Programa::TituloAplicacion());
    EXPECT_EQ(TAp().EdicionCompleta, 0);
}

// A business form with the process menu along its top, a field that the menu hands the focus to,
// and two plain fields.
class FormaNegocio : public QWidget {
public:
    FormaNegocio() {
        auto* capa = new QVBoxLayout(this);
        // The menu has two entries so its popup has rows to show when the Alt tests open it.
        Menu = new TIBMenuCombo(this);
        Menu->Items = {"Altas", "Bajas"};
        capa->addWidget(Menu);
        Primero = new TIBEditGet(this);
        Primero->setObjectName("Primero");
        Segundo = new TIBEditGet(this);
        Segundo->setObjectName("Segundo");
        Marcado = new TIBEditGet(this);
        Marcado->setObjectName("Marcado");
        // RecibeALT marks the field that the process menu hands the focus to. The Alt and F9 cases
        // expect the focus to land here rather than on Primero.
        Marcado->RecibeALT = true;
        capa->addWidget(Primero);
        capa->addWidget(Segundo);
        capa->addWidget(Marcado);
    }
    TIBMenuCombo* Menu;
    TIBEditGet* Primero;
    TIBEditGet* Segundo;
    TIBEditGet* Marcado;
};

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        // The UI environment is reset before it is prepared, so nothing left by an earlier test
        // reaches this window.
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        auto registro = std::make_unique<core::RegistroMensajes>();
        // Ownership of the registry passes to ServicioMensajes. The fixture keeps only this raw
        // pointer, to read the messages shown and to script the replies.
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        // The data modules and the Administrador profile are set up before the window is built,
        // because construction reads them.
        modulos = std::make_unique<ModulosDatos>();
        TAp().PerfilUsuario = "Administrador";
        ventana = std::make_unique<THMENUFACTURACION>();
        // Every modal dialog goes through this hook instead of a real exec. It counts the dialog
        // and runs the test's script. Without a script it returns Rejected, so no dialog can block
        // the test.
        ventana->EjecutaModal = [this](QDialog& d) {
            ++modales;
            return guion ? guion(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // The window goes first, then the modules it was built on: the reverse of SetUp. Only
        // after both is the environment reset.
        ventana.reset();
        modulos.reset();
        EntornoUI::reinicia();
    }

    // The window on screen and active, with a business form inside it, also active.
    FormaNegocio* AbreForma() {
        // The window must be shown and active so that key events sent to its windowHandle reach
        // the focused child.
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        ventana->activateWindow();
        auto* f = new FormaNegocio;
        QMdiSubWindow* marco = ventana->AreaMdi->addSubWindow(f);
        marco->show();
        ventana->AreaMdi->setActiveSubWindow(marco);
        f->Primero->setFocus();
        // Focus arrives through queued events, so the call waits for it instead of assuming
        // setFocus took effect at once.
        Espera([f] { return f->Primero->hasFocus(); });
        return f;
    }

    // Declared first, so the test folder outlives the window and modules destroyed after it.
    pruebas::CarpetaPrueba carpeta;
    // This pointer does not own the registry; ServicioMensajes does.
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
    // The script for modal dialogs. It returns the dialog's result, and when it is empty every
    // dialog is rejected.
    std::function<int(QDialog&)> guion;
    // Counts every dialog routed through EjecutaModal, whether or not a script is set.
    int modales = 0;
};

TEST_F(VentanaPrincipal, CreacionDejaElEscritorioListo) {
    EXPECT_EQ(ventana->windowTitle(), "Menu Facturación y Almacen");
    EXPECT_EQ(DMProcesos().VentanaPrincipal.data(), ventana.get());
    EXPECT_TRUE(QDir(TIBFunciones::TemporalDalmuro()).exists());
    EXPECT_EQ(ventana->MenuActual(), "MMenuFacturacion");
    // Nothing to choose before the start-up logs somebody in.
    for (QAction* a : ventana->menuBar()->actions()) EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    for (const char* b : {"SBTerminal", "SBSalida", "SBFacturacion"})
        EXPECT_FALSE(ventana->BotonTactil(b)->isVisibleTo(ventana.get())) << b;
    EXPECT_EQ(ventana->PrimeraActivacion, 0);
}

TEST_F(VentanaPrincipal, CreacionBorraLasParrillasAntiguas) {
    // The fixture's window is destroyed first, so the construction at the end is the one under
    // test and the files already exist when it runs.
    ventana.reset();
    QDir().mkpath(TIBFunciones::TemporalDalmuro());
    const QString vieja = TIBFunciones::TemporalDalmuro() + "ParrillaLinVentas.win";
    const QString otra = TIBFunciones::TemporalDalmuro() + "Otra.win";
    for (const QString& f : {vieja, otra}) {
        QFile x(f);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    // Construction removes the ParrillaLinVentas.win file but leaves another .win file in the same
    // folder.
    ventana = std::make_unique<THMENUFACTURACION>();
    EXPECT_FALSE(QFile::exists(vieja));
    EXPECT_TRUE(QFile::exists(otra));
}

TEST_F(VentanaPrincipal, CerrarPreguntaYNoDejaTodoAbierto) {
    ventana->show();
    const QString hoja = TIBFunciones::TemporalDalmuro() + "Temporal.Xls";
    {
        QFile x(hoja);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    // The scripted answer makes the confirmation return No, so closing must be refused.
    mensajes->respuestas = {core::Respuesta::No};
    EXPECT_FALSE(ventana->close());
    EXPECT_TRUE(ventana->isVisible());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Esta Ud. Seguro de Salir de la Aplicación ...");
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Confirmacion);
    // A refused close leaves the temporary spreadsheet on disk.
    EXPECT_TRUE(QFile::exists(hoja));

    // Yes: the business forms close with it.
    QPointer<QMdiSubWindow> hija = ventana->AreaMdi->addSubWindow(new QLabel("Forma"));
    hija->show();
    mensajes->respuestas = {core::Respuesta::Si};
    EXPECT_TRUE(ventana->close());
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(hija && hija->isVisible());
    EXPECT_FALSE(QFile::exists(hoja));
}

TEST_F(VentanaPrincipal, BotonesTactilesConElFoco) {
    QPushButton* terminal = ventana->BotonTactil("SBTerminal");
    ventana->show();
    ventana->FormClick();
    // PantallaTactilCV is not yet "Si", so FormClick leaves the touch buttons hidden.
    EXPECT_FALSE(terminal->isVisible());  // not a touch station

    OpVentas().PantallaTactilCV = "Si";
    ventana->FormClick();
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_TRUE(ventana->BotonTactil("SBSalida")->isVisible());
    // Deactivation hides the buttons even on a touch station.
    ventana->FormDeactivate();
    EXPECT_FALSE(terminal->isVisible());

    // A click on the background brings them back, as after a modal dialog.
    QTest::mouseClick(ventana->AreaMdi->viewport(), Qt::LeftButton, {}, QPoint(900, 500));
    EXPECT_TRUE(terminal->isVisible());
    // The capture is taken at a fixed size so the saved image is comparable between runs.
    ventana->resize(1024, 700);
    EXPECT_TRUE(ventana->grab().save(CarpetaCapturas() + "/VentanaPrincipalTactil.png"));

    // The 1024-wide shift happens once per run.
    const QPoint antes = terminal->pos();
    ventana->DesplazaBotonesTactiles();
    // The second call must not move the buttons again: 120 right and 90 down is the total after
    // both calls.
    ventana->DesplazaBotonesTactiles();
    EXPECT_EQ(terminal->pos(), antes + QPoint(120, 90));
}

TEST_F(VentanaPrincipal, FichajeYAutoVenta) {
    ventana->show();
    // The Fichaje profile relabels two buttons and keeps the terminal button hidden.
    TAp().PerfilUsuario = "Fichaje";
    ventana->FormClick();
    EXPECT_TRUE(ventana->SBCierreDia->isVisible());
    EXPECT_EQ(ventana->SBCierreDia->text(), "Fichajes");
    EXPECT_TRUE(ventana->SBArticulos->isVisible());
    EXPECT_EQ(ventana->SBArticulos->text(), "Ordenes Reparación");
    EXPECT_FALSE(ventana->SBTerminal->isVisible());

    EXPECT_FALSE(ventana->PAutoVenta->isVisible());
    // The auto-sale panel stays hidden until its switch is shown and checked; checking it sets
    // AutoVentaActiva to "Si".
    ventana->MuestraAutoVenta(true);
    ASSERT_TRUE(ventana->SWAutoVenta->isVisible());
    ventana->SWAutoVenta->setChecked(true);
    EXPECT_EQ(ventana->AutoVentaActiva, "Si");
    EXPECT_TRUE(ventana->PAutoVenta->isVisible());
    // The panel follows the same hide-on-deactivate, show-on-click cycle as the touch buttons.
    ventana->FormDeactivate();
    EXPECT_FALSE(ventana->PAutoVenta->isVisible());
    ventana->FormClick();
    EXPECT_TRUE(ventana->PAutoVenta->isVisible());
}

TEST_F(VentanaPrincipal, F2AbreLaCalculadoraYSuResultadoVaAlCampo) {
    FormaNegocio* f = AbreForma();
    f->Primero->setText("7");
    // A leftover hint must not survive the calculator: after F2 it is expected to be empty.
    ventana->Pista = "quedó de antes|x";
    bool calculadora = false;
    guion = [&](QDialog& d) {
        auto* c = qobject_cast<THCALCULADORA*>(&d);
        calculadora = c && c->PCalculadora->currentWidget() == c->TabCalculadora;
        // The script sets the accumulator to 12.5 and accepts the dialog. The field then receives
        // "12,5", with a decimal comma.
        if (c) c->Estado().Acumulador = 12.5;
        d.done(QDialog::Accepted);
        return d.result();
    };
    QTest::keyClick(ventana->windowHandle(), Qt::Key_F2);
    // F2 is handled through events, so the test waits for the dialog count instead of checking
    // right after the key.
    ASSERT_TRUE(Espera([&] { return modales == 1; }));
    EXPECT_TRUE(calculadora);
    EXPECT_TRUE(ventana->Pista.isEmpty());
    EXPECT_EQ(f->Primero->text(), "12,5");
    // Enter moves on to the next field.
    EXPECT_TRUE(Espera([f] { return f->Segundo->hasFocus(); }));
}

TEST_F(VentanaPrincipal, TeclaAltRapidaDespliegaElMenuDeProcesos) {
    FormaNegocio* f = AbreForma();
    const auto desplegado = [f] { return f->Menu->Lista()->view()->isVisible(); };
    // The keys as the desktop sends them: to the window, then to its focused control.
    QWindow* w = ventana->windowHandle();
    struct Caso {
        const char* nombre;
        std::function<void()> pulsa;
        bool despliega;
    };
    const Caso casos[] = {
        {"toque de Alt",
         [w] {
             QTest::keyPress(w, Qt::Key_Alt);
             QTest::keyRelease(w, Qt::Key_Alt);
         },
         true},
        {"F9", [w] { QTest::keyClick(w, Qt::Key_F9); }, true},
        {"Alt con otra tecla",
         [w] {
             QTest::keyPress(w, Qt::Key_Alt);
             QTest::keyClick(w, Qt::Key_X, Qt::AltModifier);
             QTest::keyRelease(w, Qt::Key_Alt);
         },
         false},
        {"Alt mantenida",
         [this, w] {
             // Held longer than a tap: the pause is the test's clock.
             ventana->PausaAlt = 0;
             QTest::keyPress(w, Qt::Key_Alt);
             QTest::keyRelease(w, Qt::Key_Alt);
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the same state: a 150 pause, the popup closed and the focus on
        // Primero.
        ventana->PausaAlt = 150;
        f->Menu->Lista()->hidePopup();
        f->Primero->setFocus();
        ASSERT_TRUE(Espera([f] { return f->Primero->hasFocus(); }));
        c.pulsa();
        if (c.despliega) {
            EXPECT_TRUE(Espera(desplegado));
            EXPECT_EQ(f->focusWidget(), f->Marcado);
        } else {
            // Two passes of the event loop give any posted popup or focus change a chance to
            // happear before the test checks that none did.
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_FALSE(desplegado());
            EXPECT_EQ(f->focusWidget(), f->Primero);
        }
    }
}

TEST_F(VentanaPrincipal, TecladoEnPantallaSoloEnPuestosTactiles) {
    FormaNegocio* f = AbreForma();
    f->Primero->Etiqueta = "Cliente";
    f->Primero->setText("430");
    QString etiqueta, texto;
    bool teclado = false;
    guion = [&](QDialog& d) {
        auto* c = qobject_cast<THCALCULADORA*>(&d);
        teclado = c && c->PCalculadora->currentWidget() == c->TabTeclado;
        if (c) {
            etiqueta = c->EtiquetaCampo->text();
            texto = c->ETotal->selectedText();
            c->ETotal->setText("43000001");
        }
        d.done(QDialog::Accepted);
        return d.result();
    };
    // Not a touch station: a click on the field is only a click.
    QTest::mouseClick(f->Primero, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(modales, 0);

    // The work-part screen's field asks on every station.
    ASSERT_TRUE(Entorno().PideTecladoSiempre);
    // The hint joins the label and the current text with '|'. The keypad shows the label with a
    // trailing space and the text preselected, so typing replaces it.
    Entorno().PonPista("Cliente|430");
    Entorno().PideTecladoSiempre(f->Primero, "Cliente|430", f->Primero->pos());
    ASSERT_TRUE(Espera([&] { return modales == 1; }));
    EXPECT_TRUE(teclado);
    EXPECT_EQ(etiqueta, "Cliente ");
    EXPECT_EQ(texto, "430");
    // Accepting the keypad writes its total back to the field and clears the hint.
    EXPECT_EQ(f->Primero->text(), "43000001");
    EXPECT_TRUE(ventana->Pista.isEmpty());

    // A touch station: the click itself asks.
    OpVentas().PantallaTactilCV = "Si";
    f->Primero->setText("1");
    // On a touch station the click alone opens the keypad. The field holds "1" only to show that
    // it is overwritten.
    QTest::mouseClick(f->Primero, Qt::LeftButton);
    ASSERT_TRUE(Espera([&] { return modales == 2; }));
    EXPECT_EQ(etiqueta, "Cliente ");
    EXPECT_EQ(f->Primero->text(), "43000001");
}

TEST_F(VentanaPrincipal, ArrancaTesoreriaPideElDerecho) {
    int creadas = 0;
    // The temporary registration counts how many times the factory runs, so the count reveals
    // whether the screen is reused.
    RegistroFormularios::Temporal tesoreria("THTESORERIA", [&](QWidget* padre) -> QWidget* {
        ++creadas;
        auto* w = new QLabel("Tesorería", padre);
        return w;
    });
    ventana->show();
    TAp().PerfilUsuario = "Fichaje";
    ventana->ArrancaTesoreria();
    // Without the right only the refusal message appears; the screen is neither created nor added.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Usuario No Autorizado ...");
    EXPECT_EQ(creadas, 0);
    EXPECT_TRUE(ventana->AreaMdi->subWindowList().isEmpty());

    // With the right: one screen, maximized inside the window, the same one the next time.
    TAp().PerfilUsuario = "Administrador";
    ventana->ArrancaTesoreria();
    // The second call finds the open instance and creates nothing, and it adds no message either.
    ventana->ArrancaTesoreria();
    EXPECT_EQ(creadas, 1);
    ASSERT_EQ(ventana->AreaMdi->subWindowList().size(), 1);
    QMdiSubWindow* marco = ventana->AreaMdi->subWindowList().front();
    EXPECT_EQ(marco->widget()->windowTitle(), "Mantenimiento Tesoreria");
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_EQ(ventana->Despacho().Instancia("THTESORERIA"), marco->widget());
    EXPECT_TRUE(ventana->HayVentanasAbiertas());
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
}

TEST_F(VentanaPrincipal, PuestoDeEmpresasEligeHastaCancelarYTermina) {
    TAp().EntradaPuesto = "EMPRESAS";
    // With no selection screen registered, activation fails and shows the "not available" text for
    // that screen's class.
    EXPECT_FALSE(ventana->FormActivate());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, RegistroFormularios::TextoNoDisponible("THSELECCIONEMPRESA"));

    RegistroFormularios::Temporal seleccion("THSELECCIONEMPRESA",
                                            [](QWidget* padre) -> QWidget* { return new QDialog(padre); });
    // modales is incremented before the script runs. The first two dialogs are therefore accepted
    // and the third is rejected, so exactly three appear before activation gives up.
    guion = [this](QDialog&) { return modales < 3 ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    // The marker is put back to 0, the value a new window has, so the second activation starts
    // from the same state as the first.
    ventana->PrimeraActivacion = 0;
    EXPECT_FALSE(ventana->FormActivate());
    EXPECT_EQ(modales, 3);
    // Cancelling the selection leaves the company database disconnected.
    EXPECT_FALSE(DMFactu().DataFactu.connected());
}

TEST_F(VentanaPrincipal, PantallasAusentesLoDicen) {
    ventana->ArrancaApuntes();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    // Told by the screen's caption, not by its class.
    EXPECT_EQ(mensajes->mensajes[0].texto, "Formulario Introducción Apuntes Contables no Disponible en esta Versión ...");
    // The journal needs a department: the user's becomes 1.
    EXPECT_EQ(TAp().DepartamentoUsuario, 1);
}

}  // namespace
