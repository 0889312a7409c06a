/*
 * Paints the designer's rulers. Each ruler's Dibujo builds a list of ticks and labels from its
 * unit, its position, its size and the screen's pixels per inch. paintEvent only turns that list
 * into lines and text over a framed background. The step between ticks is a fraction of an inch,
 * or Ratio pixels for printer columns and lines, and it is summed in float along the ruler.
 * PonAlineacion hooks the parent's resize events so that Alinea keeps the ruler stretched along
 * the chosen edge.
 */
#include "IBObjetos/print/IBRuler.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

int redondea(float v) { return static_cast<int>(std::nearbyint(v)); }

// Gives -1, 0 or 1; paintEvent uses it to step one pixel back from a tick's end along the tick's
// direction.
int signo(int v) { return (v > 0) - (v < 0); }

// The running position is kept in single precision, as the rulers always have, so the rounding of
// long rulers lands on the same pixels.
float avanza(float pos, double paso) { return static_cast<float>(pos + paso); }

}  // namespace

TIBRegla::TIBRegla(QWidget* parent, const QColor& color) : QWidget(parent), color_(color) {}

void TIBRegla::PonColor(const QColor& valor) {
    if (color_ == valor) return;
    color_ = valor;
    update();
}

void TIBRegla::PonAlineacion(TAlign valor) {
    align_ = valor;
    // The filter follows the parent: it moves from the widget watched before to the current
    // parent, so a reparented ruler hears its new parent's resizes once this runs again.
    if (vigilado_ != parentWidget()) {
        if (vigilado_) vigilado_->removeEventFilter(this);
        vigilado_ = parentWidget();
        if (vigilado_) vigilado_->installEventFilter(this);
    }
    Alinea();
}

// alNone leaves the geometry alone; the edge cases keep the ruler's own thickness and take the
// parent's full length along that edge.
void TIBRegla::Alinea() {
    const QWidget* padre = parentWidget();
    if (!padre) return;
    switch (align_) {
        case alTop: setGeometry(0, 0, padre->width(), height()); break;
        case alBottom: setGeometry(0, padre->height() - height(), padre->width(), height()); break;
        case alLeft: setGeometry(0, 0, width(), padre->height()); break;
        case alRight: setGeometry(padre->width() - width(), 0, width(), padre->height()); break;
        case alClient: setGeometry(padre->rect()); break;
        case alNone: break;
    }
}

bool TIBRegla::eventFilter(QObject* objeto, QEvent* event) {
    // Checking both the watched widget and the current parent ignores resizes of a former parent;
    // the event is then passed on to the base filter, so the parent still gets it.
    if (objeto == vigilado_ && objeto == parentWidget() && event->type() == QEvent::Resize) Alinea();
    return QWidget::eventFilter(objeto, event);
}

void TIBRegla::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(color_);
    p.drawRect(0, 0, width() - 1, height() - 1);
    // The ticks come from the same Dibujo the ruler exposes, at the widget's own logical dpi along
    // its length.
    const TDibujoRegla dibujo = Dibujo(PixelesPorPulgada());
    for (const QLine& l : dibujo.Marcas) {
        // A tick whose ends are equal would have nothing left once shortened, so it is skipped.
        if (l.p1() == l.p2()) continue;
        // Stepping back one pixel leaves P2 undrawn: (10,20)-(10,18) is drawn as (10,20)-(10,19).
        p.drawLine(l.p1(), l.p2() - QPoint(signo(l.dx()), signo(l.dy())));
    }
    QFont letra = font();
    letra.setPixelSize(9);
    p.setFont(letra);
    for (const TRotuloRegla& r : dibujo.Rotulos) {
        // Each label gets a fixed 60x20 box of 9-pixel text, anchored at its top-left corner.
        p.drawText(QRect(r.Punto, QSize(60, 20)), Qt::AlignLeft | Qt::AlignTop, r.Texto);
    }
}

THFrRUL::THFrRUL(QWidget* parent) : TIBRegla(parent, QColor(255, 255, 0)) { resize(792, 20); }

void THFrRUL::PonAlignHRuler(TAlign valor) {
    if (valor == alNone || valor == alTop || valor == alBottom) PonAlineacion(valor);
}

void THFrRUL::PonPosition(THZPosition valor) {
    if (position_ == valor) return;
    position_ = valor;
    update();
}

void THFrRUL::PonUnitOfMeasure(TUnitOfMeasure valor) {
    if (unit_ == valor) return;
    unit_ = valor;
    update();
}

TDibujoRegla THFrRUL::Dibujo(int pixelesPorPulgada) const {
    TDibujoRegla d;
    const int ancho = width();
    const int alto = height();
    double paso = 0;
    switch (unit_) {
        // At 96 dpi one step is 96 / 12.7 ≈ 7.56 px, or 2 mm; five steps make a centimetre, hence
        // i % 5 and i / 5 below.
        case umCentimetres: paso = pixelesPorPulgada / 12.7; break;  // 2 mm
        // At 96 dpi the step is 8 px, a twelfth of an inch: i % 6 marks half inches and i % 12
        // whole ones.
        case umInches: paso = pixelesPorPulgada / 12; break;
        case umColumnasImpresora: paso = Ratio; break;
        // A horizontal ruler draws nothing in printer lines; a zero or negative Ratio is stopped
        // by the check that follows.
        case umLineasImpresora: return d;
    }
    if (paso <= 0) return d;
    const bool abajo = position_ == posBottom;
    float pos = 0;
    // Ticks run while their position is left of the width, so the first is always at x = 0, though
    // rounding may put the last one on ancho itself.
    for (int i = 0; pos < ancho; ++i, pos = avanza(pos, paso)) {
        const int x = redondea(pos);
        int y1 = 0;
        int y2 = 0;
        switch (unit_) {
            case umCentimetres:
                // A tick starts at the bottom edge on a top ruler and at y = 1 on a bottom one; on
                // a bottom ruler the length grows 6, 12, 18 at 2 mm, 5 mm and 1 cm.
                y1 = abajo ? 1 : alto;
                y2 = abajo ? (i % 10 == 0 ? 18 : i % 5 == 0 ? 12 : 6) : (i % 5 == 0 ? 18 : 27);
                // The centimetre count i / 5 is written from 1 cm on, two pixels right of its
                // tick.
                if (i > 0 && i % 5 == 0) d.Rotulos.push_back({QPoint(x + 2, 9), QString::number(i / 5)});
                break;
            case umInches:
                y1 = abajo ? 1 : alto;
                // On a bottom ruler the length is 6 for a twelfth, 12 at a half inch and 18 at a
                // whole inch: at i = 12, 6 * (2 + 1) = 18.
                y2 = abajo ? 6 * ((i % 6 == 0 ? 2 : 1) + (i % 12 == 0 ? 1 : 0)) : (i % 6 == 0 ? 18 : 27);
                if (i % 12 == 0) d.Rotulos.push_back({QPoint(x + 3, 9), QString::number(i / 12)});
                break;
            default:
                y1 = abajo ? 1 : alto;
                y2 = abajo ? 9 : alto - 9;
                // Columns are numbered in tens, so the tick for column 20 gets the label 2,
                // written starting 8 pixels to its left.
                if (i % 10 == 0) d.Rotulos.push_back({QPoint(x - 8, 4), QString::number(i / 10)});
                break;
        }
        d.Marcas.emplace_back(x, y1, x, y2);
    }
    return d;
}

TVFrRUL::TVFrRUL(QWidget* parent) : TIBRegla(parent, QPalette().color(QPalette::ToolTipBase)) { resize(20, 1169); }

void TVFrRUL::PonAlignVRuler(TAlign valor) {
    if (valor == alNone || valor == alLeft || valor == alRight) PonAlineacion(valor);
}

void TVFrRUL::PonPosition(TVTPosition valor) {
    if (position_ == valor) return;
    position_ = valor;
    update();
}

void TVFrRUL::PonUnitOfMeasure(TUnitOfMeasure valor) {
    if (unit_ == valor) return;
    unit_ = valor;
    update();
}

TDibujoRegla TVFrRUL::Dibujo(int pixelesPorPulgada) const {
    TDibujoRegla d;
    const int ancho = width();
    const int alto = height();
    const bool izquierda = position_ == posLeft;
    float pos = 0;
    if (unit_ == umLineasImpresora) {
        // With Ratio 16 and a height of 1169, ticks fall at 0, 16, … 1152; at 1168 the test 16 < 1
        // fails, so the loop ends with ultimo = 72 and adds no closing label.
        if (Ratio <= 0) return d;
        // Stops a whole line short of the end, and repeats the last number there when it fell on a
        // labelled tick.
        int ultimo = -1;
        int yUltimo = 0;
        for (int i = 0; Ratio < alto - pos; ++i, pos = avanza(pos, Ratio)) {
            const int y = redondea(pos);
            if (izquierda) {
                // On a left ruler each line tick starts at the right edge.
                d.Marcas.emplace_back(ancho, y, i % 6 == 0 ? 18 : 27, y);
            } else {
                d.Marcas.emplace_back(ancho - 9, y, ancho, y);
            }
            if (i % 5 == 0) d.Rotulos.push_back({QPoint(2, y - 14), QString::number(i)});
            ultimo = i;
            yUltimo = y;
        }
        // The closing label sits at the tick itself rather than above it, and is added only when
        // the last line is a positive multiple of five.
        if (ultimo > 0 && ultimo % 5 == 0) d.Rotulos.push_back({QPoint(2, yUltimo), QString::number(ultimo)});
        return d;
    }
    double paso = 0;
    switch (unit_) {
        case umCentimetres: paso = pixelesPorPulgada / 12.7; break;
        case umInches: paso = pixelesPorPulgada / 12; break;
        default: return d;
    }
    if (paso <= 0) return d;
    // The stepping is the same as on the horizontal ruler, down the height; labels sit 16 pixels
    // above their tick at x = 12.
    for (int i = 0; pos < alto; ++i, pos = avanza(pos, paso)) {
        const int y = redondea(pos);
        int x1 = izquierda ? ancho : 1;
        int x2 = 0;
        if (unit_ == umCentimetres) {
            x2 = izquierda ? (i % 5 == 0 ? 18 : 27) : (i % 5 == 0 ? 12 : 6);
            if (i % 5 == 0) d.Rotulos.push_back({QPoint(12, y - 16), QString::number(i / 5)});
        } else {
            x2 = izquierda ? (i % 6 == 0 ? 18 : 27) : 6 * ((i % 6 == 0 ? 2 : 1) + (i % 12 == 0 ? 1 : 0));
            if (i % 12 == 0) d.Rotulos.push_back({QPoint(12, y - 16), QString::number(i / 12)});
        }
        d.Marcas.emplace_back(x1, y, x2, y);
    }
    return d;
}
