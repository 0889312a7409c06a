#include "EtiquetaControl.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps the label beside its control: a child of the label, so it dies with it.
class SeguidorEtiqueta : public QObject {
public:
    SeguidorEtiqueta(QLabel* etiqueta, QWidget* control, bool arriba)
        : QObject(etiqueta), etiqueta_(etiqueta), control_(control), arriba_(arriba) {
        control->installEventFilter(this);
        coloca();
    }

    void coloca() {
        if (!control_ || !etiqueta_) return;
        etiqueta_->adjustSize();
        const QRect g = control_->geometry();
        if (arriba_)
            etiqueta_->move(g.left() + 3, g.top() - etiqueta_->height());
        else
            etiqueta_->move(g.left() - etiqueta_->width() - 4, g.top() + 3);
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
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<QLabel> etiqueta_;
    QPointer<QWidget> control_;
    bool arriba_;
};

bool AceptaFoco(QWidget* w) {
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
    fuente.setPointSize(10);
    etiqueta->setFont(fuente);
    etiqueta->setBuddy(control);
    QFont negrita = control->font();
    negrita.setBold(true);
    control->setFont(negrita);
    new SeguidorEtiqueta(etiqueta, control, arriba);
    return etiqueta;
}

void MueveFoco(QWidget* control, bool adelante) {
    if (!control) return;
    // Walk the window's focus chain by hand: QWidget::focusNextPrevChild is protected and would
    // also depend on the control being the focus widget at that moment.
    QWidget* ventana = control->window();
    QWidget* w = control;
    for (;;) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == control) return;
        if (w->window() == ventana && w != ventana && AceptaFoco(w)) break;
    }
    w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
