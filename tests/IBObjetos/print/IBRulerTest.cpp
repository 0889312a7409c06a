// The designer's rulers: where the ticks of each unit fall and how long they are, where the
// numbers go, and which alignments each ruler takes.
#include <gtest/gtest.h>

#include <QImage>

#include "IBObjetos/print/IBRuler.h"

namespace {

// The tick at x of a horizontal ruler, as drawn from y1 towards y2.
QLine vertical(int x, int y1, int y2) { return QLine(x, y1, x, y2); }
QLine horizontal(int y, int x1, int x2) { return QLine(x1, y, x2, y); }

TEST(IBRulerTest, CentimetrosA96PuntosPorPulgada) {
    THFrRUL r;
    ASSERT_EQ(r.size(), QSize(792, 20));
    r.PonPosition(posBottom);
    r.PonUnitOfMeasure(umCentimetres);
    const TDibujoRegla d = r.Dibujo(96);
    // Every 7.56 pixels, accumulated and then rounded: 105 ticks below 792.
    ASSERT_EQ(d.Marcas.size(), 105u);
    const std::pair<int, QLine> marcas[] = {
        {0, vertical(0, 1, 18)},  {1, vertical(8, 1, 6)},    {2, vertical(15, 1, 6)},    {3, vertical(23, 1, 6)},
        {5, vertical(38, 1, 12)}, {10, vertical(76, 1, 18)}, {104, vertical(786, 1, 6)},
    };
    for (const auto& [i, marca] : marcas) EXPECT_EQ(d.Marcas[size_t(i)], marca) << i;
    ASSERT_FALSE(d.Rotulos.empty());
    EXPECT_EQ(d.Rotulos.front(), (TRotuloRegla{QPoint(40, 9), "1"}));  // at the fifth tick, none at 0
    EXPECT_EQ(d.Rotulos[1], (TRotuloRegla{QPoint(78, 9), "2"}));
    EXPECT_EQ(d.Rotulos.size(), 20u);

    r.PonPosition(posTop);  // from the bottom edge up
    const TDibujoRegla arriba = r.Dibujo(96);
    EXPECT_EQ(arriba.Marcas[5], vertical(38, 20, 18));
    EXPECT_EQ(arriba.Marcas[1], vertical(8, 20, 27));
}

TEST(IBRulerTest, PulgadasYColumnas) {
    THFrRUL r;
    r.PonPosition(posBottom);
    r.PonUnitOfMeasure(umInches);
    TDibujoRegla d = r.Dibujo(96);  // every 96 div 12 = 8 pixels
    EXPECT_EQ(d.Marcas.size(), 99u);
    EXPECT_EQ(d.Marcas[0], vertical(0, 1, 18));
    EXPECT_EQ(d.Marcas[1], vertical(8, 1, 6));
    EXPECT_EQ(d.Marcas[6], vertical(48, 1, 12));
    EXPECT_EQ(d.Marcas[12], vertical(96, 1, 18));
    ASSERT_GE(d.Rotulos.size(), 2u);
    EXPECT_EQ(d.Rotulos[0], (TRotuloRegla{QPoint(3, 9), "0"}));
    EXPECT_EQ(d.Rotulos[1], (TRotuloRegla{QPoint(99, 9), "1"}));
    EXPECT_EQ(r.Dibujo(100).Marcas[1], vertical(8, 1, 6));  // a whole number of pixels per step

    r.PonUnitOfMeasure(umColumnasImpresora);
    r.Ratio = 9;
    r.resize(100, 20);
    d = r.Dibujo(96);
    EXPECT_EQ(d.Marcas.size(), 12u);
    EXPECT_EQ(d.Marcas[11], vertical(99, 1, 9));
    ASSERT_EQ(d.Rotulos.size(), 2u);
    EXPECT_EQ(d.Rotulos[1], (TRotuloRegla{QPoint(82, 4), "1"}));
    r.PonPosition(posTop);
    EXPECT_EQ(r.Dibujo(96).Marcas[3], vertical(27, 20, 11));

    r.PonUnitOfMeasure(umLineasImpresora);  // not a unit of the horizontal ruler
    EXPECT_TRUE(r.Dibujo(96).Marcas.empty());
}

TEST(IBRulerTest, ReglaVerticalEnLineas) {
    TVFrRUL r;
    ASSERT_EQ(r.size(), QSize(20, 1169));
    ASSERT_EQ(r.UnitOfMeasure(), umLineasImpresora);
    r.Ratio = 10;
    struct Caso {
        int alto;
        size_t marcas;
        std::vector<TRotuloRegla> rotulos;
    };
    const Caso casos[] = {
        // Ticks stop a whole line short of the end.
        {100, 9, {{QPoint(2, -14), "0"}, {QPoint(2, 36), "5"}}},
        {101, 10, {{QPoint(2, -14), "0"}, {QPoint(2, 36), "5"}}},
        // A last tick on a labelled line gets its number once more at the tick.
        {61, 6, {{QPoint(2, -14), "0"}, {QPoint(2, 36), "5"}, {QPoint(2, 50), "5"}}},
        {10, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alto);
        r.resize(20, c.alto);
        const TDibujoRegla d = r.Dibujo(96);
        EXPECT_EQ(d.Marcas.size(), c.marcas);
        EXPECT_EQ(d.Rotulos, c.rotulos);
    }
    r.resize(20, 100);
    EXPECT_EQ(r.Dibujo(96).Marcas[3], horizontal(30, 11, 20));
    r.PonPosition(posLeft);
    EXPECT_EQ(r.Dibujo(96).Marcas[3], horizontal(30, 20, 27));
    EXPECT_EQ(r.Dibujo(96).Marcas[6], horizontal(60, 20, 18));

    r.PonPosition(posRight);
    r.PonUnitOfMeasure(umCentimetres);
    const TDibujoRegla cm = r.Dibujo(96);
    EXPECT_EQ(cm.Marcas[5], horizontal(38, 1, 12));
    EXPECT_EQ(cm.Marcas[4], horizontal(30, 1, 6));
    EXPECT_EQ(cm.Rotulos[1], (TRotuloRegla{QPoint(12, 22), "1"}));

    r.PonUnitOfMeasure(umColumnasImpresora);  // not a unit of the vertical ruler
    EXPECT_TRUE(r.Dibujo(96).Marcas.empty());
}

TEST(IBRulerTest, AlineacionesAdmitidas) {
    QWidget padre;
    padre.resize(300, 200);
    auto* v = new TVFrRUL(&padre);
    auto* h = new THFrRUL(&padre);
    padre.show();  // a hidden parent keeps its resizes to itself

    v->PonAlignVRuler(alTop);  // not taken by a vertical ruler
    EXPECT_EQ(v->AlignVRuler(), alNone);
    v->PonAlignVRuler(alRight);
    v->PonAlignVRuler(alTop);
    v->PonAlignVRuler(alClient);
    EXPECT_EQ(v->AlignVRuler(), alRight);
    EXPECT_EQ(v->geometry(), QRect(280, 0, 20, 200));

    h->PonAlignHRuler(alLeft);
    EXPECT_EQ(h->AlignHRuler(), alNone);
    h->PonAlignHRuler(alBottom);
    EXPECT_EQ(h->geometry(), QRect(0, 180, 300, 20));

    padre.resize(400, 250);  // aligned rulers follow their parent
    EXPECT_EQ(v->geometry(), QRect(380, 0, 20, 250));
    EXPECT_EQ(h->geometry(), QRect(0, 230, 400, 20));
}

TEST(IBRulerTest, PintaLasMarcasSobreSuColor) {
    THFrRUL r;
    r.PonPosition(posBottom);
    r.PonUnitOfMeasure(umCentimetres);
    QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    r.render(&img);
    const TDibujoRegla d = r.Dibujo(r.logicalDpiX());
    EXPECT_EQ(img.pixelColor(d.Marcas[5].x1(), 10), QColor(Qt::black));    // a long tick reaches y 11
    EXPECT_EQ(img.pixelColor(d.Marcas[5].x1(), 12), QColor(255, 255, 0));  // but not its end point
    EXPECT_EQ(img.pixelColor(d.Marcas[1].x1() + 1, 3), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(0, 19), QColor(Qt::black));  // the frame
}

}  // namespace
