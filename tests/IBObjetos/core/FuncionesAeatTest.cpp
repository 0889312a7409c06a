/*
 * Checks how values are put into fixed-width lines at 1-based columns. InsertaAeat places a value
 * by position and length. InsertaAeat340 fills a from-to span: amounts are written in hundredths
 * with an optional sign place, and texts lose commas and outer blanks. Inserta places raw text by
 * from-to. A value that does not fit throws ErrorCampoDesbordado, and a bad span throws
 * std::invalid_argument; in both cases the line stays untouched.
 */
#include "IBObjetos/core/FuncionesAeat.h"

#include <gtest/gtest.h>

using F = FuncionesAeat;

namespace {

QString blancos(int n) { return QString(n, u' '); }

}  // namespace

TEST(FuncionesAeat, InsertaAeatColocaYRellena) {
    const struct {
        const char* linea;
        const char* valor;
        int posicion, longitud;
        const char* relleno;
        const char* resultado;
    } casos[] = {
        {"....................", "130", 3, 3, " ", "..130..............."},
        {"....................", "AB", 1, 5, " ", "AB   ..............."},
        {"....................", "  7", 18, 3, " ", ".................  7"},
        {"..........", "12", 4, 5, "0", "...12000.."},
        {"..........", "X", 2, 5, "ab", ".Xabab...."},    // a longer fill is cut at the field
        {"..........", "X", 2, 3, "", ".X  ......"},      // no fill: blanks, the field keeps its size
        {"..........", "", 1, 4, "0", "0000......"},
        // A text longer than its field is cut: the rest of the record never moves.
        {"....................", "ABCDEFG", 1, 5, " ", "ABCDE..............."},
        // A line shorter than the position: the value lands at the end of the line.
        {"ABC", "X", 6, 2, " ", "ABCX "},
        {"ABC", "X", 4, 2, " ", "ABCX "},
        {"", "130", 3, 3, " ", "130"},
    };
    for (const auto& c : casos) {
        // The test waits for a helper's own writes, so each helper is here for that reason: an
        // ASSERT inside a void helper only ends the helper, and the test goes on, so a failed
        // write shows up later as wrong content or a wrong listing.
        QString linea = c.linea;
        F::InsertaAeat(linea, c.valor, c.posicion, c.longitud, c.relleno);
        EXPECT_EQ(linea, c.resultado) << c.valor << " at " << c.posicion;
    }
}

// A number cut to its field would change its value, so six digits in five columns are refused
// instead.
TEST(FuncionesAeat, InsertaAeatRehusaUnNumeroQueNoCabe) {
    QString linea = blancos(20);
    EXPECT_THROW(F::InsertaAeat(linea, "123456", 3, 5, "0"), F::ErrorCampoDesbordado);
    EXPECT_EQ(linea, blancos(20));
    F::InsertaAeat(linea, "12345", 3, 5, "0");
    EXPECT_EQ(linea, "  12345" + blancos(13));
}

TEST(FuncionesAeat, InsertaAeatGuardaMilCaracteresTrasElCampo) {
    QString linea = blancos(1500);
    // The line keeps 1000 characters past the field's end: the field ends at column 1, so 1500
    // becomes 1001.
    F::InsertaAeat(linea, "A", 1, 1, " ");
    EXPECT_EQ(linea.size(), 1001);
    // A field past the cut line goes at its end.
    F::InsertaAeat(linea, "FIN", 1200, 3, " ");
    EXPECT_EQ(linea.size(), 1004);
    EXPECT_EQ(linea.mid(1001), "FIN");
}

// A small record written by hand from its layout: kind, tax code, name, amount with sign.
TEST(FuncionesAeat, RegistroCompleto) {
    QString registro = blancos(40);
    F::InsertaAeat(registro, "2", 1, 1, " ");
    F::InsertaAeat(registro, "B12345674", 2, 9, " ");
    // The name loses its comma and is cut to the 15 columns 11–25: "GARCIA ANA MARI".
    F::InsertaAeat340(registro, "GARCIA, ANA MARIA", 11, 25, " ", "");
    // 11 columns: "N" for the minus sign, then 1234,50 in hundredths as ten zero-filled digits,
    // 0000123450.
    F::InsertaAeat340(registro, "-1.234,5", 26, 36, "0", "S");
    // "7" is 700 hundredths, filled to four columns: 0700.
    F::InsertaAeat340(registro, "7", 37, 40, "0", "");
    EXPECT_EQ(registro, "2B12345674GARCIA ANA MARIN00001234500700");
    EXPECT_EQ(registro.size(), 40);
}

TEST(FuncionesAeat, InsertaAeat340) {
    const struct {
        const char* valor;
        int desde, hasta;
        const char* relleno;
        const char* signo;
        const char* campo;
    } casos[] = {
        {"1.234,56", 1, 15, "0", "S", " 00000000123456"},
        {"-12,5", 1, 10, "0", "S", "N000001250"},
        {"-12,5", 1, 10, "0", "", "0000001250"},
        {"-12,5", 1, 10, "0", "N", "0000001250"},
        {"0", 1, 10, "0", "", "0000000000"},
        {"0,00", 1, 10, "0", "", "0000000000"},
        {"-0,00", 1, 10, "0", "S", " 000000000"},
        {"12", 1, 6, "0", "", "001200"},
        {" 12, ", 1, 6, "0", "", "001200"},
        {"1.234,5", 1, 8, "0", "", "00123450"},
        {"12,345", 1, 8, "0", "", "00001234"},  // no third decimal: it would multiply the amount
        {"123456789,01", 1, 11, "0", "", "12345678901"},
        {"abc", 1, 4, "0", "", "0000"},
        {"GARCIA, ANA", 1, 20, " ", "", "GARCIA ANA          "},
        {"  ANA  ", 1, 5, " ", "", "ANA  "},
        {"ABCDEFGHIJ", 1, 5, " ", "", "ABCDE"},  // a text is cut to its field
        {"", 1, 3, " ", "", "   "},
    };
    for (const auto& c : casos) {
        // The line is three columns longer than the field and ends in "|", so the expected "  |"
        // shows that nothing past hasta moves.
        QString linea = blancos(c.hasta + 3);
        linea[linea.size() - 1] = u'|';
        F::InsertaAeat340(linea, c.valor, c.desde, c.hasta, c.relleno, c.signo);
        EXPECT_EQ(linea, QString(c.campo) + "  |") << c.valor;
    }

    // The sign place is the field's first column, 5; the digits 0500 fill 6–9.
    QString linea = "....................";
    F::InsertaAeat340(linea, "-5", 5, 9, "0", "S");
    EXPECT_EQ(linea, "....N0500...........");
    QString corta = "...";
    // A line shorter than the field's start gets the field at its end, not padded out to column 5.
    F::InsertaAeat340(corta, "-5", 5, 9, "0", "S");
    EXPECT_EQ(corta, "...N0500");
}

TEST(FuncionesAeat, InsertaAeat340RehusaUnImporteQueNoCabe) {
    const struct {
        const char* valor;
        int hasta;
        const char* signo;
    } casos[] = {
        {"123.456.789,00", 10, ""},  // 11 digits in 10
        {"12.345.678,90", 10, "S"},  // 10 digits, but the first place is the sign's
        {"-12.345.678,90", 10, "S"},
    };
    for (const auto& c : casos) {
        QString linea = blancos(20);
        EXPECT_THROW(F::InsertaAeat340(linea, c.valor, 1, c.hasta, "0", c.signo),
                     F::ErrorCampoDesbordado)
            << c.valor;
        EXPECT_EQ(linea, blancos(20));
    }
    QString linea = blancos(20);
    F::InsertaAeat340(linea, "12.345.678,90", 1, 10, "0", "");
    EXPECT_EQ(linea.left(10), "1234567890");
}

TEST(FuncionesAeat, Inserta) {
    const struct {
        const char* linea;
        const char* valor;
        int desde, hasta;
        const char* relleno;
        const char* resultado;
    } casos[] = {
        {"xxxxxxxxxx", "AB", 3, 6, "0", "xxAB00xxxx"},
        {"xxxxxxxxxx", "AB  ", 1, 5, "*", "AB  *xxxxx"},
        {"xxxxxxxxxx", "ABCDEFG", 1, 3, " ", "ABCxxxxxxx"},
        {"xxxxxxxxxx", "A,B", 1, 3, " ", "A,Bxxxxxxx"},
    };
    // Unlike InsertaAeat340, Inserta writes the text as given, commas and blanks included, and
    // fills only the columns the text leaves.
    for (const auto& c : casos) {
        QString linea = c.linea;
        F::Inserta(linea, c.valor, c.desde, c.hasta, c.relleno);
        EXPECT_EQ(linea, c.resultado) << c.valor;
    }
    QString larga = blancos(400);
    F::Inserta(larga, "A", 1, 1, " ");
    // The line is cut to 250 characters past the field's end: 1 + 250 = 251.
    EXPECT_EQ(larga.size(), 251);
    QString corta = "xx";
    F::Inserta(corta, "AB", 5, 6, " ");
    // Columns 5–6 lie past the two-character line, so "AB" is appended straight after it.
    EXPECT_EQ(corta, "xxAB");
}

TEST(FuncionesAeat, CampoFueraDeRango) {
    QString linea = blancos(10);
    // Position 0 is outside the 1-based columns, and 5 to 4 is a span that ends before it starts.
    EXPECT_THROW(F::InsertaAeat(linea, "A", 0, 3, " "), std::invalid_argument);
    EXPECT_THROW(F::InsertaAeat340(linea, "A", 5, 4, " ", ""), std::invalid_argument);
    EXPECT_EQ(linea, blancos(10));
}
