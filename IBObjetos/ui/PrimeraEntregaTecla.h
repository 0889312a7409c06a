// The key preview of a form made with an application-wide event filter: a key press (or release) reaches the
// filter once for every widget it is delivered to (the focused one, then its parents). A form
// handles it only at its first delivery: to the focused widget, or to the form itself when
// nothing has the focus, and only when that widget is the form's own.
#pragma once

class QEvent;
class QObject;
class QWidget;

bool PrimeraEntregaTecla(const QWidget* Formulario, const QObject* Objeto, const QEvent* Evento);
