/*
 * Recognizes the decimal key: the keypad's decimal key, whichever of '.' or ',' it types, or any
 * key whose text is the comma separator.
 */
#include "IBObjetos/ui/TeclaDecimal.h"

#include <QKeyEvent>

bool EsTeclaDecimalTeclado(const QKeyEvent* e) {
    if (!e || !(e->modifiers() & Qt::KeypadModifier)) return false;
    return e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma;
}

bool EsTeclaSeparadorDecimal(const QKeyEvent* e) {
    if (!e) return false;
    if (EsTeclaDecimalTeclado(e)) return true;
    return e->text() == QString(kSeparadorDecimal);
}
