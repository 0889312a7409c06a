// The shared body of the picture button and its later twin: the preset kinds (ATipoBoton), the
// cancel key, the result a click gives its dialog, and '+' moving on. The twin adds the Up arrow
// and the page keys of the tab sheet it lies on (option teclasPagina).
#pragma once

#include <QPointer>
#include <QPushButton>

#include "IBObjetos/ui/EventosUI.h"

#include <QShortcut>

enum TTipoBoton : quint8 { tbNone, tbOk, tbCancelar, tbSalir };

// What a click gives the dialog the button lies on: mrOk accepts it, mrCancel rejects it, any
// other value but mrNone ends it with that value.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class BotonGet : public QPushButton {
    Q_OBJECT
public:
    BotonGet(bool teclasPagina, QWidget* parent);

    // Published.
    TTipoBoton ATipoBoton() const { return tipo_; }
    void PonATipoBoton(TTipoBoton tipo);
    bool UltimoControl = false;  // stored only
    TKeyPressEvent OnKeyPress;   // after the button's own key handling
    TNotifyEvent OnEnter;        // fired by the button when it gets the focus

    // The platform button's own properties that the kinds set.
    enum TipoClase { Personalizado, Cerrar };  // Cerrar: a click closes the button's window
    TipoClase Clase() const { return clase_; }
    bool Cancel() const { return cancel_ != nullptr; }  // Esc in its window clicks it
    void PonCancel(bool cancel);
    int ModalResult = mrNone;

    // Fills the parent with margins: 20 left and right, 18 top and bottom.
    void AjustaAlPadre();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void Pulsado();

    bool teclasPagina_;
    TTipoBoton tipo_ = tbNone;
    TipoClase clase_ = Personalizado;
    QPointer<QShortcut> cancel_;
};
