/*
 * Implements the button. Setting a kind fixes its caption, size, class and Esc shortcut. A click
 * either closes the window (Cerrar) or ends the enclosing QDialog according to ModalResult. Keys
 * go through the button's own handling before the platform button sees them.
 */
#include "IBObjetos/ui/ControlesComunesBoton.h"

#include <QDialog>
#include <QKeyEvent>
#include <QShortcut>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EtiquetaControl.h"

BotonGet::BotonGet(bool teclasPagina, QWidget* parent) : QPushButton(parent), teclasPagina_(teclasPagina) {
    resize(90, 30);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Enter in another control must not press a button of the dialog: no button is the default.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &BotonGet::Pulsado);
}

void BotonGet::PonATipoBoton(TTipoBoton tipo) {
    // Setting the same kind again returns at once, so a caption changed by hand is not reset.
    if (tipo == tipo_) return;
    tipo_ = tipo;
    setDefault(false);
    switch (tipo) {
    case tbNone:
        clase_ = Personalizado;
        resize(90, 30);
        break;
    case tbOk:
        clase_ = Personalizado;
        setText(QStringLiteral("Ok"));
        resize(90, 30);
        break;
    case tbCancelar:
        clase_ = Personalizado;
        setText(QStringLiteral("Cancelar"));
        PonCancel(true);
        resize(90, 30);
        break;
    case tbSalir:
        clase_ = Cerrar;
        // For Cerrar, Pulsado closes the window before reading ModalResult, so it is cleared here.
        ModalResult = mrNone;
        setText(QString());
        setIcon(QIcon());
        PonCancel(true);
        resize(20, 20);
        break;
    }
    update();
}

void BotonGet::PonCancel(bool cancel) {
    if (cancel == Cancel()) return;
    if (cancel) {
        // A window shortcut fires on Esc anywhere in the button's window, but clicks only while
        // the button is visible and enabled.
        cancel_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] {
            if (isVisible() && isEnabled()) click();
        }, Qt::WindowShortcut);
    } else {
        // cancel_ is a QPointer, so it becomes null after the delete and Cancel() then reports
        // false.
        delete cancel_;
    }
}

void BotonGet::AjustaAlPadre() {
    if (QWidget* p = parentWidget()) setGeometry(20, 18, p->width() - 40, p->height() - 36);
}

void BotonGet::Pulsado() {
    QWidget* ventana = window();
    if (clase_ == Cerrar) {
        if (ventana) ventana->close();
        return;
    }
    auto* dialogo = qobject_cast<QDialog*>(ventana);
    // Outside a dialog, or with mrNone, a click does nothing here beyond the clicked signal.
    if (!dialogo || ModalResult == mrNone) return;
    // mrOk and mrCancel map to accept and reject; any other value, say 3, makes the dialog's exec
    // return 3.
    if (ModalResult == mrOk)
        dialogo->accept();
    else if (ModalResult == mrCancel)
        dialogo->reject();
    else
        dialogo->done(ModalResult);
}

void BotonGet::keyPressEvent(QKeyEvent* e) {
    if (teclasPagina_) {
        if (e->key() == Qt::Key_Up && e->modifiers() == Qt::NoModifier) {
            e->accept();
            MueveFoco(this, false);
            return;
        }
        if ((e->modifiers() & Qt::ControlModifier)
            && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp)
            && PasaPaginaHoja(this, e->key() == Qt::Key_PageDown)) {
            e->accept();
            return;
        }
    }
    QChar c = CaracterTecla(e);
    // The '+' key is not consumed here: it still reaches OnKeyPress and then the platform button.
    if (c == QChar('+')) MueveFoco(this, true);
    if (!c.isNull() && OnKeyPress) {
        OnKeyPress(this, c);
        // A handler consumes the key by clearing c to QChar().
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    // Enter presses the focused button, in a dialog or not.
    if (c == QChar('\r')) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void BotonGet::focusInEvent(QFocusEvent* e) {
    QPushButton::focusInEvent(e);
    if (OnEnter) OnEnter(this);
}
