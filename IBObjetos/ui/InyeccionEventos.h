// Simulated keys and clicks, the drawing lock of one window and the beep of the utility component
// (FuncionesFicheros::PulsaIntro and the rest), done on this program's own widgets. The program
// installs it at start; the non-visual library calls it through its interface.
#pragma once

#include <QPointer>

#include "IBObjetos/core/FuncionesFicheros.h"

class QWidget;

class InyeccionEventos : public FuncionesFicheros::Interfaz {
public:
    static void instala();

    // A key-down (no key-up), as if typed: it reaches the control that has the focus once the
    // caller's handler has returned, and goes up to its parents when the control ignores it.
    void pulsa(FuncionesFicheros::Tecla tecla) override;
    // Moves the focus of the form to its next control in tab order, once the caller returns.
    void siguienteControl(QObject* formulario) override;
    // A left click at the screen point (the pointer's place when both are 0) on the widget
    // there, delivered once the caller returns; the pointer goes there for the click and back.
    // Answers the events injected: 2, or 0 when no window of the program is at the point.
    int ratonClick(int x, int y) override;
    // Stops the window's drawing until descongela; one window at a time, so locking another
    // releases the first.
    void congela(QObject* ventana) override;
    void descongela() override;
    void aviso() override;

private:
    QPointer<QWidget> congelada_;
};
