// The 26 gradient patterns of the shape control, painted over the whole control; the caller
// clips to the figure.
#include <QPainter>
#include <cmath>

#include "IBObjetos/ui/TCanvasButton.h"
#include "IBObjetos/ui/TIBShapeEspecial.h"

namespace {

// Truncates toward zero, not down, so a negative value such as -0.5 becomes 0.
int trunca(double v) { return int(std::trunc(v)); }

// Filled as an area: left and top included, right and bottom excluded.
void area(QPainter& p, int l, int t, int r, int b, const QColor& c) {
    // Right and bottom are exclusive, so bands that share an edge value do not overlap. An empty
    // or inverted band is skipped.
    if (r > l && b > t) p.fillRect(QRect(l, t, r - l, b - t), c);
}

// Figures without outline are one pixel smaller than their box, as the old surface drew them.
QRect cajaFigura(int l, int t, int r, int b) { return QRect(l, t, r - l - 1, b - t - 1); }

// Fills a box one pixel narrower and shorter than r - l by b - t, and skips it when that leaves
// nothing.
void rectangulo(QPainter& p, int l, int t, int r, int b, const QColor& c) {
    const QRect q = cajaFigura(l, t, r, b);
    if (q.width() > 0 && q.height() > 0) p.fillRect(q, c);
}

// Uses the current brush and pen; inside PintaGradiante the pen is NoPen, so only the interior is
// filled.
void elipse(QPainter& p, int l, int t, int r, int b, const QColor& c) {
    p.setBrush(c);
    p.drawEllipse(cajaFigura(l, t, r, b));
}

// With either corner size at zero, the box is filled as a plain rectangle. Otherwise ew and eh are
// corner sizes in pixels, and their halves are the radii.
void redondo(QPainter& p, int l, int t, int r, int b, int ew, int eh, const QColor& c) {
    p.setBrush(c);
    if (ew <= 0 || eh <= 0)
        rectangulo(p, l, t, r, b, c);
    else
        p.drawRoundedRect(cajaFigura(l, t, r, b), ew / 2.0, eh / 2.0, Qt::AbsoluteSize);
}

void poligono(QPainter& p, const QPolygon& puntos, const QColor& c) {
    p.setBrush(c);
    p.drawPolygon(puntos, Qt::OddEvenFill);
}

}  // namespace

// Each channel moves from inicio toward fin by i / divisor of the difference, computed with
// TCanvasButton::MulDiv; for red 100 to 200 at i 128 of 256 this gives 150. The mask keeps the
// result in 0 to 255.
QColor TIBShapeEspecial::ColorPaso(const QColor& inicio, const QColor& fin, int i, int divisor) {
    auto canal = [&](int a, int b) { return (a + TCanvasButton::MulDiv(i, b - a, divisor)) & 0xFF; };
    return QColor(canal(inicio.red(), fin.red()), canal(inicio.green(), fin.green()),
                  canal(inicio.blue(), fin.blue()));
}

void TIBShapeEspecial::ColoresGradiante(TjvFillDirection direccion, const QColor& brocha, const QColor& gradiente,
                                        QColor& inicio, QColor& fin) {
    // These four directions start from the gradient colour and end at the brush colour; all the
    // others run from brush to gradient.
    const bool alReves =
        direccion == jgdDown || direccion == jgdRight || direccion == jgdRectOut || direccion == jgdCircOut;
    inicio = (alReves ? gradiente : brocha).toRgb();
    fin = (alReves ? brocha : gradiente).toRgb();
}

void TIBShapeEspecial::PintaGradiante(QPainter& p, TjvFillDirection direccion, const QColor& inicio,
                                      const QColor& fin, int ancho, int alto) {
    // An empty size paints nothing. save and restore keep the caller's pen, brush and hints.
    if (ancho <= 0 || alto <= 0) return;
    p.save();
    // Antialiasing is off so that neighbouring steps meet on whole pixels, with no blended seams.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const int W = ancho, H = alto, W1 = ancho - 1, H1 = alto - 1;
    auto color = [&](int i) { return ColorPaso(inicio, fin, i); };
    using TCB = TCanvasButton;

    switch (direccion) {
    case jgdUp:
    case jgdDown:
        // There are 256 bands, band i running from i*H/256 to (i+1)*H/256. When H is below 256,
        // some bands have equal edges, and area skips them.
        for (int i = 0; i < 256; ++i) area(p, 0, TCB::MulDiv(i, H, 256), W, TCB::MulDiv(i + 1, H, 256), color(i));
        break;
    case jgdLeft:
    case jgdRight:
        for (int i = 0; i < 256; ++i) area(p, TCB::MulDiv(i, W, 256), 0, TCB::MulDiv(i + 1, W, 256), H, color(i));
        break;
    case jgdRectOut:
    case jgdRectIn:
    case jgdCircOut:
    case jgdCircIn: {
        const bool circulo = direccion == jgdCircOut || direccion == jgdCircIn;
        // The box starts at W+2 by H+2 and each edge moves in by W/510 or H/510 per step; for W
        // 510, l runs 1 to 256 and r runs 511 down to 256. Each smaller box is painted over the
        // larger one before it.
        double l = 0, t = 0, r = W + 2, b = H + 2;
        for (int i = 0; i < 256; ++i) {
            l += W / 510.0;
            t += H / 510.0;
            r -= W / 510.0;
            b -= H / 510.0;
            if (circulo)
                elipse(p, trunca(l), trunca(t), trunca(r), trunca(b), color(i));
            else
                rectangulo(p, trunca(l), trunca(t), trunca(r), trunca(b), color(i));
        }
        break;
    }
    case jgdHorizCenter: {
        // Column i and its mirror W-1-i share step i of n = W/2, so the colour runs from inicio at
        // both edges to fin in the middle.
        const int n = W / 2;
        for (int i = 0; i <= n; ++i) {
            const QColor c = ColorPaso(inicio, fin, i, n);
            area(p, i, 0, i + 1, H, c);
            area(p, W - 1 - i, 0, W - i, H, c);
        }
        break;
    }
    case jgdVertCenter: {
        const int n = H / 2;
        for (int i = 0; i <= n; ++i) {
            const QColor c = ColorPaso(inicio, fin, i, n);
            area(p, 0, i, W, i + 1, c);
            area(p, 0, H - 1 - i, W, H - i, c);
        }
        break;
    }
    case jgdNWSE:
    case jgdNESW:
    case jgdSENW:
    case jgdSWNE: {
        // Strip i lies between two lines that cut off the start corner at distances i*s and
        // (i+1)*s, measured along the edges. The 255 strips cover the W+H path to the opposite
        // corner. The two mirror flags move the start to the NE, SE or SW corner.
        const double s = (W + H) / 255.0;
        const bool espejoX = direccion == jgdNESW || direccion == jgdSENW;
        const bool espejoY = direccion == jgdSENW || direccion == jgdSWNE;
        // A point at distance d from the start corner along its horizontal (vertical) edge,
        // continuing along the far edge once it passes the end.
        auto punto = [&](double x, double y) {
            return QPoint(trunca(espejoX ? W - x : x), trunca(espejoY ? H - y : y));
        };
        // porArriba follows the top edge and then turns down the far side; porLado follows the
        // near side and then turns along the bottom.
        auto porArriba = [&](double d) { return d <= W ? punto(d, 0) : punto(W, d - W); };
        auto porLado = [&](double d) { return d <= H ? punto(0, d) : punto(d - H, H); };
        for (int i = 0; i < 255; ++i) {
            const double d0 = i * s, d1 = (i + 1) * s;
            poligono(p, QPolygon({porArriba(d0), porArriba(d1), porLado(d1), porLado(d0)}), color(i));
        }
        break;
    }
    case jgdUright:
    case jgdULeft:
    case jgdUUp:
    case jgdUDown:
        for (int i = 0; i < 256; ++i) {
            QPolygon q;
            if (direccion == jgdUright || direccion == jgdULeft) {
                // The band closes at x = W1: from there it runs in to column c, then down to row
                // H1-a, and back out along the inside at step i+1. a moves in from top and bottom
                // by H/510 per step, and c moves across by W/255; jstULeft mirrors the band in x.
                const int a = trunca(i * H / 510.0), a2 = trunca((i + 1) * H / 510.0);
                const int c = trunca(i * W / 255.0), c2 = trunca((i + 1) * W / 255.0);
                q = QPolygon({QPoint(W1, a), QPoint(c, a), QPoint(c, H1 - a), QPoint(W1, H1 - a), QPoint(W1, H1 - a2),
                              QPoint(c2, H1 - a2), QPoint(c2, a2), QPoint(W1, a2)});
                if (direccion == jgdULeft)
                    for (QPoint& pt : q) pt.setX(W1 - pt.x());
            } else {
                // The same band turned upright: it closes along the bottom row, and a and c swap
                // axes; jstUUp mirrors it so it closes along the top.
                const int a = trunca(i * W / 510.0), a2 = trunca((i + 1) * W / 510.0);
                const int c = trunca(i * H / 255.0), c2 = trunca((i + 1) * H / 255.0);
                q = QPolygon({QPoint(a, H1), QPoint(a, c), QPoint(W1 - a, c), QPoint(W1 - a, H1), QPoint(W1 - a2, H1),
                              QPoint(W1 - a2, c2), QPoint(a2, c2), QPoint(a2, H1)});
                if (direccion == jgdUUp)
                    for (QPoint& pt : q) pt.setY(H1 - pt.y());
            }
            poligono(p, q, color(i));
        }
        break;
    case jgdRCMix:
    case jgdRCModulo:
        for (int i = 0; i < 256; ++i) {
            // Nested boxes shrink by W/510 and H/510 per step. jgdRCMix paints rounded boxes up to
            // step 62 and ellipses after that. jgdRCModulo switches every ten steps, with steps 0
            // to 9 rounded, 10 to 19 elliptic, and so on.
            const int l = trunca(i * W / 510.0), t = trunca(i * H / 510.0);
            const int r = trunca(W - i * W / 510.0), b = trunca(H - 1 - i * H / 510.0);
            const bool redondeado = direccion == jgdRCMix ? i <= 62 : (i / 10) % 2 == 0;
            if (redondeado) {
                // Each corner is a quarter of the current box size; at step 0 both are 0, so
                // redondo fills a plain rectangle.
                const int ew = i == 0 ? 0 : trunca(W - i * W / 255.0) / 4;
                const int eh = i == 0 ? 0 : trunca(H - i * H / 255.0) / 4;
                redondo(p, l, t, r, b, ew, eh, color(i));
            } else {
                elipse(p, l, t, r, b, color(i));
            }
        }
        break;
    case jgdQuatro: {
        // Each quadrant shrinks toward its own centre by W/1020 and H/1020 per step, reaching
        // about a quarter inward after 256 steps. The quadrants overlap the centre lines by a
        // pixel.
        const int hw = W / 2, hh = H / 2;
        for (int i = 0; i < 256; ++i) {
            const double f = i * W / 1020.0, g = i * H / 1020.0;
            const QColor c = color(i);
            rectangulo(p, trunca(f), trunca(g), trunca(hw + 1 - f), trunca(hh + 1 - g), c);
            rectangulo(p, trunca(f + hw - 1), trunca(g), trunca(W - 1 - f), trunca(hh + 1 - g), c);
            rectangulo(p, trunca(f), trunca(g + hh - 1), trunca(hw + 1 - f), trunca(H - 1 - g), c);
            rectangulo(p, trunca(f + hw - 1), trunca(g + hh - 1), trunca(W - 1 - f), trunca(H - 1 - g), c);
        }
        break;
    }
    case jgdDuo: {
        // Two halves side by side: each shrinks by W/1020 horizontally and H/510 vertically,
        // toward its own centre.
        const int hw = W / 2;
        for (int i = 0; i < 256; ++i) {
            const double f = i * W / 1020.0, g = i * H / 510.0;
            const QColor c = color(i);
            rectangulo(p, trunca(f), trunca(g), trunca(hw + 1 - f), trunca(H - 1 - g), c);
            rectangulo(p, trunca(f + hw - 1), trunca(g), trunca(W - 1 - f), trunca(H - 1 - g), c);
        }
        break;
    }
    case jgdLNE:
    case jgdLNW:
        for (int i = 0; i < 256; ++i) {
            // An L-shaped band: it runs down the columns c to c2 from the top to row H1-b and then
            // right to W1 along the rows b to b2. jgdLNW mirrors it in x.
            const int c = trunca(i * W / 255.0), c2 = trunca((i + 1) * W / 255.0);
            const int b = trunca(i * H / 255.0), b2 = trunca((i + 1) * H / 255.0);
            QPolygon q({QPoint(c, 0), QPoint(c, H1 - b), QPoint(W1, H1 - b), QPoint(W1, H1 - b2), QPoint(c2, H1 - b2),
                        QPoint(c2, 0)});
            if (direccion == jgdLNW)
                for (QPoint& pt : q) pt.setX(W1 - pt.x());
            poligono(p, q, color(i));
        }
        break;
    // The half that runs from the far edge includes that edge's row (column).
    case jgdUpDown: {
        const double s = H / 255.0;
        for (int i = 0; i < 256; ++i) {
            area(p, 0, trunca(i * s), W / 2, trunca((i + 1) * s), color(i));
            area(p, W / 2, trunca(H1 - (i + 1) * s), W, trunca(H1 - i * s) + 1, color(i));
        }
        break;
    }
    case jgdLeftRight: {
        const double s = W / 255.0;
        for (int i = 0; i < 256; ++i) {
            area(p, trunca(i * s), 0, trunca((i + 1) * s), H / 2, color(i));
            area(p, trunca(W1 - (i + 1) * s), H / 2, trunca(W1 - i * s) + 1, H, color(i));
        }
        break;
    }
    }
    // Restores the painter state saved above.
    p.restore();
}
