// The PDF command file ("PdfAtomizado.Txt"): every listing printed to PDF appends what it drew
// ("1" a listing begins, "3" new page, "4|text|left|top|right|bottom|x|y" a text, "2" it ends),
// so that a batch of listings can later be replayed into one PDF document.
//
// The file is text in the Windows code page (1252), one command a line ended by CR LF. In a "4"
// line the text is escaped so that no character of it can split the line or its fields:
// "\" is written "\\", "|" is written "\p", CR "\r" and LF "\n"; the reader turns them back
// (an unknown "\x" is read as "x"). Left, top, right and bottom are signed; x and y are written
// as 16-bit unsigned values (-5 as 65531) and read back as the signed values they stood for.
// Characters outside the code page are written as "?".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "IBObjetos/print/TLienzo.h"

class ComandosPdf {
public:
    // Loads the file when it exists, to extend it (no file: nothing yet); false with the reason
    // when it cannot be read.
    bool Abre(const QString& fichero, QString* error = nullptr);
    void Empieza();      // "1"
    void NuevaPagina();  // "3"
    // "4": the text as drawn, its clipping box and where drawing starts, in page units.
    void Texto(const QString& texto, const TRect& caja, int x, int y);
    void Termina();  // "2"
    // Writes every line back over the file; false with the reason.
    bool Guarda(QString* error = nullptr);
    // The lines so far, decoded.
    QStringList Lineas() const;

    // The file's lines, decoded from the Windows code page; false with the reason.
    static bool LeeLineas(const QString& fichero, QStringList& lineas, QString* error = nullptr);
    // The Windows code page (1252), the same on every machine.
    static QByteArray CodificaWindows(const QString& texto);
    static QString DecodificaWindows(const QByteArray& bytes);

    // A text of a "4" line written so that no "|" inside it can split the line, and read back.
    static QString CodificaTexto(const QString& texto);
    static QString DecodificaTexto(const QString& campo);

    // Replays a command file into one PDF; false with the reason when the file cannot be read or
    // the PDF written, and when the file does not end with "2" (nothing is written then).
    // A first "1" starts the document, a later one a new page, "3" a new page, "4" draws its
    // text in "Courier New" clipped to its box, the last "2" ends it; other codes are ignored.
    static bool Reconstruye(const QString& comandos, const QString& pdf, QString* error = nullptr);

private:
    void anade(const char* linea);
    QByteArray& trozo(qsizetype cabe);

    QString fichero_;
    // The file as it will be written: a listing adds a line per text it draws, over a million in
    // a long one, kept in the code page and with their line ends rather than as texts, in pieces
    // that are never moved to make room.
    std::vector<QByteArray> datos_;
};
