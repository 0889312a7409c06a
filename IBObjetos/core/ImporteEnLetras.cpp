/*
 * Spells a euro amount in Spanish words for cheques and printed documents. CifraEnLetras builds
 * the text from three-digit groups worded by Grupo, between a leading "-" and a trailing "----".
 * SacaImporteEnLetras and PartesPorAncho split that text into two printed lines, one by character
 * count and the other by a caller's width test. NumeroEnLetras strips it back to the bare integer
 * words. Only the first nine integer digits are worded.
 */
#include "IBObjetos/core/ImporteEnLetras.h"

#include <QStringList>
#include <cmath>

namespace {

// Each word carries its own trailing blank so that words join by plain concatenation; "un  " has
// two.
const QStringList kUnidades = {"", "un  ", "dos ", "tres ", "cuatro ", "cinco ", "seis ", "siete ", "ocho ", "nueve "};
const QStringList kDiez = {"diez ",      "once ",       "doce ",      "trece ",     "catorce ",
                           "quince ",    "dieciseis ",  "diecisiete ", "dieciocho ", "diecinueve "};
// Entries 0 to 2 are empty because 0 has no tens word, and 1 and 2 are worded through kDiez and
// the "veinti" forms in Grupo.
const QStringList kDecenas = {"", "", "", "treinta y ", "cuarenta y ", "cincuenta y ",
                              "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
const QStringList kCentenas = {"", "ciento ", "doscientos ", "trescientos ", "cuatrocientos ",
                               "quinientos ", "seiscientos ", "setecientos ", "ochocientos ", "novecientos "};
// Indexed by the single thousands digit of a four-digit amount.
const QStringList kMiles = {"", "mil ", "dos mil ", "tres mil ", "cuatro mil ", "cinco mil ",
                            "seis mil ", "siete mil ", "ocho mil ", "nueve mil "};

// A blank from the padding counts as zero, so a short group reads like one with leading zeros.
int Digito(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

// The digits padded on the left with blanks to a multiple of three.
QString Rellena(const QString& digitos) {
    const int resto = digitos.size() % 3;
    return resto == 0 ? digitos : QString(3 - resto, QLatin1Char(' ')) + digitos;
}

// Only a to z: the accented letters stay as they are.
QString Mayusculas(QString r) {
    // Accented letters are left alone, so "millón" comes out as "MILLóN".
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

QString SinBlancosFinales(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
    return t.left(n);
}

}  // namespace

// Needs at least three characters: hundreds, tens and units. For example, "235" gives "doscientos
// " + "treinta y " + "cinco ".
QString ImporteEnLetras::Grupo(const QString& tres) {
    QString t;
    const QChar c = tres.at(0), d = tres.at(1), u = tres.at(2);
    if (c == QLatin1Char('1') && d == QLatin1Char('0') && u == QLatin1Char('0')) return QStringLiteral("cien ");
    t += kCentenas[Digito(c)];
    bool sinUnidades = false;
    if (d == QLatin1Char('1')) {
        t += kDiez[Digito(u)];
        sinUnidades = true;
    } else if (d == QLatin1Char('2')) {
        if (u == QLatin1Char('0')) {
            t += QStringLiteral("veinte ");
            sinUnidades = true;
        } else {
            // The units word is appended with no blank in between, so "23" gives "veintitres ".
            t += QStringLiteral("veinti");
        }
    } else {
        t += kDecenas[Digito(d)];
    }
    // "treinta y " without units loses its "y", not the blanks around it.
    if (d != QLatin1Char('0') && d != QLatin1Char('1') && d != QLatin1Char('2') && u == QLatin1Char('0')) {
        // For example, "340" gives "trescientos cuarenta  " with two blanks.
        const int y = t.lastIndexOf(QLatin1Char('y'));
        if (y >= 0) t.remove(y, 1);
    }
    if (!sinUnidades) t += kUnidades[Digito(u)];
    return t;
}

QString ImporteEnLetras::CifraEnLetras(double importe) {
    QString t = QStringLiteral("-");
    if (importe < 0) {
        t += QStringLiteral("menos ");
        importe = -importe;
    }
    const qint64 entero = static_cast<qint64>(std::trunc(importe));
    // For example, 12.34 gives trunc(1234.005) = 1234, less 1200, so 34 cents; the added 0.005
    // lifts a product that is stored just below a whole cent.
    const qint64 centimos = static_cast<qint64>(std::trunc(importe * 100 + 0.005)) - 100 * entero;
    // Digits past the ninth are left out of the words.
    const QString digitos = QString::number(entero).left(9);
    const QString g = Rellena(digitos);
    const int n = static_cast<int>(digitos.size());
    if (entero == 0) {
        // No integer words: "-EUROS ...".
    } else if (n <= 3) {
        t += Grupo(g);
    } else if (n == 4) {
        // For example, 1234 pads to "  1234"; g.at(2) is '1', giving "mil " followed by
        // Grupo("234").
        t += kMiles[Digito(g.at(2))] + Grupo(g.mid(3, 3));
    } else if (n <= 6) {
        // For example, 21000 gives "veintiun  mil ", and Grupo("000") adds nothing.
        t += Grupo(g.left(3)) + QStringLiteral("mil ") + Grupo(g.mid(3, 3));
    } else {
        // Millions, also from ten million on: a cheque of that size is written out too.
        const QString millones = g.left(3);
        t += millones == QStringLiteral("  1") ? QStringLiteral("un millón ")
                                               : Grupo(millones) + QStringLiteral("millones ");
        const QString miles = g.mid(3, 3), unidades = g.mid(6, 3);
        // One thousand after the millions is "mil", never "un mil".
        if (miles == QStringLiteral("001"))
            t += QStringLiteral("mil ") + Grupo(unidades);
        else if (miles != QStringLiteral("000"))
            t += Grupo(miles) + QStringLiteral("mil ") + Grupo(unidades);
        else if (unidades != QStringLiteral("000"))
            t += Grupo(unidades);
    }
    t += QStringLiteral("EUROS");
    if (centimos == 0) {
        t += QLatin1Char('.');
    } else {
        // For example, 34 cents pads to " 34" and reads "treinta y cuatro ".
        t += QStringLiteral(" con ") + Grupo(Rellena(QString::number(centimos))) + QStringLiteral(" CENTIMOS.");
    }
    return t + QStringLiteral("----");
}

QString ImporteEnLetras::SacaImporteEnLetras(const QString& linea, double importe) {
    const QString t = CifraEnLetras(importe);
    int corte = t.size();
    // Cutting at the first blank at index 50 or later keeps each word whole; the "B" part starts
    // with that blank.
    if (t.size() > 50) {
        const int blanco = t.indexOf(QLatin1Char(' '), 50);
        if (blanco >= 0) corte = blanco;
    }
    if (linea == QStringLiteral("A")) return Mayusculas(t.left(corte));
    if (linea == QStringLiteral("B")) return Mayusculas(t.mid(corte));
    // Any other line name gives the empty text.
    return {};
}

std::pair<QString, QString> ImporteEnLetras::PartesPorAncho(double importe,
                                                            const std::function<bool(const QString&)>& Cabe) {
    const QString t = Mayusculas(CifraEnLetras(importe));
    if (Cabe(t)) return {t, QString()};
    // The widest run of whole words that fits; widths grow with the text, so the first cut that
    // does not fit ends the search.
    qsizetype corte = -1;
    for (qsizetype i = t.indexOf(QLatin1Char(' ')); i >= 0; i = t.indexOf(QLatin1Char(' '), i + 1)) {
        // The second blank of a double blank is skipped, so the cut falls after the first blank.
        if (i > 0 && t.at(i - 1) == QLatin1Char(' ')) continue;
        // The first blank found is taken without a fit test, so the first part may still be too
        // wide.
        if (corte >= 0 && !Cabe(SinBlancosFinales(t.left(i)))) break;
        corte = i;
    }
    // A text with no blank at all stays whole on the first line.
    if (corte < 0) return {t, QString()};
    QString resto = t.mid(corte);
    while (resto.startsWith(QLatin1Char(' '))) resto.remove(0, 1);
    return {SinBlancosFinales(t.left(corte)), resto};
}

QString ImporteEnLetras::NumeroEnLetras(double numero) {
    QString t = CifraEnLetras(numero);
    t.remove(QLatin1Char('-'));
    // For example, 21 becomes "veintiun  EUROS." (16 characters), and keeping the left 9 gives
    // "veintiun "; for a whole amount the last 7 characters are the blank and "EUROS.".
    return t.left(std::max(0, static_cast<int>(t.size()) - 7));
}
