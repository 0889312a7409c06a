#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/ui/InyeccionEventos.h"

namespace {

// Records the key events that reach a widget, before the widget itself sees them.
struct TeclasRecibidas : QObject {
    QList<std::pair<QEvent::Type, int>> eventos;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            eventos.append({e->type(), static_cast<QKeyEvent*>(e)->key()});
        return false;
    }
};

class InyeccionEventosTest : public ::testing::Test {
protected:
    QDialog forma;
    QLineEdit* primero = nullptr;
    QLineEdit* segundo = nullptr;
    QPushButton* boton = nullptr;

    void SetUp() override {
        InyeccionEventos::instala();
        auto* capa = new QVBoxLayout(&forma);
        primero = new QLineEdit(&forma);
        segundo = new QLineEdit(&forma);
        boton = new QPushButton("Aceptar", &forma);
        capa->addWidget(primero);
        capa->addWidget(segundo);
        capa->addWidget(boton);
        forma.setGeometry(50, 50, 300, 150);
        forma.show();
        QApplication::setActiveWindow(&forma);
        forma.activateWindow();
        primero->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), primero);
    }
    void TearDown() override { FuncionesFicheros::instalaInterfaz(nullptr); }
};

}  // namespace

// Each key arrives as one key-down with no key-up, and only once the caller has returned.
TEST_F(InyeccionEventosTest, CadaTeclaLlegaComoUnaPulsacionAlControlConFoco) {
    using F = FuncionesFicheros;
    const std::vector<std::pair<void (*)(), int>> casos = {
        {F::PulsaIntro, Qt::Key_Return}, {F::PulsaTabulador, Qt::Key_Tab},
        {F::PulsaEscape, Qt::Key_Escape}, {F::PulsaEspacio, Qt::Key_Space},
        {F::PulsaArriba, Qt::Key_Up},     {F::PulsaAbajo, Qt::Key_Down},
        {F::PulsaDerecha, Qt::Key_Right}, {F::PulsaInicio, Qt::Key_Home},
        {F::PulsaFin, Qt::Key_End},       {F::PulsaInsert, Qt::Key_Insert},
        {F::PulsaSuprimir, Qt::Key_Delete},
    };
    // A plain widget that does nothing with the keys, in a window that ignores them too.
    QWidget ventana;
    auto* destino = new QWidget(&ventana);
    destino->setFocusPolicy(Qt::StrongFocus);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    destino->setFocus();
    TeclasRecibidas teclas;
    destino->installEventFilter(&teclas);
    for (const auto& [pulsa, tecla] : casos) {
        teclas.eventos.clear();
        pulsa();
        EXPECT_TRUE(teclas.eventos.isEmpty()) << tecla;
        QApplication::processEvents();
        EXPECT_EQ(teclas.eventos, (QList<std::pair<QEvent::Type, int>>{{QEvent::KeyPress, tecla}}))
            << tecla;
        destino->setFocus();
    }
}

// The key goes to whichever control has the focus when it is delivered, moves the focus like a
// typed Tab, and reaches the form when the control leaves it (Escape closes the dialog).
TEST_F(InyeccionEventosTest, LasTeclasMuevenElFocoYCierranLaForma) {
    int intros = 0;
    QObject::connect(segundo, &QLineEdit::returnPressed, [&] { ++intros; });
    FuncionesFicheros::PulsaIntro();
    segundo->setFocus();  // the handler moves on before the key arrives
    QApplication::processEvents();
    EXPECT_EQ(intros, 1);

    primero->setFocus();
    FuncionesFicheros::PulsaTabulador();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);

    FuncionesFicheros::SiguienteControl(&forma);
    EXPECT_EQ(QApplication::focusWidget(), segundo);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), boton);

    FuncionesFicheros::PulsaEscape();
    QApplication::processEvents();
    EXPECT_FALSE(forma.isVisible());
    EXPECT_EQ(forma.result(), QDialog::Rejected);
}

TEST_F(InyeccionEventosTest, RatonClickPulsaLoQueHayEnElPuntoYDevuelveElPuntero) {
    int pulsaciones = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsaciones; });
    const QPoint antes(5, 5);
    QCursor::setPos(antes);
    const QPoint centro = boton->mapToGlobal(boton->rect().center());
    EXPECT_EQ(FuncionesFicheros::RatonClick(centro.x(), centro.y()), 2);
    EXPECT_EQ(pulsaciones, 0);
    QApplication::processEvents();
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_EQ(QCursor::pos(), antes);

    // A click gives the focus as the pointer does; 0, 0 clicks where the pointer is.
    const QPoint enSegundo = segundo->mapToGlobal(segundo->rect().center());
    QCursor::setPos(enSegundo);
    EXPECT_EQ(FuncionesFicheros::RatonClick(0, 0), 2);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);

    // No window of the program there: nothing injected.
    const QPoint fuera = forma.geometry().bottomRight() + QPoint(200, 200);
    EXPECT_EQ(FuncionesFicheros::RatonClick(fuera.x(), fuera.y()), 0);
}

TEST_F(InyeccionEventosTest, CongelaUnaSolaVentanaALaVez) {
    QWidget otra;
    auto* ajena = new QWidget;
    ajena->setUpdatesEnabled(false);  // stopped by someone else

    FuncionesFicheros::Congela(&forma);
    EXPECT_FALSE(forma.updatesEnabled());
    FuncionesFicheros::Congela(&otra);
    EXPECT_TRUE(forma.updatesEnabled());
    EXPECT_FALSE(otra.updatesEnabled());
    FuncionesFicheros::DesCongela();
    EXPECT_TRUE(otra.updatesEnabled());

    FuncionesFicheros::Congela(ajena);
    FuncionesFicheros::DesCongela();
    EXPECT_FALSE(ajena->updatesEnabled());

    FuncionesFicheros::Congela(ajena);
    FuncionesFicheros::Congela(&otra);
    delete ajena;
    FuncionesFicheros::Congela(nullptr);  // releases the one held
    EXPECT_TRUE(otra.updatesEnabled());
    FuncionesFicheros::DesCongela();
}
