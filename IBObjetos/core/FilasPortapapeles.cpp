/*
 * Joins clipboard values into one row and splits a row back, escaping each separator and backslash
 * inside a value so that Separa returns what Une was given.
 */
#include "IBObjetos/core/FilasPortapapeles.h"

namespace {

constexpr QChar kSeparador = u'|';
constexpr QChar kEscape = u'\\';

}  // namespace

QString FilasPortapapeles::Une(const QStringList& valores) {
    QString fila;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0) fila += kSeparador;
        for (const QChar c : valores[i]) {
            // Example: {"a|b", "c"} becomes "a\|b|c".
            if (c == kSeparador || c == kEscape) fila += kEscape;
            fila += c;
        }
    }
    return fila;
}

QStringList FilasPortapapeles::Separa(const QString& fila) {
    QStringList partes;
    QString actual;
    for (qsizetype i = 0; i < fila.size(); ++i) {
        const QChar c = fila.at(i);
        // A backslash is an escape only before "|" or "\"; a trailing one is kept. The empty row
        // gives one empty value.
        if (c == kEscape && i + 1 < fila.size() && (fila.at(i + 1) == kSeparador || fila.at(i + 1) == kEscape)) {
            actual += fila.at(++i);
        } else if (c == kSeparador) {
            partes << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    partes << actual;
    return partes;
}
