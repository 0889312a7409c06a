/*
 * Implements the placeable map object: a hatched rectangle that draws its own number through
 * onUserDraw, four 5x5 black handle shapes and a bold label below it, with the handles and label
 * put on the object's parent. Each paint of the object places the handles and the label again from
 * its current geometry, so a move or resize is followed on the next repaint. Dragging uses the
 * press point kept by ObjetoPulsado and the positions OnMouseMove reports. Resizing runs through a
 * handle's press, move and release, and the application override cursor from cursorpantalla
 * decides whether a handle move is a hover or a resize.
 */
#include "IBObjetos/ui/TIBObjetoUbicacion.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>

namespace cursorpantalla {

namespace {
// Set only by Pon, so an override cursor pushed by other code is neither reported by Actual nor
// restored here.
bool puesto = false;  // the override is ours
}

// Gives the shape only when this module set the override and one is still active; otherwise the
// arrow, which Pon treats as no override.
Qt::CursorShape Actual() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return puesto && c ? c->shape() : Qt::ArrowCursor;
}

// Keeps at most one override of ours on Qt's stack: the first non-arrow shape pushes one, later
// shapes replace it in place, and the arrow pops it. Each hover move calls this, so pushing every
// time would stack overrides that one restore could not undo.
void Pon(Qt::CursorShape forma) {
    if (forma == Qt::ArrowCursor) {
        if (puesto && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        puesto = false;
        return;
    }
    // If the override was removed elsewhere while puesto is still true, a new one is pushed rather
    // than changing one that is gone.
    if (puesto && QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(forma));
    else
        QGuiApplication::setOverrideCursor(QCursor(forma));
    puesto = true;
}

}  // namespace cursorpantalla

namespace {

// Round half to even, as the old run-time rounded.
int redondea(double v) { return int(std::nearbyint(v)); }

}  // namespace

// byUser makes the base skip its own caption and call onUserDraw instead, which here is
// DibujaTexto.
TIBObjetoUbicacion::TIBObjetoUbicacion(QWidget* parent) : TIBShapeEspecial(parent) {
    PonbyUser(true);
    onUserDraw = [this](QObject* sender) { DibujaTexto(sender); };
    PonShape(jstRectangle);
    PonBrush(QBrush(QColor(0x00, 0x80, 0x80), Qt::DiagCrossPattern));
    color_ = palette().color(QPalette::Button);

    // The handles start hidden and without a parent. PonManejadorPadre gives them the object's
    // parent at their first placement, because the object may not have one yet.
    for (int m = 0; m < 4; ++m) {
        auto* h = new TIBShapeEspecial();
        h->hide();
        h->resize(5, 5);
        h->PonBrush(QBrush(Qt::black));
        // A press on any handle starts a resize and a release on any handle ends it.
        h->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            ManejadorPulsado(true);
        };
        h->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            ManejadorPulsado(false);
        };
        // The handle's index is captured so its moves are reported as that handle. pos is in the
        // handle's own coordinates.
        h->OnMouseMove = [this, m](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
            ManejadorMovido(Manejador(m), pos);
        };
        manejadores_[m] = h;
    }

    OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) { ObjetoPulsado(pos); };
    OnMouseMove = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers teclas, QPoint pos) {
        ObjetoMovido(pos, BotonesMovimiento(), teclas);
    };
}

// delete on the pointer a QPointer holds is a no-op for a handle or label already destroyed with
// the parent.
TIBObjetoUbicacion::~TIBObjetoUbicacion() {
    // The handles and the label sit on the parent but belong to the object.
    for (auto& h : manejadores_) delete h.data();
    delete etiquetaLabel_.data();
}

// Text of up to 255 characters is stored unchanged.
void TIBObjetoUbicacion::PonEtiqueta(const QString& valor) { etiqueta_ = valor.left(255); }

// Example: an object at (100,50) of 60x40 puts the left handle at (99, 50+20-3) = (99,67) and the
// right one at (100+60-4, 67) = (156,67), so each 5x5 square sits on its edge at mid-height. With
// an odd height of 41, 20.5 rounds to even, giving 20.
QPoint TIBObjetoUbicacion::PosicionManejador(Manejador m) const {
    const int l = x(), t = y(), w = width(), h = height();
    switch (m) {
    case ManejadorIzquierdo: return QPoint(l - 1, t + redondea(h / 2.0) - 3);
    case ManejadorDerecho: return QPoint(l + w - 4, t + redondea(h / 2.0) - 3);
    case ManejadorSuperior: return QPoint(l + redondea(w / 2.0) - 4, t - 1);
    case ManejadorInferior: return QPoint(l + redondea(w / 2.0) - 4, t + h - 4);
    }
    return {};
}

// Only a handle with no parent is adopted. A handle already on a widget keeps that parent even if
// the object is reparented later.
void TIBObjetoUbicacion::PonManejadorPadre(TIBShapeEspecial* m) {
    if (!m->parentWidget() && parentWidget()) m->setParent(parentWidget());
}

// While ManejadoresOcultos is set this only hides the handles. Otherwise it places, shows and
// raises them above the object, which is needed because they are siblings on the parent.
void TIBObjetoUbicacion::ColocaManejadores() {
    for (int i = 0; i < 4; ++i) {
        TIBShapeEspecial* h = manejadores_[i];
        if (!h) continue;
        if (ManejadoresOcultos) {
            h->hide();
            continue;
        }
        PonManejadorPadre(h);
        h->setGeometry(QRect(PosicionManejador(Manejador(i)), QSize(5, 5)));
        h->PonBrush(QBrush(Qt::black));
        h->show();
        h->raise();
    }
}

// The handles are still given their geometry before they are hidden. The flag it sets keeps paint
// from showing them again until the flag is cleared.
void TIBObjetoUbicacion::OcultaManejadores() {
    for (int i = 0; i < 4; ++i) {
        TIBShapeEspecial* h = manejadores_[i];
        if (!h) continue;
        PonManejadorPadre(h);
        h->setGeometry(QRect(PosicionManejador(Manejador(i)), QSize(5, 5)));
        h->hide();
    }
    ManejadoresOcultos = true;
}

void TIBObjetoUbicacion::paintEvent(QPaintEvent* e) {
    TIBShapeEspecial::paintEvent(e);
    // Placing the handles and the label on every paint is what keeps them attached to the object
    // after a move or resize.
    ColocaManejadores();
    ColocaEtiqueta();
    // Read after the base paint has run DibujaTexto, so a palette change shows in the number's box
    // from the following paint.
    color_ = palette().color(QPalette::Button);
}

void TIBObjetoUbicacion::hideEvent(QHideEvent* e) {
    TIBShapeEspecial::hideEvent(e);
    if (etiquetaLabel_) etiquetaLabel_->hide();
    for (auto& h : manejadores_)
        if (h) h->hide();
}

void TIBObjetoUbicacion::showEvent(QShowEvent* e) {
    TIBShapeEspecial::showEvent(e);
    if (etiquetaLabel_) etiquetaLabel_->show();
    // The label returns with the object, but the handles return only when they are not meant to be
    // hidden.
    if (!ManejadoresOcultos) ColocaManejadores();
}

void TIBObjetoUbicacion::ColocaEtiqueta() {
    // The label is created at the first paint that finds a parent. Without a parent, nothing is
    // created and nothing is placed.
    if (!etiquetaLabel_) {
        if (!parentWidget()) return;
        etiquetaLabel_ = new QLabel(parentWidget());
        QFont f = etiquetaLabel_->font();
        f.setPointSize(12);
        f.setBold(true);
        etiquetaLabel_->setFont(f);
    }
    QLabel* l = etiquetaLabel_;
    // The label is resized only when its text changed, not on every paint.
    if (l->text() != etiqueta_) {
        l->setText(etiqueta_);
        l->adjustSize();
    }
    // Example: an object at x=100 of width 60 with a label 41 wide gives 30+100-20 = 110 (20.5
    // rounds to even), which centres the label under the object, 5 pixels below its bottom.
    const QPoint sitio(redondea(width() / 2.0) + x() - redondea(l->width() / 2.0), y() + height() + 5);
    if (l->pos() != sitio) l->move(sitio);
    if (!l->isVisible() && isVisible()) l->show();
}

void TIBObjetoUbicacion::DibujaTexto(QObject*) {
    QPainter* p = PintorActual();
    if (!p) return;
    const QString texto = Caption();
    // An empty caption or a caption of "0" draws nothing, not even the box.
    if (texto.isEmpty() || texto == QStringLiteral("0")) return;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(20);
    f.setBold(true);
    const QFontMetrics fm(f);
    const int tw = fm.horizontalAdvance(texto), th = fm.height();
    // Example: a width of 65 and a text 30 wide give 32-15 = 17. The box is 2 pixels wider than
    // the text and clips it.
    const int izq = width() / 2 - tw / 2;
    const int arr = height() / 2 - th / 2;
    const QRect caja(izq, arr, tw + 2, th);
    p->save();
    p->setFont(f);
    p->fillRect(caja, color_);
    p->setClipRect(caja);
    p->setPen(palette().color(QPalette::WindowText));
    p->drawText(izq, arr + fm.ascent(), texto);
    p->restore();
}

void TIBObjetoUbicacion::ManejadorPulsado(bool pulsado) {
    Redimensionando = pulsado;
    update();
}

void TIBObjetoUbicacion::ManejadorMovido(Manejador m, QPoint pos) {
    const bool horizontal = m == ManejadorIzquierdo || m == ManejadorDerecho;
    const Qt::CursorShape forma = horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    // With no handle pressed, a move over a handle only sets the resize cursor.
    if (!Redimensionando) {
        cursorpantalla::Pon(forma);
        return;
    }
    // While resizing, the geometry changes only while the override is still this handle's cursor
    // shape.
    if (cursorpantalla::Actual() != forma) return;
    QRect g = geometry();
    switch (m) {
    // pos.x is measured from the handle's left side, so dragging 10 pixels right of that side adds
    // 10 to the width.
    case ManejadorDerecho: g.setWidth(g.width() + pos.x()); break;
    case ManejadorIzquierdo: g.setLeft(g.left() + pos.x()); break;  // the right edge stays
    case ManejadorInferior: g.setHeight(g.height() + pos.y()); break;
    case ManejadorSuperior: g.setTop(g.top() + pos.y()); break;  // the bottom edge stays
    }
    // A drag past the opposite edge still leaves a 1x1 object, never an empty or negative one.
    if (g.width() < 1) g.setWidth(1);
    if (g.height() < 1) g.setHeight(1);
    setGeometry(g);
    ColocaManejadores();
}

void TIBObjetoUbicacion::ObjetoPulsado(QPoint pos) {
    // The press point is in the object's coordinates, stored as 16-bit values.
    PulsacionX = qint16(pos.x());
    PulsacionY = qint16(pos.y());
}

// Only a left-button drag with no Shift, Ctrl or Alt moves the object. It moves by the pointer's
// offset from the press point, so the grabbed spot stays under the pointer. A plain move with no
// button puts the arrow back after a handle's hover.
void TIBObjetoUbicacion::ObjetoMovido(QPoint pos, Qt::MouseButtons botones, Qt::KeyboardModifiers teclas) {
    if (!Movible) return;
    const Qt::KeyboardModifiers claves = teclas & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (botones == Qt::LeftButton && claves == Qt::NoModifier) {
        move(x() + pos.x() - PulsacionX, y() + pos.y() - PulsacionY);
    } else if (botones == Qt::NoButton && claves == Qt::NoModifier) {
        cursorpantalla::Pon(Qt::ArrowCursor);
    }
}
