/*
 * Tests TCanvasButton: its creation defaults, how it paints a plain fill with a white frame, a
 * banded gradient, a placed or stretched picture and a caption, its MulDiv rounding, and how mouse
 * presses, releases, double-clicks and moves reach its callbacks. Painting is checked by rendering
 * the button alone onto a transparent image and reading pixels, so a pixel the button leaves alone
 * keeps alpha 0. Colour searches skip a two-pixel border so the frame never counts, and captions
 * use an unsmoothed font so their pixels carry the exact font colour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "IBObjetos/ui/TCanvasButton.h"

namespace {

// The button's own painting (no window background), on a transparent image of its size.
QImage pinta(TCanvasButton& b) {
    // A transparent ARGB image is what lets tests tell "not painted" (alpha 0) from any colour the
    // button draws.
    QImage img(b.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Empty render flags leave out DrawWindowBackground and DrawChildren, so only the button's own
    // paint output lands in the image.
    b.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img;
}

QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Bounding box of the pixels of one colour, leaving out the frame.
QRect cajaDeColor(const QImage& img, const QColor& color) {
    // A default QRect is invalid, so a colour found nowhere gives an invalid box, which the tests
    // read as "not drawn".
    QRect caja;
    // The two outer rings on each side are skipped because the white frame is two pixels wide, as
    // FondoLisoYMarcoBlanco checks at (1,1) and (38,28).
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            if (img.pixelColor(x, y) == color) caja |= QRect(x, y, 1, 1);
    return caja;
}

// Exact colours for the caption's pixels.
QFont sinSuavizado(QFont f) {
    // With smoothing, edge pixels would blend font and fill colours and the exact comparison in
    // cajaDeColor would miss them.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QImage imagenLisa(int w, int h, const QColor& color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

}  // namespace

TEST(TCanvasButton, ValoresDeCreacion) {
    TCanvasButton b;
    // The defaults a form gets when it sets nothing: a dark blue fill, a bold white 10-point
    // caption centred, no picture and no gradient painted.
    EXPECT_EQ(b.Color(), QColor(0, 0, 160));
    EXPECT_EQ(b.FontColor(), QColor(Qt::white));
    EXPECT_EQ(b.Font().pointSize(), 10);
    EXPECT_TRUE(b.Font().bold());
    EXPECT_FALSE(b.ShowPicture());
    EXPECT_TRUE(b.ShowCaption());
    EXPECT_TRUE(b.Stretch());
    EXPECT_FALSE(b.PaintGradient());
    EXPECT_EQ(b.CaptionLayout(), ClCenter);
    EXPECT_EQ(b.PictureLayout(), PLCenterTop);
    EXPECT_EQ(b.Gradient().BeginColor, QColor(0, 0, 255));
    EXPECT_EQ(b.Gradient().EndColor, QColor(0, 0, 0));
    EXPECT_EQ(b.Gradient().Direction, dVertical);
    EXPECT_EQ(b.Gradient().ColorCount, 255);
}

TEST(TCanvasButton, FondoLisoYMarcoBlanco) {
    TCanvasButton b;
    b.resize(40, 30);
    b.PonColor(QColor(10, 120, 30));
    int pintado = 0;
    // OnPaint gets the button as sender and must run once per render.
    b.OnPaint = [&](QObject* s) {
        EXPECT_EQ(s, &b);
        ++pintado;
    };
    const QImage img = pinta(b);
    EXPECT_EQ(pintado, 1);
    // The fill covers the interior from (2,2) to (37,27); the two outer rings belong to the frame.
    EXPECT_EQ(pixel(img, 20, 15), QColor(10, 120, 30));
    EXPECT_EQ(pixel(img, 2, 2), QColor(10, 120, 30));
    EXPECT_EQ(pixel(img, 37, 27), QColor(10, 120, 30));
    for (QPoint borde : {QPoint(0, 0), QPoint(20, 0), QPoint(20, 29), QPoint(0, 15), QPoint(39, 15),
                         QPoint(39, 29), QPoint(1, 1), QPoint(38, 28)})
        EXPECT_EQ(pixel(img, borde.x(), borde.y()), QColor(Qt::white)) << borde.x() << "," << borde.y();
}

TEST(TCanvasButton, MulDivRedondeaLasMitadesHaciaFuera) {
    struct Caso {
        int a, b, c, r;
    } casos[] = {{1, 100, 255, 0}, {2, 100, 255, 1}, {3, 100, 255, 1}, {5, 1, 2, 3},
                 {7, 1, 2, 4},     {-5, 1, 2, -3},   {255, 100, 255, 100}, {4, 50, 10, 20}};
    // Halves round away from zero: 5/2 = 2.5 gives 3, -5/2 gives -3, 2*100/255 = 0.78 gives 1,
    // 1*100/255 = 0.39 gives 0.
    for (const auto& c : casos) EXPECT_EQ(TCanvasButton::MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(TCanvasButton, GradienteVerticalBandaPorFila) {
    // 255 colours over 255 rows: band i is row i, red 200 - round(i * 100 / 255).
    TCanvasButton b;
    b.resize(20, 255);
    TDatosGradiante g;
    g.BeginColor = QColor(200, 0, 10);
    g.EndColor = QColor(100, 0, 250);
    g.ColorCount = 255;
    g.Direction = dVertical;
    b.PonGradient(g);
    b.PonPaintGradient(true);
    const QImage img = pinta(b);
    // Rows 0, 1, 253 and 254 are frame; each row in between is its own band, red falling by
    // MulDiv(i,100,255) and blue rising by MulDiv(i,240,255).
    for (int i = 2; i < 253; ++i) {
        const int rojo = 200 - TCanvasButton::MulDiv(i, 100, 255);
        const int azul = 10 + TCanvasButton::MulDiv(i, 240, 255);
        ASSERT_EQ(pixel(img, 10, i), QColor(rojo, 0, azul)) << "fila " << i;
    }
    // Row 100: 100*100/255 = 39.2 rounds to 39, so red is 161.
    EXPECT_EQ(pixel(img, 10, 100).red(), 200 - 39);
}

TEST(TCanvasButton, GradienteHorizontalEmpiezaEnDosEnesimos) {
    TCanvasButton b;
    b.resize(100, 30);
    TDatosGradiante g;
    g.BeginColor = QColor(0, 0, 0);
    g.EndColor = QColor(100, 200, 50);
    g.ColorCount = 10;
    g.Direction = dHorizontal;
    b.PonGradient(g);
    b.PonPaintGradient(true);
    const QImage img = pinta(b);
    // Ten bands on 100 pixels make each band 10 wide; bands 0 and 1 (x 0 to 19) are left
    // unpainted.
    EXPECT_EQ(pixel(img, 10, 15).alpha(), 0) << "before 2/N nothing is painted";
    // x 25 lies in band 2, begin plus 2/10 of the difference (100,200,50), giving (20,40,10); x 97
    // lies in band 9, giving 9/10.
    EXPECT_EQ(pixel(img, 25, 15), QColor(20, 40, 10));   // band 2
    EXPECT_EQ(pixel(img, 55, 15), QColor(50, 100, 25));  // band 5
    EXPECT_EQ(pixel(img, 97, 15), QColor(90, 180, 45));  // band 9
}

TEST(TCanvasButton, MenosDeDosColoresDejaElInteriorSinPintar) {
    TCanvasButton b;
    b.resize(40, 30);
    b.PonCaption("X");
    TDatosGradiante g;
    // With fewer than two colours the gradient paints no interior, yet the frame and the caption
    // are still drawn.
    g.ColorCount = 1;
    b.PonGradient(g);
    b.PonPaintGradient(true);
    const QImage img = pinta(b);
    EXPECT_EQ(pixel(img, 5, 5).alpha(), 0);
    EXPECT_EQ(pixel(img, 0, 0), QColor(Qt::white));
    EXPECT_TRUE(cajaDeColor(img, Qt::white).isValid()) << "the caption is still written";
}

TEST(TCanvasButton, DibujoPorDisposicionOEstirado) {
    struct Caso {
        TPictureLayout disposicion;
        QPoint esquina;  // where the 10 x 6 picture lands on a 60 x 40 button
    } casos[] = {{PLCenterTop, {25, 3}},
                 {PLCenterBottom, {25, 32}},
                 {PLCenterLeft, {3, 17}},
                 {PLCenterRight, {48, 17}},
                 {PLCenter, {25, 17}}};
    const QColor rojo(255, 0, 0);
    // Expected corners for a 10 x 6 picture on 60 x 40: centred x is (60-10)/2 = 25 and centred y
    // (40-6)/2 = 17; top and left sit at 3, bottom at 40-2-6 = 32 and right at 60-2-10 = 48.
    for (const auto& c : casos) {
        TCanvasButton b;
        b.resize(60, 40);
        b.PonPicture(imagenLisa(10, 6, rojo));
        b.PonShowCaption(false);
        b.PonStretch(false);
        b.PonPictureLayout(c.disposicion);
        EXPECT_FALSE(cajaDeColor(pinta(b), rojo).isValid()) << "ShowPicture off draws nothing";
        b.PonShowPicture(true);
        EXPECT_EQ(cajaDeColor(pinta(b), rojo), QRect(c.esquina, QSize(10, 6))) << int(c.disposicion);

        b.PonStretch(true);  // the layout no longer matters: the picture fills the inner area
        // The inner area inside the two-pixel frame is 56 x 36, from (2,2).
        EXPECT_EQ(cajaDeColor(pinta(b), rojo), QRect(2, 2, 56, 36)) << int(c.disposicion);
    }
}

TEST(TCanvasButton, UnDibujoVacioNoBorraElActual) {
    TCanvasButton b;
    b.resize(30, 30);
    b.PonPicture(imagenLisa(5, 5, Qt::green));
    // A null image leaves the current picture in place instead of clearing it.
    b.PonPicture(QImage());
    ASSERT_FALSE(b.Picture().isNull());
    EXPECT_EQ(b.Picture().pixelColor(0, 0), QColor(Qt::green));
    b.PonShowPicture(true);
    EXPECT_EQ(pixel(pinta(b), 15, 15), QColor(Qt::green));
}

TEST(TCanvasButton, TituloPorDisposicion) {
    const QColor amarillo(255, 255, 0);
    struct Caso {
        TCaptionLayout disposicion;
        // Each check tests where the caption's yellow box lies, with a few pixels of slack since
        // glyph extents vary with the font.
        std::function<bool(const QRect& caja, int w, int h)> dondeDebe;
    } casos[] = {
        {ClCenter, [](const QRect& k, int w, int h) { return qAbs(k.center().x() - w / 2) <= 3 && qAbs(k.center().y() - h / 2) <= 4; }},
        {ClTop, [](const QRect& k, int, int h) { return k.top() >= 2 && k.bottom() < h / 2; }},
        {ClBottom, [](const QRect& k, int, int h) { return k.top() > h / 2 && k.bottom() <= h - 3; }},
        {ClLeft, [](const QRect& k, int w, int) { return k.left() >= 4 && k.left() <= 8 && k.right() < w / 2; }},
        {ClRight, [](const QRect& k, int w, int) { return k.right() <= w - 4 && k.right() >= w - 9 && k.left() > w / 2; }},
    };
    for (const auto& c : casos) {
        TCanvasButton b;
        b.resize(160, 80);
        b.PonFontColor(amarillo);
        b.PonFont(sinSuavizado(b.Font()));
        b.PonCaption("Mesa");
        b.PonCaptionLayout(c.disposicion);
        const QRect caja = cajaDeColor(pinta(b), amarillo);
        ASSERT_TRUE(caja.isValid()) << int(c.disposicion);
        EXPECT_TRUE(c.dondeDebe(caja, 160, 80)) << int(c.disposicion) << " caja " << caja.x() << ","
                                                << caja.y() << " " << caja.width() << "x" << caja.height();
        b.PonShowCaption(false);
        // Turning the caption off removes every yellow pixel, whatever the layout.
        EXPECT_FALSE(cajaDeColor(pinta(b), amarillo).isValid());
    }
}

TEST(TCanvasButton, TituloMasAnchoQueElBotonSeCortaPorLosBordes) {
    TCanvasButton b;
    b.resize(30, 30);
    const QColor amarillo(255, 255, 0);
    b.PonFontColor(amarillo);
    b.PonFont(sinSuavizado(b.Font()));
    b.PonCaption("MMMMMMMMMMMMMMMMMMMM");
    const QRect caja = cajaDeColor(pinta(b), amarillo);
    ASSERT_TRUE(caja.isValid());
    // Centred, so it starts left of the button and runs past its right edge.
    EXPECT_LE(caja.left(), 4);
    EXPECT_GE(caja.right(), 25);
}

TEST(TCanvasButton, ClicsIzquierdoDerechoYDoble) {
    QWidget ventana;
    auto* b = new TCanvasButton(&ventana);
    b->resize(60, 40);
    ventana.show();
    QStringList orden;
    auto anota = [&](const QString& nombre) {
        // The returned callback copies the name, since the argument dies when anota returns, and
        // checks the sender is the button.
        return [&orden, nombre, b](QObject* s) {
            EXPECT_EQ(s, b);
            orden << nombre;
        };
    };
    b->OnClick = anota("Click");
    b->OnLeftMouseUp = anota("LeftUp");
    b->OnRightMouseClick = anota("RightClick");
    b->OnRightMouseUp = anota("RightUp");
    b->OnDblClick = anota("Dbl");

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    // OnClick runs before OnLeftMouseUp on a left click.
    EXPECT_EQ(orden, QStringList({"Click", "LeftUp"}));

    orden.clear();
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(orden, QStringList({"RightClick", "RightUp"}));

    orden.clear();  // a double-click: press, release, double-click, release
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    // The double-click event itself gives only Dbl; the releases on either side each give Click
    // then LeftUp, so Click comes from the release.
    EXPECT_EQ(orden, QStringList({"Click", "LeftUp", "Dbl", "Click", "LeftUp"}));

    orden.clear();  // released outside: still a click
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 200));
    // A release away from the button still counts as a click.
    EXPECT_EQ(orden, QStringList({"Click", "LeftUp"}));

    orden.clear();
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    // Qt sends no mouse events to a disabled widget, so no callback runs.
    EXPECT_TRUE(orden.isEmpty());
}

TEST(TCanvasButton, MovimientoEnCoordenadasDelBoton) {
    TCanvasButton b;
    b.resize(60, 40);
    QPoint visto(-1, -1);
    b.OnMouseMove = [&](QObject* s, int x, int y) {
        EXPECT_EQ(s, &b);
        visto = QPoint(x, y);
    };
    // The event is built with the local position (17,9) and sent straight to the button, so no
    // window need be shown; OnMouseMove must report those same coordinates.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(17, 9), QPointF(17, 9), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&b, &mueve);
    EXPECT_EQ(visto, QPoint(17, 9));
}
