/*
 * Tests TEdit2011 inside a small window built by VentanaEdit2011: a plain line edit that takes the
 * focus when the window opens, then the field, then a line edit that gets the focus when the field
 * lets it go. Each test moves the focus into the field with entra, types with QTest and reads back
 * the text, the focus widget, the palette, the exit and enter counts and the texts caught by the
 * message log. The window's constructor resets EntornoUI, fixes the clock and installs the log.
 * Its destructor undoes all of it and clears both classes' dragged words, so no state set through
 * those statics carries over to the next window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TEdit2011.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// The field sits between two line edits, so whether the focus reached despues after Tab or Enter
// shows whether the field accepted its value.
struct VentanaEdit2011 {
    QWidget ventana;
    TEdit2011* campo;
    QLineEdit* despues;
    // Not owned here: the unique_ptr goes to ServicioMensajes, and this only keeps the address to
    // read what was recorded.
    core::RegistroMensajes* mensajes;

    // The environment is reset before anything else, so any Entorno() value a test sets must be
    // set after the window is built.
    explicit VentanaEdit2011(TTipoPicture picture, TTipoPeticion peticion = tpSinPeticion) {
        EntornoUI::reinicia();
        core::Reloj::fija(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(new QLineEdit(&ventana));  // takes the focus when the window opens
        campo = new TEdit2011(&ventana, picture, QString(), peticion);
        despues = new QLineEdit(&ventana);
        capa->addWidget(campo);
        capa->addWidget(despues);
        // Focus changes only take effect in the active window, so it is shown and activated before
        // any test calls setFocus.
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ventana.activateWindow();
    }
    // Runs in the reverse order of the constructor's set-up and leaves no message service
    // installed.
    ~VentanaEdit2011() {
        core::ServicioMensajes::instala(nullptr);
        core::Reloj::libera();
        EntornoUI::reinicia();
        // Both classes keep their dragged word in a static, so it is cleared here for both to keep
        // one test's word out of the next one.
        TEdit2011::PalabraArrastrada().clear();
        TIBEditGet::PalabraArrastrada().clear();
    }
    // A failed ASSERT here only returns from entra; the calling test carries on.
    void entra() {
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }
};

}  // namespace

// The required field: blank allowed by default; when not, an empty field keeps the focus and
// its exit handler does not run.
TEST(TEdit2011, CampoObligatorioVacioRetieneElFoco) {
    // By default PermiteBlanco is true, so Tab from an empty field moves on to the next widget.
    VentanaEdit2011 libre(tpSinPicture);
    EXPECT_TRUE(libre.campo->PermiteBlanco);
    libre.entra();
    QTest::keyClick(libre.campo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), libre.despues);

    VentanaEdit2011 v(tpSinPicture);
    v.campo->PermiteBlanco = false;
    const QColor noFoco(Qt::yellow);
    v.campo->ColorNoFoco = noFoco;
    int salidas = 0;
    v.campo->OnExit = [&](QObject*) { ++salidas; };
    v.entra();
    // Right after Tab the field shows ColorNoFoco because it has lost the focus. Taking the focus
    // back happens later, on the event loop, so the check after processEvents finds the field
    // focused again, its entered colour back, and OnExit never run.
    QTest::keyClick(v.campo, Qt::Key_Tab);
    EXPECT_EQ(v.campo->palette().color(QPalette::Base), noFoco);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), v.campo);
    EXPECT_EQ(salidas, 0);
    EXPECT_NE(v.campo->palette().color(QPalette::Base), noFoco);  // entered again

    // With text typed the field lets go: focus reaches despues and OnExit runs once.
    QTest::keyClicks(v.campo, "algo");
    QTest::keyClick(v.campo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), v.despues);
    EXPECT_EQ(salidas, 1);

    // Two required fields side by side: the first one keeps the focus, and it stays there.
    VentanaEdit2011 par(tpSinPicture);
    auto* segundo = new TEdit2011(&par.ventana);
    par.ventana.layout()->addWidget(segundo);
    // The tab order is set so that Tab from the first required field lands on the second one,
    // which is also empty and required.
    QWidget::setTabOrder(par.campo, segundo);
    segundo->show();
    par.campo->PermiteBlanco = false;
    segundo->PermiteBlanco = false;
    int entradas = 0;
    par.campo->OnEnter = [&](QObject*) { ++entradas; };
    segundo->OnEnter = [&](QObject*) { ++entradas; };
    par.entra();
    QTest::keyClick(par.campo, Qt::Key_Tab);
    // Several passes of the event loop let every deferred focus move settle. Three entries are
    // counted: the first field, the second field, then the first again. The second field does not
    // pull the focus back to itself.
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), par.campo);
    EXPECT_EQ(entradas, 3);  // first, second, first again
}

// Day and month in a six-digit date field take the working year, on Enter and on leaving.
TEST(TEdit2011, FechaCortaSeCompletaConElAnioDeTrabajo) {
    for (const bool conIntro : {true, false}) {
        SCOPED_TRACE(conIntro ? "Intro" : "Tab");
        VentanaEdit2011 v(tpFecha6);
        // Periodo is set after the window is built, because the constructor resets the
        // environment. "1503" gives day 15 and month 03, and the year is the last two digits of
        // Periodo: "15/03/25".
        Entorno().Periodo = "2025";
        v.entra();
        QTest::keyClicks(v.campo, "1503");
        QTest::keyClick(v.campo, conIntro ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), v.despues);
        EXPECT_EQ(v.campo->text(), "15/03/25");
        EXPECT_TRUE(v.mensajes->mensajes.empty());
    }
    // 29 February needs a leap working year; other short forms fail with the twin's message.
    struct Caso {
        const char* periodo;
        const char* digitos;
        bool valida;
    };
    // Only four digits that make a real day and month in the working year are completed. The 29th
    // of month 02 passes with "2024" and fails with "2025". Three or five digits always fail and
    // leave exactly one message.
    for (const Caso& c : {Caso{"2024", "2902", true}, Caso{"2025", "2902", false},
                          Caso{"2025", "150", false}, Caso{"2025", "15032", false}}) {
        SCOPED_TRACE(c.digitos);
        VentanaEdit2011 v(tpFecha6);
        Entorno().Periodo = c.periodo;
        v.entra();
        QTest::keyClicks(v.campo, c.digitos);
        QTest::keyClick(v.campo, Qt::Key_Return);
        // Validity is read from where the focus went: it reaches despues only when the date is
        // accepted.
        EXPECT_EQ(QApplication::focusWidget() == v.despues, c.valida);
        EXPECT_EQ(v.mensajes->textos(),
                  c.valida ? QStringList() : QStringList{" Formato Fecha no Correcto ...,"});
    }
}

// The '.' key is the decimal comma in every amount picture, once.
TEST(TEdit2011, PuntoDecimalEnImportes) {
    // tecleando is the text right after the keys, and alSalir is the text after Tab.
    struct Caso {
        TTipoPicture picture;
        const char* teclas;
        const char* tecleando;
        const char* alSalir;
    };
    // In "1.5.2" the second '.' is ignored because a comma is already there. On leaving,
    // tpDecimal5 pads to five decimals and tpDecimal rounds 3,7 to 4.
    const Caso casos[] = {
        {tpDecimal2, "1.5.2", "1,52", "1,52"},
        {tpEuros, "7.25", "7,25", "7,25"},
        {tpDecimal5, "2.5", "2,5", "2,50000"},
        {tpDecimal, "3.7", "3,7", "4"},
        {tpEntero, "3.7", "37", "37"},  // not an amount picture: '.' refused as in the first twin
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        VentanaEdit2011 v(c.picture);
        v.entra();
        QTest::keyClicks(v.campo, c.teclas);
        EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.tecleando));
        QTest::keyClick(v.campo, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(v.campo->text(), QString::fromUtf8(c.alSalir));
    }
}

// Entering a tpFecha8 field strips the slashes for typing, and leaving puts them back.
TEST(TEdit2011, FechaSinBarrasAlEntrar) {
    VentanaEdit2011 v(tpFecha8);
    v.campo->setText("01/02/2026");
    v.entra();
    EXPECT_EQ(v.campo->text(), "01022026");
    QTest::keyClick(v.campo, Qt::Key_Tab);
    EXPECT_EQ(v.campo->text(), "01/02/2026");
}

TEST(TEdit2011, CtrlAvPagCambiaDePagina) {
    // Built by hand, without VentanaEdit2011, so no message log is installed for this test.
    EntornoUI::reinicia();
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* paginas = new QTabWidget(&ventana);
    capa->addWidget(paginas);
    auto* hoja1 = new QWidget;
    auto* hoja2 = new QWidget;
    auto* capa1 = new QVBoxLayout(hoja1);
    auto* marco = new QWidget(hoja1);  // the field one level down the sheet
    capa1->addWidget(marco);
    // The field sits one widget below the sheet, so finding the QTabWidget has to climb past
    // marco.
    auto* campo = new TEdit2011(marco);
    (new QVBoxLayout(marco))->addWidget(campo);
    (new QVBoxLayout(hoja2))->addWidget(new QLineEdit(hoja2));
    paginas->addTab(hoja1, "Uno");
    paginas->addTab(hoja2, "Dos");
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(paginas->currentIndex(), 1);

    // The first twin has no page keys.
    paginas->setCurrentIndex(0);
    // The TIBEditGet is added to the same first sheet. Ctrl+PageDown in it leaves the page where
    // it is.
    auto* viejo = new TIBEditGet(hoja1);
    capa1->addWidget(viejo);
    viejo->show();
    viejo->setFocus();
    QTest::keyClick(viejo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

// Each twin carries its own overflow word in the spaced mode.
TEST(TEdit2011, PalabraArrastradaPropia) {
    // The other class's word is set first, so the test can show that entering a TEdit2011 neither
    // uses nor changes it.
    TIBEditGet::PalabraArrastrada() = "viejo";
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* campo = new TEdit2011(&ventana);
    capa->addWidget(campo);
    campo->setText("texto");
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    campo->setFocus();
    EXPECT_EQ(campo->text(), "texto");
    EXPECT_EQ(TIBEditGet::PalabraArrastrada(), "viejo");
    // Cleared by hand, because this test has no VentanaEdit2011 destructor to do it.
    TIBEditGet::PalabraArrastrada().clear();
}
