// Caption labels of the in-house controls and the focus moves that Enter, '+' and the Up arrow make.
#pragma once

class QLabel;
class QString;
class QWidget;

// The caption label: a QLabel on the control's parent, in the control's font without bold at
// size 10, 4 px left of the control at Top+3, or just above it; it follows the control's
// moves, resizes, show/hide and enable state; the control's font becomes bold.
QLabel* CreaEtiquetaControl(QWidget* control, const QString& texto, bool arriba);

// Focus to the next / previous control in the window's tab order.
void MueveFoco(QWidget* control, bool adelante);
