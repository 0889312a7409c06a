/*
 * Lets a box or a line on the designer's page take its figure from TTipoCuadro. For the shadowed
 * kinds it keeps two black strips on its parent, and every paint, move, resize and hide runs
 * AplicaTipoCuadro again so the strips follow the box. Four TAsaDisenos handles send their mouse
 * events to RatonAsa, which resizes the box from the edge that was grabbed and moves the handles
 * along.
 */
#include "IBObjetos/print/IBDibujoDisenos.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// A shadow strip: filled and outlined in black, hidden, and with no parent until AplicaTipoCuadro
// places it.
TIBShape* nuevaSombra() {
    auto* s = new TIBShape;
    s->PonFillColor(Qt::black);
    s->PonLineColor(Qt::black);
    s->hide();
    return s;
}

bool conSombra(TTipoCuadro tipo) { return tipo == tcRectoConSombra || tipo == tcRedondoConSombra; }

}  // namespace

TIBDibujoDisenos::TIBDibujoDisenos(QWidget* parent)
    : TIBShape(parent),
      sombraDerecha_(nuevaSombra()),
      sombraAbajo_(nuevaSombra()),
      asas_([this](TAsaDisenos& asa, QMouseEvent& e) { RatonAsa(asa, e); }) {
    // Until a kind is chosen (tcNinguno) the shape stays an unfilled rectangle.
    PonShapeType(stibRectangle);
    PonFillStyle(fsNone);
}

// The QPointers turn null when the parent has already deleted the strips, so only the survivors
// get deleted here.
TIBDibujoDisenos::~TIBDibujoDisenos() {
    delete sombraDerecha_.data();
    delete sombraAbajo_.data();
}

void TIBDibujoDisenos::PonTipoCuadro(TTipoCuadro valor) {
    if (tipoCuadro_ == valor) return;
    tipoCuadro_ = valor;
    AplicaTipoCuadro();
    update();
}

void TIBDibujoDisenos::PonSombra(int valor) {
    if (sombra_ == valor) return;
    sombra_ = valor;
    AplicaTipoCuadro();
    update();
}

void TIBDibujoDisenos::AplicaTipoCuadro() {
    // tcNinguno leaves the current figure as it is.
    switch (tipoCuadro_) {
        case tcRectoSinSombra:
        case tcRectoConSombra: CambiaShapeType(stibRectangle); break;
        case tcRedondoSinSombra:
        case tcRedondoConSombra: CambiaShapeType(stIbRoundRect); break;
        case tcLineaHorizontal: CambiaShapeType(stHLine); break;
        case tcLineaVertical: CambiaShapeType(stVLine); break;
        case tcNinguno: break;
    }
    // Either strip may already be gone together with its parent.
    if (!sombraDerecha_ || !sombraAbajo_) return;
    // Only the boxes with a shadow show one; lines and plain boxes print none either.
    QWidget* padre = parentWidget();
    if (!conSombra(tipoCuadro_) || !padre || isHidden()) {
        sombraDerecha_->hide();
        sombraAbajo_->hide();
        return;
    }
    for (TIBShape* s : {sombraDerecha_.data(), sombraAbajo_.data()}) {
        if (s->parentWidget() != padre) s->setParent(padre);
    }
    // Worked example: a box at (10, 20), 100 by 50, with a 3-pixel shadow gets a right strip at
    // (110, 23) of 3 by 50 and a bottom strip at (13, 70) of 100 by 3.
    sombraDerecha_->PonShapeType(tipoCuadro_ == tcRedondoConSombra ? stIbRoundRect : stibRectangle);
    sombraDerecha_->setGeometry(x() + width(), y() + sombra_, sombra_, height());
    sombraAbajo_->PonShapeType(stibRectangle);
    sombraAbajo_->setGeometry(x() + sombra_, y() + height(), width(), sombra_);
    sombraDerecha_->show();
    sombraAbajo_->show();
}

void TIBDibujoDisenos::paintEvent(QPaintEvent*) {
    AplicaTipoCuadro();
    QPainter p(this);
    PintaForma(p);
    // Seleccion 2 draws a grey 2-pixel frame just inside the edges.
    if (Seleccion == 2) {
        p.setPen(QPen(QColor(128, 128, 128), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 1, width() - 3, height() - 3));
    }
}

// A move or a resize carries the shadows with the box.
void TIBDibujoDisenos::moveEvent(QMoveEvent* event) {
    TIBShape::moveEvent(event);
    AplicaTipoCuadro();
}

void TIBDibujoDisenos::resizeEvent(QResizeEvent* event) {
    TIBShape::resizeEvent(event);
    AplicaTipoCuadro();
}

void TIBDibujoDisenos::hideEvent(QHideEvent* event) {
    TIBShape::hideEvent(event);
    // Hides the shadows only when the box itself is hidden.
    if (isHidden()) AplicaTipoCuadro();
}

// Seleccion 0 gives the handles a parent, places and shows them; any other value hides them.
void TIBDibujoDisenos::MuestraAsas() {
    if (Seleccion == 0)
        asas_.Coloca(parentWidget(), geometry(), true);
    else
        asas_.Muestra(false);
    update();
}

void TIBDibujoDisenos::ColocaAsas() { asas_.Coloca(parentWidget(), geometry(), false); }

// A press sets EstadoCuadro to 1 and a release sets it to 0. A move resizes only while it is 1 and
// the cursor is the one for this handle's axis. The event position is relative to the handle, so
// it serves as the amount dragged.
void TIBDibujoDisenos::RatonAsa(TAsaDisenos& asa, QMouseEvent& e) {
    const bool horizontal = asa.Lado == laIzquierda || asa.Lado == laDerecha;
    const Qt::CursorShape cursor = horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    switch (e.type()) {
        case QEvent::MouseButtonPress: EstadoCuadro = 1; break;
        case QEvent::MouseButtonRelease: EstadoCuadro = 0; break;
        case QEvent::MouseMove: {
            // With no button held, passing over the handle sets the cursor of its axis.
            if (EstadoCuadro == 0) CursorPantalla::Pon(cursor);
            if (CursorPantalla::Actual() != cursor || EstadoCuadro != 1) break;
            const QPoint d = e.position().toPoint();
            QRect g = geometry();
            switch (asa.Lado) {
                case laDerecha: g.setWidth(g.width() + d.x()); break;
                case laAbajo: g.setHeight(g.height() + d.y()); break;
                // The left and top handles keep the opposite edge fixed. From (10, 10, 50, 30), a
                // left drag of 5 gives (15, 10, 45, 30).
                case laIzquierda: {
                    const int derecha = g.x() + g.width();
                    g.moveLeft(g.x() + d.x());
                    g.setWidth(derecha - g.x());
                    break;
                }
                case laArriba: {
                    const int abajo = g.y() + g.height();
                    g.moveTop(g.y() + d.y());
                    g.setHeight(abajo - g.y());
                    break;
                }
            }
            // Neither side goes below LadoMinimo.
            g.setWidth(std::max(g.width(), LadoMinimo));
            g.setHeight(std::max(g.height(), LadoMinimo));
            setGeometry(g);
            update();
            // Moves the handles back to the middles of the new edges.
            asas_.Situa(geometry());
            break;
        }
        default: break;
    }
}
