/*
 * Builds, stores and replays the PDF command file. A listing calls Abre, then Empieza,
 * NuevaPagina, Texto and Termina, then Guarda. The lines are encoded straight into byte pieces as
 * they come, and Guarda writes all the pieces over the file at once. LeeLineas and the code-page
 * and escape helpers serve both this writer and Reconstruye, which reads a finished file back and
 * drives TRolePDF with it.
 */
#include "IBObjetos/print/ComandosPdf.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/TRolePDF.h"

namespace {

// Bytes 0x80 to 0x9F of the Windows code page; the five it leaves free stand for themselves, as
// Windows reads them.
constexpr std::array<char16_t, 32> Windows80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The command number is the text before the first "|", or the whole line for "1", "2" and "3".
// Text that is no number gives 0, which Reconstruye ignores.
int codigo(const QString& linea) { return QStringView(linea).left(linea.indexOf(u'|')).trimmed().toInt(); }

// A missing field reads as 0. coordenada below narrows the number to 16 bits, so 65531 comes back
// as -5.
int campo(const QStringList& campos, int i) { return i < campos.size() ? campos.at(i).trimmed().toInt() : 0; }

// x and y were written as 16-bit unsigned values: back to where the listing drew them.
int coordenada(const QStringList& campos, int i) { return static_cast<qint16>(static_cast<quint16>(campo(campos, i))); }

// One character in the Windows code page; '?' when it has no place there.
char enWindows(char16_t u) {
    // ASCII and 0xA0 to 0xFF have the same codes in the page as in Unicode.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const auto p = std::find(Windows80.begin(), Windows80.end(), u);
    // A character found in the table takes the byte at its position plus 0x80. Each UTF-16 unit is
    // looked at alone, so a character outside the basic plane gives two "?".
    return p != Windows80.end() ? static_cast<char>(0x80 + (p - Windows80.begin())) : '?';
}

}  // namespace

QByteArray ComandosPdf::CodificaWindows(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // One byte per UTF-16 unit, so the byte count equals texto.size().
    for (const QChar c : texto) bytes += enWindows(c.unicode());
    return bytes;
}

QString ComandosPdf::DecodificaWindows(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Every byte maps to one character, so decoding never fails, and encoding the result gives
        // back the same bytes.
        texto += QChar(u >= 0x80 && u < 0xA0 ? Windows80[u - 0x80] : char16_t(u));
    }
    return texto;
}

QString ComandosPdf::CodificaTexto(const QString& texto) {
    QString campo;
    campo.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
            case u'\\': campo += QStringLiteral("\\\\"); break;
            // Example: "a|b\c" is written "a\pb\\c". With "|" escaped, splitting a "4" line on "|"
            // yields the text whole in field 1.
            case u'|': campo += QStringLiteral("\\p"); break;
            case u'\r': campo += QStringLiteral("\\r"); break;
            case u'\n': campo += QStringLiteral("\\n"); break;
            default: campo += c;
        }
    }
    return campo;
}

QString ComandosPdf::DecodificaTexto(const QString& campo) {
    QString texto;
    texto.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo.at(i);
        // A "\" at the very end has nothing to escape and is kept as it stands.
        if (c != u'\\' || i + 1 == campo.size()) {
            texto += c;
            continue;
        }
        const QChar sigue = campo.at(++i);
        switch (sigue.unicode()) {
            case u'p': texto += u'|'; break;
            case u'r': texto += u'\r'; break;
            case u'n': texto += u'\n'; break;
            default: texto += sigue;  // "\\" and anything unknown: the character itself
        }
    }
    return texto;
}

bool ComandosPdf::LeeLineas(const QString& fichero, QStringList& lineas, QString* error) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se puede abrir %1: %2").arg(fichero, f.errorString());
        return false;
    }
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("No se puede leer %1: %2").arg(fichero, f.errorString());
        return false;
    }
    // Splitting on LF and then dropping a trailing CR reads files with CR LF or bare LF endings
    // alike.
    QStringList leidas = DecodificaWindows(datos).split(u'\n');
    // The last line's end leaves an empty piece behind it, which is no line.
    if (!leidas.isEmpty() && leidas.constLast().isEmpty()) leidas.removeLast();
    for (QString& l : leidas)
        if (l.endsWith(u'\r')) l.chop(1);
    lineas = std::move(leidas);
    return true;
}

bool ComandosPdf::Abre(const QString& fichero, QString* error) {
    fichero_ = fichero;
    datos_.clear();
    // With no file yet, datos_ stays empty and Guarda will create the file.
    if (!QFileInfo::exists(fichero)) return true;
    QStringList lineas;
    if (!LeeLineas(fichero, lineas, error)) return false;
    // Written back as it was read: every line ended by CR LF.
    QByteArray leido;
    for (const QString& l : lineas) {
        leido += CodificaWindows(l);
        leido += "\r\n";
    }
    // The old content becomes one piece; trozo starts a new piece when this one has no spare room.
    datos_.push_back(std::move(leido));
    return true;
}

QStringList ComandosPdf::Lineas() const {
    QByteArray todo;
    for (const QByteArray& t : datos_) todo += t;
    QStringList lineas = DecodificaWindows(todo).split(QStringLiteral("\r\n"));
    // Drops the empty piece left after the last CR LF.
    if (!lineas.isEmpty() && lineas.constLast().isEmpty()) lineas.removeLast();
    return lineas;
}

// The piece to write on, with room for `cabe` bytes more.
QByteArray& ComandosPdf::trozo(qsizetype cabe) {
    constexpr qsizetype kTrozo = 1 << 20;
    // Checking spare capacity rather than size means an append never makes a piece reallocate. For
    // example, with 10 bytes free and a 20-byte line, a new piece is started.
    if (datos_.empty() || datos_.back().capacity() - datos_.back().size() < cabe) {
        datos_.emplace_back();
        // A line longer than 1 MiB gets a piece of its own size.
        datos_.back().reserve(std::max(kTrozo, cabe));
    }
    return datos_.back();
}

void ComandosPdf::anade(const char* linea) {
    // Two bytes more for the CR LF.
    QByteArray& d = trozo(static_cast<qsizetype>(std::strlen(linea)) + 2);
    d += linea;
    d += "\r\n";
}

void ComandosPdf::Empieza() { anade("1"); }

void ComandosPdf::NuevaPagina() { anade("3"); }

void ComandosPdf::Texto(const QString& texto, const TRect& caja, int x, int y) {
    // Straight into the file's bytes: the same as CodificaWindows(CodificaTexto(texto)). At most
    // two bytes a character, and six numbers of up to eleven characters with their separators.
    QByteArray& d = trozo(2 * texto.size() + 2 + 6 * 12 + 2);
    d += "4|";
    for (const QChar c : texto) {
        switch (c.unicode()) {
            case u'\\': d += "\\\\"; break;
            case u'|': d += "\\p"; break;
            case u'\r': d += "\\r"; break;
            case u'\n': d += "\\n"; break;
            // The same escapes as CodificaTexto, with every other character taken to its code-page
            // byte at once.
            default: d += enWindows(c.unicode());
        }
    }
    char cifras[16];
    // x and y are masked to their low 16 bits, so -5 is written as 65531. The box's sides are
    // written as signed numbers.
    for (const int n : {caja.Left, caja.Top, caja.Right, caja.Bottom, x & 0xFFFF, y & 0xFFFF}) {
        d += '|';
        // to_chars writes no terminator; r.ptr marks the end of the digits.
        const auto r = std::to_chars(cifras, cifras + sizeof cifras, n);
        d.append(cifras, r.ptr - cifras);
    }
    d += "\r\n";
}

void ComandosPdf::Termina() { anade("2"); }

bool ComandosPdf::Guarda(QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se guarda el fichero de comandos Pdf" << fichero_ << motivo;
        return false;
    };
    if (fichero_.isEmpty()) return falla(QStringLiteral("Sin fichero"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the previous file as it was.
    QSaveFile f(fichero_);
    if (!f.open(QIODevice::WriteOnly)) return falla(f.errorString());
    for (const QByteArray& t : datos_)
        if (f.write(t) != t.size()) {
            // Marks the write as failed so the partial temporary file is discarded rather than
            // committed.
            f.cancelWriting();
            return falla(f.errorString());
        }
    if (!f.commit()) return falla(f.errorString());
    return true;
}

bool ComandosPdf::Reconstruye(const QString& comandos, const QString& pdf, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se reconstruye el Pdf" << pdf << "de" << comandos << motivo;
        return false;
    };
    QStringList lineas;
    QString motivo;
    if (!LeeLineas(comandos, lineas, &motivo)) return falla(motivo);
    if (lineas.isEmpty()) return falla(QStringLiteral("El fichero %1 está vacío").arg(comandos));
    // Without its closing "2" the last listing did not end: there is no document to write.
    if (codigo(lineas.constLast()) != 2)
        return falla(QStringLiteral("El fichero %1 no termina el documento").arg(comandos));

    TRolePDF escritor;
    escritor.FileName = pdf;
    escritor.AutoLaunch = false;
    bool empezado = false;
    // BeginDoc runs once, at the first command that needs a document, whatever its code.
    auto empieza = [&] {
        if (empezado) return;
        escritor.BeginDoc();
        empezado = true;
    };
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString& linea = lineas.at(i);
        switch (codigo(linea)) {
            case 1:
                // A "1" starts the document only when nothing has started it yet; a later
                // listing's "1" turns the page, so listings follow each other on new pages of one
                // PDF.
                if (i == 0 || !empezado)
                    empieza();
                else
                    escritor.NewPage();
                break;
            case 3:
                if (!empezado)
                    empieza();
                else
                    escritor.NewPage();
                break;
            case 4: {
                empieza();
                // Field 1 is the escaped text, fields 2 to 5 are the box's left, top, right and
                // bottom, and fields 6 and 7 are x and y. A missing field reads as 0 or as empty
                // text.
                const QStringList campos = linea.split(u'|');
                TLienzo& lienzo = escritor.Canvas();
                lienzo.Font.Name = QStringLiteral("Courier New");
                lienzo.Brush.Style = Qt::NoBrush;  // only the texts were recorded: nothing to cover
                lienzo.TextRect(Rect(campo(campos, 2), campo(campos, 3), campo(campos, 4), campo(campos, 5)),
                                coordenada(campos, 6), coordenada(campos, 7), DecodificaTexto(campos.value(1)));
                break;
            }
            case 2:
                // Only the last line's "2" ends the document; the check above makes sure the loop
                // reaches a "2" there.
                if (i == lineas.size() - 1) {
                    // Starts the document first, so a file holding only "2" still gives a document
                    // with nothing drawn.
                    empieza();
                    if (!escritor.EndDoc()) return falla(escritor.Error());
                    return true;
                }
                break;  // a listing in the middle ends: the next one goes on in the same document
            default: break;
        }
    }
    return true;
}
