/*
 * Encodes the component's text as a barcode with the zint library and paints it on a canvas.
 * codifica checks and normalises the text for each symbology, which may rewrite Text and clamp
 * Ratio. It then has zint lay out the modules and turns runs of modules into a string of element
 * codes. Each code names a space, a bar or a short bar, with one of four widths. DibujaCodigo,
 * Width and Elementos each go through codifica, so every call encodes again and may change Text.
 * Any encoding error is thrown as ErrorCodigoBarras through falla.
 */
#include "IBObjetos/print/TBarcodeEsp.h"

#include <zint.h>

#include <QPolygon>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/bcchksum.h"

namespace {

// The prefix that conClase puts on the error messages.
constexpr char kClase[] = "TBarcodeEsp";

// How the wide-to-narrow ratio is limited when encoding.
enum class LimiteRatio : quint8 { Normal, Matriz, Libre };

// One entry per barcode type. codifica and NombreTipo index kSimbologias by the type's value, so
// the entries must stay in the enum's order.
struct Simbologia {
    TBarcodeType tipo;
    const char* nombre;      // as the designs store it
    const char* nombreTipo;  // as bcoTyp shows it
    // True when the trimmed text must hold only digits 0 to 9; codifica checks this before
    // encoding.
    bool soloDigitos;
    LimiteRatio limite;
};

// The count must match the entries listed, and a type past the end is reported as a wrong type.
constexpr std::array<Simbologia, 23> kSimbologias{{
    {bcCode_2_5_interleaved, "bcCode_2_5_interleaved", "2_5_interleaved", true, LimiteRatio::Normal},
    {bcCode_2_5_industrial, "bcCode_2_5_industrial", "2_5_industrial", true, LimiteRatio::Normal},
    {bcCode_2_5_matrix, "bcCode_2_5_matrix", "2_5_matrix", true, LimiteRatio::Matriz},
    {bcCode39, "bcCode39", "Code39", false, LimiteRatio::Normal},
    {bcCode39Extended, "bcCode39Extended", "Code39 Extended", false, LimiteRatio::Normal},
    {bcCode128A, "bcCode128A", "Code128A", false, LimiteRatio::Libre},
    {bcCode128B, "bcCode128B", "Code128B", false, LimiteRatio::Libre},
    {bcCode128C, "bcCode128C", "Code128C", true, LimiteRatio::Libre},
    {bcCode93, "bcCode93", "Code93", false, LimiteRatio::Libre},
    {bcCode93Extended, "bcCode93Extended", "Code93 Extended", false, LimiteRatio::Libre},
    {bcCodeMSI, "bcCodeMSI", "MSI", true, LimiteRatio::Libre},
    {bcCodePostNet, "bcCodePostNet", "PostNet", true, LimiteRatio::Libre},
    {bcCodeCodabar, "bcCodeCodabar", "Codebar", false, LimiteRatio::Normal},
    {bcCodeEAN8, "bcCodeEAN8", "EAN8", true, LimiteRatio::Normal},
    {bcCodeEAN13, "bcCodeEAN13", "EAN13", true, LimiteRatio::Normal},
    {bcCodeUPC_A, "bcCodeUPC_A", "UPC_A", true, LimiteRatio::Normal},
    {bcCodeUPC_E0, "bcCodeUPC_E0", "UPC_E0", true, LimiteRatio::Normal},
    {bcCodeUPC_E1, "bcCodeUPC_E1", "UPC_E1", true, LimiteRatio::Normal},
    {bcCodeUPC_Supp2, "bcCodeUPC_Supp2", "UPC Supp2", true, LimiteRatio::Normal},
    {bcCodeUPC_Supp5, "bcCodeUPC_Supp5", "UPC Supp5", true, LimiteRatio::Normal},
    {bcCodeEAN128A, "bcCodeEAN128A", "EAN128A", false, LimiteRatio::Libre},
    {bcCodeEAN128B, "bcCodeEAN128B", "EAN128B", false, LimiteRatio::Libre},
    {bcCodeEAN128C, "bcCodeEAN128C", "EAN128C", true, LimiteRatio::Libre},
}};

// Every encoding failure leaves through here as an exception, before anything is drawn.
[[noreturn]] void falla(const QString& mensaje) { throw ErrorCodigoBarras(mensaje.toStdString()); }

QString conClase(const char* texto) { return QString::fromLatin1(kClase) + QString::fromLatin1(texto); }

// One symbol as zint lays it out: rows of modules (true = bar) and its human-readable text.
struct Modulos {
    std::vector<std::vector<bool>> filas;
    QByteArray texto;
};

// The unique_ptr frees the zint symbol on every exit, including when falla throws after the
// encoding.
Modulos codificaZint(int simbologia, const QByteArray& datos, int opcion2 = 0, int modo = DATA_MODE) {
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s) falla(conClase(": internal Error"));
    s->symbology = simbologia;
    s->option_2 = opcion2;
    s->input_mode = modo;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(datos.constData()),
                                   static_cast<int>(datos.size()));
    // Warnings (a PostNet of unusual length, ...) still give a symbol.
    if (rc >= ZINT_ERROR) falla(conClase(": ") + QString::fromLatin1(s->errtxt));
    Modulos m;
    // Each row is packed as bits, lowest bit first: module i is bit i % 8 of byte i / 8. Example:
    // module 10 is bit 2 of byte 1.
    for (int fila = 0; fila < s->rows; ++fila) {
        std::vector<bool> modulos(static_cast<size_t>(s->width));
        for (int i = 0; i < s->width; ++i)
            modulos[static_cast<size_t>(i)] = (s->encoded_data[fila][i / 8] >> (i % 8)) & 1;
        m.filas.push_back(std::move(modulos));
    }
    // The readable text that zint built; the EAN and UPC cases read its last character.
    m.texto = QByteArray(reinterpret_cast<const char*>(s->text));
    return m;
}

// Runs of modules to element codes. Two-width symbologies: a narrow run (1 module) is width 0,
// a wide one (2 or 3 modules) width 1, the 4-module start bar of matrix 2 of 5 width 2. The
// others: a run of k modules is width k - 1.
QString elementosDe(const std::vector<bool>& modulos, bool dosAnchos) {
    QString elementos;
    size_t i = 0;
    // Walks runs of equal modules. Example: modules 1,1,0,1 give runs of 2, 1 and 1, which become
    // "605" in both modes.
    while (i < modulos.size()) {
        size_t j = i;
        while (j < modulos.size() && modulos[j] == modulos[i]) ++j;
        const int k = static_cast<int>(j - i);
        int ancho = k - 1;
        if (dosAnchos) ancho = k == 1 ? 0 : k <= 3 ? 1 : 2;
        // Only the single-width mode can get here, with a run longer than 4 modules, which has no
        // width slot.
        if (ancho > 3) falla(conClase(": internal Error"));
        // Bars count up from '5' and spaces from '0', so the code's offset picks the width slot.
        elementos += QChar((modulos[i] ? u'5' : u'0') + ancho);
        i = j;
    }
    return elementos;
}

// PostNet: zint's first row holds the tall bars, the second every bar; all one module wide.
QString elementosPostNet(const Modulos& m) {
    if (m.filas.size() != 2) falla(conClase(": internal Error"));
    QString elementos;
    // A gap in the full row becomes a space '0'. A bar that is also in the tall row becomes '5'. A
    // bar only in the full row becomes 'A', which is drawn short.
    for (size_t i = 0; i < m.filas[1].size(); ++i) elementos += !m.filas[1][i] ? u'0' : m.filas[0][i] ? u'5' : u'A';
    return elementos;
}

// Left-pads with zeros to n characters and leaves longer text as it is. Example: "42" with n 5
// gives "00042".
QString rellena(const QString& texto, int n) {
    return texto.size() >= n ? texto : QString(n - texto.size(), u'0') + texto;
}

// Only modulo 10 changes the text; any other method returns it untouched. The library's
// invalid_argument is rethrown as a barcode error.
QString conDigitoControl(const QString& texto, TCheckSumMethod metodo) {
    if (metodo != csmModulo10) return texto;
    try {
        return CheckSumModulo10(texto);
    } catch (const std::invalid_argument& e) {
        falla(QString::fromStdString(e.what()));
    }
}

// The check digit of the UPC add-ons: weights 3 and 9 from the right.
QChar digitoSuplemento(const QString& digitos) {
    // Example: for "12", working from the right, 2×3 + 1×9 = 15, which gives '5'. The expression
    // 12 - peso alternates the weight between 3 and 9.
    int suma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        suma += (digitos.at(i).unicode() - '0') * peso;
        peso = 12 - peso;
    }
    return QChar(u'0' + suma % 10);
}

// zint computes the EAN/UPC check digit itself and refuses any other; the component encodes the
// last digit as given, so a differing one replaces zint's last character (right-hand set).
void ponUltimoDigito(Modulos& m, int inicio, QChar digito) {
    static constexpr std::array<const char*, 10> kJuegoC{"1110010", "1100110", "1101100", "1000010", "1011100",
                                                         "1001110", "1010000", "1000100", "1001000", "1110100"};
    // Nothing changes when zint gave no text or its last character already is the wanted digit.
    // Otherwise, seven modules of the first row, starting at inicio, are overwritten.
    if (m.texto.isEmpty() || QChar::fromLatin1(m.texto.back()) == digito) return;
    std::vector<bool>& fila = m.filas.at(0);
    const char* patron = kJuegoC.at(static_cast<size_t>(digito.unicode() - '0'));
    for (int i = 0; i < 7; ++i) fila.at(static_cast<size_t>(inicio + i)) = patron[i] == '1';
}

// Drops, without error, every character that is not in juego. Example: "ab-1" with the Code 39 set
// gives "-1".
QString soloDe(const QString& texto, const QString& juego) {
    QString r;
    for (QChar c : texto)
        if (juego.contains(c)) r += c;
    return r;
}

// Characters missing from a Code 128 set are coded as blanks.
QByteArray juego128(const QString& texto, int desde, int hasta) {
    // Example: with the range 0 to 95, a lowercase 'a' (97) is sent as a blank.
    QByteArray r = texto.toLatin1();
    for (char& c : r) {
        const int v = static_cast<unsigned char>(c);
        if (v < desde || v > hasta) c = ' ';
    }
    return r;
}

// Characters at or above 128 are dropped, not blanked, so the data gets shorter.
QByteArray menores128(const QString& texto) {
    QByteArray r;
    for (QChar c : texto)
        if (c.unicode() < 128) r += static_cast<char>(c.unicode());
    return r;
}

// GS1-128 through zint's GS1 mode: the first two digits stand as the application identifier, so
// that zint puts FNC1 after the start character and the data follows unchanged.
Modulos codificaEan128(const QByteArray& datos) {
    // The data needs two leading digits, and it must have no brackets, which zint's GS1 mode reads
    // as identifier delimiters. Example: "1234" becomes "[12]34".
    const bool valido = datos.size() >= 2 && std::isdigit(static_cast<unsigned char>(datos[0])) &&
                        std::isdigit(static_cast<unsigned char>(datos[1])) && !datos.contains('[') &&
                        !datos.contains(']');
    if (!valido) falla(conClase(":EAN128 bad Data <") + QString::fromLatin1(datos) + QLatin1Char('>'));
    const QByteArray gs1 = '[' + datos.left(2) + ']' + datos.mid(2);
    return codificaZint(BARCODE_GS1_128, gs1, 0, GS1_MODE | GS1NOCHECK_MODE);
}

// The element codes, and the four widths that their offsets select.
struct Codificado {
    QString elementos;
    std::array<int, 4> anchos{};
};

Codificado codifica(TBarcodeEsp& b) {
    // A type past the table leaves simb null; it is reported below, after the ratio and widths
    // have been set.
    const Simbologia* simb = static_cast<size_t>(b.Typ) < kSimbologias.size() ? &kSimbologias[b.Typ] : nullptr;

    const LimiteRatio limite = simb ? simb->limite : LimiteRatio::Normal;
    // The clamped ratio is written back into the component. Libre types keep the ratio they were
    // given.
    if (limite == LimiteRatio::Matriz)
        b.Ratio = std::clamp(b.Ratio, 2.25, 3.0);
    else if (limite == LimiteRatio::Normal)
        b.Ratio = std::clamp(b.Ratio, 2.0, 3.0);
    Codificado c;
    // Widths are bytes, as the component has always kept them.
    const double ancho1 = std::clamp(std::nearbyint(b.Modul() * b.Ratio), -1e9, 1e9);
    const quint8 w1 = static_cast<quint8>(static_cast<int>(ancho1));
    c.anchos = {static_cast<quint8>(b.Modul()), w1, static_cast<quint8>(w1 * 3 / 2), static_cast<quint8>(w1 * 2)};

    if (simb && simb->soloDigitos) {
        // The trimmed text replaces Text before the digit check, so surrounding blanks are lost
        // for good.
        b.Text = b.Text.trimmed();
        for (QChar ch : b.Text)
            if (ch < u'0' || ch > u'9') falla(QStringLiteral("Barcode must be numeric"));
    }
    if (!simb) falla(conClase(": wrong BarcodeType"));

    QString& t = b.Text;
    auto dosAnchos = [&](int simbologia, const QByteArray& datos, int opcion2 = 0) {
        // Empty data gives no elements, so nothing is drawn and the width is 0, rather than a zint
        // error.
        if (datos.isEmpty()) return QString();
        return elementosDe(codificaZint(simbologia, datos, opcion2).filas.at(0), true);
    };
    auto modulos = [&](const Modulos& m) { return elementosDe(m.filas.at(0), false); };
    auto zintModulos = [&](int simbologia, const QByteArray& datos) {
        if (datos.isEmpty()) return QString();
        return modulos(codificaZint(simbologia, datos));
    };

    switch (b.Typ) {
        case bcCode_2_5_interleaved:
            // Digits go in pairs: an odd count gets a leading 0, so text and bars say the same.
            if (t.size() % 2) t.prepend(u'0');
            c.elementos = dosAnchos(BARCODE_C25INTER, t.toLatin1());
            break;
        case bcCode_2_5_industrial: c.elementos = dosAnchos(BARCODE_C25IND, t.toLatin1()); break;
        case bcCode_2_5_matrix: c.elementos = dosAnchos(BARCODE_C25STANDARD, t.toLatin1()); break;
        case bcCode39: {
            const QString datos = soloDe(t, QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"));
            // When Checksum is set, zint is asked for its check character.
            c.elementos = dosAnchos(BARCODE_CODE39, datos.toLatin1(), b.Checksum ? 1 : 0);
            break;
        }
        case bcCode39Extended: c.elementos = dosAnchos(BARCODE_EXCODE39, menores128(t), b.Checksum ? 1 : 0); break;
        case bcCode128A: c.elementos = zintModulos(BARCODE_CODE128, juego128(t, 0, 95)); break;
        case bcCode128B: c.elementos = zintModulos(BARCODE_CODE128B, juego128(t, 32, 127)); break;
        case bcCode128C:
            // The padded text is written back into Text, so the shown text matches the bars.
            if (t.size() % 2) t.prepend(u'0');
            c.elementos = zintModulos(BARCODE_CODE128, t.toLatin1());
            break;
        case bcCode93: {
            static const QString juego = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
            // Unlike Code 39, a character outside the set stops the encoding instead of being
            // dropped.
            for (QChar ch : t)
                if (!juego.contains(ch)) falla(conClase(":Code93 bad Data <") + t + QLatin1Char('>'));
            c.elementos = zintModulos(BARCODE_CODE93, t.toLatin1());
            break;
        }
        case bcCode93Extended: c.elementos = zintModulos(BARCODE_CODE93, menores128(t)); break;
        case bcCodeMSI: c.elementos = dosAnchos(BARCODE_MSI_PLESSEY, t.toLatin1(), 1); break;
        case bcCodePostNet:
            if (!t.isEmpty()) c.elementos = elementosPostNet(codificaZint(BARCODE_POSTNET, t.toLatin1()));
            break;
        case bcCodeCodabar: {
            const QString datos = soloDe(t, QStringLiteral("0123456789-$:/.+"));
            if (!datos.isEmpty())
                c.elementos = dosAnchos(BARCODE_CODABAR, (QLatin1Char('A') + datos + QLatin1Char('B')).toLatin1());
            break;
        }
        case bcCodeEAN8: {
            // With Checksum, the last seven characters are padded to 7 and get a check digit.
            // Without it, the text is padded to 8. Example: "123" gives "00000123", while a
            // nine-digit text fails the length check.
            const QString d = b.Checksum ? conDigitoControl(rellena(t.right(7), 7), b.CheckSumMethod) : rellena(t, 8);
            if (d.size() != 8) falla(QStringLiteral("Invalid Text len (EAN8)"));
            Modulos m = codificaZint(BARCODE_EANX, d.left(7).toLatin1());
            // zint encodes the first seven digits, and the eighth is drawn as given, even if it
            // differs from zint's check digit.
            ponUltimoDigito(m, 57, d.at(7));
            c.elementos = modulos(m);
            break;
        }
        case bcCodeEAN13: {
            // With Checksum, a text longer than 12 digits is not cut, so it fails the length check
            // below.
            const QString d = b.Checksum ? conDigitoControl(rellena(t, 12), b.CheckSumMethod) : rellena(t, 13);
            if (d.size() != 13) falla(QStringLiteral("Invalid Text len (EAN13)"));
            Modulos m = codificaZint(BARCODE_EANX, d.left(12).toLatin1());
            ponUltimoDigito(m, 85, d.at(12));
            c.elementos = modulos(m);
            break;
        }
        case bcCodeUPC_A: {
            // Text itself is padded, so the component afterwards shows the twelve-digit form.
            t = rellena(t, 12);
            if (b.Checksum) t = conDigitoControl(t.left(11), b.CheckSumMethod);
            if (t.size() > 12) falla(QStringLiteral("Invalid Text len (UPC_A)"));
            Modulos m = codificaZint(BARCODE_UPCA, t.left(11).toLatin1());
            if (t.size() == 12) ponUltimoDigito(m, 85, t.at(11));
            c.elementos = modulos(m);
            break;
        }
        case bcCodeUPC_E0:
        case bcCodeUPC_E1: {
            // The check digit that picks the parity is the one of the UPC-A number the code stands
            // for, as a scanner expands it; zint works it out.
            t = rellena(t, 7);
            const QString seis = t.left(6);
            const Modulos m =
                codificaZint(BARCODE_UPCE, (QChar(b.Typ == bcCodeUPC_E0 ? u'0' : u'1') + seis).toLatin1());
            if (b.Checksum) t = b.CheckSumMethod == csmModulo10 ? seis + QChar::fromLatin1(m.texto.back()) : seis;
            c.elementos = modulos(m);
            break;
        }
        case bcCodeUPC_Supp2:
        case bcCodeUPC_Supp5: {
            const int n = b.Typ == bcCodeUPC_Supp2 ? 2 : 5;
            t = rellena(t, n);
            const QString datos = t.left(n);
            // The check digit goes only into the shown Text; the bars encode the n data digits
            // alone.
            if (b.Checksum) t += digitoSuplemento(datos);
            c.elementos = modulos(codificaZint(BARCODE_EANX, datos.toLatin1()));
            break;
        }
        case bcCodeEAN128A:
        case bcCodeEAN128B:
        case bcCodeEAN128C:
            // The check digit is added before the padding, so in set C the even count includes it.
            if (b.Checksum) t = conDigitoControl(t, b.CheckSumMethod);
            if (b.Typ == bcCodeEAN128C) {
                if (t.size() % 2) t.prepend(u'0');
                c.elementos = modulos(codificaEan128(t.toLatin1()));
            } else {
                c.elementos =
                    modulos(codificaEan128(b.Typ == bcCodeEAN128A ? juego128(t, 0, 95) : juego128(t, 32, 127)));
            }
            break;
    }
    return c;
}

struct Elemento {
    int ancho = 0;
    bool barra = false;
    bool corta = false;
};

// '0' to '3' are spaces, '5' to '8' bars and 'A' to 'D' short bars, each taking anchos at its
// offset. Example: '6' with {2, 5, 7, 10} is a bar 5 wide. Any other character fails.
Elemento elemento(QChar codigo, const std::array<int, 4>& anchos) {
    const char16_t u = codigo.unicode();
    if (u >= u'0' && u <= u'3') return {anchos[u - u'0'], false, false};
    if (u >= u'5' && u <= u'8') return {anchos[u - u'5'], true, false};
    if (u >= u'A' && u <= u'D') return {anchos[u - u'A'], true, true};
    falla(conClase(": internal Error"));
}

}  // namespace

void TBarcodeEsp::SetModul(int modulo) {
    // A module outside 1 to 49 is ignored, and the previous one stays.
    if (modulo >= 1 && modulo <= 49) modul_ = modulo;
}

void TBarcodeEsp::DibujaCodigo(TLienzo& lienzo) {
    // The canvas font, pen and brush are saved below and restored at the end, since each element
    // sets its own.
    const Codificado c = codifica(*this);
    std::vector<Elemento> elementos;
    for (QChar e : c.elementos) elementos.push_back(elemento(e, c.anchos));

    const TFuenteLienzo fuente = lienzo.Font;
    const TLapiz lapiz = lienzo.Pen;
    const TBrocha brocha = lienzo.Brush;
    // Angle is in degrees, and each point is rotated about Left and Top. Example: at 90 degrees,
    // (px, py) goes to (Left + py, Top - px), so the bars run along the y axis.
    const double a = Angle * std::numbers::pi / 180.0;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    auto gira = [&](int px, int py) {
        return QPoint(static_cast<int>(std::lround(px * cs + py * sn)) + Left,
                      static_cast<int>(std::lround(-px * sn + py * cs)) + Top);
    };
    int x = 0;
    for (const Elemento& e : elementos) {
        const QColor color = e.barra ? ColorBar : Color;
        // A short bar takes 2/5 of the height, measured from the top edge. Example: with Height
        // 50, it is 20 high.
        const int h = e.corta ? Height * 2 / 5 : Height;
        lienzo.Pen = TLapiz{color, 1, Qt::SolidLine};
        lienzo.Brush = TBrocha{color, Qt::SolidPattern};
        QPolygon p;
        // The polygon covers columns x to x + ancho - 1, so neighbouring elements do not overlap.
        // Spaces are filled in Color.
        p << gira(x, 0) << gira(x, h) << gira(x + e.ancho - 1, h) << gira(x + e.ancho - 1, 0);
        lienzo.Polygon(p);
        x += e.ancho;
    }
    // The texts are written at size 4 on a white brush over the bars' corner; the type name goes
    // 14 units lower. The text shown is Text after codifica's rewrite.
    if (ShowText != bcoNone) {
        lienzo.Font.Size = 4;
        lienzo.Pen = TLapiz{};
        lienzo.Brush = TBrocha{Qt::white, Qt::SolidPattern};
        if (ShowText == bcoCode || ShowText == bcoBoth) lienzo.TextOut(Left, Top, Text);
        if (ShowText == bcoTyp || ShowText == bcoBoth) lienzo.TextOut(Left, Top + 14, NombreTipo(Typ));
    }
    lienzo.Font = fuente;
    lienzo.Pen = lapiz;
    lienzo.Brush = brocha;
}

int TBarcodeEsp::Width() {
    // Encodes again, so it can change Text and Ratio and throw the same errors as drawing. The
    // result is the unrotated sum of the element widths.
    const Codificado c = codifica(*this);
    int ancho = 0;
    for (QChar e : c.elementos) ancho += elemento(e, c.anchos).ancho;
    return ancho;
}

QString TBarcodeEsp::Elementos() { return codifica(*this).elementos; }

QString TBarcodeEsp::NombreTipo(TBarcodeType tipo) {
    // A type outside the table gives an empty name.
    return static_cast<size_t>(tipo) < kSimbologias.size() ? QString::fromLatin1(kSimbologias[tipo].nombreTipo)
                                                           : QString();
}

bool TBarcodeEsp::TipoDeNombre(const QString& nombre, TBarcodeType& tipo) {
    for (const Simbologia& s : kSimbologias) {
        // The name must match a stored design name exactly, case included. When none matches, tipo
        // is left unchanged.
        if (nombre == QLatin1String(s.nombre)) {
            tipo = s.tipo;
            return true;
        }
    }
    return false;
}
