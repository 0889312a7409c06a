/*
 * Paints the touch-screen canvas button and turns its mouse events into callbacks. Each look
 * setter stores its value and schedules a repaint. paintEvent hands its painter to Pinta, which
 * lays down the background (solid colour or gradient), then the picture, the caption and the white
 * frame, in that order, and finally calls OnPaint so that a handler can draw on top. MulDiv
 * supplies the rounded proportions of the gradient bands and colours.
 */
#include "IBObjetos/ui/TCanvasButton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

// The settings are copied one field at a time, and PonGradient uses this to replace the button's
// whole set.
void TDatosGradiante::Assign(const TDatosGradiante& otro) {
    BeginColor = otro.BeginColor;
    EndColor = otro.EndColor;
    Direction = otro.Direction;
    ColorCount = otro.ColorCount;
}

TCanvasButton::TCanvasButton(QWidget* parent) : QWidget(parent) {
    font_.setPointSize(10);
    font_.setBold(true);
    // Mouse moves are reported without a button held, as the touch screens expect.
    setMouseTracking(true);
}

void TCanvasButton::PonColor(const QColor& color) {
    color_ = color;
    update();
}

void TCanvasButton::PonPicture(const QImage& picture) {
    if (picture.isNull()) return;
    picture_ = picture;
    update();
}

void TCanvasButton::PonCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TCanvasButton::PonFont(const QFont& font) {
    font_ = font;
    update();
}

void TCanvasButton::PonFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void TCanvasButton::PonShowPicture(bool valor) {
    showPicture_ = valor;
    update();
}

void TCanvasButton::PonShowCaption(bool valor) {
    showCaption_ = valor;
    update();
}

void TCanvasButton::PonCaptionLayout(TCaptionLayout valor) {
    captionLayout_ = valor;
    update();
}

void TCanvasButton::PonPictureLayout(TPictureLayout valor) {
    pictureLayout_ = valor;
    update();
}

void TCanvasButton::PonStretch(bool valor) {
    stretch_ = valor;
    update();
}

void TCanvasButton::PonPaintGradient(bool valor) {
    paintGradient_ = valor;
    update();
}

void TCanvasButton::PonGradient(const TDatosGradiante& gradiente) {
    gradient_.Assign(gradiente);
    // A repaint is only needed while the gradient is showing; with the solid colour painted, the
    // new settings simply wait for the next paint.
    if (paintGradient_) update();
}

int TCanvasButton::MulDiv(int a, int b, int c) {
    // A zero divisor returns -1 instead of dividing.
    if (c == 0) return -1;
    // The product is taken in 64 bits, so a large width times a colour count cannot overflow int.
    const qint64 n = qint64(a) * b;
    const qint64 d = c;
    const bool negativo = (n < 0) != (d < 0);
    const qint64 an = std::llabs(n), ad = std::llabs(d);
    // Adding half the divisor before halving rounds the magnitude to nearest: MulDiv(3, 5, 2)
    // gives (30 + 2) / 4 = 8, so 7.5 becomes 8, and the sign is put back afterwards.
    const qint64 q = (2 * an + ad) / (2 * ad);
    return int(negativo ? -q : q);
}

void TCanvasButton::PintaGradiante(QPainter& p, const TDatosGradiante& g, int ancho, int alto) {
    const int n = g.ColorCount;
    if (n < 2) return;
    if (g.Direction != dHorizontal && g.Direction != dVertical) return;
    const int ini[3] = {g.BeginColor.red(), g.BeginColor.green(), g.BeginColor.blue()};
    const int fin[3] = {g.EndColor.red(), g.EndColor.green(), g.EndColor.blue()};
    int dif[3], signo[3];
    for (int c = 0; c < 3; ++c) {
        dif[c] = std::abs(fin[c] - ini[c]);
        // The sign makes each channel step from BeginColor toward EndColor, even when the end
        // value is the smaller one.
        signo[c] = ini[c] < fin[c] ? 1 : -1;
    }
    // With ColorCount 4 and a width of 100, band 2 covers x 50..74, band 3 covers 75..99, and band
    // 4 starts at 100.
    for (int i = 2; i <= n; ++i) {
        int canal[3];
        // Each channel moves i/N of its distance: blue going from 255 to 0 over N = 4 gives 255 -
        // MulDiv(2, 255, 4) = 255 - 128 = 127 at i = 2.
        for (int c = 0; c < 3; ++c) canal[c] = ((ini[c] + signo[c] * MulDiv(i, dif[c], n)) % 256 + 256) % 256;
        const QColor color(canal[0], canal[1], canal[2]);
        QRect banda;
        if (g.Direction == dHorizontal)
            banda = QRect(QPoint(MulDiv(i, ancho, n), 0), QPoint(MulDiv(i + 1, ancho, n) - 1, alto - 3));
        else
            banda = QRect(QPoint(0, MulDiv(i, alto, n)), QPoint(ancho - 3, MulDiv(i + 1, alto, n) - 1));
        // When the length is shorter than N, neighbouring bounds can meet and give a band of zero
        // width; such bands are skipped.
        if (banda.isValid()) p.fillRect(banda, color);
    }
}

void TCanvasButton::Pinta(QPainter& p) {
    const int w = width(), h = height();
    // The interior stops two pixels short of every edge, which leaves room for the white frame
    // painted last.
    const QRect interior(QPoint(2, 2), QPoint(w - 3, h - 3));

    if (paintGradient_)
        PintaGradiante(p, gradient_, w, h);
    else
        p.fillRect(interior, color_);

    if (!picture_.isNull() && showPicture_) {
        if (stretch_) {
            p.drawImage(interior, picture_);
        } else {
            const int pw = picture_.width(), ph = picture_.height();
            int x = 0, y = 0;
            switch (pictureLayout_) {
                // Picture offsets are taken from the widget's edges: 3 pixels from the top or
                // left, 2 from the bottom or right.
                case PLCenterTop: x = w / 2 - pw / 2; y = 3; break;
                case PLCenterBottom: x = w / 2 - pw / 2; y = h - ph - 2; break;
                case PLCenterLeft: x = 3; y = h / 2 - ph / 2; break;
                case PLCenterRight: x = w - pw - 2; y = h / 2 - ph / 2; break;
                case PLCenter: x = w / 2 - pw / 2; y = h / 2 - ph / 2; break;
            }
            p.drawImage(QPoint(x, y), picture_);
        }
    }

    const QString texto = showCaption_ ? caption_ : QString();
    if (!texto.isEmpty()) {
        p.setFont(font_);
        p.setPen(fontColor_);
        const QFontMetrics fm(font_);
        const int tw = fm.horizontalAdvance(texto), th = fm.height();
        int x = 0, y = 0;
        switch (captionLayout_) {
            case ClCenter: x = w / 2 - tw / 2; y = h / 2 - th / 2; break;
            case ClTop: x = w / 2 - tw / 2; y = 2; break;
            case ClLeft: x = 4; y = h / 2 - th / 2; break;
            case ClRight: x = w - tw - 4; y = h / 2 - th / 2; break;
            case ClBottom: x = w / 2 - tw / 2; y = h - th - 2; break;
        }
        // Top-left placement, as the text is measured; no background behind it.
        p.drawText(QPoint(x, y + fm.ascent()), texto);
    }

    // The white frame: two pixels on the outer edge.
    p.setPen(Qt::NoPen);
    // The frame is painted after the picture and the caption, so it covers any part of them that
    // reaches the outer two pixels.
    p.fillRect(QRect(0, 0, w, 2), Qt::white);
    p.fillRect(QRect(0, h - 2, w, 2), Qt::white);
    p.fillRect(QRect(0, 0, 2, h), Qt::white);
    p.fillRect(QRect(w - 2, 0, 2, h), Qt::white);

    // OnPaint runs after everything else, so whatever it draws lies over the frame.
    if (OnPaint) OnPaint(this);
}

void TCanvasButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Pinta(p);
}

void TCanvasButton::mousePressEvent(QMouseEvent* e) {
    // A right press only repaints; the right-button callbacks wait for the release.
    if (e->button() == Qt::RightButton) update();
}

void TCanvasButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (OnClick) {
            update();
            OnClick(this);
        }
        // OnLeftMouseUp fires on every left release, whether or not an OnClick handler is set.
        if (OnLeftMouseUp) OnLeftMouseUp(this);
        update();
    } else if (e->button() == Qt::RightButton) {
        if (OnRightMouseClick) OnRightMouseClick(this);
        if (OnRightMouseUp) OnRightMouseUp(this);
        update();
    }
}

void TCanvasButton::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void TCanvasButton::mouseMoveEvent(QMouseEvent* e) {
    // The position is in button coordinates, rounded to whole pixels.
    if (OnMouseMove) OnMouseMove(this, e->position().toPoint().x(), e->position().toPoint().y());
}
