// Amounts and whole numbers in Spanish words, as invoices, receipts, cheques and promissory notes
// print them: framed by dashes so that nothing can be added before or after ("-mil doscientos
// treinta y cuatro EUROS con cincuenta y seis  CENTIMOS.----"). The vocabulary keeps the blanks
// of the printed documents: "un" and the tens without units end in two.
#pragma once

#include <QString>
#include <functional>
#include <utility>

struct ImporteEnLetras {
    // The whole framed text. Amounts up to 999,999,999.99 are written out; a negative amount
    // writes its absolute value after "menos ".
    static QString CifraEnLetras(double importe);
    // The framed text split into the two print lines of a document: "A" the first (the first 50
    // characters and on up to the next blank), "B" the rest; upper-cased (letters a to z only).
    // Any other letter gives an empty text.
    static QString SacaImporteEnLetras(const QString& linea, double importe);
    // The same two lines split by the width of the first line's field, so that neither runs past
    // its field into the next printed line: the first takes the words that fit (`Cabe` says
    // whether a text fits), the second the rest, without the blanks at the cut. A first word that
    // fits nowhere stays whole on the first line.
    static std::pair<QString, QString> PartesPorAncho(double importe, const std::function<bool(const QString&)>& Cabe);
    // A whole number in words, without frame or currency ("quince"); may end in a blank.
    static QString NumeroEnLetras(double numero);

    // Three characters (hundreds, tens, units; a blank is no digit) in words.
    static QString Grupo(const QString& tres);
};
