// The placed object on a map: its number ("0" shows none), its label made once and kept under
// it, its handles, dragging only with the left button and no key, and resizing by the handles
// with the sizing cursor, all through synthetic mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "IBObjetos/ui/TIBObjetoUbicacion.h"
#include "tests/support/CapturasPrueba.h"

namespace {

void raton(QWidget* w, QEvent::Type tipo, QPoint pos, Qt::MouseButton boton, Qt::MouseButtons botones,
           Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    QMouseEvent e(tipo, QPointF(pos), QPointF(w->mapToGlobal(pos)), boton, botones, teclas);
    QApplication::sendEvent(w, &e);
}

void pulsa(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers t = Qt::NoModifier) {
    raton(w, QEvent::MouseButtonPress, pos, b, b, t);
}
void mueve(QWidget* w, QPoint pos, Qt::MouseButtons b, Qt::KeyboardModifiers t = Qt::NoModifier) {
    raton(w, QEvent::MouseMove, pos, Qt::NoButton, b, t);
}
void suelta(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    raton(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
}

void procesa() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class FormasObjetoUbicacion : public ::testing::Test {
protected:
    void SetUp() override {
        mapa.resize(400, 300);
        objeto = new TIBObjetoUbicacion(&mapa);
        objeto->setGeometry(100, 80, 80, 60);
        objeto->PonEtiqueta(QStringLiteral("Terraza 3"));
        mapa.show();
        procesa();
    }
    void TearDown() override { cursorpantalla::Pon(Qt::ArrowCursor); }

    QWidget mapa;
    TIBObjetoUbicacion* objeto = nullptr;
};

// How many pixels of the centre carry the object's colour (the box behind the number).
int pixelesCaja(TIBObjetoUbicacion& o) {
    QImage img(o.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    o.Pinta(p);
    p.end();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == o.Color()) ++n;
    return n;
}

}  // namespace

TEST_F(FormasObjetoUbicacion, NumeroEtiquetaYManejadores) {
    EXPECT_EQ(objeto->Shape(), jstRectangle);
    EXPECT_TRUE(objeto->byUser());
    EXPECT_EQ(objeto->Brush().style(), Qt::DiagCrossPattern);

    objeto->PonCaption(QStringLiteral("0"));
    EXPECT_EQ(pixelesCaja(*objeto), 0);  // a table without diners shows no number
    objeto->PonCaption(QStringLiteral("10"));
    EXPECT_GT(pixelesCaja(*objeto), 20);

    // The label is made at the first paint, under the object and centred on it.
    ASSERT_NE(objeto->LEtiqueta(), nullptr);
    QLabel* etiqueta = objeto->LEtiqueta();
    EXPECT_EQ(etiqueta->parentWidget(), &mapa);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Terraza 3"));
    EXPECT_EQ(etiqueta->y(), 80 + 60 + 5);
    EXPECT_EQ(etiqueta->x(), 40 + 100 - int(std::nearbyint(etiqueta->width() / 2.0)));  // halves to even
    EXPECT_TRUE(etiqueta->font().bold());

    // Later paints move it and change its text; no second label.
    objeto->PonEtiqueta(QStringLiteral("Barra"));
    objeto->move(20, 30);
    objeto->update();
    procesa();
    EXPECT_EQ(objeto->LEtiqueta(), etiqueta);
    EXPECT_EQ(mapa.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Barra"));
    EXPECT_EQ(etiqueta->y(), 30 + 60 + 5);

    // Handles: hidden until asked for, then at the middles of the sides, 5 by 5 on the map.
    EXPECT_FALSE(objeto->Manejadores(TIBObjetoUbicacion::ManejadorDerecho)->isVisible());
    objeto->ManejadoresOcultos = false;
    objeto->ColocaManejadores();
    struct Sitio {
        TIBObjetoUbicacion::Manejador m;
        QPoint p;
    };
    for (const Sitio& s : {Sitio{TIBObjetoUbicacion::ManejadorIzquierdo, {19, 57}},
                           Sitio{TIBObjetoUbicacion::ManejadorDerecho, {96, 57}},
                           Sitio{TIBObjetoUbicacion::ManejadorSuperior, {56, 29}},
                           Sitio{TIBObjetoUbicacion::ManejadorInferior, {56, 86}}}) {
        TIBShapeEspecial* h = objeto->Manejadores(s.m);
        EXPECT_EQ(h->parentWidget(), &mapa);
        EXPECT_EQ(h->geometry(), QRect(s.p, QSize(5, 5))) << int(s.m);
        EXPECT_TRUE(h->isVisible());
    }
    objeto->OcultaManejadores();
    EXPECT_TRUE(objeto->ManejadoresOcultos);
    EXPECT_FALSE(objeto->Manejadores(TIBObjetoUbicacion::ManejadorInferior)->isVisible());

    objeto->PonCaption(QStringLiteral("4"));
    objeto->ManejadoresOcultos = false;
    EXPECT_FALSE(pruebas::Captura(mapa, QStringLiteral("formas_objeto_ubicacion")).isEmpty());
}

TEST_F(FormasObjetoUbicacion, ArrastreSoloConIzquierdoYSinTeclas) {
    // Not movable: nothing moves.
    pulsa(objeto, {10, 10});
    mueve(objeto, {30, 25}, Qt::LeftButton);
    EXPECT_EQ(objeto->pos(), QPoint(100, 80));

    objeto->Movible = true;
    pulsa(objeto, {10, 10});
    EXPECT_EQ(objeto->PulsacionX, 10);
    EXPECT_EQ(objeto->PulsacionY, 10);
    mueve(objeto, {30, 25}, Qt::LeftButton);
    EXPECT_EQ(objeto->pos(), QPoint(120, 95));
    suelta(objeto, {10, 10});

    struct Caso {
        const char* nombre;
        Qt::MouseButtons botones;
        Qt::KeyboardModifiers teclas;
    };
    for (const Caso& c : {Caso{"Ctrl", Qt::LeftButton, Qt::ControlModifier},
                          Caso{"Mayúsculas", Qt::LeftButton, Qt::ShiftModifier},
                          Caso{"botón derecho", Qt::RightButton, Qt::NoModifier},
                          Caso{"dos botones", Qt::LeftButton | Qt::RightButton, Qt::NoModifier}}) {
        pulsa(objeto, {10, 10});
        mueve(objeto, {40, 40}, c.botones, c.teclas);
        EXPECT_EQ(objeto->pos(), QPoint(120, 95)) << c.nombre;
    }
}

TEST_F(FormasObjetoUbicacion, RedimensionaConLosManejadores) {
    objeto->Movible = true;
    objeto->ManejadoresOcultos = false;
    objeto->ColocaManejadores();
    TIBShapeEspecial* izq = objeto->Manejadores(TIBObjetoUbicacion::ManejadorIzquierdo);
    TIBShapeEspecial* der = objeto->Manejadores(TIBObjetoUbicacion::ManejadorDerecho);
    TIBShapeEspecial* sup = objeto->Manejadores(TIBObjetoUbicacion::ManejadorSuperior);

    // Hovering a side handle gives the west-east cursor; a press then a move resizes.
    mueve(izq, {2, 2}, Qt::NoButton);
    EXPECT_EQ(cursorpantalla::Actual(), Qt::SizeHorCursor);
    pulsa(izq, {2, 2});
    EXPECT_TRUE(objeto->Redimensionando);
    mueve(izq, {12, 2}, Qt::LeftButton);  // dragged 12 to the right: shrinks, the right edge stays
    EXPECT_EQ(objeto->geometry(), QRect(112, 80, 68, 60));
    EXPECT_EQ(izq->pos(), QPoint(111, 107));  // the handles follow
    suelta(izq, {12, 2});
    EXPECT_FALSE(objeto->Redimensionando);

    mueve(der, {1, 1}, Qt::NoButton);
    pulsa(der, {1, 1});
    mueve(der, {7, 1}, Qt::LeftButton);
    EXPECT_EQ(objeto->geometry(), QRect(112, 80, 75, 60));
    suelta(der, {7, 1});

    // A vertical handle with the west-east cursor still on does not resize.
    pulsa(sup, {2, 2});
    mueve(sup, {2, -10}, Qt::LeftButton);
    EXPECT_EQ(objeto->geometry(), QRect(112, 80, 75, 60));
    suelta(sup, {2, -10});
    mueve(sup, {2, 2}, Qt::NoButton);
    EXPECT_EQ(cursorpantalla::Actual(), Qt::SizeVerCursor);
    pulsa(sup, {2, 2});
    mueve(sup, {2, -10}, Qt::LeftButton);  // up by 10: taller, the bottom edge stays
    EXPECT_EQ(objeto->geometry(), QRect(112, 70, 75, 70));
    suelta(sup, {2, -10});

    // The sizing cursor stays until the pointer crosses the object with no button down.
    EXPECT_EQ(cursorpantalla::Actual(), Qt::SizeVerCursor);
    mueve(objeto, {30, 30}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(cursorpantalla::Actual(), Qt::SizeVerCursor);
    mueve(objeto, {30, 30}, Qt::NoButton);
    EXPECT_EQ(cursorpantalla::Actual(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FormasObjetoUbicacion, ManejadoresYEtiquetaVanConElObjeto) {
    objeto->ManejadoresOcultos = false;
    objeto->ColocaManejadores();
    objeto->update();
    procesa();
    ASSERT_NE(objeto->LEtiqueta(), nullptr);
    // A table of another room is hidden with its label and handles.
    objeto->hide();
    EXPECT_FALSE(objeto->LEtiqueta()->isVisible());
    EXPECT_FALSE(objeto->Manejadores(TIBObjetoUbicacion::ManejadorIzquierdo)->isVisible());
    objeto->show();
    EXPECT_TRUE(objeto->LEtiqueta()->isVisible());
    EXPECT_TRUE(objeto->Manejadores(TIBObjetoUbicacion::ManejadorIzquierdo)->isVisible());
    EXPECT_EQ(mapa.findChildren<TIBShapeEspecial*>().size(), 5);
    delete objeto;
    EXPECT_TRUE(mapa.findChildren<TIBShapeEspecial*>().isEmpty());
    EXPECT_TRUE(mapa.findChildren<QLabel*>().isEmpty());
}
