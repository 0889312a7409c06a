/*
 * Places caption labels beside controls and moves the focus along the tab order.
 * CreaEtiquetaControl builds the label on the control's parent and passes it to SigueControl. That
 * attaches a SeguidorEtiqueta, which watches the control's events and re-places, shows and enables
 * the label by a rule. MueveFoco walks the window's focus chain for Enter-style moves.
 */
#include "EtiquetaControl.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

// A child of the label, so it dies with it.
class SeguidorEtiqueta : public QObject {
public:
    SeguidorEtiqueta(QLabel* etiqueta, QWidget* control, ReglaEtiqueta regla)
        : QObject(etiqueta), etiqueta_(etiqueta), control_(control), regla_(std::move(regla)) {
        // The filter watches the control, and the label is placed once right away.
        control->installEventFilter(this);
        coloca();
    }

    void coloca() {
        if (!control_ || !etiqueta_) return;
        // Resized first so that the rule gets the size of the current text.
        etiqueta_->adjustSize();
        etiqueta_->move(regla_(control_->geometry(), etiqueta_->size()));
        // Visibility relative to the parent follows the control's own hide and show even while the
        // window itself is hidden.
        etiqueta_->setVisible(control_->isVisibleTo(control_->parentWidget()));
        etiqueta_->setEnabled(control_->isEnabled());
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == control_) {
            switch (evento->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::EnabledChange:
                coloca();
                break;
            default:
                break;
            }
        }
        // Events are only watched, never consumed.
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<QLabel> etiqueta_;
    QPointer<QWidget> control_;
    ReglaEtiqueta regla_;
};

bool AceptaFoco(QWidget* w) {
    // Disabled or hidden widgets, widgets without Tab focus, and widgets that hand their focus to
    // a proxy are all passed over.
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(w->window())
           && !w->focusProxy();
}

}  // namespace

QLabel* CreaEtiquetaControl(QWidget* control, const QString& texto, bool arriba) {
    if (!control) return nullptr;
    QWidget* padre = control->parentWidget();
    auto* etiqueta = new QLabel(texto, padre);
    QFont fuente = control->font();
    fuente.setBold(false);
    // The caption is always 10 point, whatever size the control's font is.
    fuente.setPointSize(10);
    etiqueta->setFont(fuente);
    etiqueta->setBuddy(control);
    QFont negrita = control->font();
    negrita.setBold(true);
    control->setFont(negrita);
    SigueControl(etiqueta, control, [arriba](const QRect& g, const QSize& e) {
        // For example, a control at (100, 20) with a 60x16 label puts the label at (36, 23) beside
        // it, or at (103, 4) above it.
        return arriba ? QPoint(g.left() + 3, g.top() - e.height()) : QPoint(g.left() - e.width() - 4, g.top() + 3);
    });
    return etiqueta;
}

void SigueControl(QLabel* etiqueta, QWidget* control, ReglaEtiqueta regla) {
    if (etiqueta && control) new SeguidorEtiqueta(etiqueta, control, std::move(regla));
}

void MueveFoco(QWidget* control, bool adelante) {
    if (!control) return;
    // Walk the window's focus chain by hand: QWidget::focusNextPrevChild is protected and would
    // also depend on the control being the focus widget at that moment.
    QWidget* ventana = control->window();
    QWidget* w = control;
    for (;;) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        // Coming back round to the control, or reaching the end of the chain, means nothing takes
        // the focus, so it stays where it was.
        if (!w || w == control) return;
        // Widgets of other windows and the window itself are skipped.
        if (w->window() == ventana && w != ventana && AceptaFoco(w)) break;
    }
    w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
