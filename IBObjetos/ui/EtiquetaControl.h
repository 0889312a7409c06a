// Caption labels of the in-house controls and the focus moves that Enter, '+' and the Up arrow make.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QLabel;
class QString;
class QWidget;

// Keeps a label placed beside a control by the given rule (from the control's geometry and the
// label's size) through the control's moves, resizes, show/hide and enable state.
using ReglaEtiqueta = std::function<QPoint(const QRect& control, const QSize& etiqueta)>;
void SigueControl(QLabel* etiqueta, QWidget* control, ReglaEtiqueta regla);

// The caption label: a QLabel on the control's parent, in the control's font without bold at
// size 10, 4 px left of the control at Top+3, or just above it; it follows the control's
// moves, resizes, show/hide and enable state; the control's font becomes bold.
QLabel* CreaEtiquetaControl(QWidget* control, const QString& texto, bool arriba);

// Focus to the next / previous control in the window's tab order.
void MueveFoco(QWidget* control, bool adelante);
