// The pieces of a screen's navigator row: its speed buttons, the bold caption beside the
// navigator and the bold state combo, made alike on every screen that has one.
#pragma once

#include <QStyle>

class QBoxLayout;
class QLabel;
class QString;
class QToolButton;
class QWidget;
class TIBComboBox;

// A flat speed button that never takes the focus, added to the row.
QToolButton* BotonBarra(QWidget* padre, QBoxLayout* fila, const char* nombre, const QString& pista,
                        QStyle::StandardPixmap dibujo);

// The screen's caption beside the navigator, bold and larger.
QLabel* TituloBarra(QWidget* padre, const QString& texto, const char* nombre);

// The state combo of the row: bold, taken only by the mouse, so that Tab keeps to the grids.
TIBComboBox* ComboBarra(QWidget* padre, const char* nombre);
