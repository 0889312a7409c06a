#include "IBObjetos/ui/CompletaCodigo.h"

#include <QLineEdit>

namespace ui {

QString CodigoConDigito(const QLineEdit& editor, QChar tecla) {
    if (!tecla.isDigit() || tecla.unicode() > '9') return QString();
    const int caret = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    return editor.text().left(caret) + tecla;
}

void OfreceCodigo(QLineEdit& editor, int tecleados, const QString& codigo) {
    editor.setText(codigo);
    // Codes have 20 characters at the most: the whole rest is selected.
    editor.setSelection(tecleados, 20);
}

}  // namespace ui
