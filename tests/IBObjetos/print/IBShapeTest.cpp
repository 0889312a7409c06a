// The designer's shape: the inner rectangle by line width, the centred square of squares and
// circles, the gradient bands, and what a paint leaves on screen: masked figures show what lies
// behind them outside the figure, rectangles are filled to their corners.
#include <gtest/gtest.h>

#include <QImage>

#include "IBObjetos/print/IBShape.h"

namespace {

const QColor kFondo(255, 0, 255);  // what lies behind the shape

QImage pinta(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(kFondo);
    w.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());  // no background of its own
    return img;
}

QColor en(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(IBShapeTest, RectanguloInteriorPorAnchoDeLinea) {
    struct Caso {
        int lw;
        TRectangulo esperado;
    };
    const Caso casos[] = {
        {1, {0, 0, 100, 50}}, {2, {1, 1, 100, 50}}, {3, {1, 1, 99, 49}},
        {4, {2, 2, 99, 49}},  {5, {2, 2, 98, 48}},  {0, {0, 0, 101, 51}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lw);
        TIBShape s;
        s.resize(100, 50);
        s.PonLineWidth(c.lw);
        EXPECT_EQ(s.RectanguloInterior(), c.esperado);
    }
}

TEST(IBShapeTest, CuadradoYCirculoCentradosEnElLadoMayor) {
    struct Caso {
        TIBShapeType tipo;
        int ancho, alto, lw;
        TRectangulo esperado;
    };
    const Caso casos[] = {
        {stCircle, 60, 20, 1, {20, 0, 40, 20}}, {stSquare, 20, 60, 1, {0, 20, 20, 40}},
        {stCircle, 60, 20, 3, {21, 1, 39, 19}}, {stSquare, 61, 20, 1, {20, 0, 40, 20}},
        {stEllipse, 60, 20, 1, {0, 0, 60, 20}},  // other figures take the whole inner rectangle
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.ancho << "x" << c.alto);
        TIBShape s;
        s.resize(c.ancho, c.alto);
        s.PonShapeType(c.tipo);
        s.PonLineWidth(c.lw);
        EXPECT_EQ(s.RectanguloFigura(), c.esperado);
    }
}

TEST(IBShapeTest, ElCirculoSePintaDesplazadoYTransparenteFuera) {
    TIBShape s;
    s.resize(60, 20);
    s.PonShapeType(stCircle);
    s.PonFillColor(Qt::red);
    const QImage img = pinta(s);
    EXPECT_EQ(en(img, 30, 10), QColor(Qt::red));  // the centre
    EXPECT_EQ(en(img, 10, 10), kFondo);           // the offset on the left shows what is behind
    EXPECT_EQ(en(img, 50, 10), kFondo);
    EXPECT_EQ(en(img, 20, 0), kFondo);              // the corner of the square, outside the circle
    EXPECT_EQ(en(img, 20, 10), QColor(Qt::black));  // the outline at the left of the circle
}

TEST(IBShapeTest, GradienteHorizontalCienBandas) {
    TIBShape s;
    s.resize(100, 30);
    s.PonFillStyle(fsHGradient);
    s.PonFillColor(Qt::black);
    s.PonFillColor2(Qt::white);
    const std::vector<TBandaGradiente> bandas = s.BandasGradiente();
    ASSERT_EQ(bandas.size(), 100u);
    for (int k : {0, 1, 20, 40, 60, 99}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bandas[size_t(k)].Desde, k);
        EXPECT_EQ(bandas[size_t(k)].Hasta, k + 3);  // each band drawn 3 wide
    }
    // Each channel grows by 2.55 per band.
    const std::pair<int, int> grises[] = {{0, 0}, {1, 3}, {20, 51}, {40, 102}, {60, 153}, {99, 252}};
    for (const auto& [k, gris] : grises) EXPECT_EQ(bandas[size_t(k)].Color, QColor(gris, gris, gris)) << k;

    // The next band covers the overlap, so each column shows its own band.
    const QImage img = pinta(s);
    for (const auto& [k, gris] : grises) {
        if (k > 0 && k < 99) {
            EXPECT_EQ(en(img, k, 15), QColor(gris, gris, gris)) << k;
        }
    }
}

TEST(IBShapeTest, GradientesAnchosYVerticales) {
    TIBShape s;
    s.resize(510, 40);
    s.PonFillStyle(fsHGradient);
    s.PonFillColor(QColor(0, 0, 255));
    s.PonFillColor2(QColor(255, 0, 0));
    std::vector<TBandaGradiente> bandas = s.BandasGradiente();
    ASSERT_EQ(bandas.size(), 255u);  // never more than 255 steps
    EXPECT_EQ(bandas[10].Desde, 20);
    EXPECT_EQ(bandas[10].Hasta, 24);
    EXPECT_EQ(bandas[254].Color, QColor(254, 0, 1));

    s.PonFillStyle(fsVGradient);
    bandas = s.BandasGradiente();
    ASSERT_EQ(bandas.size(), 40u);
    EXPECT_EQ(bandas[5].Desde, 5);
    EXPECT_EQ(bandas[5].Hasta, 7);  // vertical bands are drawn 2 high

    s.PonFillStyle(fsSolid);
    EXPECT_TRUE(s.BandasGradiente().empty());
}

TEST(IBShapeTest, ElipseConImagenSoloDentro) {
    QImage verde(10, 10, QImage::Format_RGB32);
    verde.fill(Qt::green);
    TIBShape s;
    s.resize(80, 40);
    s.PonShapeType(stEllipse);
    s.PonFillStyle(fsImageStretch);
    s.PonImage(verde);
    ASSERT_TRUE(s.RellenoConMascara());
    const QImage img = pinta(s);
    EXPECT_EQ(en(img, 40, 20), QColor(Qt::green));
    EXPECT_EQ(en(img, 10, 20), QColor(Qt::green));
    for (QPoint fuera : {QPoint(1, 1), QPoint(78, 1), QPoint(1, 38), QPoint(78, 38), QPoint(8, 5)}) {
        EXPECT_EQ(en(img, fuera.x(), fuera.y()), kFondo) << fuera.x() << "," << fuera.y();
    }
    EXPECT_EQ(en(img, 40, 0), QColor(Qt::black));  // outline on top

    // The same again reuses the mask and paints the same.
    EXPECT_EQ(pinta(s), img);
}

TEST(IBShapeTest, RectanguloRedondeadoConGradienteLlegaALasEsquinas) {
    TIBShape s;
    s.resize(60, 40);
    s.PonShapeType(stIbRoundRect);
    s.PonFillStyle(fsVGradient);
    s.PonFillColor(Qt::red);
    s.PonFillColor2(Qt::blue);
    QImage img = pinta(s);
    EXPECT_EQ(en(img, 0, 0), QColor(Qt::red));  // outside the rounding the gradient shows
    EXPECT_GT(en(img, 59, 39).blue(), 240);
    EXPECT_EQ(en(img, 59, 39).green(), 0);

    // A solid round rectangle leaves its corners to what lies behind.
    s.PonFillStyle(fsSolid);
    img = pinta(s);
    EXPECT_EQ(en(img, 0, 0), kFondo);
    EXPECT_EQ(en(img, 30, 20), QColor(Qt::red));
}

TEST(IBShapeTest, RellenosDeImagenMosaicoYCentro) {
    QImage cuadro(4, 4, QImage::Format_RGB32);
    cuadro.fill(Qt::blue);
    cuadro.setPixelColor(0, 0, Qt::yellow);
    TIBShape s;
    s.resize(20, 20);
    s.PonLineWidth(3);  // the tiles start at the inner corner (1, 1)
    s.PonFillColor(Qt::green);
    s.PonImage(cuadro);
    s.PonFillStyle(fsImageTile);
    QImage img = pinta(s);
    EXPECT_EQ(en(img, 5, 5), QColor(Qt::yellow));
    EXPECT_EQ(en(img, 9, 13), QColor(Qt::yellow));
    EXPECT_EQ(en(img, 6, 6), QColor(Qt::blue));

    s.PonFillStyle(fsImageCenter);  // at ((20 - 4) div 2, same)
    img = pinta(s);
    EXPECT_EQ(en(img, 8, 8), QColor(Qt::yellow));
    EXPECT_EQ(en(img, 5, 5), QColor(Qt::green));  // the rest is the fill colour
}

TEST(IBShapeTest, LineasYRellenoTransparente) {
    TIBShape s;
    s.resize(40, 20);
    s.PonShapeType(stHLine);
    QImage img = pinta(s);
    EXPECT_EQ(en(img, 5, 10), QColor(Qt::black));
    EXPECT_EQ(en(img, 5, 5), kFondo);

    s.PonShapeType(stibRectangle);
    s.PonFillStyle(fsNone);  // clear brush: only the outline
    img = pinta(s);
    EXPECT_EQ(en(img, 0, 5), QColor(Qt::black));
    EXPECT_EQ(en(img, 39, 19), QColor(Qt::black));
    EXPECT_EQ(en(img, 20, 10), kFondo);
}

}  // namespace
