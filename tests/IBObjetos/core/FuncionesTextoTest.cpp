// Text, number, rounding and document-number utilities, with the cases the callers rely on.
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Value.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using F = FuncionesTexto;

// One row for TextoToReal: the text read and the double expected.
struct CasoReal {
    const char* texto;
    double esperado;
};

// The dot is a thousands mark and is dropped, so "1.5" reads as 15, and the comma marks decimals.
// Outer spaces are trimmed, but a leading tab, an inner blank, a plus sign, an exponent, a second
// comma or a bare minus makes the whole text read as 0.
TEST(FuncionesTextoTest, TextoToRealLeeElFormatoDelSistemaYDaCeroSiNoEsNumero) {
    const CasoReal casos[] = {
        {"", 0},           {"-", 0},         {" - ", 0},       {" 3 ", 3},
        {"1.5", 15},       {"1.234,56", 1234.56}, {"12,5", 12.5}, {"-12,5", -12.5},
        {",5", 0.5},       {"1 2", 0},       {"1,2,3", 0},     {"+5", 0},
        {"1E3", 0},        {"12a", 0},       {"1-2", 0},       {"--1", 0},
        {"\t3", 0},        {"1.000.000", 1000000},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(F::TextoToReal(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// Leading blanks are trimmed and digits are read until the first character that cannot continue
// the number. "12,5" gives 12 and "1 2" gives 1. "$FF", "0x1f" and "x10" read as hexadecimal. A
// minus is kept on "-12" but lost on "-7x".
TEST(FuncionesTextoTest, TextoToEnteroSeQuedaConLasCifrasLeidasSinFallar) {
    const struct {
        const char* texto;
        int esperado;
    } casos[] = {
        {"", 0},         {"   ", 0},      {"12,5", 12},   {"-12", -12},  {"-7x", 7},
        {"12a", 12},     {"abc", 0},      {"1.000", 1000}, {"1.234", 1234}, {" 42 ", 42},
        {"+8", 8},       {"$FF", 255},    {"0x1f", 31},   {"x10", 16},   {"1 2", 1},
        {"2147483647", 2147483647},       {"-2147483648", -2147483647 - 1},
        {"9999999999", 999999999},  // the digits read before the one that overflowed
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::TextoToEntero(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// A null variant, a null or empty string and non-numeric text all give 0. Text goes through the
// same comma reading as TextoToReal, so "1.234,5" is 1234.5.
TEST(FuncionesTextoTest, VarToRealDaCeroParaNuloYTextoNoNumerico) {
    EXPECT_EQ(F::VarToReal(QVariant()), 0);
    EXPECT_EQ(F::VarToReal(QVariant(QString())), 0);
    EXPECT_EQ(F::VarToReal(QVariant(QStringLiteral("abc"))), 0);
    EXPECT_DOUBLE_EQ(F::VarToReal(QVariant(QStringLiteral("1.234,5"))), 1234.5);
    EXPECT_DOUBLE_EQ(F::VarToReal(QVariant(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(F::VarToReal(QVariant(7)), 7);

    EXPECT_EQ(F::VarToReal(fb::Value::null()), 0);
    EXPECT_DOUBLE_EQ(F::VarToReal(fb::Value(3.25)), 3.25);
    EXPECT_DOUBLE_EQ(F::VarToReal(fb::Value(qint64(12))), 12);
    EXPECT_DOUBLE_EQ(F::VarToReal(fb::Value(QStringLiteral("12,5"))), 12.5);
    EXPECT_EQ(F::VarToReal(fb::Value(QStringLiteral(""))), 0);
}

// Only the characters are checked, not their order: the empty text and "1-2" pass, though
// TextoToReal reads "1-2" as 0, while a plus sign or a letter fails.
TEST(FuncionesTextoTest, EsNumeroSoloMiraLosCaracteres) {
    EXPECT_TRUE(F::EsNumero(""));
    EXPECT_TRUE(F::EsNumero("-"));
    EXPECT_TRUE(F::EsNumero("1-2"));
    EXPECT_TRUE(F::EsNumero("1.234,5"));
    EXPECT_FALSE(F::EsNumero("12a"));
    EXPECT_FALSE(F::EsNumero("+1"));
}

// The output always uses a dot and four decimals, rounded as 1.23456 gives 1.2346; only zero comes
// out bare as "0".
TEST(FuncionesTextoTest, RealToSQLEscribeCuatroDecimalesConPunto) {
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {0, "0"}, {2, "2.0000"}, {1234.5, "1234.5000"}, {-0.25, "-0.2500"},
        {1.23456, "1.2346"}, {1234567.125, "1234567.1250"},
    };
    for (const auto& c : casos) EXPECT_EQ(F::RealToSQL(c.valor), c.esperado) << c.valor;
}

// HexToInt accepts either case and throws ErrorConversion on an empty text or a non-hex digit.
// IntToHex2 writes upper case and gives an empty text for 0. Binario gives seven binary digits.
TEST(FuncionesTextoTest, HexadecimalYBinario) {
    EXPECT_EQ(F::HexToInt("FF"), 255);
    EXPECT_EQ(F::HexToInt("1a"), 26);
    EXPECT_THROW(F::HexToInt("G1"), F::ErrorConversion);
    EXPECT_THROW(F::HexToInt(""), F::ErrorConversion);
    EXPECT_EQ(F::IntToHex2(0), "");
    EXPECT_EQ(F::IntToHex2(255), "FF");
    EXPECT_EQ(F::IntToHex2(4096), "1000");
    const char* binarios[] = {"0000000", "0000001", "0000010", "0000011", "0000100",
                              "0000101", "0000110", "0000111", "0001000", "0001001"};
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(F::Binario(d), binarios[d]) << d;
}

// 1.005 is stored just below the half. Written with 15 significant digits it is 1.00500000000000,
// and rounding that half away from zero gives 1.01. 99.995 carries to 100, and RedondeaEntero also
// rounds halves away from zero.
TEST(FuncionesTextoTest, RedondeaMitadHaciaFueraSobreLaEscrituraDeQuinceCifras) {
    const struct {
        double valor;
        int decimales;
        double esperado;
    } casos[] = {
        // Values a plain double rounding gets wrong: the stored double lies just below the half.
        {1.005, 2, 1.01},   {2.675, 2, 2.68},   {-2.675, 2, -2.68}, {1.015, 2, 1.02},
        {0.125, 2, 0.13},   {-1.005, 2, -1.01}, {1.0005, 3, 1.001}, {8.325, 2, 8.33},
        {0.285, 2, 0.29},   {1.45, 1, 1.5},     {10.235, 2, 10.24},
        // Ordinary cases.
        {0.004, 2, 0},      {1.234, 2, 1.23},   {0.5, 0, 1},        {2.5, 0, 3},
        {-0.5, 0, -1},      {-0.4, 0, 0},       {0, 2, 0},          {1234567.891, 2, 1234567.89},
        {12.34565, 4, 12.3457}, {0.1234565, 6, 0.123457}, {99.995, 2, 100},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(F::Redondea(c.valor, c.decimales), c.esperado)
            << c.valor << " a " << c.decimales;
    EXPECT_EQ(F::RedondeaEntero(2.5), 3);
    EXPECT_EQ(F::RedondeaEntero(-2.5), -3);
    EXPECT_EQ(F::RedondeaEntero(2.4999), 2);
    EXPECT_EQ(F::Absoluto(-3.5), 3.5);
    EXPECT_EQ(F::Absoluto(2), 2);
}

// Amounts of 12 and 13 integer digits that already have the decimals asked for (or fewer) come
// back unchanged whenever the 15-digit writing holds them; with fewer decimals they round.
TEST(FuncionesTextoTest, RedondeaDejaIgualUnImporteGrandeQueYaTieneSusDecimales) {
    const char* enteros[] = {"123456789012", "987654321098", "999999999999", "100000000001",
                             "1234567890123", "9999999999999", "5555555555555"};
    const char* decimales[] = {"5", "45", "995", "05", "125", "9"};
    for (int d = 0; d <= 4; ++d)
        for (const char* e : enteros)
            for (const char* dec : decimales) {
                // Each decimal string is cut to d digits, so at d = 2 "995" becomes "99", and "5"
                // stays one digit with fewer decimals than asked for.
                const QString parteDecimal = QString::fromLatin1(dec).left(d);
                const QString texto =
                    QString::fromLatin1(e) + (parteDecimal.isEmpty() ? QString() : u'.' + parteDecimal);
                // A double holds about 15 significant digits, so 13 integer digits with 3 decimals
                // (16 in all) are skipped.
                if (QString::fromLatin1(e).size() + parteDecimal.size() > 15) continue;
                for (const QString& t : {texto, u'-' + texto}) {
                    const double importe = t.toDouble();
                    // EXPECT_EQ asks for the same double, not just a near one, for both signs.
                    EXPECT_EQ(F::Redondea(importe, d), importe) << t.toStdString() << " a " << d;
                }
            }

    // Rounding to fewer decimals: 999999999999.995 to two decimals carries through every nine to
    // 1000000000000.
    const struct {
        double valor;
        int decimales;
        double esperado;
    } casos[] = {
        {1234567890123.45, 1, 1234567890123.5},  {1234567890123.45, 0, 1234567890123},
        {-1234567890123.45, 1, -1234567890123.5}, {123456789012.345, 2, 123456789012.35},
        {999999999999.995, 2, 1000000000000},    {9999999999999.5, 0, 10000000000000},
        {-123456789012.5, 0, -123456789013},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::Redondea(c.valor, c.decimales), c.esperado) << c.valor << " a " << c.decimales;
}

// The search runs left to right without overlap, so "aaa" gives "ba". Matching is case-sensitive,
// and an empty pattern leaves the text untouched.
TEST(FuncionesTextoTest, ReemplazaSinSolaparYDistinguiendoMayusculas) {
    EXPECT_EQ(F::Reemplaza("a..b", ".", ""), "ab");
    EXPECT_EQ(F::Reemplaza("aaa", "aa", "b"), "ba");
    EXPECT_EQ(F::Reemplaza("AaA", "a", "x"), "AxA");
    EXPECT_EQ(F::Reemplaza("abc", "", "x"), "abc");
    EXPECT_EQ(F::Reemplaza("", "a", "x"), "");
    EXPECT_EQ(F::Reemplaza("o'hara", "'", "''"), "o''hara");
}

// Empty pieces, a trailing empty piece and blanks inside a piece are kept. An empty text splits
// into one empty piece, which joins back to "".
TEST(FuncionesTextoTest, SeparaYUneCadenasConservandoLosHuecos) {
    EXPECT_EQ(F::SeparaCadena("a,,b,", u','), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(F::SeparaCadena(" a ;b", u';'), (QStringList{" a ", "b"}));
    const QStringList vacia = F::SeparaCadena("", u',');
    EXPECT_EQ(vacia, QStringList{QString()});
    EXPECT_EQ(F::UneCadena(vacia, u','), "");
    EXPECT_EQ(F::UneCadena({"a", "", "b"}, u'|'), "a||b");
    EXPECT_EQ(F::UneCadena({}, u','), "");
}

// Derecha keeps the last n characters, and RellenaIzquierda pads but never cuts. Posicion is
// 1-based and case-sensitive, with 0 for not found. CopiaCadena keeps at most 255 characters.
TEST(FuncionesTextoTest, RecortesRellenosYRepeticiones) {
    EXPECT_EQ(F::Derecha("abcdef", 3), "def");
    EXPECT_EQ(F::Derecha("ab", 5), "ab");
    EXPECT_EQ(F::Derecha("ab", 0), "");
    EXPECT_EQ(F::RellenaIzquierda("42", 5, u'0'), "00042");
    EXPECT_EQ(F::RellenaIzquierda("123456", 5, u'0'), "123456");
    EXPECT_EQ(F::Repite(u'*', 0), "");
    EXPECT_EQ(F::Repite(u'*', 1), "");  // one gives none
    EXPECT_EQ(F::Repite(u'*', 3), "***");
    EXPECT_EQ(F::RepiteCaracter(u'*', 1), "*");
    EXPECT_EQ(F::RepiteCaracter(u'*', 0), "");
    EXPECT_EQ(F::Posicion("la", "Hola la"), 3);  // the first one
    EXPECT_EQ(F::Posicion("LO", "Hola"), 0);
    EXPECT_EQ(F::CopiaCadena(QString(300, u'x')).size(), 255);
}

// Outer blanks are trimmed before centring. With "abc" at width 8 the margin is 5: two characters
// go in front and three behind. Text longer than the width is cut from the right.
TEST(FuncionesTextoTest, CentraTextoRecortaYRellenaHastaElAncho) {
    EXPECT_EQ(F::CentraTexto("  ab  ", 8, u'-'), "---ab---");
    EXPECT_EQ(F::CentraTexto("abc", 8, u'-'), "--abc---");
    EXPECT_EQ(F::CentraTexto("abc", 5, u'-'), "abc--");  // a margin of one puts nothing in front
    EXPECT_EQ(F::CentraTexto("abcdef", 4, u'-'), "abcd");
}

// Items count from 1 and come back with outer blanks trimmed. A text with no separator is returned
// whole, and a leading separator makes "a" the second item.
TEST(FuncionesTextoTest, SacaValorYCuentaValorRecorrenComoSiempre) {
    const struct {
        const char* texto;
        int item;
        char sep;
        const char* esperado;
    } casos[] = {
        {"a|b|c", 1, '|', "a"}, {"a|b|c", 2, '|', "b"}, {"a|b|c", 3, '|', "c"},
        {"a|b|c", 4, '|', "a"},  // beyond the last: the first item
        {"x|y", 3, 0, "x"},      // code 0 stands for the vertical bar
        {" uno;dos ", 2, ';', "dos"}, {"solo", 2, ',', "solo"}, {",a", 2, ',', "a"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::SacaValor(c.texto, c.item, QChar(c.sep)), c.esperado)
            << c.texto << " " << c.item;

    EXPECT_EQ(F::CuentaValor("a,b,c", u','), 2);
    EXPECT_EQ(F::CuentaValor("a,b,c,", u','), 2);  // last character not examined
    EXPECT_EQ(F::CuentaValor(",a", u','), 2);      // first character examined twice
    EXPECT_EQ(F::CuentaValor("x|y", QChar(0)), 1);
    EXPECT_EQ(F::CuentaValor("", u','), 0);
}

TEST(FuncionesTextoTest, PosicionesDeColumnasEnUnaSelect) {
    const QStringList select = {"select Articulo,", "       Ticket,", "       Sum(Precio) as Precio,",
                                "       Descuento"};
    EXPECT_EQ(F::PosicionesEnLista("Articulo,Ticket,Precio", select), "1,2,3");
    EXPECT_EQ(F::PosicionesEnStringList("descuento,ARTICULO", select), "4,1");
    EXPECT_EQ(F::PosicionesEnLista("Articulo,Nada,Descuento", select), "1,4");
    // The blank after a comma is part of the name.
    EXPECT_EQ(F::PosicionesEnLista("Ticket, Precio", select), "2,3");
    EXPECT_EQ(F::PosicionesEnLista("Ticket, Select", select), "2");
}

// Names compare upper-cased on both sides, whether they come from a list or from a DataSet holding
// only calculated fields.
TEST(FuncionesTextoTest, HayCampoComparaEnMayusculas) {
    const QStringList campos = {"ARTICULO", "Denominacion"};
    EXPECT_TRUE(F::HayCampo(campos, "articulo"));
    EXPECT_TRUE(F::HayCampo(campos, "DENOMINACION"));
    EXPECT_FALSE(F::HayCampo(campos, "Textos"));

    fb::DataSet lineas;
    lineas.addCalculatedField("Articulo", fb::FieldType::String, 15);
    lineas.addCalculatedField("Denominacion", fb::FieldType::String, 40);
    EXPECT_TRUE(F::HayCampo(lineas, "ARTICULO"));
    EXPECT_TRUE(F::HayCampo(lineas, "denominacion"));
    EXPECT_FALSE(F::HayCampo(lineas, "Textos"));
}

// The first character is the series and the next five are its counter. A letter alone starts at 1,
// a short counter is padded to five digits, and characters after the fifth digit are dropped.
TEST(FuncionesTextoTest, SiguienteDocumentoSumaUnoAlContadorDeLaSerie) {
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"A", "A00001"},      {"B", "B00001"},      {"A00000", "A00001"}, {"A00012", "A00013"},
        {"B00099", "B00100"}, {"A99998", "A99999"}, {"", "000001"},       {"A00012XYZ", "A00013"},
        {"A12", "A00013"},
    };
    for (const auto& c : casos) EXPECT_EQ(F::SiguienteDocumento(c.entrada), c.esperado) << c.entrada;
}

TEST(FuncionesTextoTest, SiguienteDocumentoRechazaContadoresMalosYElFinDeLaSerie) {
    EXPECT_THROW(F::SiguienteDocumento("AB"), F::ErrorConversion);
    EXPECT_THROW(F::SiguienteDocumento("A12B45"), F::ErrorConversion);
    // At the last number the series would wrap to A00000 and reuse numbers: refused instead.
    for (const char* ultimo : {"A99999", "B99999"}) {
        // Only ErrorSerieAgotada is caught here, so any other exception escapes and fails the
        // test.
        try {
            F::SiguienteDocumento(ultimo);
            ADD_FAILURE() << ultimo << " no se rechazó";
        } catch (const F::ErrorSerieAgotada& e) {
            EXPECT_TRUE(e.mensaje().contains(QString::fromUtf8(ultimo))) << e.mensaje().toStdString();
        }
    }
}

// A counter with a non-digit or none at all throws. FormateaDocumento keeps the first two
// characters and pads the rest to seven, so "4300123" gives "430000123". CompletaDocumento cuts to
// nine characters. SiguienteCodigo starts at 1 when the counter is unreadable. SiguienteNumero
// does not pad, and a number wider than the width keeps only its last digits.
TEST(FuncionesTextoTest, CodigosConSerieYPrefijo) {
    EXPECT_EQ(F::SiguienteDocumentoSerie("430000007"), "430000008");
    EXPECT_EQ(F::SiguienteDocumentoSerie("V00100037"), "V00100038");
    EXPECT_EQ(F::SiguienteDocumentoSerie("430000000"), "430000001");
    EXPECT_THROW(F::SiguienteDocumentoSerie("4300"), F::ErrorConversion);  // no counter
    EXPECT_THROW(F::SiguienteDocumentoSerie(""), F::ErrorConversion);
    EXPECT_THROW(F::SiguienteDocumentoSerie("43001A"), F::ErrorConversion);

    EXPECT_EQ(F::FormateaDocumento("43007"), "430000007");
    EXPECT_EQ(F::FormateaDocumento("4300123"), "430000123");
    EXPECT_EQ(F::CompletaDocumento("43007"), "430000007");
    EXPECT_EQ(F::CompletaDocumento("430012345678"), "430012345");

    EXPECT_EQ(F::SiguienteCodigo("CL0041", 2, 4), "CL0042");
    EXPECT_EQ(F::SiguienteCodigo("CL", 2, 4), "CL0001");
    EXPECT_EQ(F::SiguienteCodigo("CLxx", 2, 4), "CL0001");
    EXPECT_EQ(F::SiguienteCodigo("CL9999", 2, 4), "CL0000");  // callers then look for a free one
    EXPECT_EQ(F::SiguienteCodigo("P123456789", 1, 9), "P123456790");

    EXPECT_EQ(F::SiguienteNumero("41", 5), "42");
    EXPECT_EQ(F::SiguienteNumero("abc", 5), "1");
    EXPECT_EQ(F::SiguienteNumero("12345", 3), "346");
}

// Message boxes go through the message service; the recorder stands in for the screen.
class MensajesTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves to the service, so the test can read what
    // was recorded until TearDown replaces the recorder.
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        registro = r.get();
        core::ServicioMensajes::instala(std::move(r));
    }
    // Installing null removes the recorder, so later tests do not record into this one.
    void TearDown() override { core::ServicioMensajes::instala(nullptr); }
    core::RegistroMensajes* registro = nullptr;
};

// The three boxes are recorded in call order, each with its own type.
TEST_F(MensajesTest, LasTresCajasLlevanSuTipoYUnSoloBoton) {
    F::MensajeAviso("Falta el Cliente ...");
    F::MensajeError("No se pudo grabar ...");
    F::MensajeConfirmacion("Proceso Terminado ...");
    ASSERT_EQ(registro->mensajes.size(), 3u);
    EXPECT_EQ(registro->mensajes[0].tipo, core::TipoMensaje::Aviso);
    EXPECT_EQ(registro->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(registro->mensajes[2].tipo, core::TipoMensaje::Confirmacion);
    for (const auto& m : registro->mensajes) EXPECT_EQ(m.botones, core::Botones::Ok);
    EXPECT_EQ(registro->textos(), (QStringList{"Falta el Cliente ...", "No se pudo grabar ...",
                                               "Proceso Terminado ..."}));
}

}  // namespace
