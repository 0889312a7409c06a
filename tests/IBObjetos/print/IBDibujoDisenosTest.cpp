// The box object of the designer: the figure and shadows of each box kind, and the four handles
// that resize it, never below 7 pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "IBObjetos/print/IBDibujoDisenos.h"

namespace {

// Sends a mouse move with no button held, the way hovering reaches a handle; this hover is what
// sets the handle's resize cursor.
void pasaPorEncima(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Each test starts with a 100x30 box at (50, 40) inside a 400x300 parent.
class IBDibujoDisenosTest : public testing::Test {
protected:
    void SetUp() override {
        CursorPantalla::Pon(Qt::ArrowCursor);
        padre.resize(400, 300);
        caja = new TIBDibujoDisenos(&padre);
        caja->setGeometry(50, 40, 100, 30);
    }
    void TearDown() override { CursorPantalla::Pon(Qt::ArrowCursor); }

    // Marks a handle, passes over it and drags it to (x, y) of the handle.
    void arrastra(TLadoAsa lado, int x, int y) {
        // ColocaAsas is called first so the handle for this side exists and is in place before it
        // is clicked.
        caja->ColocaAsas();
        TAsaDisenos* asa = caja->Asa(lado);
        // Click, then hover, then press: CadaAsaPideSuCursor shows that a side handle pressed
        // without being hovered first does not resize.
        QTest::mouseClick(asa, Qt::LeftButton, {}, QPoint(2, 2));
        pasaPorEncima(asa);
        QTest::mousePress(asa, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(asa, QPoint(x, y));
        QTest::mouseRelease(asa, Qt::LeftButton, {}, QPoint(x, y));
    }

    QWidget padre;
    TIBDibujoDisenos* caja = nullptr;
};

// A new box is a plain rectangle with no fill, a 1-pixel pen, a shadow of 1, a white colour, and
// both state fields at 1.
TEST_F(IBDibujoDisenosTest, ValoresAlCrear) {
    EXPECT_EQ(caja->ShapeType(), stibRectangle);
    EXPECT_EQ(caja->FillStyle(), fsNone);
    EXPECT_EQ(caja->Lapiz, 1);
    EXPECT_EQ(caja->Sombra(), 1);
    EXPECT_EQ(caja->Color, QColor(Qt::white));
    EXPECT_EQ(caja->EstadoCuadro, 1);
    EXPECT_EQ(caja->Seleccion, 1);
}

// Only the two kinds "con sombra" show both shadow strips; the two line kinds take the horizontal
// and vertical line shapes.
TEST_F(IBDibujoDisenosTest, FiguraYSombrasDeCadaTipo) {
    struct Caso {
        TTipoCuadro tipo;
        TIBShapeType figura;
        bool sombras;
    };
    const Caso casos[] = {
        {tcRectoSinSombra, stibRectangle, false}, {tcRedondoSinSombra, stIbRoundRect, false},
        {tcRectoConSombra, stibRectangle, true},  {tcRedondoConSombra, stIbRoundRect, true},
        {tcLineaHorizontal, stHLine, false},      {tcLineaVertical, stVLine, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        caja->PonTipoCuadro(c.tipo);
        caja->grab();
        EXPECT_EQ(caja->ShapeType(), c.figura);
        EXPECT_EQ(caja->SombraDerecha()->isVisibleTo(&padre), c.sombras);
        EXPECT_EQ(caja->SombraAbajo()->isVisibleTo(&padre), c.sombras);
    }
}

// With a shadow of 2, the right strip starts at the box's right edge (50 + 100 = 150) and is
// shifted down by 2. The bottom strip starts at its bottom edge (40 + 30 = 70) and is shifted
// right by 2. Only the right strip keeps the rounded shape; the bottom strip is a rectangle.
TEST_F(IBDibujoDisenosTest, SombraRedondaDeDosPixeles) {
    caja->PonTipoCuadro(tcRedondoConSombra);
    caja->PonSombra(2);
    EXPECT_EQ(caja->SombraDerecha()->geometry(), QRect(150, 42, 2, 30));
    EXPECT_EQ(caja->SombraDerecha()->ShapeType(), stIbRoundRect);
    EXPECT_EQ(caja->SombraAbajo()->geometry(), QRect(52, 70, 100, 2));
    EXPECT_EQ(caja->SombraAbajo()->ShapeType(), stibRectangle);

    padre.setAutoFillBackground(true);
    QPalette paleta = padre.palette();
    paleta.setColor(QPalette::Window, Qt::white);
    padre.setPalette(paleta);
    const QImage img = padre.grab().toImage();
    EXPECT_EQ(img.pixelColor(151, 55), QColor(Qt::black));  // the strip on the right
    EXPECT_EQ(img.pixelColor(151, 41), QColor(Qt::white));  // starts 2 pixels below the top
    EXPECT_EQ(img.pixelColor(100, 71), QColor(Qt::black));  // the strip below
    EXPECT_EQ(img.pixelColor(51, 71), QColor(Qt::white));   // starts 2 pixels right of the left
    EXPECT_EQ(img.pixelColor(100, 72), QColor(Qt::white));

    padre.show();        // a hidden parent keeps its boxes' moves to itself
    caja->move(60, 40);  // the shadows go with the box
    EXPECT_EQ(caja->SombraDerecha()->pos(), QPoint(160, 42));
    caja->hide();
    EXPECT_FALSE(caja->SombraAbajo()->isVisibleTo(&padre));
}

// The right and bottom handles grow the box by the mouse offset. The left and top handles move
// that edge and keep the opposite one: -10 gives x 40 and width 110. When a size would fall below
// 7 it is set to 7, yet the dragged edge still moves, so +97 on the left gives x 147, not 143.
// After each drag EstadoCuadro is 0 and the handles are placed again around the new box.
TEST_F(IBDibujoDisenosTest, LasAsasRedimensionanSinBajarDeSiete) {
    struct Caso {
        TLadoAsa lado;
        QPoint raton;
        QRect esperado;
    };
    const Caso casos[] = {
        {laDerecha, {25, 0}, {50, 40, 125, 30}},  {laIzquierda, {-10, 0}, {40, 40, 110, 30}},
        {laAbajo, {0, 20}, {50, 40, 100, 50}},    {laArriba, {0, 10}, {50, 50, 100, 20}},
        {laIzquierda, {97, 0}, {147, 40, 7, 30}},  // a width of 3 is held at 7
        {laDerecha, {-120, 0}, {50, 40, 7, 30}},  {laArriba, {0, 40}, {50, 80, 100, 7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.lado) << " " << c.raton.x() << "," << c.raton.y());
        // The geometry is reset on every case so that each drag starts from the same 100x30 box
        // instead of the last case's result.
        caja->setGeometry(50, 40, 100, 30);
        arrastra(c.lado, c.raton.x(), c.raton.y());
        EXPECT_EQ(caja->geometry(), c.esperado);
        EXPECT_EQ(caja->EstadoCuadro, 0);
        const QRect g = caja->geometry();
        EXPECT_EQ(caja->Asa(laDerecha)->pos(),
                  QPoint(g.left() + g.width() - 4, qRound(g.height() / 2.0) + g.top() - 3));
    }
}

// A hovered top handle asks for the vertical cursor. While that cursor is still on, pressing and
// dragging the right handle leaves the width at 100; only hovering the right handle switches to
// the horizontal cursor.
TEST_F(IBDibujoDisenosTest, CadaAsaPideSuCursor) {
    caja->ColocaAsas();
    TAsaDisenos* arriba = caja->Asa(laArriba);
    QTest::mouseClick(arriba, Qt::LeftButton, {}, QPoint(2, 2));
    pasaPorEncima(arriba);
    EXPECT_EQ(CursorPantalla::Actual(), Qt::SizeVerCursor);

    // With the vertical cursor on, a side handle held before being passed over does not resize.
    TAsaDisenos* derecha = caja->Asa(laDerecha);
    QTest::mousePress(derecha, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(derecha, QPoint(30, 2));
    EXPECT_EQ(caja->width(), 100);
    QTest::mouseRelease(derecha, Qt::LeftButton, {}, QPoint(30, 2));
    pasaPorEncima(derecha);
    EXPECT_EQ(CursorPantalla::Actual(), Qt::SizeHorCursor);
}

}  // namespace
