/*
 * Provides the handles shared by the designer's objects and the field object drawn as a label.
 * Each TAsaDisenos is a 5 by 5 black square that forwards its press, release and move events to a
 * callback from its owner. TAsasDisenos owns the four handles, gives them the owner's parent,
 * places them in the middle of each edge of the owner's geometry and shows or raises them.
 * TIBObjetoDisenos keeps its text fields to 255 characters and recomputes Anchura, its width in
 * columns, on each paint and each resize. Its left and right handles resize it horizontally.
 */
#include "IBObjetos/print/IBObjetoDisenos.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "IBObjetos/print/IBShape.h"

namespace {

int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

// Keeps at most the first 255 characters.
QString corta255(const QString& texto) { return texto.left(255); }

}  // namespace

TAsaDisenos::TAsaDisenos(TLadoAsa lado, std::function<void(TAsaDisenos&, QMouseEvent&)> alRaton)
    : QWidget(nullptr), Lado(lado), alRaton_(std::move(alRaton)) {
    setFixedSize(5, 5);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);  // the cursor changes while the mouse only passes over it
}

void TAsaDisenos::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void TAsaDisenos::mousePressEvent(QMouseEvent* event) { alRaton_(*this, *event); }

void TAsaDisenos::mouseReleaseEvent(QMouseEvent* event) { alRaton_(*this, *event); }

void TAsaDisenos::mouseMoveEvent(QMouseEvent* event) { alRaton_(*this, *event); }

// Every handle shares the owner's callback. They start hidden and without a parent.
TAsasDisenos::TAsasDisenos(const std::function<void(TAsaDisenos&, QMouseEvent&)>& alRaton) {
    for (TLadoAsa lado : {laIzquierda, laDerecha, laArriba, laAbajo}) {
        asas_[lado] = new TAsaDisenos(lado, alRaton);
        asas_[lado]->hide();
    }
}

// Deletes only the handles that are still alive.
TAsasDisenos::~TAsasDisenos() {
    for (const QPointer<TAsaDisenos>& asa : asas_) delete asa.data();
}

// Worked example: for an item at (100, 40) of 60 by 20, medioY = 10 + 40 − 3 = 47 and medioX = 30
// + 100 − 4 = 126. The handles go left at (99, 47), right at (156, 47), top at (126, 39) and
// bottom at (126, 56).
QPoint TAsasDisenos::Posicion(TLadoAsa lado, const QRect& item) {
    const int medioY = redondea(item.height() / 2.0) + item.top() - 3;
    const int medioX = redondea(item.width() / 2.0) + item.left() - 4;
    switch (lado) {
        case laIzquierda: return {item.left() - 1, medioY};
        case laDerecha: return {item.left() + item.width() - 4, medioY};
        case laArriba: return {medioX, item.top() - 1};
        case laAbajo: return {medioX, item.top() + item.height() - 4};
    }
    return {};
}

void TAsasDisenos::Situa(const QRect& item) {
    for (const QPointer<TAsaDisenos>& asa : asas_) {
        if (asa) asa->move(Posicion(asa->Lado, item));
    }
}

void TAsasDisenos::PonPadre(QWidget* padre) {
    for (const QPointer<TAsaDisenos>& asa : asas_) {
        // Only handles with no parent get one, so the first parent given stays.
        if (asa && !asa->parentWidget() && padre) asa->setParent(padre);
    }
}

void TAsasDisenos::Muestra(bool visibles) {
    for (const QPointer<TAsaDisenos>& asa : asas_) {
        // A handle with no parent would open a window of its own.
        if (asa && asa->parentWidget()) asa->setVisible(visibles);
    }
}

void TAsasDisenos::AlFrente() {
    for (const QPointer<TAsaDisenos>& asa : asas_) {
        if (asa) asa->raise();
    }
}

TIBObjetoDisenos::TIBObjetoDisenos(QWidget* parent)
    : QLabel(parent), asas_([this](TAsaDisenos& asa, QMouseEvent& e) { RatonAsa(asa, e); }) {
    // The label fills its background with the palette's button colour.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Button));
    setPalette(paleta);
}

TIBObjetoDisenos::~TIBObjetoDisenos() = default;

// All four text setters cut their value to 255 characters.
void TIBObjetoDisenos::PonTabla(const QString& valor) { tabla_ = corta255(valor); }

void TIBObjetoDisenos::PonCampo(const QString& valor) { campo_ = corta255(valor); }

void TIBObjetoDisenos::PonEpsonAncho(const QString& valor) { epsonAncho_ = corta255(valor); }

void TIBObjetoDisenos::PonEpsonEstilo(const QString& valor) { epsonEstilo_ = corta255(valor); }

void TIBObjetoDisenos::ActualizaAnchura() {
    // Worked example: a width of 90 with 9-pixel columns gives Anchura 10. With AnchoColumna at
    // zero, Anchura keeps its value.
    if (AnchoColumna != 0) Anchura = redondea(double(width()) / AnchoColumna);
}

void TIBObjetoDisenos::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (Seleccion == 2) {
        QPainter p(this);
        p.setPen(QPen(QColor(128, 128, 128), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 1, width() - 3, height() - 3));
    }
    // Every paint brings Anchura back in line with the current width.
    ActualizaAnchura();
}

// Gives the handles a parent, places them around the item and shows or hides them. It raises them
// only when the item is selected.
void TAsasDisenos::Coloca(QWidget* padre, const QRect& item, bool seleccionado) {
    PonPadre(padre);
    Situa(item);
    Muestra(seleccionado);
    if (seleccionado) AlFrente();
}

// Seleccion 0 shows the handles; any other value hides them.
void TIBObjetoDisenos::MuestraAsas() {
    if (Seleccion == 0)
        asas_.Coloca(parentWidget(), geometry(), true);
    else
        asas_.Muestra(false);
    update();
}

void TIBObjetoDisenos::ColocaAsas() { asas_.Coloca(parentWidget(), geometry(), false); }

// The object is raised first and its handles after it, so the handles stay on top of it.
void TIBObjetoDisenos::TraeAlFrente() {
    raise();
    asas_.AlFrente();
}

void TIBObjetoDisenos::RatonAsa(TAsaDisenos& asa, QMouseEvent& e) {
    // Only the side handles resize; the top and bottom ones just show the selection.
    if (asa.Lado != laIzquierda && asa.Lado != laDerecha) return;
    switch (e.type()) {
        case QEvent::MouseButtonPress:
            Estado = ecNoMarcado;
            update();
            break;
        case QEvent::MouseButtonRelease:
            Estado = ecMarcado;
            update();
            break;
        case QEvent::MouseMove: {
            // With the handle released, passing over it sets the horizontal cursor.
            if (Estado == ecMarcado) CursorPantalla::Pon(Qt::SizeHorCursor);
            if (CursorPantalla::Actual() != Qt::SizeHorCursor || Estado != ecNoMarcado) break;
            const int x = e.position().toPoint().x();
            if (asa.Lado == laDerecha) {
                resize(width() + x, height());
            } else {
                // The left handle keeps the right edge fixed. From x 100 and width 90, a drag of
                // −9 gives x 91 and width 99.
                const int derecha = this->x() + width();
                const int izquierda = this->x() + x;
                setGeometry(izquierda, this->y(), derecha - izquierda, height());
            }
            ActualizaAnchura();
            // The handles follow the new geometry.
            asas_.Situa(geometry());
            break;
        }
        default: break;
    }
}
