// The designer's page: its size and character cell for every paper, the rulers it feeds, the grid
// dots, and the two detail-row markers that snap to the line grid when dragged.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "IBObjetos/print/IBCuadricula.h"
#include "IBObjetos/print/IBRuler.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Both rulers and the grid share one 900x1400 parent, and the rulers are attached so that every
// paper change resizes them too. CursorPantalla is set through static calls, so the arrow cursor
// is restored before and after each test.
class IBCuadriculaTest : public testing::Test {
protected:
    void SetUp() override {
        CursorPantalla::Pon(Qt::ArrowCursor);
        padre.resize(900, 1400);
        vertical = new TVFrRUL(&padre);
        horizontal = new THFrRUL(&padre);
        grid = new TIBCuadricula(&padre);
        grid->PonVertical(vertical);
        grid->PonHorizontal(horizontal);
    }
    void TearDown() override { CursorPantalla::Pon(Qt::ArrowCursor); }

    pruebas::CarpetaPrueba carpeta;  // the markers' picture is looked for in the test's folder
    QWidget padre;
    TVFrRUL* vertical = nullptr;
    THFrRUL* horizontal = nullptr;
    TIBCuadricula* grid = nullptr;
};

// The grid is always 827 pixels wide, and each paper sets its height and row and column counts.
// Every row of the table agrees with rounding the height over the rows and 827 over the columns:
// A4 gives 1169/50 = 23.38 → 23 and 827/88 = 9.4 → 9. The vertical ruler takes the line height as
// its Ratio and the horizontal ruler takes the column width.
TEST_F(IBCuadriculaTest, MedidasDeCadaPapel) {
    struct Caso {
        TPapelImpresora papel;
        int alto, columnas, filas, altoLinea, anchoColumna;
    };
    const Caso casos[] = {
        {piA4, 1169, 88, 50, 23, 9},
        {piFolio, 1300, 88, 50, 26, 9},
        {pi11Pulgadas, 1200, 132, 66, 18, 6},
        {pi12Pulgadas, 1300, 132, 72, 18, 6},
        {pi8_5Pulgadas, 927, 132, 51, 18, 6},
        {piRolloTicket, 540, 132, 30, 18, 6},
        {piReciboNormalizado, 433, 80, 24, 18, 10},
        {piTalon, 325, 80, 18, 18, 10},
        {PiPagare, 325, 80, 18, 18, 10},
        {pi6Pulgadas, 650, 132, 36, 18, 6},
        {piDeclaracionConformidad, 1169, 88, 80, 15, 9},
        {pi8Pulgadas, 927, 132, 48, 19, 6},
        {pi10Pulgadas, 1100, 132, 60, 18, 6},
        {piA5, 484, 88, 25, 19, 9},
        {piRolloTicketW, 1169, 88, 80, 15, 9},
        {piMediaDensidad, 1169, 88, 60, 19, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.papel));
        grid->PonPapelImpresora(c.papel);
        EXPECT_EQ(grid->height(), c.alto);
        EXPECT_EQ(grid->width(), 827);
        EXPECT_EQ(grid->Columnas(), c.columnas);
        EXPECT_EQ(grid->Filas(), c.filas);
        EXPECT_EQ(grid->AltoLinea, c.altoLinea);
        EXPECT_EQ(grid->AnchoColumna, c.anchoColumna);
        EXPECT_EQ(vertical->Ratio, c.altoLinea);
        EXPECT_EQ(vertical->height(), c.alto);
        EXPECT_EQ(horizontal->Ratio, c.anchoColumna);
    }
}

TEST_F(IBCuadriculaTest, PapelAMedidaConservaYRedondeaAlPar) {
    grid->PonPapelImpresora(piTalon);
    grid->PonPapelImpresora(piCustom);
    EXPECT_EQ(grid->height(), 325);
    EXPECT_EQ(grid->Filas(), 18);
    EXPECT_EQ(grid->AltoLinea, 18);
    grid->PonFilas(10);  // 32.5 pixels a line: halves go to the even neighbour
    EXPECT_EQ(grid->AltoLinea, 32);
    grid->PonColumnas(0);  // no columns leaves the cell as it was
    EXPECT_EQ(grid->AnchoColumna, 10);
    grid->PonPapelImpresora(piA4);
    EXPECT_EQ(grid->AltoLinea, 23);
    EXPECT_EQ(grid->ColumnaEn(20), 2);
    EXPECT_EQ(grid->LineaEn(46), 2);
    EXPECT_EQ(grid->LineaEn(45), 1);
}

// Dots are single pixels at multiples of the cell: (18, 46) is 2×9 by 2×23, and (819, 1150) is
// 91×9 by 50×23. Neighbouring pixels stay white, and no dots are drawn until PonRejilla(true).
TEST_F(IBCuadriculaTest, PuntosDeLaRejilla) {
    grid->PonPapelImpresora(piA4);
    QImage img = grid->grab().toImage();
    EXPECT_EQ(img.pixelColor(18, 46), QColor(Qt::white));
    grid->PonRejilla(true);
    img = grid->grab().toImage();
    EXPECT_EQ(img.pixelColor(18, 46), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(819, 1150), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(19, 46), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(18, 47), QColor(Qt::white));
}

// The markers have no parent until the grid is first painted; grab() paints it and puts them on
// the grid's parent. Each dotted line sits 7 pixels below its marker and spans the grid's
// 827-pixel width. Each label sits at x 500 on its line's y.
TEST_F(IBCuadriculaTest, ElPrimerPintadoColocaLosMarcadores) {
    vertical->setGeometry(0, 0, 20, 1169);
    grid->move(21, 30);
    EXPECT_EQ(grid->MarcadorPrimera->parentWidget(), nullptr);
    grid->grab();
    ASSERT_EQ(grid->MarcadorPrimera->parentWidget(), &padre);
    EXPECT_EQ(grid->MarcadorPrimera->pos(), QPoint(21, 460));
    EXPECT_EQ(grid->MarcadorUltima->pos(), QPoint(21, 1150));
    EXPECT_EQ(grid->LineaPrimera->geometry(), QRect(36, 467, 827, 1));
    EXPECT_EQ(grid->LineaUltima->geometry(), QRect(36, 1157, 827, 1));
    EXPECT_EQ(grid->LineaPrimera->PenStyle, Qt::DotLine);
    EXPECT_EQ(grid->RotuloPrimera()->pos(), QPoint(500, 467));
    EXPECT_EQ(grid->RotuloPrimera()->text(), "   Primera Linea, Lineas de Detalle  ");
    EXPECT_EQ(grid->RotuloUltima()->text(), "   Ultima Linea, Lineas de Detalle  ");
    EXPECT_TRUE(grid->MarcadorPrimera->isVisibleTo(&padre));
    // No picture file: a drawn pointer, so that the user sees the handle.
    EXPECT_EQ(grid->MarcadorPrimera->pixmap().size(), QSize(16, 16));
    EXPECT_FALSE(grid->MarcadorPrimera->pixmap().toImage().pixelColor(4, 7).alpha() == 0);

    // The grid's top is at y 30, so 100 is 70 pixels below it. 70/23 = 3.04 rounds to 3 lines,
    // which puts the marker at 30 + 69 = 99 and its line at 106.
    grid->MarcadorPrimera->move(21, 100);  // as the designer places it from a design
    grid->AjustaPrimera();
    EXPECT_EQ(grid->MarcadorPrimera->y(), 99);  // 70 below the page is 3 lines of 23
    EXPECT_EQ(grid->LineaPrimera->y(), 106);
}

// Pressing a marker turns on the vertical resize cursor and shows a hint 5 pixels below the line
// at the press point's x. Releasing snaps the marker to the nearest whole line below the page top
// and restores the arrow. The drag follows the mouse only while the resize cursor is the current
// one.
TEST_F(IBCuadriculaTest, ArrastrarUnMarcadorLoAjustaALasLineas) {
    vertical->setGeometry(0, 0, 20, 1169);
    grid->move(21, 30);
    grid->grab();
    QLabel* m = grid->MarcadorPrimera;
    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(CursorPantalla::Actual(), Qt::SizeVerCursor);
    EXPECT_TRUE(grid->Pista()->isVisibleTo(&padre));
    EXPECT_EQ(grid->Pista()->text(), "Marcador de Primera Linea de Detalle");
    EXPECT_EQ(grid->Pista()->pos(), QPoint(8, 4 + 467 + 5));

    // Down to 10 pixels below the page's top: the marker and its line follow.
    QTest::mouseMove(m, QPoint(8, 40 - 460));
    EXPECT_EQ(m->y(), 40);
    EXPECT_EQ(grid->LineaPrimera->y(), 47);
    EXPECT_EQ(grid->RotuloPrimera()->pos(), QPoint(500, 40));
    // Above the page's top is refused.
    QTest::mouseMove(m, QPoint(8, -15));
    EXPECT_EQ(m->y(), 40);

    QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(8, 0));
    EXPECT_EQ(m->y(), 30);  // 10 / 23 rounds to no line: back to the page's top
    EXPECT_EQ(grid->LineaPrimera->y(), 37);
    EXPECT_EQ(CursorPantalla::Actual(), Qt::ArrowCursor);
    EXPECT_FALSE(grid->Pista()->isVisibleTo(&padre));

    QLabel* u = grid->MarcadorUltima;
    QTest::mousePress(u, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(grid->Pista()->text(), "Marcador de Ultima Linea de Detalle");
    // The mouse is sent to 30 + 288 = 318 in parent coordinates: 288/23 = 12.52 lines, which
    // rounds to 13, or 30 + 299 = 329.
    QTest::mouseMove(u, QPoint(8, 30 + 12 * 23 + 12 - 1150));
    QTest::mouseRelease(u, Qt::LeftButton, {}, QPoint(8, 0));
    EXPECT_EQ(u->y(), 30 + 13 * 23);  // 12.52 lines round to 13
    EXPECT_EQ(grid->LineaUltima->y(), u->y() + 7);

    // Without the resize cursor a move does not drag.
    QTest::mousePress(u, Qt::LeftButton, {}, QPoint(8, 4));
    CursorPantalla::Pon(Qt::ArrowCursor);
    QTest::mouseMove(u, QPoint(8, 50));
    EXPECT_EQ(u->y(), 30 + 13 * 23);
    QTest::mouseRelease(u, Qt::LeftButton, {}, QPoint(8, 0));
}

// The guides cover the whole parent, not just the grid: the horizontal one is 900 wide at y 300
// and the vertical one is 1400 tall at x 120. They are raised above every other child, and
// OcultaGuias hides both.
TEST_F(IBCuadriculaTest, GuiasSobreTodoElPadre) {
    grid->grab();
    grid->MuestraGuias(120, 300);
    EXPECT_EQ(grid->GuiaHorizontal()->geometry(), QRect(0, 300, 900, 1));
    EXPECT_EQ(grid->GuiaVertical()->geometry(), QRect(120, 0, 1, 1400));
    EXPECT_TRUE(grid->GuiaHorizontal()->isVisibleTo(&padre));
    EXPECT_EQ(padre.children().constLast(), grid->GuiaVertical());  // in front of everything
    grid->OcultaGuias();
    EXPECT_FALSE(grid->GuiaHorizontal()->isVisibleTo(&padre));
    EXPECT_FALSE(grid->GuiaVertical()->isVisibleTo(&padre));
}

}  // namespace
