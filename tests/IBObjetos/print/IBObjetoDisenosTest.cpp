// The field object of the designer: its width in printer columns, its handles around it by
// selection, and the side handles that change its width once the handle has been marked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "IBObjetos/print/IBObjetoDisenos.h"
#include "IBObjetos/print/IBShape.h"

namespace {

// The mouse passing over a handle with no button held.
void pasaPorEncima(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses a handle, moves the mouse to (x, y) of the handle with the button held, and lets go.
void arrastra(QWidget* asa, int x, int y) {
    QTest::mousePress(asa, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(asa, QPoint(x, y));
    QTest::mouseRelease(asa, Qt::LeftButton, {}, QPoint(x, y));
}

class IBObjetoDisenosTest : public testing::Test {
protected:
    void SetUp() override {
        CursorPantalla::Pon(Qt::ArrowCursor);
        objeto = new TIBObjetoDisenos(&padre);
        objeto->setGeometry(100, 50, 90, 15);
        objeto->AnchoColumna = 9;
    }
    void TearDown() override { CursorPantalla::Pon(Qt::ArrowCursor); }

    QWidget padre;
    TIBObjetoDisenos* objeto = nullptr;
};

TEST_F(IBObjetoDisenosTest, ValoresAlCrearYTextosDe255) {
    EXPECT_EQ(objeto->Seleccion, 1);
    EXPECT_EQ(objeto->Estado, ecNoMarcado);
    EXPECT_TRUE(objeto->EpsonAncho().isEmpty());
    EXPECT_TRUE(objeto->EpsonEstilo().isEmpty());
    objeto->PonCampo(QString(300, 'c'));
    objeto->PonTabla("CabVentas");
    EXPECT_EQ(objeto->Campo().size(), 255);
    EXPECT_EQ(objeto->Tabla(), "CabVentas");
}

TEST_F(IBObjetoDisenosTest, AnchuraEnColumnasAlPintar) {
    struct Caso {
        int ancho, anchoColumna, anchura;
    };
    const Caso casos[] = {{90, 9, 10}, {94, 9, 10}, {95, 9, 11}, {105, 10, 10}, {115, 10, 12}, {90, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ancho << "/" << c.anchoColumna);
        TIBObjetoDisenos o;
        o.resize(c.ancho, 15);
        o.AnchoColumna = c.anchoColumna;
        o.grab();
        EXPECT_EQ(o.Anchura, c.anchura);  // halves go to the even neighbour
    }
}

TEST_F(IBObjetoDisenosTest, AsasSegunLaSeleccion) {
    objeto->ColocaAsas();
    for (TLadoAsa lado : {laIzquierda, laDerecha, laArriba, laAbajo}) {
        ASSERT_EQ(objeto->Asa(lado)->parentWidget(), &padre);
        EXPECT_FALSE(objeto->Asa(lado)->isVisibleTo(&padre));
    }
    objeto->Seleccion = 0;
    objeto->MuestraAsas();
    const std::pair<TLadoAsa, QPoint> sitios[] = {{laIzquierda, {99, 55}},
                                                  {laDerecha, {186, 55}},
                                                  {laArriba, {141, 49}},
                                                  {laAbajo, {141, 61}}};
    for (const auto& [lado, sitio] : sitios) {
        EXPECT_EQ(objeto->Asa(lado)->geometry(), QRect(sitio, QSize(5, 5))) << int(lado);
        EXPECT_TRUE(objeto->Asa(lado)->isVisibleTo(&padre));
    }

    objeto->Seleccion = 2;  // being dragged: no handles, a grey frame
    objeto->MuestraAsas();
    EXPECT_FALSE(objeto->Asa(laDerecha)->isVisibleTo(&padre));
    const QImage img = objeto->grab().toImage();
    EXPECT_EQ(img.pixelColor(1, 7), QColor(128, 128, 128));
    EXPECT_EQ(img.pixelColor(88, 7), QColor(128, 128, 128));
    EXPECT_NE(img.pixelColor(45, 7), QColor(128, 128, 128));

    objeto->Seleccion = 1;
    objeto->MuestraAsas();
    EXPECT_FALSE(objeto->Asa(laIzquierda)->isVisibleTo(&padre));
}

TEST_F(IBObjetoDisenosTest, LasAsasLateralesCambianLaAnchura) {
    objeto->Seleccion = 0;
    objeto->MuestraAsas();
    TAsaDisenos* derecha = objeto->Asa(laDerecha);

    // A handle that was never released is not marked yet: the first drag only marks it.
    arrastra(derecha, 18, 0);
    EXPECT_EQ(objeto->width(), 90);
    EXPECT_EQ(objeto->Estado, ecMarcado);

    pasaPorEncima(derecha);
    EXPECT_EQ(CursorPantalla::Actual(), Qt::SizeHorCursor);
    QTest::mousePress(derecha, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(objeto->Estado, ecNoMarcado);
    QTest::mouseMove(derecha, QPoint(18, 2));  // the mouse x is added to the width
    EXPECT_EQ(objeto->geometry(), QRect(100, 50, 108, 15));
    EXPECT_EQ(objeto->Anchura, 12);
    EXPECT_EQ(derecha->pos(), QPoint(100 + 108 - 4, 55));  // the handles follow
    EXPECT_EQ(objeto->Asa(laArriba)->pos(), QPoint(150, 49));
    QTest::mouseRelease(derecha, Qt::LeftButton, {}, QPoint(20, 2));
    EXPECT_EQ(objeto->Estado, ecMarcado);

    // The left handle moves the left edge and keeps the right one.
    TAsaDisenos* izquierda = objeto->Asa(laIzquierda);
    pasaPorEncima(izquierda);
    arrastra(izquierda, -9, 0);
    EXPECT_EQ(objeto->geometry(), QRect(91, 50, 117, 15));
    EXPECT_EQ(objeto->Anchura, 13);
    EXPECT_EQ(izquierda->pos(), QPoint(90, 55));

    // The top and bottom handles only show.
    TAsaDisenos* abajo = objeto->Asa(laAbajo);
    pasaPorEncima(abajo);
    arrastra(abajo, 0, 20);
    EXPECT_EQ(objeto->geometry(), QRect(91, 50, 117, 15));
}

TEST_F(IBObjetoDisenosTest, TraeAlFrenteConSusAsas) {
    auto* otro = new QWidget(&padre);
    objeto->ColocaAsas();
    otro->raise();
    objeto->TraeAlFrente();
    const QObjectList& hijos = padre.children();
    EXPECT_GT(hijos.indexOf(objeto), hijos.indexOf(otro));
    EXPECT_GT(hijos.indexOf(objeto->Asa(laDerecha)), hijos.indexOf(objeto));
}

}  // namespace
