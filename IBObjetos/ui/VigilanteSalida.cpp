#include "IBObjetos/ui/VigilanteSalida.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>

#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The value a control shows the user; null for what is no input of the window's.
QString Valor(const QWidget* w) {
    // A grid's cell editor belongs to the grid's own typing, which the grid saves or drops.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return QString();
    if (const auto* l = qobject_cast<const QLineEdit*>(w)) {
        // The edit of a combo is the combo's value.
        if (qobject_cast<const QComboBox*>(w->parentWidget())) return QString();
        return l->isReadOnly() ? QString() : QStringLiteral("=") + l->text();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return QStringLiteral("=") + c->currentText();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? QString(b->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0")) : QString();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->isReadOnly() ? QString() : QStringLiteral("=") + t->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly() ? QString() : QStringLiteral("=") + t->toPlainText();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly() ? QString() : QStringLiteral("=") + s->text();
    return QString();
}

}  // namespace

VigilanteSalida::VigilanteSalida(QWidget* ventana, std::function<bool()> graba, std::function<bool()> pendiente)
    : QObject(ventana), ventana_(ventana), graba_(std::move(graba)), pendiente_(std::move(pendiente)) {
    setObjectName(QStringLiteral("VigilanteSalida"));
    ventana->installEventFilter(this);
}

void VigilanteSalida::Fotografia() {
    foto_.clear();
    if (!ventana_) return;
    for (QWidget* w : ventana_->findChildren<QWidget*>()) {
        const QString v = Valor(w);
        if (!v.isNull()) foto_.emplace_back(w, v);
    }
}

bool VigilanteSalida::Pendiente() const { return pendiente_ ? pendiente_() : Cambiado(); }

bool VigilanteSalida::Cambiado() const {
    for (const auto& [w, v] : foto_)
        if (w && Valor(w) != v) return true;
    return false;
}

bool VigilanteSalida::PuedeSalir() {
    if (preguntando_ || !ventana_ || !ventana_->isVisible() || !Pendiente()) return true;
    preguntando_ = true;
    const auto fin = qScopeGuard([this] { preguntando_ = false; });
    switch (core::PreguntaSalida()) {
        case core::Salida::Descartar: return true;
        case core::Salida::Quedarse: return false;
        case core::Salida::Grabar: break;
    }
    bool grabado = false;
    try {
        grabado = graba_ && graba_();
    } catch (const std::exception& e) {
        // The save is the user's command here: told once, and the window stays with the typing.
        qCWarning(lcCore, "Grabando al salir de %s: %s", qUtf8Printable(ventana_->objectName()), e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
    if (grabado) Fotografia();
    return grabado;
}

bool VigilanteSalida::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto != ventana_) return false;
    switch (e->type()) {
        case QEvent::Show:
            // What the opener put in is no typing; a form that loads as it shows takes its own
            // Fotografia after the load.
            Fotografia();
            break;
        case QEvent::KeyPress: {
            // Escape closes a dialog: the key reaches the window when no control took it.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
            if (!qobject_cast<QDialog*>(ventana_.data())) break;
            if (!PuedeSalir()) return true;
            // A save that closed the window keeps its result: the key must not reject it after.
            return !ventana_->isVisible();
        }
        case QEvent::Close:
            if (!PuedeSalir()) {
                e->ignore();
                return true;
            }
            return !ventana_->isVisible();
        default: break;
    }
    return false;
}
