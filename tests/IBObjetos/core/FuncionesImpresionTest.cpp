/*
 * Checks the printing helpers against fixed tables of input and expected output. The helpers cover
 * numbers formatted by picture and column width, Epson codes and the padding that skips them, OEM
 * conversion, justification by character count and by a measuring function, and enumeration names
 * both ways. Every helper is a static member called through F, so no object or shared state is set
 * up and the tests can run in any order.
 */
#include "IBObjetos/core/FuncionesImpresion.h"

#include <gtest/gtest.h>

using F = FuncionesImpresion;

namespace {

// Each QChar becomes one byte through Latin-1, so control codes and converted characters can be
// compared byte for byte with QByteArray literals.
QByteArray bytes(const QString& texto) { return texto.toLatin1(); }

}  // namespace

// Input and output use a comma for decimals and dots for thousands. At width 11, "1.234.567,89"
// has 12 characters, and dropping the leftmost dot gives 11, which fits. At 10 both dots go, and
// at 8 the 10 characters print whole. Zero prints empty with tpEntero but "0" or "0,00" with
// tpDecimal and tpEuros. Unreadable text reads as zero, halves round away from zero, and a
// negative that rounds to zero loses its sign.
TEST(FuncionesImpresion, FormateaPicture) {
    const struct {
        const char* valor;
        TTipoPicture picture;
        int ancho;
        const char* resultado;
    } casos[] = {
        // Separators dropped from the left until the text fits; the text is never cut.
        {"1234567,891", tpDecimal2, 20, "1.234.567,89"},
        {"1234567,891", tpDecimal2, 11, "1234.567,89"},
        {"1234567,891", tpDecimal2, 10, "1234567,89"},
        {"1234567,891", tpDecimal2, 8, "1234567,89"},
        {"-123", tpEuros, 10, "-123,00"},
        {"-1.234", tpEuros, 10, "-1.234,00"},
        {"-123456", tpEntero, 20, "-123.456"},
        {"12345678901,5", tpEuros, 30, "12.345.678.901,50"},
        {"0", tpEntero, 10, ""},
        {"0,4", tpEntero, 10, ""},
        {"0", tpDecimal, 10, "0"},
        {"0", tpEuros, 10, "0,00"},
        {"12a", tpEuros, 10, "0,00"},
        {"-0,001", tpEuros, 10, "0,00"},
        {"1,005", tpDecimal2, 10, "1,01"},
        {"2,675", tpEuros, 10, "2,68"},
        {"2,25", tpDecimal1, 10, "2,3"},
        {"1234,56789", tpDecimal4, 20, "1.234,5679"},
        {"0,5", tpDecimal6, 20, "0,500000"},
        {"1234,5", tpDecimal3, 20, "1.234,500"},
        {"1234,5", tpDecimal5, 20, "1.234,50000"},
        {"1234,5", tpDecimal, 20, "1.235"},
        // A text that begins with an asterisk is printed as it is, without separators.
        {"*total", tpEuros, 10, "*total"},
        {"*1.234", tpEurosTalones, 20, "*1234"},
        {"1234,5", tpEurosTalones, 12, "**1.234,50**"},
        {"1234,5", tpEurosTalones, 20, "**********1.234,50**"},
        {"0315", tpFecha4, 5, "15/03"},
        {"315", tpFecha4, 5, ""},
        {"1.234", tpSinPicture, 2, "1.234"},
        {"150324", tpFecha6, 8, "150324"},
        {"A00012", tpSerie, 6, "A00012"},
    };
    // tpEurosTalones fills the width with asterisks in front and ends with two: at width 12
    // "1.234,50**" is 10 characters, so two more go in front. tpFecha4 turns month-day into
    // day/month, and a three-digit text prints empty.
    for (const auto& c : casos)
        EXPECT_EQ(F::FormateaPicture(c.valor, c.picture, c.ancho), c.resultado)
            << c.valor << " picture " << int(c.picture) << " width " << c.ancho;
}

// The count comes back as text: tpDecimal gives an empty string, and every picture in the loop
// gives "0". That includes tpEuros, which the formatter prints with two decimals.
TEST(FuncionesImpresion, PictureToDecimales) {
    EXPECT_EQ(F::PictureToDecimales(tpDecimal), "");
    EXPECT_EQ(F::PictureToDecimales(tpDecimal1), "1");
    EXPECT_EQ(F::PictureToDecimales(tpDecimal4), "4");
    EXPECT_EQ(F::PictureToDecimales(tpDecimal6), "6");
    for (TTipoPicture p : {tpSinPicture, tpEuros, tpEntero, tpEurosTalones, tpFecha4})
        EXPECT_EQ(F::PictureToDecimales(p), "0") << int(p);
}

// Width and style codes come in start/end pairs: normal width and normal style start with nothing
// but still end with a code. A QByteArray built from a char pointer stops at a zero byte, so the
// three-byte sequences pass their length.
TEST(FuncionesImpresion, CodigosMatriciales) {
    EXPECT_EQ(bytes(F::EpsonAnchoInicio(eaNormal)), QByteArray());
    EXPECT_EQ(bytes(F::EpsonAnchoInicio(eaComprimido)), QByteArray("\x0F"));
    EXPECT_EQ(bytes(F::EpsonAnchoInicio(eaDobleAncho)), QByteArray("\x1B\x57\x01", 3));
    EXPECT_EQ(bytes(F::EpsonAnchoInicio(eaProporcional)), QByteArray("\x1B\x70\x01", 3));
    EXPECT_EQ(bytes(F::EpsonAnchoFin(eaNormal)), QByteArray("\x12"));
    EXPECT_EQ(bytes(F::EpsonAnchoFin(eaComprimido)), QByteArray("\x12"));
    EXPECT_EQ(bytes(F::EpsonAnchoFin(eaDobleAncho)), QByteArray("\x1B\x57\x00", 3));
    EXPECT_EQ(bytes(F::EpsonAnchoFin(eaProporcional)), QByteArray("\x1B\x70\x00", 3));
    EXPECT_EQ(bytes(F::EpsonEstiloInicio(esNormal)), QByteArray());
    EXPECT_EQ(bytes(F::EpsonEstiloInicio(esNegrita)), QByteArray("\x1B\x45"));
    EXPECT_EQ(bytes(F::EpsonEstiloFin(esNormal)), QByteArray("\x12"));
    EXPECT_EQ(bytes(F::EpsonEstiloFin(esNegrita)), QByteArray("\x1B\x46"));
}

// Only printable characters count toward the width: the line is padded with blanks and then the
// separator is appended, so five letters at width 10 get five blanks before the bar.
TEST(FuncionesImpresion, AjustaAnchoEpsonNoCuentaLosCodigos) {
    const QString doble = F::EpsonAnchoInicio(eaDobleAncho);
    EXPECT_EQ(F::AjustaAnchoEpson("|", doble + "ABCDE", 10), doble + "ABCDE     |");

    // Every kind of code in one line: SI, DC2, ESC E, ESC F, ESC p 0 around three letters.
    const QString linea = F::EpsonAnchoInicio(eaComprimido) + "A" + F::EpsonAnchoFin(eaComprimido) +
                          F::EpsonEstiloInicio(esNegrita) + "B" + F::EpsonEstiloFin(esNegrita) +
                          "C" + F::EpsonAnchoFin(eaProporcional);
    // Only A, B and C are counted, so width 5 adds two blanks and width 3 adds none.
    EXPECT_EQ(F::AjustaAnchoEpson("x", linea, 5), linea + "  x");
    EXPECT_EQ(F::AjustaAnchoEpson("x", linea, 3), linea + "x");
    // A line already longer than the width is neither cut nor padded; the separator still follows
    // it.
    EXPECT_EQ(F::AjustaAnchoEpson("x", "ABCDEFGH", 5), "ABCDEFGHx");
    EXPECT_EQ(F::AjustaAnchoEpson("", "", 3), "   ");
}

// In mode 0 the eñe and ú are converted to code-page bytes. In mode 1 the eñe becomes a plain N or
// n, while ú still gets the same byte as in mode 0.
TEST(FuncionesImpresion, ConvierteOem) {
    EXPECT_EQ(bytes(F::ConvierteOem(QStringLiteral("Ñandú"), 0)), QByteArray("\xA5" "and\xA3"));
    EXPECT_EQ(bytes(F::ConvierteOem(QStringLiteral("Ñandú"), 1)), QByteArray("Nand\xA3"));
    EXPECT_EQ(bytes(F::ConvierteOem(QStringLiteral("año"), 1)), QByteArray("ano"));
    // Á, É and Ü come out as the byte Latin-1 gives them, so they pass through unconverted.
    EXPECT_EQ(bytes(F::ConvierteOem(QStringLiteral("1ª 2º áéíóú ñ ÁÉ Ü"), 0)),
              QByteArray("1\xA6 2\xA7 \xA0\x82\xA1\xA2\xA3 \xA4 \xC1\xC9 \xDC"));
    EXPECT_EQ(F::ConvierteOem(QString(), 0), QString());
}

// Blanks widen until the line fills the width, and the rightmost gaps take the remainder: "uno dos
// tres" has 12 characters, so width 15 spreads 3 blanks over 2 gaps as 1 and 2 extra. A trailing
// blank is dropped first. A single word, or a line ending in a full stop or colon, is left alone.
TEST(FuncionesImpresion, JustificaTexto) {
    const struct {
        const char* linea;
        int ancho;
        const char* resultado;
    } casos[] = {
        {"a b c", 7, "a  b  c"},
        {"a b c", 9, "a   b   c"},
        {"a b c ", 7, "a  b  c"},
        {"uno dos tres", 16, "uno   dos   tres"},
        {"uno dos tres", 15, "uno  dos   tres"},
        {"a  b", 6, "a    b"},
        {"palabra", 20, "palabra"},
        {"Fin.", 20, "Fin."},
        {"Lista:", 20, "Lista:"},
        {"", 10, ""},
        // Already at the width: the single blanks stay, words are never run together.
        {"hello world foo", 12, "hello world foo"},
        {"hello world foo", 15, "hello world foo"},
        // Far longer than the width: left as it is.
        {"uno  dos tres", 8, "uno  dos tres"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::JustificaTexto(c.linea, c.ancho), c.resultado) << c.linea << " / " << c.ancho;
}

// Blanks are added while the measured line stays within the width: at ten per letter, "a b c"
// measures 50, two blanks more make 70, and a third would reach 80, past 78. A line ending in the
// middle dot comes back empty.
TEST(FuncionesImpresion, JustificaTextoCanvas) {
    const auto diezPorLetra = [](const QString& t) { return int(t.size()) * 10; };
    EXPECT_EQ(F::JustificaTextoCanvas("a b c", diezPorLetra, 78), "a  b  c");
    EXPECT_EQ(F::JustificaTextoCanvas("Fin.", diezPorLetra, 200), "Fin.");
    EXPECT_EQ(F::JustificaTextoCanvas(QStringLiteral("uno dos·"), diezPorLetra, 200), "");
    // No w + 5 rule: a long line keeps its single blanks.
    EXPECT_EQ(F::JustificaTextoCanvas("uno dos tres cuatro", diezPorLetra, 50),
              "uno dos tres cuatro");
    // Blanks that take no room cannot reach the width: after a sweep that gains nothing the
    // line comes back instead of the widening going on for ever.
    const auto blancosSinAncho = [](const QString& t) {
        return int(QString(t).remove(u' ').size()) * 10;
    };
    // Traced: one sweep turns the single gap into two blanks, the measure stays at 20, and that
    // line is returned.
    EXPECT_EQ(F::JustificaTextoCanvas("a b", blancosSinAncho, 500), "a  b");
}

// Names are compared exactly, accent and case included. "Numerico", "euros" and the enumerator's
// own spelling all read back as tpSinPicture, like the empty name.
TEST(FuncionesImpresion, NombresDePicture) {
    const struct {
        TTipoPicture picture;
        const char* nombre;
    } casos[] = {
        {tpSinPicture, "SinPicture"}, {tpSerie, "Serie"},       {tpCtaDetalle, "CtaDetalle"},
        {tpCtaMayor, "CtaMayor"},     {tpCliPro, "CliPro"},     {tpFecha4, "Fecha4"},
        {tpFecha6, "Fecha6"},         {tpFecha8, "Fecha8"},     {tpEuros, "Euros"},
        {tpEntero, "Entero"},         {tpDecimal, "Decimal"},   {tpDecimal1, "Decimal1"},
        {tpDecimal2, "Decimal2"},     {tpDecimal3, "Decimal3"}, {tpDecimal4, "Decimal4"},
        {tpDecimal5, "Decimal5"},     {tpDecimal6, "Decimal6"}, {tpNumerico, "Numérico"},
        {tpBarra, "Barra"},           {tpEurosTalones, "EurosTalones"},
    };
    for (const auto& c : casos) {
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(F::PictureToNombre(c.picture), nombre);
        EXPECT_EQ(F::NombreToPicture(nombre), c.picture) << c.nombre;
    }
    // These pictures have no printing name, so each gives a null string.
    for (TTipoPicture sinNombre : {tpSiempreUnico, tpAutoIncremental, tpLogico, tpMemo,
                                   tpTimeStamp, tpSmallInt, tpDate, tpCliProInt, tpBlob})
        EXPECT_EQ(F::PictureToNombre(sinNombre), QString()) << int(sinNombre);
    for (const char* otro : {"", "euros", "tpEuros", "Numerico", "Logico"})
        EXPECT_EQ(F::NombreToPicture(QString::fromUtf8(otro)), tpSinPicture) << otro;
}

// The table is indexed by the enumeration's value, so its order must follow the enumerators from 0
// to 16. Talón and Pagaré keep their accents.
TEST(FuncionesImpresion, NombresDeEnumeraciones) {
    const char* const papeles[] = {"A4",          "Folio",      "11Pulgadas", "12Pulgadas",
                                   "8_5Pulgadas", "RolloTicket", "Custom",    "ReciboNormalizado",
                                   "Talón",       "Pagaré",     "6Pulgadas",  "Declaracion",
                                   "8Pulgadas",   "10Pulgadas", "A5",         "RolloTicketW",
                                   "MediaDensidad"};
    for (int i = 0; i < 17; ++i) {
        const QString nombre = QString::fromUtf8(papeles[i]);
        EXPECT_EQ(F::PapelToNombre(TPapelImpresora(i)), nombre);
        EXPECT_EQ(F::NombreToPapel(nombre), TPapelImpresora(i)) << papeles[i];
    }
    EXPECT_EQ(F::PapelToNombre(PiPagare), QStringLiteral("Pagaré"));
    // An unaccented or wrong-case name is unknown and falls back to piA4, the value at position 0.
    EXPECT_EQ(F::NombreToPapel("Talon"), piA4);
    EXPECT_EQ(F::NombreToPapel("a5"), piA4);

    // Box types run from 1 to 6. tcNinguno has the empty name, and both "Ninguno" and the empty
    // name read back to it.
    const char* const cuadros[] = {"RectoSinSombra", "RedondoSinSombra", "RectoConSombra",
                                   "RedondoConSombra", "LineaHorizontal", "LineaVertical"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(F::CuadroToNombre(TTipoCuadro(i)), cuadros[i - 1]);
        EXPECT_EQ(F::NombreToCuadro(cuadros[i - 1]), TTipoCuadro(i));
    }
    EXPECT_EQ(F::CuadroToNombre(tcNinguno), "");
    EXPECT_EQ(F::NombreToCuadro("Ninguno"), tcNinguno);
    EXPECT_EQ(F::NombreToCuadro(""), tcNinguno);

    // Justifications run from 0 to 3. A wrong-case name gives tjIzquierda, and Epson names below
    // fall back to eaNormal and esNormal the same way.
    const char* const justificados[] = {"Izquierda", "Derecha", "Centro", "Espaciado"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(F::JustificadoToNombre(TTipoJustificado(i)), justificados[i]);
        EXPECT_EQ(F::NombreToJustificado(justificados[i]), TTipoJustificado(i));
    }
    EXPECT_EQ(F::NombreToJustificado("derecha"), tjIzquierda);

    EXPECT_EQ(F::NombreToEpsonAncho("Normal"), eaNormal);
    EXPECT_EQ(F::NombreToEpsonAncho("Comprimido"), eaComprimido);
    EXPECT_EQ(F::NombreToEpsonAncho("DobleAncho"), eaDobleAncho);
    EXPECT_EQ(F::NombreToEpsonAncho("Proporcional"), eaProporcional);
    EXPECT_EQ(F::NombreToEpsonAncho("comprimido"), eaNormal);
    EXPECT_EQ(F::NombreToEpsonEstilo("Negrita"), esNegrita);
    EXPECT_EQ(F::NombreToEpsonEstilo("Normal"), esNormal);
    EXPECT_EQ(F::NombreToEpsonEstilo("NEGRITA"), esNormal);
}

// The text lists flags in a fixed order, whatever order they were combined in. Reading back
// searches for each name inside the text, so "xxTachadoxx" finds Tachado, but a name in another
// case finds nothing.
TEST(FuncionesImpresion, EstilosDeLetra) {
    EXPECT_EQ(F::EstiloToTexto(efNegrita | efSubRayado), "Negrita,SubRayado");
    EXPECT_EQ(F::EstiloToTexto(TEstilosFuente()), "");
    EXPECT_EQ(F::EstiloToTexto(efTachado | efItalica | efSubRayado | efNegrita),
              "Negrita,Italica,SubRayado,Tachado");
    EXPECT_EQ(F::TextoToEstilo("SubRayado,Negrita"), efNegrita | efSubRayado);
    EXPECT_EQ(F::TextoToEstilo("xxTachadoxx"), TEstilosFuente(efTachado));
    EXPECT_EQ(F::TextoToEstilo("negrita,Subrayado"), TEstilosFuente());
    // Each of the sixteen values of the low four bits survives writing and reading back.
    for (int bits = 0; bits < 16; ++bits) {
        const TEstilosFuente estilo = TEstilosFuente::fromInt(bits);
        EXPECT_EQ(F::TextoToEstilo(F::EstiloToTexto(estilo)), estilo) << bits;
    }
}

// The profile is matched ignoring case, accented capitals included, and gives a level from 0 to
// 10. An unknown name, the empty name and a name with a trailing blank all give 0, the same as
// Administrador.
TEST(FuncionesImpresion, NombreToPerfil) {
    const struct {
        const char* perfil;
        int nivel;
    } casos[] = {
        {"Administrador", 0}, {"Gerencia", 1},   {"Jefe Contable", 2}, {"usuario contable", 3},
        {"jefe tienda", 4},   {"VENTA GENERAL", 5}, {"Venta Mostrador", 6}, {"Producción", 7},
        {"PRODUCCIÓN", 7},    {"almacenero", 8}, {"Fichaje", 9},       {"Disenyo", 10},
        {"Invitado", 0},      {"", 0},           {"Jefe Tienda ", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::NombreToPerfil(QString::fromUtf8(c.perfil)), c.nivel) << c.perfil;
}
