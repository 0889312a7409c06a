/*
 * Paints a configurable shape and reports mouse activity through signals. PintaForma picks one of
 * two paths. Lines, and solid or empty fills, are drawn straight onto the widget with the pen and
 * at most a solid brush. Gradient and picture fills in a closed figure are first composed in an
 * offscreen bitmap, cut to the figure by a mask for squares, ellipses and circles, outlined, and
 * then copied onto the widget. Both paths take their rectangles from RectanguloInterior and
 * RectanguloFigura and their gradient from BandasGradiente, so the geometry can be read without
 * painting.
 */
#include "IBObjetos/print/IBShape.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// The designer rounds halves to the even neighbour.
int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

// Clamps a rounded channel into 0..255, so a gradient value that drifts past either end still
// gives a valid colour.
int canal(double v) { return qBound(0, redondea(v), 255); }

// A drawing call's rectangle (right and bottom outside) as Qt's, whose right and bottom are inside.
QRect rectQt(const TRectangulo& r) { return QRect(r.Left, r.Top, r.Ancho() - 1, r.Alto() - 1); }

// These are the figures with an inside to fill; the four line types are left out, so they never
// take the bitmap path.
bool esCerrada(TIBShapeType t) {
    return t == stSquare || t == stEllipse || t == stCircle || t == stibRectangle || t == stIbRoundRect;
}

}  // namespace

Qt::CursorShape CursorPantalla::Actual() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

void CursorPantalla::Pon(Qt::CursorShape forma) {
    // Arrow pops every override cursor on the stack; any other shape replaces the top one or
    // pushes the first, so repeated calls never add more than one level.
    if (forma == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(forma));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(forma));
    }
}

TIBShape::TIBShape(QWidget* parent) : QWidget(parent) {}

TIBShape::~TIBShape() = default;

void TIBShape::PonShapeType(TIBShapeType valor) {
    if (shapeType_ == valor) return;
    shapeType_ = valor;
    update();
}

void TIBShape::PonFillStyle(TIBShapeFill valor) {
    if (fillStyle_ == valor) return;
    fillStyle_ = valor;
    update();
}

void TIBShape::PonFillColor(const QColor& valor) {
    if (fillColor_ == valor) return;
    fillColor_ = valor;
    update();
}

void TIBShape::PonFillColor2(const QColor& valor) {
    if (fillColor2_ == valor) return;
    fillColor2_ = valor;
    update();
}

void TIBShape::PonLineWidth(int valor) {
    if (lineWidth_ == valor) return;
    lineWidth_ = valor;
    update();
}

void TIBShape::PonLineColor(const QColor& valor) {
    if (lineColor_ == valor) return;
    lineColor_ = valor;
    update();
}

void TIBShape::PonImage(const QImage& valor) {
    image_ = valor;
    update();
}

TRectangulo TIBShape::RectanguloInterior(int ancho, int alto, int lineWidth) {
    // Worked numbers at width 100: pen 1 gives 0..100, pen 3 gives m = 1 and 1..99, and pen 4
    // gives m = 2 and 2..99. A zero pen takes the even branch and gives 0..101.
    const int m = lineWidth / 2;
    if (lineWidth == 1) return {0, 0, ancho, alto};
    // An even pen leans one pixel further out on the right and bottom.
    if (lineWidth % 2 == 0) return {m, m, ancho - m + 1, alto - m + 1};
    return {m, m, ancho - m, alto - m};
}

TRectangulo TIBShape::RectanguloInterior() const { return RectanguloInterior(width(), height(), lineWidth_); }

TRectangulo TIBShape::RectanguloFigura() const {
    TRectangulo r = RectanguloInterior();
    if (shapeType_ != stSquare && shapeType_ != stCircle) return r;
    const int ancho = r.Ancho();
    const int alto = r.Alto();
    // A 100x60 interior starting at 0 gives an offset of 20 and the square 20..80 by 0..60; an odd
    // difference drops the half pixel on the right or bottom.
    if (ancho >= alto) {
        const int desplazamiento = (ancho - alto) / 2;
        return {r.Left + desplazamiento, r.Top, r.Left + desplazamiento + alto, r.Bottom};
    }
    const int desplazamiento = (alto - ancho) / 2;
    return {r.Left, r.Top + desplazamiento, r.Right, r.Top + desplazamiento + ancho};
}

std::vector<TBandaGradiente> TIBShape::BandasGradiente() const {
    if (fillStyle_ != fsHGradient && fillStyle_ != fsVGradient) return {};
    const bool horizontal = fillStyle_ == fsHGradient;
    const int largo = horizontal ? width() : height();
    // There are at most 255 bands: a 100-pixel side gives 100 bands of 1 px, and a 510-pixel side
    // gives 255 bands of 2 px.
    const int pasos = largo < 255 ? largo : 255;
    const double banda = largo < 255 ? 1.0 : largo / 255.0;
    // Bands overlap their neighbours so that no gap is left by the rounding.
    const double solape = horizontal ? 2.0 : 1.0;
    std::vector<TBandaGradiente> bandas;
    if (pasos <= 0) return bandas;
    bandas.reserve(static_cast<size_t>(pasos));
    double r = fillColor_.red(), g = fillColor_.green(), b = fillColor_.blue();
    // The colour steps divide by the band count and the first band starts at fillColor_, so the
    // last band stops one step short: red 0 to 255 over 255 bands ends at 254.
    const double dr = (fillColor2_.red() - fillColor_.red()) / double(pasos);
    const double dg = (fillColor2_.green() - fillColor_.green()) / double(pasos);
    const double db = (fillColor2_.blue() - fillColor_.blue()) / double(pasos);
    double pos = 0;
    for (int k = 0; k < pasos; ++k) {
        // With 2-pixel bands and a horizontal overlap of 2, band k covers 2k up to 2k+4, so the
        // next band partly paints over it.
        bandas.push_back({redondea(pos), redondea(pos + banda + solape), QColor(canal(r), canal(g), canal(b))});
        pos += banda;
        r += dr;
        g += dg;
        b += db;
    }
    return bandas;
}

bool TIBShape::RellenoConMascara() const {
    // Relies on the enum order, in which fsHGradient through fsImageStretch are the gradient and
    // picture fills, so fsNone and fsSolid take PintaSimple.
    return fillStyle_ >= fsHGradient && fillStyle_ <= fsImageStretch && esCerrada(shapeType_);
}

void TIBShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PintaForma(p);
}

void TIBShape::PintaForma(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (RellenoConMascara()) {
        PintaRelleno(p);
    } else {
        PintaSimple(p);
    }
}

void TIBShape::DibujaFigura(QPainter& p, TIBShapeType tipo, const TRectangulo& r) const {
    const int ancho = width();
    const int alto = height();
    switch (tipo) {
        case stHLine: {
            // Straight lines are centred in the inner rectangle's height or width but span the
            // whole widget; the diagonals ignore r and join opposite corners.
            const int y = r.Alto() / 2;
            if (ancho > 0) p.drawLine(0, y, ancho - 1, y);
            break;
        }
        case stVLine: {
            const int x = r.Ancho() / 2;
            if (alto > 0) p.drawLine(x, 0, x, alto - 1);
            break;
        }
        case stHorizontalLine1: p.drawLine(0, 0, ancho, alto); break;
        case stHorizontalLine2: p.drawLine(ancho, 0, 0, alto); break;
        case stibRectangle:
        case stSquare:
            if (r.Ancho() > 0 && r.Alto() > 0) p.drawRect(rectQt(r));
            break;
        case stIbRoundRect:
            if (r.Ancho() > 0 && r.Alto() > 0) p.drawRoundedRect(rectQt(r), 5, 5);
            break;
        case stEllipse:
        case stCircle:
            if (r.Ancho() > 0 && r.Alto() > 0) p.drawEllipse(rectQt(r));
            break;
    }
}

void TIBShape::PintaSimple(QPainter& p) {
    QPen pen(lineColor_, lineWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    if (lineWidth_ == 0) pen.setStyle(Qt::NoPen);
    // The pen style is applied last, so a zero width with a drawn style still gives a thin line.
    pen.setStyle(PenStyle);
    p.setPen(pen);
    // Only fsSolid gets a brush here; a gradient or picture fill that reaches this path, as on a
    // line figure, is drawn unfilled.
    p.setBrush(fillStyle_ == fsSolid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
    // Squares and circles use the centred square; every other figure uses the inner rectangle.
    const TRectangulo r = shapeType_ == stSquare || shapeType_ == stCircle ? RectanguloFigura() : RectanguloInterior();
    DibujaFigura(p, shapeType_, r);
}

void TIBShape::PintaRelleno(QPainter& p) {
    const int ancho = width();
    const int alto = height();
    if (ancho <= 0 || alto <= 0) return;
    const TRectangulo interior = RectanguloInterior();
    QImage relleno(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    // The base colour shows wherever a picture does not reach.
    relleno.fill(fillColor_);
    QPainter f(&relleno);
    f.setRenderHint(QPainter::Antialiasing, false);
    switch (fillStyle_) {
        case fsHGradient:
            for (const TBandaGradiente& b : BandasGradiente())
                f.fillRect(QRect(b.Desde, 0, b.Hasta - b.Desde, alto), b.Color);
            break;
        case fsVGradient:
            for (const TBandaGradiente& b : BandasGradiente())
                f.fillRect(QRect(0, b.Desde, ancho, b.Hasta - b.Desde), b.Color);
            break;
        case fsImageTile:
            if (!image_.isNull()) {
                // Tiles start at the inner rectangle's corner and step by the picture's size until
                // they pass the widget's right and bottom.
                for (int y = interior.Top; y < alto; y += image_.height()) {
                    for (int x = interior.Left; x < ancho; x += image_.width()) f.drawImage(x, y, image_);
                }
            }
            break;
        case fsImageCenter:
            // The picture is centred on the whole widget, not on the inner rectangle; one larger
            // than the widget gets negative offsets and is cropped on every side.
            if (!image_.isNull()) f.drawImage((ancho - image_.width()) / 2, (alto - image_.height()) / 2, image_);
            break;
        case fsImageStretch:
            if (!image_.isNull())
                f.drawImage(QRect(interior.Left, interior.Top, interior.Ancho(), interior.Alto()), image_);
            break;
        default: break;
    }

    const TRectangulo figura = RectanguloFigura();
    // Rectangles and rounded rectangles skip the mask and keep the whole bitmap; only squares,
    // ellipses and circles are cut.
    if (shapeType_ == stSquare || shapeType_ == stEllipse || shapeType_ == stCircle) {
        // The figure in the mask keeps the fill; everything outside it shows what lies behind.
        if (mascara_.size() != QSize(ancho, alto)) mascara_ = QImage(ancho, alto, QImage::Format_ARGB32_Premultiplied);
        mascara_.fill(Qt::transparent);
        QPainter m(&mascara_);
        m.setRenderHint(QPainter::Antialiasing, false);
        QPen penMascara(Qt::black, lineWidth_);
        penMascara.setJoinStyle(Qt::MiterJoin);
        if (lineWidth_ == 0) penMascara.setStyle(Qt::NoPen);
        m.setPen(penMascara);
        m.setBrush(Qt::black);
        DibujaFigura(m, shapeType_, figura);
        m.end();
        // DestinationIn keeps each fill pixel scaled by the mask's alpha: opaque where the figure
        // and its outline were drawn, transparent elsewhere.
        f.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        f.drawImage(0, 0, mascara_);
        f.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The outline is drawn after the cut, so the mask never trims it; on this path the pen is
    // solid whatever PenStyle holds.
    QPen pen(lineColor_, lineWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    f.setPen(pen);
    f.setBrush(Qt::NoBrush);
    DibujaFigura(f, shapeType_, figura);
    f.end();
    // The bitmap carries alpha, so pixels the mask removed let whatever lies behind the widget
    // show through.
    p.drawImage(0, 0, relleno);
}

void TIBShape::mousePressEvent(QMouseEvent* event) {
    // The press is remembered so that a release counts as a click only when it follows a press on
    // this widget.
    pulsado_ = true;
    const QPoint pos = event->position().toPoint();
    emit AlPulsarRaton(event->button(), pos.x(), pos.y());
}

void TIBShape::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit AlSoltarRaton(event->button(), pos.x(), pos.y());
    // A click needs the release inside the widget's rectangle; dragging out before releasing gives
    // only AlSoltarRaton.
    if (pulsado_ && rect().contains(pos)) emit AlClick();
    pulsado_ = false;
}

void TIBShape::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit AlMoverRaton(pos.x(), pos.y());
}

void TIBShape::mouseDoubleClickEvent(QMouseEvent*) { emit AlDobleClick(); }
