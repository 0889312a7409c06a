// Placing fields into the fixed-position records of the tax-agency files. Each writer fills a
// line with blanks up to the record length and places its fields one by one, in increasing
// order of position; positions are 1-based.
//
// A field never overflows: a text longer than its field is cut, while a number that does not
// fit is refused with ErrorCampoDesbordado (cutting it would write another amount), so the
// record never shifts and the file is never written with a wrong figure.
#pragma once

#include <QString>
#include <stdexcept>

class FuncionesAeat {
public:
    // Raised when a number does not fit in its field; the line is left as it was.
    class ErrorCampoDesbordado : public std::runtime_error {
    public:
        explicit ErrorCampoDesbordado(const QString& mensaje);
        const QString& mensaje() const { return mensaje_; }

    private:
        QString mensaje_;
    };

    // The field from `posicion` over `longitud` characters becomes the value (untrimmed,
    // left-aligned) padded on the right with the fill. A fill of "0" marks a number (the writer
    // pads it itself): one longer than the field is refused; any other value is cut. Behind the
    // field at most 1,000 characters of the old line are kept; on a line shorter than the
    // position the field goes at the line's end.
    static void InsertaAeat(QString& linea, const QString& valor, int posicion, int longitud,
                            const QString& relleno);

    // The field from `desde` to `hasta` becomes the trimmed value, with every "," removed.
    // With the fill "0" the value is an amount written in cents, right-aligned and zero-filled;
    // with the switch "S" the first position of the field holds "N" for a negative amount and a
    // blank otherwise. An amount that does not fit in its digits is refused; a text is
    // left-aligned, padded with the fill and cut to the field.
    static void InsertaAeat340(QString& linea, const QString& valor, int desde, int hasta,
                               const QString& relleno, const QString& signo);

    // A text field from `desde` to `hasta`: the value (untrimmed, at most 255 characters)
    // padded with the fill and cut to the field; behind it at most 250 characters are kept.
    static void Inserta(QString& linea, const QString& valor, int desde, int hasta,
                        const QString& relleno);
};
