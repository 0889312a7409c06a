/*
 * Two reversible text transforms: a stream scramble where each output character feeds the next
 * key, and a position-shifted substitution between a 110-character alphabet and a fixed reordering
 * of it, both built once on first use. comprime first folds runs of "|" into a marker and a count
 * character, then substitutes; descomprime undoes those two steps in reverse order.
 */
#include "IBObjetos/core/Cifrado.h"

namespace core {

namespace {

// Constants of the key stream; any values keep the pair inverse to each other.
constexpr quint16 kMultiplica = 52845;
constexpr quint16 kSuma = 22719;
constexpr int kLargoAlfabeto = 110;
constexpr int kRunMaxima = 207;
const QChar kMarca(0xA8);  // "¨"

// The 95 printable ASCII characters less the five excluded leave 90; the 20 accented and
// punctuation characters bring the count to 110, which the assertion checks.
QString construyeAlfabeto() {
    QString a;
    for (int c = 32; c <= 126; ++c)
        if (!QStringLiteral("`~^{}").contains(QChar(c))) a += QChar(c);
    a += QString::fromUtf8("ÁÉÍÓÚáéíóúÑñÜüçºª¨¿¡");
    Q_ASSERT(a.size() == kLargoAlfabeto);
    return a;
}

QString construyeCifrado(const QString& primero) {
    // A fixed reordering: 37 shares no factor with 110, so every index is taken once.
    QString b(kLargoAlfabeto, QChar(' '));
    for (int i = 0; i < kLargoAlfabeto; ++i) b[i] = primero[(i * 37 + 13) % kLargoAlfabeto];
    return b;
}

}  // namespace

const QString& Cifrado::alfabeto() {
    static const QString a = construyeAlfabeto();
    return a;
}

const QString& Cifrado::alfabetoCifrado() {
    static const QString b = construyeCifrado(alfabeto());
    return b;
}

QString Cifrado::cifraFlujo(const QString& texto, quint16 clave) {
    QString salida(texto.size(), QChar(' '));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const quint16 c = texto[i].unicode() ^ quint16(clave >> 8);
        salida[i] = QChar(c);
        // The next key comes from the output character, which descifraFlujo receives as its input,
        // so both sides step the key alike.
        clave = quint16((c + clave) * kMultiplica + kSuma);
    }
    return salida;
}

QString Cifrado::descifraFlujo(const QString& texto, quint16 clave) {
    QString salida(texto.size(), QChar(' '));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const quint16 c = texto[i].unicode();
        salida[i] = QChar(quint16(c ^ quint16(clave >> 8)));
        clave = quint16((c + clave) * kMultiplica + kSuma);
    }
    return salida;
}

QString Cifrado::sustituye(const QString& texto) {
    const QString& a = alfabeto();
    const QString& b = alfabetoCifrado();
    QString salida(texto.size(), QChar(' '));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype k = i + 1;
        qsizetype indice = a.indexOf(texto[i]) + 1;  // 1 to 110
        if (indice < 1) indice = 1;
        // Shift by position: "A" is the 34th character, so at the first position (k 1) it becomes
        // the 35th of the second alphabet; past 110 the index wraps, and at position 110 the shift
        // is zero.
        indice += k % kLargoAlfabeto;
        if (indice > kLargoAlfabeto) indice -= kLargoAlfabeto;
        salida[i] = b[indice - 1];
    }
    return salida;
}

QString Cifrado::restituye(const QString& texto) {
    const QString& a = alfabeto();
    const QString& b = alfabetoCifrado();
    QString salida(texto.size(), QChar(' '));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype k = i + 1;
        qsizetype indice = b.indexOf(texto[i]) + 1;
        if (indice < 1) indice = 1;
        indice -= k % kLargoAlfabeto;
        if (indice <= 0) indice += kLargoAlfabeto;
        salida[i] = a[indice - 1];
    }
    return salida;
}

QString Cifrado::comprime(const QString& texto) {
    QString corto;
    corto.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] != '|') {
            corto += texto[i++];
            continue;
        }
        qsizetype run = 0;
        while (i + run < texto.size() && texto[i + run] == '|') ++run;
        i += run;
        while (run > 0) {
            if (run <= 2) {
                corto += QString(run, QChar('|'));
                break;
            }
            // Only lengths whose count character survives the substitution are written in one
            // piece; a longer run is cut, so the compact form always expands back.
            qsizetype trozo = std::min<qsizetype>(run, kRunMaxima);
            while (!alfabeto().contains(QChar(char16_t(48 + trozo)))) --trozo;
            corto += QString(kMarca) + QChar(char16_t(48 + trozo));
            run -= trozo;
        }
    }
    return sustituye(corto);
}

QString Cifrado::descomprime(const QString& texto) {
    const QString claro = restituye(texto);
    QString largo;
    largo.reserve(claro.size() * 2);
    for (qsizetype i = 0; i < claro.size(); ++i) {
        // A marker as the last character has no count and is copied as it is; a count character at
        // or below "0" drops both characters.
        if (claro[i] == kMarca && i + 1 < claro.size()) {
            const int run = claro[++i].unicode() - 48;
            if (run > 0) largo += QString(run, QChar('|'));
            continue;
        }
        largo += claro[i];
    }
    return largo;
}

}  // namespace core
