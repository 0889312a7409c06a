/*
 * Checks the hint windows and the bitmap helper. PintaHint opens a separate top-level window 6
 * pixels under a control, sized to its text wrapped at the screen's width plus a 6 by 2 margin,
 * and QuitaHint frees it, which the QPointer then reads as null. A long text wraps, is kept to 255
 * characters and moves sideways to stay on the screen, and the window dies with its control.
 * NegativeBitmap turns the source to RGB888 in place and fills a destination of the same size with
 * one dark red.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QScreen>

#include "IBObjetos/ui/AyudasVisuales.h"

namespace {

// Size the test expects for a hint: the text wrapped at the full screen width, starting from a
// zero-height rectangle so that the height grows with the lines.
QSize medidaTexto(const QWidget& pista, const QString& texto) {
    const int anchoPantalla = pista.screen()->geometry().width();
    return QFontMetrics(pista.font())
        .boundingRect(QRect(0, 0, anchoPantalla, 0), Qt::AlignLeft | Qt::TextWordWrap, texto)
        .size();
}

}  // namespace

TEST(AyudasVisuales, PintaHintDebajoDelControlYQuitaHintLaLibera) {
    QWidget ventana;
    ventana.setGeometry(100, 80, 400, 200);
    auto* campo = new QLineEdit(&ventana);
    campo->setGeometry(20, 30, 150, 24);
    ventana.show();

    QPointer<VentanaPista> pista = AyudasVisuales::PintaHint(campo, "Cliente sin riesgo");
    ASSERT_TRUE(pista);
    EXPECT_TRUE(pista->isVisible());
    EXPECT_TRUE(pista->isWindow());
    EXPECT_EQ(pista->texto(), "Cliente sin riesgo");
    EXPECT_EQ(pista->pos(), campo->mapToGlobal(QPoint(0, campo->height() + 6)));
    EXPECT_EQ(pista->size(), medidaTexto(*pista, "Cliente sin riesgo") + QSize(6, 2));

    AyudasVisuales::QuitaHint(pista);
    EXPECT_FALSE(pista);
    AyudasVisuales::QuitaHint(pista);  // nothing left to free
    EXPECT_EQ(AyudasVisuales::PintaHint(nullptr, "x"), nullptr);
}

// A text wider than the screen wraps within it, and a control at the right edge keeps the
// window on the screen; the window goes with its control.
TEST(AyudasVisuales, PintaHintLargoSeQuedaEnLaPantalla) {
    QWidget ventana;
    const QRect pantalla = ventana.screen()->geometry();
    // The window ends at the screen's right edge and the field sits at the window's right end, so
    // a hint starting at the field's left would run off the screen.
    ventana.setGeometry(pantalla.right() - 200, 80, 200, 100);
    auto* campo = new QLineEdit(&ventana);
    campo->setGeometry(150, 10, 50, 24);
    ventana.show();

    // 42 characters repeated 20 times give 840, which the hint cuts to 255.
    const QString largo = QString("Importe fuera de los límites de la cuenta ").repeated(20);
    QPointer<VentanaPista> pista = AyudasVisuales::PintaHint(campo, largo);
    ASSERT_TRUE(pista);
    const QFontMetrics fm(pista->font());
    EXPECT_GT(pista->height(), 2 * fm.height());
    EXPECT_LE(pista->width(), pantalla.width() + 6);
    EXPECT_LE(pista->geometry().right(), pantalla.right());
    EXPECT_EQ(pista->y(), campo->mapToGlobal(QPoint(0, campo->height() + 6)).y());
    EXPECT_EQ(pista->texto().size(), 255);  // a short text, as the callers pass

    delete campo;
    EXPECT_FALSE(pista);
    AyudasVisuales::QuitaHint(pista);
}

TEST(AyudasVisuales, NegativeBitmapDaUnaImagenRojaDelMismoTamano) {
    QImage origen(7, 5, QImage::Format_ARGB32);
    origen.fill(Qt::white);
    QImage destino(1, 1, QImage::Format_Mono);
    AyudasVisuales::NegativeBitmap(origen, destino);
    EXPECT_EQ(origen.format(), QImage::Format_RGB888);
    EXPECT_EQ(origen.pixel(3, 2), qRgb(255, 255, 255));
    ASSERT_EQ(destino.size(), QSize(7, 5));
    EXPECT_EQ(destino.format(), QImage::Format_RGB888);
    for (int y = 0; y < destino.height(); ++y)
        for (int x = 0; x < destino.width(); ++x) ASSERT_EQ(destino.pixel(x, y), qRgb(125, 0, 0));
}
