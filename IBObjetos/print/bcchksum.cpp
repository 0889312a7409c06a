/*
 * Appends the modulo-10 check digit to a string of decimal digits, weighting them 3, 1, 3 and so
 * on from the rightmost.
 */
#include "IBObjetos/print/bcchksum.h"

#include <stdexcept>

QString CheckSumModulo10(const QString& texto) {
    int suma = 0;
    int peso = 3;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument("'" + texto.toStdString() + "' is not a valid integer value");
        suma += (c.unicode() - '0') * peso;
        peso = 4 - peso;
    }
    // For "12": 2×3 + 1×1 = 7, so the digit is 3 and the result is "123". The outer % 10 turns a
    // sum ending in 0 into digit 0, so an empty text gives "0".
    const int digito = (10 - suma % 10) % 10;
    return texto + QChar(u'0' + digito);
}
