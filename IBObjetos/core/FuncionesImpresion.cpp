/*
 * Formats values for printing by picture type, builds Epson dot-matrix control codes and pads
 * lines while discounting them, converts Spanish letters to DOS code-page bytes, justifies lines,
 * and maps stored names to and from the printing enums. Most name tables are plain arrays in which
 * an entry's position is the enum value: busca turns a name into that position and nombreDe does
 * the reverse. Because of this, the enums' order must stay in step with the arrays. Pictures
 * instead keep explicit pairs, and profiles are matched without regard to case.
 */
#include "IBObjetos/core/FuncionesImpresion.h"

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"

#include <QStringList>

namespace {

// Stored names of the pictures; the pictures without one are absent.
struct NombrePicture {
    TTipoPicture picture;
    const char16_t* nombre;
};
// Each entry pairs a picture with its name, so this list need not follow the enum's order; lookups
// stop at the first match.
constexpr NombrePicture nombresPicture[] = {
    {tpSinPicture, u"SinPicture"}, {tpSerie, u"Serie"},       {tpCtaDetalle, u"CtaDetalle"},
    {tpCtaMayor, u"CtaMayor"},     {tpCliPro, u"CliPro"},     {tpFecha4, u"Fecha4"},
    {tpFecha6, u"Fecha6"},         {tpFecha8, u"Fecha8"},     {tpEuros, u"Euros"},
    {tpEntero, u"Entero"},         {tpDecimal, u"Decimal"},   {tpDecimal1, u"Decimal1"},
    {tpDecimal2, u"Decimal2"},     {tpDecimal3, u"Decimal3"}, {tpDecimal4, u"Decimal4"},
    {tpDecimal5, u"Decimal5"},     {tpDecimal6, u"Decimal6"}, {tpNumerico, u"Numérico"},
    {tpBarra, u"Barra"},           {tpEurosTalones, u"EurosTalones"},
};

// Names indexed by value.
const char16_t* const nombresCuadro[] = {u"",
                                         u"RectoSinSombra",
                                         u"RedondoSinSombra",
                                         u"RectoConSombra",
                                         u"RedondoConSombra",
                                         u"LineaHorizontal",
                                         u"LineaVertical"};
const char16_t* const nombresPapel[] = {
    u"A4",         u"Folio",       u"11Pulgadas", u"12Pulgadas", u"8_5Pulgadas", u"RolloTicket",
    u"Custom",     u"ReciboNormalizado",          u"Talón",      u"Pagaré",      u"6Pulgadas",
    u"Declaracion", u"8Pulgadas",  u"10Pulgadas", u"A5",         u"RolloTicketW",
    u"MediaDensidad"};
const char16_t* const nombresJustificado[] = {u"Izquierda", u"Derecha", u"Centro", u"Espaciado"};
const char16_t* const nombresEpsonAncho[] = {u"Normal", u"Comprimido", u"DobleAncho",
                                             u"Proporcional"};
const char16_t* const nombresPerfil[] = {u"Administrador",    u"Gerencia",        u"Jefe Contable",
                                         u"Usuario Contable", u"Jefe Tienda",     u"Venta General",
                                         u"Venta Mostrador",  u"Producción",      u"Almacenero",
                                         u"Fichaje",          u"Disenyo"};

template <std::size_t N>
int busca(const char16_t* const (&nombres)[N], const QString& nombre) {
    // The comparison is exact and case-sensitive; -1 lets each caller pick its own default.
    for (std::size_t i = 0; i < N; ++i)
        if (nombre == QStringView(nombres[i])) return int(i);
    return -1;
}

template <std::size_t N>
QString nombreDe(const char16_t* const (&nombres)[N], int valor) {
    // A value outside the table gives an empty name rather than reading past the array.
    return valor >= 0 && std::size_t(valor) < N ? QString::fromUtf16(nombres[valor]) : QString();
}

// Decimals of a numeric picture, or -1 for a picture that is not a number.
int decimalesNumericos(TTipoPicture picture) {
    switch (picture) {
    case tpEntero:
    case tpDecimal: return 0;
    case tpDecimal1: return 1;
    case tpEuros:
    case tpDecimal2:
    case tpEurosTalones: return 2;
    case tpDecimal3: return 3;
    case tpDecimal4: return 4;
    case tpDecimal5: return 5;
    case tpDecimal6: return 6;
    default: return -1;
    }
}

// A rounded number in the system's form: "," for decimals and "." between thousands.
QString formateaNumero(double valor, int decimales) {
    const bool negativo = valor < 0;
    // The number is formatted without its sign so that grouping only sees digits. Example:
    // 1234567.891 with 2 decimals becomes "1234567.89" and then "1.234.567,89".
    const QString cifras = QString::number(negativo ? -valor : valor, 'f', decimales);
    const int punto = cifras.indexOf(u'.');
    const QString entera = punto < 0 ? cifras : cifras.left(punto);
    QString texto;
    for (int i = 0; i < entera.size(); ++i) {
        if (i > 0 && (entera.size() - i) % 3 == 0) texto += u'.';
        texto += entera.at(i);
    }
    if (punto >= 0) texto += u',' + cifras.mid(punto + 1);
    return negativo ? u'-' + texto : texto;
}

constexpr char16_t ESC = 0x1B;

// Builds the text one code unit at a time, so the parameter values 0 and 1 that follow ESC W and
// ESC p can sit inside it.
QString codigos(std::initializer_list<char16_t> bytes) {
    QString texto;
    for (char16_t b : bytes) texto += QChar(b);
    return texto;
}

// Number of control bytes in a matrix line: SI and DC2 count one, ESC E and ESC F two,
// ESC W n and ESC p n three.
int bytesControl(const QString& texto) {
    int cuenta = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // Any other ESC sequence, or ESC W/p followed by anything other than 0 or 1, is counted as
        // visible. Example: ESC E "AB" ESC F counts 4 control units out of 6.
        if (c == ESC && i + 1 < texto.size()) {
            const char16_t siguiente = texto.at(i + 1).unicode();
            if (siguiente == u'E' || siguiente == u'F') {
                cuenta += 2;
                ++i;
                continue;
            }
            if ((siguiente == u'W' || siguiente == u'p') && i + 2 < texto.size() &&
                (texto.at(i + 2).unicode() == 0 || texto.at(i + 2).unicode() == 1)) {
                cuenta += 3;
                i += 2;
                continue;
            }
        }
        if (c == 0x0F || c == 0x12) ++cuenta;
    }
    return cuenta;
}

// Widens the gaps of a line from the right, one blank per word and sweep, until its measure
// reaches the limit. The line with single blanks is the starting point, so a line that already
// reaches the limit keeps every gap.
QString espacia(const QString& linea, const std::function<int(const QString&)>& medida, int limite) {
    QStringList palabras = linea.split(u' ');
    // A trailing blank would otherwise become an empty last word that takes widening. A line of a
    // single word comes back unchanged and unpadded.
    if (!palabras.isEmpty() && palabras.last().isEmpty()) palabras.removeLast();
    if (palabras.size() <= 1) return palabras.value(0);
    for (int i = 1; i < palabras.size(); ++i) palabras[i].prepend(u' ');
    QString actual = palabras.join(QString());
    int ancho = medida(actual);
    // Example with the length as the measure and a limit of 7: "a b c" (5) becomes "a b  c" (6)
    // and then "a  b  c" (7), which is returned.
    while (ancho < limite) {
        const int antes = ancho;
        for (int i = palabras.size() - 1; i >= 1; --i) {
            palabras[i].prepend(u' ');
            actual = palabras.join(QString());
            ancho = medida(actual);
            if (ancho >= limite) return actual;
        }
        if (ancho <= antes) break;  // blanks that take no room would never reach the limit
    }
    return actual;
}

}  // namespace

QString FuncionesImpresion::FormateaPicture(const QString& valor, TTipoPicture picture, int ancho) {
    QString v = valor;
    const int decimales = decimalesNumericos(picture);
    if (decimales >= 0) {
        // Dots are read as thousands separators and dropped before parsing. A value already
        // starting with '*' (a filled amount) is returned as it is.
        v.remove(u'.');
        if (v.startsWith(u'*')) return v;
        const double numero =
            FuncionesTexto::Redondea(FuncionesTexto::TextoToReal(v), decimales);
        // A whole-number picture prints zero as blank. If the number is wider than the field,
        // thousands dots are removed from the left one at a time: "1.234.567,89" at width 11
        // becomes "1234.567,89".
        v = (picture == tpEntero && numero == 0) ? QString() : formateaNumero(numero, decimales);
        while (v.size() > ancho && v.contains(u'.')) v.remove(v.indexOf(u'.'), 1);
    }
    if (picture == tpFecha4) {
        TFecha fecha;
        // The text is reparsed by TFecha and its Fecha text is what gets printed.
        fecha.PonFecha(v);
        v = fecha.Fecha;
    } else if (picture == tpEurosTalones) {
        // The amount is boxed in asterisks and cut from the left to the width. Example: "12,50" at
        // width 10 gives "***12,50**".
        v = (QStringLiteral("**************") + v + QStringLiteral("**")).right(ancho);
    }
    return v;
}

QString FuncionesImpresion::PictureToDecimales(TTipoPicture picture) {
    if (picture == tpDecimal) return QString();
    // The arithmetic needs tpDecimal1 to tpDecimal6 to be consecutive in the enum. Any other
    // picture, currency included, gives "0".
    if (picture >= tpDecimal1 && picture <= tpDecimal6)
        return QString::number(int(picture) - int(tpDecimal1) + 1);
    return QStringLiteral("0");
}

QString FuncionesImpresion::EpsonAnchoInicio(TEpsonAncho ancho) {
    switch (ancho) {
    // SI starts compressed print and DC2 ends it. Normal width sends nothing at the start.
    case eaComprimido: return QStringLiteral("\x0F");
    case eaDobleAncho: return codigos({ESC, u'W', 1});
    case eaProporcional: return codigos({ESC, u'p', 1});
    default: return QString();
    }
}

QString FuncionesImpresion::EpsonAnchoFin(TEpsonAncho ancho) {
    switch (ancho) {
    case eaDobleAncho: return codigos({ESC, u'W', 0});
    case eaProporcional: return codigos({ESC, u'p', 0});
    // Normal and compressed widths both end with DC2, so a normal field still cancels any
    // compressed print left over before it.
    default: return QStringLiteral("\x12");
    }
}

QString FuncionesImpresion::EpsonEstiloInicio(TEpsonEstilo estilo) {
    return estilo == esNegrita ? codigos({ESC, u'E'}) : QString();
}

QString FuncionesImpresion::EpsonEstiloFin(TEpsonEstilo estilo) {
    // A non-bold style ends with DC2, which also cancels compressed print.
    return estilo == esNegrita ? codigos({ESC, u'F'}) : QStringLiteral("\x12");
}

QString FuncionesImpresion::AjustaAnchoEpson(const QString& anadir, const QString& texto,
                                             int ancho) {
    // Only visible characters count toward the width. Example: ESC E "Total" ESC F is 9 units with
    // 4 of control, so 3 blanks pad it to 8. Text already wider is not cut.
    const int faltan = ancho - (int(texto.size()) - bytesControl(texto));
    return (faltan > 0 ? texto + QString(faltan, u' ') : texto) + anadir;
}

QString FuncionesImpresion::ConvierteOem(const QString& texto, int opcion) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        char16_t u = c.unicode();
        // Option 1 turns Ñ/ñ into N/n before the table, so they print as plain letters instead of
        // the code-page bytes.
        if (opcion == 1) {
            if (u == 0xD1) u = u'N';
            else if (u == 0xF1) u = u'n';
        }
        // Latin-1 Spanish letters and ordinals go to their DOS code-page (437/850) positions.
        // Every other character passes unchanged, accented capitals other than Ñ included.
        switch (u) {
        case 0xD1: u = 0xA5; break;  // Ñ
        case 0xF1: u = 0xA4; break;  // ñ
        case 0xAA: u = 0xA6; break;  // ª
        case 0xBA: u = 0xA7; break;  // º
        case 0xE1: u = 0xA0; break;  // á
        case 0xE9: u = 0x82; break;  // é
        case 0xED: u = 0xA1; break;  // í
        case 0xF3: u = 0xA2; break;  // ó
        case 0xFA: u = 0xA3; break;  // ú
        default: break;
        }
        c = QChar(u);
    }
    return resultado;
}

QString FuncionesImpresion::JustificaTexto(const QString& linea, int ancho) {
    // Lines ending in '.' or ':' are left as they are. So are lines already at least five
    // characters past the width, which would only overflow further.
    if (linea.endsWith(u'.') || linea.endsWith(u':') || linea.size() >= ancho + 5) return linea;
    return espacia(linea, [](const QString& t) { return int(t.size()); }, ancho);
}

QString FuncionesImpresion::JustificaTextoCanvas(
    const QString& linea, const std::function<int(const QString&)>& anchoTexto, int anchoPixels) {
    // A line ending in a middle dot (U+00B7) gives an empty text rather than a justified line.
    if (linea.endsWith(QChar(0xB7))) return QString();
    if (linea.endsWith(u'.') || linea.endsWith(u':')) return linea;
    // The limit is eight pixels short of the width given.
    return espacia(linea, anchoTexto, anchoPixels - 8);
}

QString FuncionesImpresion::PictureToNombre(TTipoPicture picture) {
    for (const NombrePicture& n : nombresPicture)
        if (n.picture == picture) return QString::fromUtf16(n.nombre);
    return QString();
}

TTipoPicture FuncionesImpresion::NombreToPicture(const QString& nombre) {
    for (const NombrePicture& n : nombresPicture)
        if (nombre == QStringView(n.nombre)) return n.picture;
    return tpSinPicture;
}

QString FuncionesImpresion::EstiloToTexto(TEstilosFuente estilo) {
    QStringList nombres;
    if (estilo & efNegrita) nombres << QStringLiteral("Negrita");
    if (estilo & efItalica) nombres << QStringLiteral("Italica");
    if (estilo & efSubRayado) nombres << QStringLiteral("SubRayado");
    if (estilo & efTachado) nombres << QStringLiteral("Tachado");
    // Names are joined by commas in a fixed order, for example "Negrita,Tachado"; no style gives
    // empty.
    return nombres.join(u',');
}

TEstilosFuente FuncionesImpresion::TextoToEstilo(const QString& texto) {
    TEstilosFuente estilo;
    // Each name is found as a substring, so neither order nor separator matters, and
    // EstiloToTexto's output reads back to the same style.
    if (texto.contains(QStringLiteral("Negrita"))) estilo |= efNegrita;
    if (texto.contains(QStringLiteral("Italica"))) estilo |= efItalica;
    if (texto.contains(QStringLiteral("SubRayado"))) estilo |= efSubRayado;
    if (texto.contains(QStringLiteral("Tachado"))) estilo |= efTachado;
    return estilo;
}

TEpsonAncho FuncionesImpresion::NombreToEpsonAncho(const QString& nombre) {
    const int i = busca(nombresEpsonAncho, nombre);
    // The position in nombresEpsonAncho is the enum value; an unknown name gives eaNormal.
    return i < 0 ? eaNormal : TEpsonAncho(i);
}

TEpsonEstilo FuncionesImpresion::NombreToEpsonEstilo(const QString& nombre) {
    return nombre == QStringLiteral("Negrita") ? esNegrita : esNormal;
}

TTipoCuadro FuncionesImpresion::NombreToCuadro(const QString& nombre) {
    // tcNinguno has no name: the empty text (its slot in the table) reads as tcNinguno anyway.
    const int i = busca(nombresCuadro, nombre);
    return i < 0 ? tcNinguno : TTipoCuadro(i);
}

QString FuncionesImpresion::CuadroToNombre(TTipoCuadro cuadro) {
    return nombreDe(nombresCuadro, cuadro);
}

TPapelImpresora FuncionesImpresion::NombreToPapel(const QString& nombre) {
    const int i = busca(nombresPapel, nombre);
    // An unknown name gives piA4, the value at position 0.
    return i < 0 ? piA4 : TPapelImpresora(i);
}

QString FuncionesImpresion::PapelToNombre(TPapelImpresora papel) {
    return nombreDe(nombresPapel, papel);
}

TTipoJustificado FuncionesImpresion::NombreToJustificado(const QString& nombre) {
    const int i = busca(nombresJustificado, nombre);
    // An unknown name gives tjIzquierda.
    return i < 0 ? tjIzquierda : TTipoJustificado(i);
}

QString FuncionesImpresion::JustificadoToNombre(TTipoJustificado justificado) {
    return nombreDe(nombresJustificado, justificado);
}

int FuncionesImpresion::NombreToPerfil(const QString& perfil) {
    // Case is ignored on both sides. An unknown profile gives 0, the same number as the first name
    // in the table.
    const QString buscado = perfil.toUpper();
    for (std::size_t i = 0; i < std::size(nombresPerfil); ++i)
        if (QString::fromUtf16(nombresPerfil[i]).toUpper() == buscado) return int(i);
    return 0;
}
