#include "IBObjetos/ui/ControlesComunes.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include "IBObjetos/core/Carpetas.h"

QChar CaracterTecla(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return QChar('\r');
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isPrint()) return QChar();
    return t.at(0);
}

QTabWidget* PaginaControlDeHoja(const QWidget* control) {
    // A page of a QTabWidget sits in the tab widget's inner stack.
    QWidget* hoja = control ? control->parentWidget() : nullptr;
    auto* pila = hoja ? qobject_cast<QStackedWidget*>(hoja->parentWidget()) : nullptr;
    auto* paginas = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
    return paginas && paginas->indexOf(hoja) >= 0 ? paginas : nullptr;
}

bool PasaPaginaHoja(QWidget* control, bool siguiente) {
    QTabWidget* paginas = PaginaControlDeHoja(control);
    if (!paginas || paginas->count() == 0) return false;
    const int n = paginas->count();
    const int i = (paginas->currentIndex() + (siguiente ? 1 : n - 1)) % n;
    paginas->setCurrentIndex(i);
    // The control's page is now hidden: the focus goes to the first control of the new page.
    if (QWidget* hoja = paginas->widget(i)) {
        for (QWidget* w = hoja->nextInFocusChain(); w && w != hoja; w = w->nextInFocusChain()) {
            if (!hoja->isAncestorOf(w)) break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(hoja)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return true;
}

QString CarpetaDibujos() { return core::Carpetas::base() + QStringLiteral("Dibujos/"); }

QIcon DibujoBoton(const QString& fichero) {
    const QString ruta = CarpetaDibujos() + fichero;
    if (!QFileInfo::exists(ruta)) return QIcon();
    QPixmap dibujo;
    if (!dibujo.load(ruta)) return QIcon();
    return QIcon(dibujo);
}

namespace {

// A child of the label, so it dies with it.
class SeguidorRegla : public QObject {
public:
    SeguidorRegla(QLabel* etiqueta, QWidget* control, ReglaEtiqueta regla)
        : QObject(etiqueta), etiqueta_(etiqueta), control_(control), regla_(std::move(regla)) {
        control->installEventFilter(this);
        coloca();
    }

    void coloca() {
        if (!etiqueta_ || !control_) return;
        etiqueta_->adjustSize();
        etiqueta_->move(regla_(control_->geometry(), etiqueta_->size()));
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
    ReglaEtiqueta regla_;
};

}  // namespace

void SigueControl(QLabel* etiqueta, QWidget* control, ReglaEtiqueta regla) {
    if (etiqueta && control) new SeguidorRegla(etiqueta, control, std::move(regla));
}
