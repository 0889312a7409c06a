// The picture buttons and the page control: presets, results, keys and page stepping, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "IBObjetos/ui/TButton2011.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Shows the window, makes it the active one and puts the focus on foco when one is given, so that
// key clicks reach the intended widget.
void Activa(QWidget& w, QWidget* foco) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    if (foco) foco->setFocus();
}

// Each kind is set on both twin classes, which start at 90 by 30 in bold. After the setter, text,
// size, cancel flag and class take the kind's preset, and neither twin becomes the default button.
// Only tbSalir clears the icon, leaving an empty 20 by 20 button.
TEST(Botones, TiposPredefinidos) {
    struct Caso {
        TTipoBoton tipo;
        QString texto;
        QSize tamano;
        bool cancel;
        BotonGet::TipoClase clase;
    };
    const std::vector<Caso> casos{
        {tbNone, "Procesar", {90, 30}, false, BotonGet::Personalizado},
        {tbOk, "Ok", {90, 30}, false, BotonGet::Personalizado},
        {tbCancelar, "Cancelar", {90, 30}, true, BotonGet::Personalizado},
        {tbSalir, "", {20, 20}, true, BotonGet::Cerrar},
    };
    for (const Caso& c : casos) {
        for (int gemelo = 0; gemelo < 2; ++gemelo) {
            // Kind times ten plus twin, so each of the eight runs has its own trace.
            SCOPED_TRACE(int(c.tipo) * 10 + gemelo);
            std::unique_ptr<BotonGet> b;
            if (gemelo) b = std::make_unique<TButton2011>();
            else b = std::make_unique<TIBBoton>();
            EXPECT_EQ(b->size(), QSize(90, 30));
            EXPECT_TRUE(b->font().bold());
            b->setText("Procesar");
            b->setIcon(QIcon(QPixmap(8, 8)));
            // tbNone is the starting kind: go through another one first so the setter acts.
            b->PonATipoBoton(c.tipo == tbNone ? tbOk : tbNone);
            // The text is set again after the first change, so the checks see only what the second
            // change leaves.
            b->setText("Procesar");
            b->PonATipoBoton(c.tipo);
            EXPECT_EQ(b->ATipoBoton(), c.tipo);
            EXPECT_EQ(b->text(), c.texto);
            EXPECT_EQ(b->size(), c.tamano);
            EXPECT_EQ(b->Cancel(), c.cancel);
            EXPECT_EQ(b->Clase(), c.clase);
            EXPECT_FALSE(b->isDefault());
            EXPECT_EQ(b->icon().isNull(), c.tipo == tbSalir);
        }
    }
}

// Repeating the current kind keeps the size and text set by hand, so the presets apply only when
// the kind changes.
TEST(Botones, MismoTipoNoCambiaNada) {
    TIBBoton b;
    b.PonATipoBoton(tbOk);
    b.resize(140, 40);
    b.setText("Aceptar");
    b.PonATipoBoton(tbOk);
    EXPECT_EQ(b.size(), QSize(140, 40));
    EXPECT_EQ(b.text(), "Aceptar");
}

TEST(Botones, ResultadosDeLaPulsacion) {
    // A result closes its dialog with that result.
    QDialog d;
    auto* ok = new TIBBoton(&d);
    ok->PonATipoBoton(tbOk);
    // mrOk makes a press accept the dialog; mrCancel on the other button makes a press reject it.
    ok->ModalResult = mrOk;
    auto* cancelar = new TIBBoton(&d);
    cancelar->PonATipoBoton(tbCancelar);
    cancelar->ModalResult = mrCancel;
    Activa(d, ok);
    QTest::keyClick(ok, Qt::Key_Return);  // Enter presses the focused button
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Esc anywhere in the window presses the cancel button, whose handler still runs.
    auto* campo = new QLineEdit(&d);
    int pulsado = 0;
    // Counts clicks: Esc must fire the cancel button's clicked signal exactly once.
    QObject::connect(cancelar, &QPushButton::clicked, [&] { ++pulsado; });
    // Enter closed the dialog, so it is shown and activated again before the Esc check.
    Activa(d, campo);
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(pulsado, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);

    // The exit button closes whatever window it is on; a button without result does not.
    QWidget w;
    auto* salir = new TIBBoton(&w);
    salir->PonATipoBoton(tbSalir);
    auto* procesar = new TIBBoton(&w);
    Activa(w, procesar);
    // A button with no result that is not of the exit kind leaves its window open.
    QTest::mouseClick(procesar, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    // The point lies inside the 20 by 20 exit button.
    QTest::mouseClick(salir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(w.isVisible());
}

TEST(Botones, TeclasDeLosGemelos) {
    // '+' moves on and the Up arrow goes back (the later twin does it itself, the other as any
    // button of the window does).
    struct Caso {
        const char* nombre;
        std::function<BotonGet*(QWidget*)> crea;
    };
    const std::vector<Caso> casos{
        {"TIBBoton", [](QWidget* p) { return new TIBBoton(p); }},
        {"TButton2011", [](QWidget* p) { return new TButton2011(p); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget w;
        auto* capa = new QVBoxLayout(&w);
        auto* antes = new QLineEdit(&w);
        capa->addWidget(antes);
        BotonGet* b = c.crea(&w);
        capa->addWidget(b);
        auto* despues = new QLineEdit(&w);
        capa->addWidget(despues);
        QList<QChar> vistas;
        // Records each character the handler sees; '+' must reach it and still move the focus on.
        b->OnKeyPress = [&](QObject*, QChar& k) { vistas << k; };
        Activa(w, b);
        QTest::keyClick(b, Qt::Key_Plus);
        EXPECT_EQ(QApplication::focusWidget(), despues);
        EXPECT_EQ(vistas, QList<QChar>{'+'});  // the '+' is not dropped
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), antes);
    }
}

// A 300 by 200 parent gives 20 pixels at the left and right (300 - 40 = 260) and 18 at the top and
// bottom (200 - 36 = 164).
TEST(Botones, AjustaAlPadre) {
    QWidget padre;
    padre.resize(300, 200);
    auto* b = new TIBBoton(&padre);
    b->AjustaAlPadre();
    EXPECT_EQ(b->geometry(), QRect(20, 18, 260, 164));
}

TEST(Botones, PasoDePaginasDesdeUnaHoja) {
    // Ctrl+PageDown / Ctrl+PageUp of a control lying directly on a tab sheet turn the pages, in
    // the later twins only; the control on the new page gets the focus.
    struct Caso {
        const char* nombre;
        std::function<QWidget*(QWidget*)> crea;
        bool pasa;
    };
    const std::vector<Caso> casos{
        {"TCombo2011", [](QWidget* p) { return new TCombo2011(p); }, true},
        {"TButton2011", [](QWidget* p) { return new TButton2011(p); }, true},
        {"TIBBoton", [](QWidget* p) { return new TIBBoton(p); }, false},
        {"TIBXComboGet", [](QWidget* p) { return new TIBXComboGet(p); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget w;
        auto* capa = new QVBoxLayout(&w);
        auto* paginas = new TIBPaginaControlGet(&w);
        capa->addWidget(paginas);
        std::vector<QWidget*> controles;
        // Three sheets, each holding one control directly through the sheet's own layout.
        for (const char* titulo : {"Datos", "Precios", "Notas"}) {
            auto* hoja = new QWidget;
            auto* capaHoja = new QVBoxLayout(hoja);
            controles.push_back(c.crea(hoja));
            capaHoja->addWidget(controles.back());
            paginas->addTab(hoja, titulo);
        }
        Activa(w, controles[0]);
        // Ctrl+PageDown from the first sheet's control: the later twins go to page 1, and the
        // older ones stay on 0.
        QTest::keyClick(controles[0], Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(paginas->currentIndex(), c.pasa ? 1 : 0);
        // The older twins are checked only for not turning the page.
        if (!c.pasa) continue;
        EXPECT_EQ(QApplication::focusWidget(), controles[1]);
        QTest::keyClick(controles[1], Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(paginas->currentIndex(), 0);
        // Ctrl+PageUp on the first page wraps round to the last, unlike CambiaPagina below, which
        // stops at the ends.
        QTest::keyClick(controles[0], Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(paginas->currentIndex(), 2);  // round to the last page
    }
    // A control that is not directly on a sheet leaves the pages alone.
    TIBPaginaControlGet paginas;
    auto* hoja = new QWidget;
    // The button's parent is a frame inside the sheet, not the sheet itself, so Ctrl+PageDown
    // leaves the control on page 0.
    auto* marco = new QWidget(hoja);
    auto* b = new TButton2011(marco);
    paginas.addTab(hoja, "Uno");
    paginas.addTab(new QWidget, "Dos");
    QTest::keyClick(b, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(paginas.currentIndex(), 0);
}

// CambiaPagina takes a key code. 33 and Qt's PageUp step back, and 34 and Qt's PageDown step
// forward; all of them stop at the first and last page. Any other code, such as 65, changes
// nothing.
TEST(PaginaControl, CambiaPaginaPorCodigoDeTecla) {
    TIBPaginaControlGet p;
    for (const char* t : {"Uno", "Dos", "Tres"}) p.addTab(new QWidget, t);
    struct Caso {
        int desde, tecla, hasta;
    };
    const std::vector<Caso> casos{
        {0, 33, 0}, {1, 33, 0}, {2, 34, 2}, {1, 34, 2},
        {2, Qt::Key_PageUp, 1}, {0, Qt::Key_PageDown, 1}, {1, 65, 1},
    };
    for (const Caso& c : casos) {
        p.setCurrentIndex(c.desde);
        p.CambiaPagina(c.tecla);
        EXPECT_EQ(p.currentIndex(), c.hasta) << c.desde << " " << c.tecla;
    }
}

// Enter and '+' on the focused tab bar both move the focus to the next widget without turning the
// page. OnEnter fires once when the control takes the focus, and OnKeyPress is called with a null
// character.
TEST(PaginaControl, IntroYMasAvanzanDesdeLasPestanas) {
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Plus)}) {
        QWidget w;
        auto* capa = new QVBoxLayout(&w);
        auto* p = new TIBPaginaControlGet(&w);
        p->addTab(new QWidget, "Uno");
        p->addTab(new QWidget, "Dos");
        capa->addWidget(p);
        auto* despues = new QLineEdit(&w);
        capa->addWidget(despues);
        int entradas = 0;
        QList<QChar> vistas;
        p->OnEnter = [&](QObject* s) {
            EXPECT_EQ(s, p);
            ++entradas;
        };
        p->OnKeyPress = [&](QObject*, QChar& k) { vistas << k; };
        // Lets the tab bar take the focus that Activa gives it.
        p->tabBar()->setFocusPolicy(Qt::StrongFocus);
        Activa(w, p->tabBar());
        EXPECT_EQ(entradas, 1);
        QTest::keyClick(p->tabBar(), Qt::Key(tecla));
        EXPECT_EQ(QApplication::focusWidget(), despues);
        EXPECT_EQ(vistas, QList<QChar>{QChar()});
        EXPECT_EQ(p->currentIndex(), 0);
    }
}

// A new page control has a thick frame and no document mode. Loaded makes it thin with document
// mode, and PonThickFrame(true) brings both back.
TEST(PaginaControl, MarcoFinoAlCargarse) {
    TIBPaginaControlGet p;
    EXPECT_TRUE(p.ThickFrame());
    EXPECT_FALSE(p.documentMode());
    p.Loaded();  // thin even when the form stored it thick
    EXPECT_FALSE(p.ThickFrame());
    EXPECT_TRUE(p.documentMode());
    p.PonThickFrame(true);
    EXPECT_TRUE(p.ThickFrame());
    EXPECT_FALSE(p.documentMode());
}

}  // namespace
