/*
 * Decides whether a key event caught by an application-wide filter is the one delivery a form
 * should handle.
 */
#include "IBObjetos/ui/PrimeraEntregaTecla.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

bool PrimeraEntregaTecla(const QWidget* Formulario, const QObject* Objeto, const QEvent* Evento) {
    if (!Formulario || !Objeto || !Evento || !Objeto->isWidgetType()) return false;
    if (Evento->type() != QEvent::KeyPress && Evento->type() != QEvent::KeyRelease) return false;
    const auto* w = static_cast<const QWidget*>(Objeto);
    const QWidget* foco = QApplication::focusWidget();
    // With focus somewhere, only the delivery to the focused widget counts; with none, only the
    // delivery to the form.
    if (foco ? w != foco : w != Formulario) return false;
    return w == Formulario || Formulario->isAncestorOf(w);
}
