// The process-menu combo: running the form's action by its text regardless of case, the keys and
// clicks of its list, its layout and its button pictures.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// A form with three processes and the menu combo listing them (one entry names no process).
class MenuCombo : public ::testing::Test {
protected:
    // Each action records its own text, not the text asked for, when triggered. The menu's entries
    // differ in case from the actions ("PROVEEDORES"), and one has no action ("Sin proceso"). That
    // lets the tests tell a case-insensitive match from an exact one and check the no-match path.
    void SetUp() override {
        auto* capa = new QVBoxLayout(&forma);
        capa->setContentsMargins(0, 0, 0, 0);
        for (const char* texto : {"Clientes", "Proveedores", "Listado de Ventas"}) {
            auto* a = new QAction(texto, &forma);
            QObject::connect(a, &QAction::triggered, [this, a] { ejecutadas << a->text(); });
            forma.addAction(a);
        }
        menu = new TIBMenuCombo(&forma);
        // The actions searched by EjecutaAccion are those of this form; the first test later sets
        // it to nullptr to show that nothing then runs.
        menu->ActionList = &forma;
        menu->Items = QStringList{"Clientes", "PROVEEDORES", "Sin proceso"};
        capa->addWidget(menu);
        // A field after the menu gives the Plus key somewhere to send the focus.
        despues = new QLineEdit(&forma);
        capa->addWidget(despues);
        forma.resize(600, 200);
    }
    // Activates the window and focuses the list, so the focus change checked after the Plus key
    // has an active window to happen in.
    void Muestra() {
        forma.show();
        QApplication::setActiveWindow(&forma);
        forma.activateWindow();
        lista()->setFocus();
    }
    TIBComboBox* lista() const { return menu->Lista(); }

    QWidget forma;
    TIBMenuCombo* menu = nullptr;
    QLineEdit* despues = nullptr;
    QStringList ejecutadas;
};

TEST_F(MenuCombo, EjecutaLaAccionPorSuTextoSinMirarMayusculas) {
    Muestra();
    struct Caso {
        QString pedido;
        QStringList ejecutadas;
        int entrada;  // the entry shown afterwards
    };
    // Case by case: "proveedores" runs "Proveedores" and shows entry 1 ("PROVEEDORES"). "Listado
    // de ventas" runs its action, but the list has no such entry, so it shows -1. "Clientes " with
    // a trailing space matches nothing, so only case is ignored, not spacing.
    const std::vector<Caso> casos{
        {"proveedores", {"Proveedores"}, 1},
        {"CLIENTES", {"Clientes"}, 0},
        {"Listado de ventas", {"Listado de Ventas"}, -1},  // a process the list does not show
        {"Sin proceso", {}, 2},                            // no such action: nothing changes
        {"Clientes ", {}, 2},
    };
    for (const Caso& c : casos) {
        ejecutadas.clear();
        const int antes = lista()->currentIndex();
        menu->EjecutaAccion(c.pedido);
        EXPECT_EQ(ejecutadas, c.ejecutadas) << c.pedido.toStdString();
        // When nothing ran, the shown entry must be the one from before the call.
        EXPECT_EQ(lista()->currentIndex(), c.ejecutadas.isEmpty() ? antes : c.entrada) << c.pedido.toStdString();
        // Each case starts from entry 2, so a move to 0, 1 or -1 is always visible.
        lista()->setCurrentIndex(2);
    }

    // Only the first matching action runs; without an action list nothing does.
    auto* otra = new QAction("CLIENTES", &forma);
    // This second action also matches "clientes", but it is added after "Clientes", so it must not
    // run.
    QObject::connect(otra, &QAction::triggered, [this] { ejecutadas << "otra"; });
    forma.addAction(otra);
    ejecutadas.clear();
    menu->EjecutaAccion("clientes");
    EXPECT_EQ(ejecutadas, QStringList{"Clientes"});
    // With no form to search, the request is dropped and the recorded list keeps only the earlier
    // run.
    menu->ActionList = nullptr;
    menu->EjecutaAccion("Clientes");
    EXPECT_EQ(ejecutadas, QStringList{"Clientes"});
}

// The list starts on entry 0. Down shows "PROVEEDORES" without running it, and Return runs the
// action of the entry shown. Letters, End, PageDown and Delete neither move the list nor run
// anything.
TEST_F(MenuCombo, FlechasSoloMuestranIntroEjecutaYLasLetrasNoHacenNada) {
    Muestra();
    ASSERT_EQ(lista()->count(), 3);
    EXPECT_EQ(lista()->currentIndex(), 0);
    QTest::keyClick(lista(), Qt::Key_Down);
    EXPECT_EQ(lista()->currentText(), "PROVEEDORES");
    EXPECT_TRUE(ejecutadas.isEmpty());
    QTest::keyClick(lista(), Qt::Key_Return);
    EXPECT_EQ(ejecutadas, QStringList{"Proveedores"});
    QTest::keyClick(lista(), Qt::Key_Up);
    EXPECT_EQ(lista()->currentIndex(), 0);
    for (auto tecla : {Qt::Key_S, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Delete}) QTest::keyClick(lista(), tecla);
    EXPECT_EQ(lista()->currentIndex(), 0);
    EXPECT_EQ(lista()->currentText(), "Clientes");
    EXPECT_EQ(ejecutadas, QStringList{"Proveedores"});
    // None of the ignored keys is kept as the list's last key.
    EXPECT_EQ(lista()->UltimaTecla, 0);
    // Plus moves the focus on to the next widget, here the field placed after the menu.
    QTest::keyClick(lista(), Qt::Key_Plus);
    EXPECT_EQ(QApplication::focusWidget(), despues);
}

TEST_F(MenuCombo, ElegirEnLaListaDesplegadaEjecutaAlMomento) {
    Muestra();
    QTest::keyClick(lista(), Qt::Key_Down);  // a recorded arrow does not survive the drop-down
    // Dropping the list must clear the Down recorded just before (UltimaTecla back to 0).
    menu->DespliegaLista();
    QAbstractItemView* vista = lista()->view();
    ASSERT_TRUE(vista->isVisible());
    EXPECT_EQ(lista()->UltimaTecla, 0);
    vista->setCurrentIndex(lista()->model()->index(0, 0));
    // Return in the open list closes it and runs the highlighted entry's action at once, without
    // waiting for the list to lose focus.
    QTest::keyClick(vista, Qt::Key_Return);
    EXPECT_FALSE(vista->isVisible());
    EXPECT_EQ(ejecutadas, QStringList{"Clientes"});

    // An entry that names no process does nothing when chosen.
    menu->DespliegaLista();
    vista->setCurrentIndex(lista()->model()->index(2, 0));
    QTest::keyClick(vista, Qt::Key_Return);
    // The entry is still selected even though nothing runs.
    EXPECT_EQ(lista()->currentText(), "Sin proceso");
    EXPECT_EQ(ejecutadas, QStringList{"Clientes"});

    // The caption button drops the list; "Ir a " runs the entry shown.
    QTest::mouseClick(menu->BotonEtiqueta(), Qt::LeftButton);
    EXPECT_TRUE(vista->isVisible());
    // The popup is closed first, so the next click reaches the "Ir a " button and not the open
    // list.
    lista()->hidePopup();
    lista()->setCurrentIndex(1);
    // Entry 1 ("PROVEEDORES") is shown, so "Ir a " runs "Proveedores", added after the earlier
    // "Clientes".
    QTest::mouseClick(menu->BotonIrA(), Qt::LeftButton);
    EXPECT_EQ(ejecutadas, (QStringList{"Clientes", "Proveedores"}));
}

TEST_F(MenuCombo, MedidasDeLasPartes) {
    struct Caso {
        quint16 resta;
        bool irA;
    };
    // Two standalone menus, one with no width taken off (the "Ir a " button shown) and one with 40
    // taken off (the button hidden).
    for (const Caso& c : {Caso{0, true}, Caso{40, false}}) {
        QWidget f;
        f.resize(600, 100);
        auto* m = new TIBMenuCombo(&f);
        // 27 is the height before Loaded; Loaded makes it 30.
        EXPECT_EQ(m->height(), 27);
        EXPECT_EQ(m->Etiqueta, "&Menu");
        m->RestaAncho = c.resta;
        m->resize(600, 27);
        m->Loaded();
        EXPECT_EQ(m->height(), 30);
        QFont diez = m->BotonEtiqueta()->font();
        EXPECT_EQ(diez.pointSize(), 10);
        // The caption is as wide as the drawn "Menu" in the 10-point font plus 20. The ampersand
        // only marks the mnemonic and takes no width.
        const int ancho = QFontMetrics(diez).horizontalAdvance("Menu") + 20;
        EXPECT_EQ(m->BotonEtiqueta()->width(), ancho);
        EXPECT_EQ(m->BotonEtiqueta()->text(), "&Menu");
        const QRect l = m->Lista()->geometry();
        EXPECT_EQ(l.left(), ancho + 8);
        EXPECT_EQ(l.top(), 3);
        // The list fills what the caption, its 8-pixel gap and the other 75 pixels leave, less
        // RestaAncho. For example, a caption of 60 with RestaAncho 40 gives 600 - 60 - 75 - 40 =
        // 425.
        EXPECT_EQ(l.width(), 600 - ancho - 75 - c.resta);
        EXPECT_EQ(m->Lista()->maxVisibleItems(), 20);
        EXPECT_FALSE(m->Lista()->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(m->BotonIrA()->isVisibleTo(m), c.irA);
        EXPECT_EQ(m->BotonIrA()->text(), "Ir a ");
        if (c.irA) {
            // QRect::right() is the last pixel, hence the +1. The button starts 2 pixels after the
            // list and ends 2 pixels before the combo's right edge.
            EXPECT_EQ(m->BotonIrA()->x(), l.right() + 1 + 2);
            EXPECT_EQ(m->BotonIrA()->geometry().right() + 1, 600 - 2);
        }
    }
    Muestra();
    // AgrandaLetra raises the height from 30 to 40 and the font to 14 points on the combo, its
    // caption and its list alike.
    menu->AgrandaLetra();
    EXPECT_EQ(menu->height(), 40);
    for (QWidget* w :
         {static_cast<QWidget*>(menu), static_cast<QWidget*>(menu->BotonEtiqueta()), static_cast<QWidget*>(lista())})
        EXPECT_EQ(w->font().pointSize(), 14);
}

// The list only announces the entry chosen; it runs nothing itself, in a menu combo or not.
TEST(ListaDelMenu, AvisaDeLaEntradaElegidaSinConocerAlMenu) {
    // A bare list: Down only moves it to "Dos", and Return emits EntradaElegida with the text
    // shown.
    QWidget f;
    auto* lista = new TIBComboBox(&f);
    lista->addItems({"Uno", "Dos"});
    QStringList elegidas;
    QObject::connect(lista, &TIBComboBox::EntradaElegida, [&](const QString& t) { elegidas << t; });
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_TRUE(elegidas.isEmpty());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(elegidas, QStringList{"Dos"});
}

TEST(MenuComboDibujos, PictureDeLaCarpetaDeDibujosSiExiste) {
    pruebas::CarpetaPrueba carpeta;
    QDir().mkpath(CarpetaDibujos());
    QImage dibujo(16, 16, QImage::Format_RGB32);
    dibujo.fill(Qt::red);
    // Only "Favoritos.bmp" is written, and before the combo is built, so the caption button finds
    // a picture and the other button does not.
    ASSERT_TRUE(dibujo.save(CarpetaDibujos() + "Favoritos.bmp", "BMP"));
    TIBMenuCombo m;
    EXPECT_FALSE(m.BotonEtiqueta()->icon().isNull());
    EXPECT_TRUE(m.BotonIrA()->icon().isNull());  // "Grabar1.bmp" is missing
}

}  // namespace
