// The 69 figures: working rectangle, drawing primitives and gradient region.
#include <QPainterPath>

#include "IBObjetos/ui/TIBShapeEspecial.h"

namespace {

using Prim = PrimitivaShapeEspecial;

// Converts left, top, right and bottom edges into a QRect whose width is r - l and height b - t,
// so r and b lie just outside the box; caja(2, 3, 10, 8) gives x 2, y 3, width 8, height 5.
QRect caja(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// Keeps the points in the given order, which decides both the drawn outline and, through winding
// fill, which areas the region covers.
Prim poligono(std::initializer_list<QPoint> puntos) {
    Prim p;
    p.tipo = Prim::Poligono;
    p.puntos = QPolygon(QList<QPoint>(puntos));
    return p;
}

// Sets only the kind and the box; the angle and corner fields stay at their defaults unless the
// caller fills them in afterwards.
Prim conCaja(Prim::Tipo tipo, int l, int t, int r, int b) {
    Prim p;
    p.tipo = tipo;
    p.caja = caja(l, t, r, b);
    return p;
}

Prim rectangulo(int l, int t, int r, int b) { return conCaja(Prim::Rectangulo, l, t, r, b); }
Prim elipse(int l, int t, int r, int b) { return conCaja(Prim::Elipse, l, t, r, b); }

// Winding fill counts every area the outline goes around, including the lobes formed where its
// edges cross, as in the valve figures.
QRegion regionPoligono(const Prim& p) { return QRegion(p.puntos, Qt::WindingFill); }
QRegion regionRect(int l, int t, int r, int b) { return QRegion(caja(l, t, r, b)); }
QRegion regionElipse(int l, int t, int r, int b) { return QRegion(caja(l, t, r, b), QRegion::Ellipse); }

// QRegion has no rounded-rectangle form, so the rounded rectangle is built as a path with radius
// half the corner size and then flattened to a polygon.
QRegion regionRedondo(const QRect& c, int esquina) {
    QPainterPath camino;
    camino.addRoundedRect(QRectF(c), esquina / 2.0, esquina / 2.0);
    return QRegion(camino.toFillPolygon().toPolygon(), Qt::WindingFill);
}

}  // namespace

// Fits the figure inside an ancho by alto control, so that a pen of anchoPluma pixels stays inside
// it: the box is moved in by half the pen and shrunk by the pen minus one. With ancho 100, alto 60
// and pen 4 this gives X = Y = 2, W 97 and H 57.
TrabajoShapeEspecial TIBShapeEspecial::RectanguloTrabajo(TIBShapeEspecialType figura, int ancho, int alto,
                                                         int anchoPluma) {
    TrabajoShapeEspecial t;
    t.X = t.Y = anchoPluma / 2;
    t.W = ancho - anchoPluma + 1;
    t.H = alto - anchoPluma + 1;
    // Without this, a zero pen would give W = ancho + 1; after it, pens 0 and 1 both give W =
    // ancho.
    if (anchoPluma == 0) {
        --t.W;
        --t.H;
    }
    // S is the shorter side; the square kinds use it as their size, and the rounded kinds use it
    // for their corners.
    t.S = t.W < t.H ? t.W : t.H;
    // Centres an S by S box in the longer direction; with W 97 and H 57, X grows by (97 - 57) / 2
    // = 20 and both sides become 57.
    if (figura == jstSquare || figura == jstRoundSquare || figura == jstCircle) {
        t.X += (t.W - t.S) / 2;
        t.Y += (t.H - t.S) / 2;
        t.W = t.H = t.S;
    }
    // R and B are the last pixel column and row inside the box, and CX and CY are its centre
    // rounded down; with X 2 and W 97, R is 98 and CX is 50.
    t.R = t.X + t.W - 1;
    t.B = t.Y + t.H - 1;
    t.CX = t.X + t.W / 2;
    t.CY = t.Y + t.H / 2;
    return t;
}

// Each case fills both dibujo, the primitives drawn in order, and region, the area used as the
// figure's clip. A type no case matches returns an empty list and an empty region.
FiguraShapeEspecial TIBShapeEspecial::Figura(TIBShapeEspecialType figura, const TrabajoShapeEspecial& t) {
    const int X = t.X, Y = t.Y, W = t.W, H = t.H, S = t.S, R = t.R, B = t.B, CX = t.CX, CY = t.CY;
    // The fractions use integer division; for W 97, W3 is 32, W4 is 24, W8 is 12 and W16 is 6.
    const int W3 = W / 3, W4 = W / 4, W8 = W / 8, W16 = W / 16;
    const int H3 = H / 3, H4 = H / 4, H8 = H / 8, H16 = H / 16;
    using P = QPoint;
    FiguraShapeEspecial f;

    // A plain polygon: drawn once, its area is the region.
    auto solo = [&f](Prim p) {
        f.region = regionPoligono(p);
        f.dibujo.push_back(std::move(p));
    };
    // Three-dimensional kinds: the outline gives the region, the edge polygon is drawn.
    auto tresD = [&f](const Prim& contorno, Prim aristas) {
        // The contorno polygon is only the silhouette used for the region, and it is never drawn.
        // The aristas polygon is drawn alone; it revisits vertices so that one closed path draws
        // the visible faces and the inner edges.
        f.region = regionPoligono(contorno);
        f.dibujo.push_back(std::move(aristas));
    };
    // Two boxes: drawn in order, the region combines their areas.
    enum Op { Union, Xor };
    auto dos = [&f](Prim a, Prim b, Op op) {
        // Any primitive that is not a Rectangulo is taken as an ellipse; dos is only ever given
        // rectangles and ellipses.
        auto area = [](const Prim& p) {
            return p.tipo == Prim::Rectangulo ? QRegion(p.caja) : QRegion(p.caja, QRegion::Ellipse);
        };
        // Union joins overlapping boxes, as in clouds, double ovals and pistachios. Xor is used
        // where the second box lies wholly inside the first (torus, frames, holes), so it cuts
        // that box out as a hole.
        f.region = op == Union ? area(a).united(area(b)) : area(a).xored(area(b));
        // The second primitive is drawn over the first.
        f.dibujo.push_back(std::move(a));
        f.dibujo.push_back(std::move(b));
    };
    // Bowls: a half ellipse, drawn as a sector, region the ellipse cut by a half box.
    auto cuenco = [&](int inicio, const QRegion& mitad) {
        // The sector covers the full ellipse box, and inicio selects which half of it the 180 span
        // draws. The region is the same ellipse cut by the matching half box that the caller
        // passes in.
        Prim p = conCaja(Prim::Sector, X, Y, X + W, Y + H);
        p.anguloInicio = inicio;
        p.anguloRecorrido = 180;
        f.region = regionElipse(X, Y, X + W, Y + H).intersected(mitad);
        f.dibujo.push_back(std::move(p));
    };

    switch (figura) {
    case jstRectangle:
    case jstSquare:
        // This box and the other plain, rounded and elliptic boxes end at X + W and Y + H. The
        // boxes built from R and B further down end one pixel short of that.
        f.dibujo.push_back(rectangulo(X, Y, X + W, Y + H));
        f.region = regionRect(X, Y, X + W, Y + H);
        break;
    case jstRoundRect:
    case jstRoundSquare: {
        Prim p = conCaja(Prim::RectanguloRedondo, X, Y, X + W, Y + H);
        // The corner size is a quarter of the shorter side, and the region uses half of it as the
        // radius; with S 57 the corner is 14 and the radius 7.
        p.esquina = S / 4;
        f.region = regionRedondo(p.caja, p.esquina);
        f.dibujo.push_back(std::move(p));
        break;
    }
    case jstEllipse:
    case jstCircle:
        f.dibujo.push_back(elipse(X, Y, X + W, Y + H));
        f.region = regionElipse(X, Y, X + W, Y + H);
        break;
    // The edges cross at the centre, so the valve is two triangles meeting there: left and right
    // for jstValve, top and bottom for jstValveUp.
    case jstValve: solo(poligono({P(X, Y), P(R, B), P(R, Y), P(X, B)})); break;
    case jstValveUp: solo(poligono({P(X, Y), P(R, Y), P(X, B), P(R, B)})); break;
    // The apex is at the top centre, and the walls rise from the bottom up to CY.
    case jstHouse: solo(poligono({P(CX, Y), P(R, CY), P(R, B), P(X, B), P(X, CY)})); break;
    case jstTriangleRight: solo(poligono({P(X, Y), P(R, CY), P(X, B)})); break;
    case jstTriangleUp: solo(poligono({P(CX, Y), P(R, B), P(X, B)})); break;
    case jstTriangleLeft: solo(poligono({P(R, Y), P(R, B), P(X, CY)})); break;
    case jstTriangleDown: solo(poligono({P(X, Y), P(R, Y), P(CX, B)})); break;
    case jstArrowRight:
        // The shaft is H16 above and below CY, and the head takes the last quarter of the width;
        // with H 57 the shaft is 6 pixels tall.
        solo(poligono({P(X, CY - H16), P(R - W4, CY - H16), P(R - W4, Y), P(R, CY), P(R - W4, B),
                       P(R - W4, CY + H16), P(X, CY + H16)}));
        break;
    case jstArrowUp:
        solo(poligono({P(CX - W16, B), P(CX - W16, Y + H4), P(X, Y + H4), P(CX, Y), P(R, Y + H4),
                       P(CX + W16, Y + H4), P(CX + W16, B)}));
        break;
    case jstArrowLeft:
        solo(poligono({P(R, CY - H16), P(X + W4, CY - H16), P(X + W4, Y), P(X, CY), P(X + W4, B),
                       P(X + W4, CY + H16), P(R, CY + H16)}));
        break;
    case jstArrowDown:
        solo(poligono({P(CX - W16, Y), P(CX - W16, B - H4), P(X, B - H4), P(CX, B), P(R, B - H4),
                       P(CX + W16, B - H4), P(CX + W16, Y)}));
        break;
    case jstDiamond: solo(poligono({P(CX, Y), P(R, CY), P(CX, B), P(X, CY)})); break;
    case jstOctagon:
        // Each corner is cut a third of the width in and a third of the height down.
        solo(poligono({P(X + W3, Y), P(R - W3, Y), P(R, Y + H3), P(R, B - H3), P(R - W3, B), P(X + W3, B),
                       P(X, B - H3), P(X, Y + H3)}));
        break;
    case jstHexagon:
        solo(poligono({P(CX, Y), P(R, Y + H4), P(R, B - H4), P(CX, B), P(X, B - H4), P(X, Y + H4)}));
        break;
    case jstHexagonFlat:
        solo(poligono({P(X + W4, Y), P(R - W4, Y), P(R, CY), P(R - W4, B), P(X + W4, B), P(X, CY)}));
        break;
    case jstUBarUp:
        // The arms and the base of each U bar are a quarter of the width or height thick.
        solo(poligono({P(X, Y), P(X, B), P(R, B), P(R, Y), P(R - W4, Y), P(R - W4, B - H4), P(X + W4, B - H4),
                       P(X + W4, Y)}));
        break;
    case jstUBarLeft:
        solo(poligono({P(X, Y), P(R, Y), P(R, B), P(X, B), P(X, B - H4), P(R - W4, B - H4), P(R - W4, Y + H4),
                       P(X, Y + H4)}));
        break;
    case jstUBarDown:
        solo(poligono({P(X, Y), P(X, B), P(X + W4, B), P(X + W4, Y + H4), P(R - W4, Y + H4), P(R - W4, B),
                       P(R, B), P(R, Y)}));
        break;
    case jstUBarRight:
        solo(poligono({P(X, Y), P(X, B), P(R, B), P(R, B - H4), P(X + W4, B - H4), P(X + W4, Y + H4),
                       P(R, Y + H4), P(R, Y)}));
        break;
    case jstChairLeft:
        solo(poligono({P(R, Y), P(R - W4, Y), P(R - W4, CY), P(X, CY), P(X, B), P(X + W4, B), P(X + W4, B - H4),
                       P(R - W4, B - H4), P(R - W4, B), P(R, B)}));
        break;
    case jstChairRight:
        solo(poligono({P(X, Y), P(X + W4, Y), P(X + W4, CY), P(R, CY), P(R, B), P(R - W4, B), P(R - W4, B - H4),
                       P(X + W4, B - H4), P(X + W4, B), P(X, B)}));
        break;
    // Each bowl pairs a start angle with the half box that keeps the same half of the ellipse in
    // the region.
    case jstBowlLeft: cuenco(90, regionRect(X, Y, CX, Y + H)); break;
    case jstBowlRight: cuenco(270, regionRect(CX, Y, X + W, Y + H)); break;
    // The lower and the upper half, outline and region alike.
    case jstBowlDown: cuenco(180, regionRect(X, CY, X + W, Y + H)); break;
    case jstBowlUp: cuenco(0, regionRect(X, Y, X + W, CY)); break;
    case jstIBar:
        solo(poligono({P(X, Y), P(R, Y), P(R, Y + H4), P(R - W4, Y + H4), P(R - W4, B - H4), P(R, B - H4), P(R, B),
                       P(X, B), P(X, B - H4), P(X + W4, B - H4), P(X + W4, Y + H4), P(X, Y + H4)}));
        break;
    case jstHBar:
        solo(poligono({P(X, Y), P(X + W4, Y), P(X + W4, Y + H4), P(R - W4, Y + H4), P(R - W4, Y), P(R, Y), P(R, B),
                       P(R - W4, B), P(R - W4, B - H4), P(X + W4, B - H4), P(X + W4, B), P(X, B)}));
        break;
    case jst4Point:
        // The tips sit at the four corners, and the notches between them reach a quarter of the
        // way in from each edge.
        solo(poligono({P(X, Y), P(CX, Y + H4), P(R, Y), P(R - W4, CY), P(R, B), P(CX, B - H4), P(X, B),
                       P(X + W4, CY)}));
        break;
    case jstWaggle:
        // Sixteen points alternate between the corners and the edge midpoints and notches set in
        // by an eighth or a quarter, which makes each edge zigzag.
        solo(poligono({P(X, Y), P(X + W4, Y + H8), P(CX, Y), P(R - W4, Y + H8), P(R, Y), P(R - W8, Y + H4),
                       P(R, CY), P(R - W8, B - H4), P(R, B), P(R - W4, B - H8), P(CX, B), P(X + W4, B - H8),
                       P(X, B), P(X + W8, B - H4), P(X, CY), P(X + W8, Y + H4)}));
        break;
    case jstCloudLeft:
        // The two ellipses are each three quarters of the box and offset by a quarter on both
        // axes, so they overlap in the middle.
        dos(elipse(X, Y, R - W4, B - H4), elipse(X + W4, Y + H4, R, B), Union);
        break;
    case jstCloudRight:
        dos(elipse(X + W4, Y, R, B - H4), elipse(X, Y + H4, R - W4, B), Union);
        break;
    // The two ovals meet at the centre line, CX here and CY in the vertical one.
    case jstDoubleOval: dos(elipse(X, Y, CX, B), elipse(CX, Y, R, B), Union); break;
    case jstDoubleOvalV: dos(elipse(X, Y, R, CY), elipse(X, CY, R, B), Union); break;
    case jstTorus: dos(elipse(X, Y, R, B), elipse(X + W4, Y + H4, R - W4, B - H4), Xor); break;
    case jstFrame: dos(rectangulo(X, Y, R, B), rectangulo(X + W4, Y + H4, R - W4, B - H4), Xor); break;
    case jstFrameNarrow: dos(rectangulo(X, Y, R, B), rectangulo(X + W8, Y + H8, R - W8, B - H8), Xor); break;
    case jstLBarUpLeft:
        solo(poligono({P(X, Y), P(R, Y), P(R, Y + H4), P(X + W4, Y + H4), P(X + W4, B), P(X, B)}));
        break;
    case jstLBarUpRight:
        solo(poligono({P(X, Y), P(R, Y), P(R, B), P(R - H4, B), P(R - H4, Y + H4), P(X, Y + H4)}));
        break;
    case jstLBarLeft:
        solo(poligono({P(X, Y), P(X, B), P(R, B), P(R, B - H4), P(X + W4, B - H4), P(X + W4, Y)}));
        break;
    case jstLBarRight:
        solo(poligono({P(R, Y), P(R, B), P(X, B), P(X, B - H4), P(R - H4, B - H4), P(R - H4, Y)}));
        break;
    // The two holes do not touch: the horizontal ones end at CX - W8 and start at CX + W8. Xoring
    // the outer ellipse with each hole in turn therefore cuts out both.
    case jst2HoleHoriz:
    case jst2HoleVert: {
        Prim fuera = elipse(X, Y, R, B);
        Prim a = figura == jst2HoleHoriz ? elipse(X + W8, Y + H4, CX - W8, B - H4)
                                         : elipse(X + W4, Y + H8, R - W4, CY - H8);
        Prim b = figura == jst2HoleHoriz ? elipse(CX + W8, Y + H4, R - W8, B - H4)
                                         : elipse(X + W4, CY + H8, R - W4, B - H8);
        f.region = QRegion(fuera.caja, QRegion::Ellipse)
                       .xored(QRegion(a.caja, QRegion::Ellipse))
                       .xored(QRegion(b.caja, QRegion::Ellipse));
        // The outer ellipse is drawn first and the holes over it.
        f.dibujo = {fuera, a, b};
        break;
    }
    case jstCubeUpRight:
        // The silhouette is the hexagon around the front face, top and side. The edge polygon
        // traces the front face, then the side, then the top.
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y), P(X + W3, Y), P(X, Y + H3)}),
              poligono({P(R - W3, Y + H3), P(X, Y + H3), P(X, B), P(R - W3, B), P(R - W3, Y + H3), P(R, Y),
                        P(R, B - H3), P(R - W3, B), P(R - W3, Y + H3), P(X, Y + H3), P(X + W3, Y), P(R, Y)}));
        break;
    case jstCubeUpLeft:
        tresD(poligono({P(X, Y), P(X, B - H3), P(X + W3, B), P(R, B), P(R, Y + H3), P(R - W3, Y)}),
              poligono({P(X + W3, Y + H3), P(R, Y + H3), P(R, B), P(X + W3, B), P(X + W3, Y + H3), P(X, Y),
                        P(X, B - H3), P(X + W3, B), P(X + W3, Y + H3), P(R, Y + H3), P(R - W3, Y), P(X, Y)}));
        break;
    case jstCubeDownRight:
        tresD(poligono({P(X, Y), P(X, B - H3), P(X + W3, B), P(R, B), P(R, Y + H3), P(R - W3, Y)}),
              poligono({P(R - W3, B - H3), P(X, B - H3), P(X, Y), P(R - W3, Y), P(R - W3, B - H3), P(R - W3, Y),
                        P(R, Y + H3), P(R, B), P(R - W3, B - H3), P(X, B - H3), P(X + W3, B), P(R, B)}));
        break;
    case jstCubeDownLeft:
        tresD(poligono({P(X, Y + H3), P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y), P(X + W3, Y)}),
              poligono({P(X + W3, B - H3), P(R, B - H3), P(R, Y), P(X + W3, Y), P(X + W3, B - H3), P(X + W3, Y),
                        P(X, Y + H3), P(X, B), P(X + W3, B - H3), P(R, B - H3), P(R - W3, B), P(X, B)}));
        break;
    case jstCubeHalf:
        // The top sits 2 * H3 above B, not at Y; with H 57, H3 is 19 and B is Y + 56, so the top
        // edge is at Y + 18.
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(R, B - 2 * H3), P(X + W3, B - 2 * H3),
                        P(X, B - H3)}),
              poligono({P(R - W3, B - H3), P(X, B - H3), P(X, B), P(R - W3, B), P(R - W3, B - H3),
                        P(R, B - 2 * H3), P(R, B - H3), P(R - W3, B), P(R - W3, B - H3), P(X, B - H3),
                        P(X + W3, B - 2 * H3), P(R, B - 2 * H3)}));
        break;
    case jstRoofRight:
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y), P(R - W3, Y + H3)}),
              poligono({P(R - W3, B), P(R - W3, Y + H3), P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y),
                        P(R - W3, Y + H3)}));
        break;
    case jstRoofLeft:
        tresD(poligono({P(X, Y + H3), P(X, B), P(R - W3, B), P(R, B - H3), P(X + W3, Y)}),
              poligono({P(X, Y + H3), P(X, B), P(R - W3, B), P(X, Y + H3), P(X + W3, Y), P(R, B - H3),
                        P(R - W3, B)}));
        break;
    case jstRoofFront:
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y), P(X + W3, Y)}),
              poligono({P(R - W3, B), P(R, Y), P(X + W3, Y), P(X, B), P(R - W3, B), P(R, B - H3), P(R, Y)}));
        break;
    case jstRoofBack:
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(R - W3, Y), P(X, Y)}),
              poligono({P(R - W3, B), P(R - W3, Y), P(X, Y), P(X, B), P(R - W3, B), P(R, B - H3), P(R - W3, Y)}));
        break;
    case jstPyramid:
        // Three base points and an apex at the top centre; the edge polygon goes back to the apex
        // to draw the ridge between the two visible faces.
        tresD(poligono({P(X, B), P(R - W3, B), P(R, B - H3), P(CX, Y)}),
              poligono({P(R - W3, B), P(CX, Y), P(X, B), P(R - W3, B), P(R, B - H3), P(CX, Y)}));
        break;
    case jstMoret:
        solo(poligono({P(X, Y), P(X, Y + H4), P(X + W8, Y + H4), P(X + W8, B - H4), P(X, B - H4), P(X, B),
                       P(X + W4, B), P(X + W4, B - H8), P(R - W4, B - H8), P(R - W4, B), P(R, B), P(R, B - H4),
                       P(R - W8, B - H4), P(R - W8, Y + H4), P(R, Y + H4), P(R, Y), P(R - W4, Y),
                       P(R - W4, Y + H8), P(X + W4, Y + H8), P(X + W4, Y)}));
        break;
    case jstZ:
        solo(poligono({P(X, Y), P(X, Y + H4), P(R - W3, Y + H4), P(X, B - H4), P(X, B), P(R, B), P(R, B - H4),
                       P(X + W3, B - H4), P(R, Y + H4), P(R, Y)}));
        break;
    case jstN:
        solo(poligono({P(X, Y), P(X, B), P(X + W4, B), P(X + W4, Y + H3), P(R - W4, B), P(R, B), P(R, Y),
                       P(R - W4, Y), P(R - W4, B - H3), P(X + W4, Y)}));
        break;
    case jstMatta:
        // The outline passes through the centre four times, making four wedges that reach from the
        // centre to the corners.
        solo(poligono({P(X, Y), P(X, Y + H4), P(CX, CY), P(X, B - H4), P(X, B), P(X + W4, B), P(CX, CY),
                       P(R - W4, B), P(R, B), P(R, B - H4), P(CX, CY), P(R, Y + H4), P(R, Y), P(R - W4, Y),
                       P(CX, CY), P(X + W4, Y)}));
        break;
    // The half box squares off one side of the ellipse; here the box covers the lower half, so the
    // bottom is square.
    case jstPistacheTop: dos(elipse(X, Y, R, B), rectangulo(X, CY, R, B), Union); break;
    case jstPistacheBottom: dos(elipse(X, Y, R, B), rectangulo(X, Y, R, CY), Union); break;
    case jstPistacheLeft: dos(elipse(X, Y, R, B), rectangulo(CX, Y, R, B), Union); break;
    case jstPistacheRight: dos(elipse(X, Y, R, B), rectangulo(X, Y, CX, B), Union); break;
    // A rectangle with an elliptic hole, inset by a quarter here and by an eighth in the big
    // version.
    case jst1Hole: dos(rectangulo(X, Y, R, B), elipse(X + W4, Y + H4, R - W4, B - H4), Xor); break;
    case jst1HoleBig: dos(rectangulo(X, Y, R, B), elipse(X + W8, Y + H8, R - W8, B - H8), Xor); break;
    case jstflower: {
        // Four petals, left, top, right and bottom, each overlapping the centre.
        f.dibujo = {elipse(X, Y + H3, CX, B - H3), elipse(X + W3, Y, R - W3, CY), elipse(CX, Y + H3, R, B - H3),
                    elipse(X + W3, CY, R - W3, B)};
        // The region starts empty and grows by each petal's ellipse.
        for (const Prim& p : f.dibujo) f.region = f.region.united(QRegion(p.caja, QRegion::Ellipse));
        break;
    }
    }
    return f;
}
