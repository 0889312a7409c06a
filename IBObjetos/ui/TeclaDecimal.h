// The decimal key of the numeric fields and grid cells. Amounts are written with the decimal
// comma; the user reaches it with the comma key or with the keypad's decimal key, which types '.'
// or ',' depending on the keyboard layout. Every control that takes typed numbers asks here.
#pragma once

#include <QChar>

class QKeyEvent;

// The system's decimal separator.
inline constexpr QChar kSeparadorDecimal = u',';

// The keypad's decimal key, whatever character the layout gives it.
bool EsTeclaDecimalTeclado(const QKeyEvent* e);

// A key that types the decimal separator into a numeric field: the comma key or the keypad's
// decimal key. The '.' key keeps its own meaning in each control (decimal point or, in the
// account fields, the shorthand of the account code).
bool EsTeclaSeparadorDecimal(const QKeyEvent* e);
