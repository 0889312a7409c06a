/*
 * Implements the figure control's painting and mouse forwarding. Pinta works in a fixed order:
 * first the figure from RectanguloTrabajo and Figura, drawn either with pen and brush or as a
 * cached gradient image clipped to the figure's region with the outline drawn over it; then either
 * the owner drawing or the caption bitmap. Most setters repaint only on a real change, later for
 * most and at once for the gradient ones; the pen and brush setters repaint every time. Mouse
 * events become the On callbacks, with positions in the control's coordinates, and a left release
 * inside the control also fires OnClick.
 */
#include "IBObjetos/ui/TIBShapeEspecial.h"

#include <QCache>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TIBShapeEspecial::TIBShapeEspecial(QWidget* parent) : QWidget(parent), pen_(QColor(0, 0, 0)), brush_(Qt::white) {
    pen_.setWidth(1);
    pen_.setStyle(Qt::SolidLine);
    pen_.setJoinStyle(Qt::MiterJoin);
    resize(65, 65);
    // It paints only its figure: whatever is under it shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking makes OnMouseMove fire with no button held, which the placed objects' handles use
    // to set their hover cursor.
    setMouseTracking(true);
}

TIBShapeEspecial::~TIBShapeEspecial() = default;

void TIBShapeEspecial::Invalida() { update(); }

void TIBShapeEspecial::RepintaYa() {
    // A hidden control is not repainted now and paints with the new value when it is shown.
    if (isVisible()) repaint();
}

void TIBShapeEspecial::PonShape(TIBShapeEspecialType valor) {
    if (shape_ == valor) return;
    shape_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonPen(const QPen& pen) {
    pen_ = pen;
    Invalida();
}

void TIBShapeEspecial::PonBrush(const QBrush& brush) {
    brush_ = brush;
    Invalida();
}

void TIBShapeEspecial::PonGradient(bool valor) {
    if (gradient_ == valor) return;
    gradient_ = valor;
    RepintaYa();
}

void TIBShapeEspecial::PonGradientColor(const QColor& valor) {
    if (gradientColor_ == valor) return;
    gradientColor_ = valor;
    RepintaYa();
}

void TIBShapeEspecial::PonFillDirection(TjvFillDirection valor) {
    if (fillDirection_ == valor) return;
    fillDirection_ = valor;
    RepintaYa();
}

void TIBShapeEspecial::PonCaption(const QString& valor) {
    if (caption_ == valor) return;
    caption_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonCaptionX(int valor) {
    if (captionX_ == valor) return;
    captionX_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonCaptionY(int valor) {
    if (captionY_ == valor) return;
    captionY_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonCaptionCentered(bool valor) {
    if (captionCentered_ == valor) return;
    captionCentered_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonCaptionAngle(int valor) {
    if (captionAngle_ == valor) return;
    captionAngle_ = valor;
    Invalida();
}

void TIBShapeEspecial::PonbyUser(bool valor) {
    if (byUser_ == valor) return;
    byUser_ = valor;
    Invalida();
}

void TIBShapeEspecial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Pinta(p);
}

void TIBShapeEspecial::Pinta(QPainter& p) {
    // pintor_ points at the painter only while Pinta runs, and the previous value comes back at
    // the end, so PintorActual is null outside a paint.
    QPainter* anterior = pintor_;
    pintor_ = &p;
    // The save and restore keep the figure's clip, pen and brush out of the caption and the owner
    // drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    PintaFigura(p);
    p.restore();
    if (byUser_) {
        if (onUserDraw) onUserDraw(this);
    } else {
        PintaCaption(p);
    }
    pintor_ = anterior;
}

namespace {

void dibuja(QPainter& p, const PrimitivaShapeEspecial& d) {
    // Boxes exclude their right and bottom edges; a Qt outline covers x..x+w, so one less.
    const QRect q(d.caja.x(), d.caja.y(), d.caja.width() - 1, d.caja.height() - 1);
    switch (d.tipo) {
    case PrimitivaShapeEspecial::Poligono: p.drawPolygon(d.puntos, Qt::OddEvenFill); break;
    case PrimitivaShapeEspecial::Rectangulo: p.drawRect(q); break;
    case PrimitivaShapeEspecial::Elipse: p.drawEllipse(q); break;
    case PrimitivaShapeEspecial::RectanguloRedondo:
        // Qt takes corner radii, so the corner ellipse's width is halved.
        p.drawRoundedRect(q, d.esquina / 2.0, d.esquina / 2.0, Qt::AbsoluteSize);
        break;
    // Qt's pie angles are in sixteenths of a degree.
    case PrimitivaShapeEspecial::Sector: p.drawPie(q, d.anguloInicio * 16, d.anguloRecorrido * 16); break;
    }
}

}  // namespace

namespace {

// A map repaints many figures of the same size and colours: each gradient is drawn once into an
// image and laid down from then on (same pixels, the bands are not smoothed).
const QImage& GradienteGuardado(TjvFillDirection direccion, const QColor& inicio, const QColor& fin, int ancho,
                                int alto) {
    // The cost is in pixels, so about four million pixels of gradients are kept, and the least
    // recently used are dropped first.
    static QCache<QString, QImage> guardados(4 * 1024 * 1024);  // cost in pixels
    // The key holds every input, so each size, pattern and colour pair gets its own image. rgb()
    // drops alpha, so colours that differ only in alpha share one image.
    const QString clave = QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(int(direccion))
                              .arg(inicio.rgb())
                              .arg(fin.rgb())
                              .arg(ancho)
                              .arg(alto);
    if (QImage* img = guardados.object(clave)) return *img;
    auto* img = new QImage(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    img->fill(Qt::transparent);
    {
        QPainter q(img);
        TIBShapeEspecial::PintaGradiante(q, direccion, inicio, fin, ancho, alto);
    }
    const int coste = qMax(1, ancho * alto);
    // An image larger than the whole cache goes into a static, so the returned reference stays
    // valid. The next oversized gradient overwrites it.
    if (coste > guardados.maxCost()) {  // too big to keep: used once
        static QImage suelto;
        suelto = std::move(*img);
        delete img;
        return suelto;
    }
    guardados.insert(clave, img, coste);  // stays at least until the next insertion
    return *img;
}

}  // namespace

void TIBShapeEspecial::PintaFigura(QPainter& p) {
    const TrabajoShapeEspecial t = RectanguloTrabajo(shape_, width(), height(), pen_.width());
    const FiguraShapeEspecial f = Figura(shape_, t);
    if (!gradient_) {
        p.setPen(pen_);
        p.setBrush(brush_);
        for (const PrimitivaShapeEspecial& d : f.dibujo) dibuja(p, d);
        return;
    }
    QColor inicio, fin;
    ColoresGradiante(fillDirection_, brush_.color(), gradientColor_, inicio, fin);
    p.setClipRegion(f.region);
    // A zero-sized control draws no gradient and never asks for an empty image.
    if (width() > 0 && height() > 0) p.drawImage(0, 0, GradienteGuardado(fillDirection_, inicio, fin, width(), height()));
    p.setClipping(false);
    // Only the outline shows over the gradient.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen_);
    for (const PrimitivaShapeEspecial& d : f.dibujo) dibuja(p, d);
}

void TIBShapeEspecial::PintaCaption(QPainter& p) {
    if (caption_.isEmpty() || width() <= 0 || height() <= 0) return;
    // Written on a white bitmap that is laid over the control with white as the transparent
    // colour, so a white caption does not show.
    QImage lienzo(width(), height(), QImage::Format_ARGB32);
    lienzo.fill(qRgb(255, 255, 255));
    QFont fuente = font();
    fuente.setStrikeOut(false);
    fuente.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(fuente);
    const int tw = fm.horizontalAdvance(caption_);
    const int th = fm.height();
    const TrabajoShapeEspecial t = RectanguloTrabajo(shape_, width(), height(), pen_.width());
    // The caption is centred when it fits in the working rectangle and set at 5 otherwise.
    // Example: a width of 65 and a text 30 wide give x = 17.
    int x = tw > t.R ? 5 : (width() - tw) / 2;
    int y = th > t.B ? 5 : (height() - th) / 2;
    // A caption that is not centred ignores the fit test and uses CaptionX and CaptionY.
    if (!captionCentered_) {
        x = captionX_;
        y = captionY_;
    }
    {
        QPainter q(&lienzo);
        q.setFont(fuente);
        q.setPen(palette().color(QPalette::WindowText));
        // Translating first makes the text turn about its top-left. The angle is negated because
        // Qt rotates clockwise and CaptionAngle counts counter-clockwise.
        q.translate(x, y);
        q.rotate(-captionAngle_);
        q.drawText(0, fm.ascent(), caption_);
    }
    const QRgb blanco = qRgb(255, 255, 255);
    // Only pixels that are exactly opaque white become transparent. With antialiasing off, the
    // text pixels keep the pen colour.
    for (int fila = 0; fila < lienzo.height(); ++fila) {
        auto* linea = reinterpret_cast<QRgb*>(lienzo.scanLine(fila));
        for (int col = 0; col < lienzo.width(); ++col)
            if (linea[col] == blanco) linea[col] = qRgba(0, 0, 0, 0);
    }
    p.drawImage(0, 0, lienzo);
}

namespace {

Qt::MouseButton primerBoton(Qt::MouseButtons botones) {
    // The first held button in the order left, right, middle is reported.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (botones & b) return b;
    return Qt::NoButton;
}

}  // namespace

void TIBShapeEspecial::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint());
    e->accept();
}

void TIBShapeEspecial::mouseMoveEvent(QMouseEvent* e) {
    // The buttons are stored before the callback, so a handler reading BotonesMovimiento sees this
    // move's buttons.
    botonesMovimiento_ = e->buttons();
    if (OnMouseMove) OnMouseMove(this, primerBoton(e->buttons()), e->modifiers(), e->position().toPoint());
    e->accept();
}

void TIBShapeEspecial::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), pos);
    // OnMouseUp always fires first. A click also needs the left button and a release inside the
    // control.
    if (e->button() == Qt::LeftButton && rect().contains(pos) && OnClick) OnClick(this);
    e->accept();
}

void TIBShapeEspecial::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
    e->accept();
}
