// Completing a code while its digits are typed into a cell: what the key would leave, and the code
// found offered with its untyped rest selected, to be typed over.
#pragma once

#include <QChar>
#include <QString>

class QLineEdit;

namespace ui {

// What stands before the caret (or before the selection) with the digit just pressed; empty when
// the key is not a digit 0 to 9.
QString CodigoConDigito(const QLineEdit& editor, QChar tecla);
// The editor shows the code found, the rest after the tecleados characters selected.
void OfreceCodigo(QLineEdit& editor, int tecleados, const QString& codigo);

}  // namespace ui
