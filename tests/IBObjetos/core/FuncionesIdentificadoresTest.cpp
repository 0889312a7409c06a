/*
 * Checks the identifier routines: the NIF letter, CIF validity, bank account control digits, IBAN
 * building, EAN-13 check digits and drawn codes, amounts in AEAT format, and account code types.
 * Most cases are fixed tables, but the IBAN results are also checked by restoIban, an independent
 * mod-97 computation. The EAN codes are also checked by recomputing the weighted sum, so a table
 * and its routine cannot both be wrong in the same way unnoticed.
 */
#include "IBObjetos/core/FuncionesIdentificadores.h"

#include "IBObjetos/core/FuncionesTexto.h"

#include <gtest/gtest.h>

using F = FuncionesIdentificadores;

namespace {

// An IBAN is sound when its rearranged digits leave 1 modulo 97.
int restoIban(const QString& iban) {
    // The country and check digits move to the end. Each letter counts as two digits (A is 10, so
    // E is 14), and taking the remainder at every step keeps the value small enough for an int.
    const QString reordenado = iban.mid(4) + iban.left(4);
    int resto = 0;
    for (QChar c : reordenado) {
        if (c.isLetter())
            resto = (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            resto = (resto * 10 + (c.unicode() - u'0')) % 97;
    }
    return resto;
}

}  // namespace

// LetraNif ignores surrounding blanks. 0 and 00000023 give the same letter because 23 leaves the
// same remainder as 0 in the usual modulo-23 letter table. Empty text, letters, a sign and
// separators throw instead of giving a letter.
TEST(FuncionesIdentificadores, LetraNif) {
    const struct {
        const char* numero;
        const char* letra;
    } casos[] = {
        {"12345678", "Z"}, {"0", "T"}, {"00000023", "T"}, {"99999999", "R"}, {" 12345678 ", "Z"},
    };
    for (const auto& c : casos) EXPECT_EQ(F::LetraNif(c.numero), c.letra) << c.numero;

    for (const char* malo : {"", "12A", "-5", "1.234", "12,5"})
        EXPECT_THROW(F::LetraNif(malo), FuncionesTexto::ErrorConversion) << malo;
}

// EsCif refuses a lowercase first letter, a leading digit, letters outside its set and wrong
// lengths. P and S forms end in a check letter, and when all digits are zero both 0 and J are
// accepted as the control.
TEST(FuncionesIdentificadores, EsCif) {
    const struct {
        const char* cif;
        bool valido;
    } casos[] = {
        {"B12345674", true},  {"B12345675", false}, {"P1234567D", true},  {"S1234567D", true},
        {"P1234567E", false}, {"b12345674", false}, {"X1234567L", false}, {"B1234567", false},
        {"B123456740", false}, {"B0000000J", true}, {"B00000000", true},  {"112345674", false},
        {"-12345674", false}, {"Z12345674", false}, {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(F::EsCif(c.cif), c.valido) << c.cif;
}

// The first control digit comes from the bank and office, the second from the account number.
// Empty inputs give "00".
TEST(FuncionesIdentificadores, DigitosControlCuenta) {
    const struct {
        const char* cuenta;
        const char* entidadOficina;
        const char* digitos;
    } casos[] = {
        {"1234567890", "12345678", "06"},
        {"0000000002", "00000000", "01"},  // 10 is written as its first digit
        {"0000000001", "00000000", "05"},
        {"0200051332", "21000418", "45"},
        {"2", "0", "01"},  // short numbers weigh as if zero-filled on the left
        {"00000000A2", "0000000X", "01"},  // non-digits count as 0
        {"", "", "00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::DigitosControlCuenta(c.cuenta, c.entidadOficina), c.digitos) << c.cuenta;
}

// GenerarIBAN drops blanks and dashes, upper-cases letters, replaces any existing country and
// check prefix, defaults the country to ES and recomputes the check digits. Letters among the
// digits, nothing left after cleaning, 35 characters or a malformed country code give empty.
TEST(FuncionesIdentificadores, GenerarIBAN) {
    const struct {
        const char* pais;
        const char* cuenta;
        const char* iban;
    } casos[] = {
        {"", "1234 5678 06 1234567890", "ES6812345678061234567890"},
        {"", "ES00 1234 5678 0612 3456 7890", "ES6812345678061234567890"},
        {"", "es68-1234-5678-06-1234567890", "ES6812345678061234567890"},
        {"ES", "2100 0418 45 0200051332", "ES9121000418450200051332"},
        {" es ", "21000418450200051332", "ES9121000418450200051332"},
        {"PT", "0002123456", "PT700002123456"},
        {"", "ESX1234", ""},
        {"", "ES1X234", ""},
        {"", "", ""},
        {"", "   ", ""},
        {"", "--- ---", ""},
        {"", "1234567890123456789012345678901234X", ""},  // 35 characters
        {"E1", "12345678", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(F::GenerarIBAN(c.pais, c.cuenta), c.iban) << c.cuenta;

    for (const char* cuenta : {"00000000000000000000", "99999999999999999999", "1", "21000418450200051332"}) {
        const QString iban = F::GenerarIBAN(QString(), cuenta);
        EXPECT_EQ(restoIban(iban), 1) << iban.toStdString();
    }
}

TEST(FuncionesIdentificadores, GeneraEan13DaDoceDigitosConSuControl) {
    EXPECT_EQ(F::DigitoControlEan("400638133393"), u'1');  // a published EAN-13: 4006381333931
    EXPECT_EQ(F::DigitoControlEan("000000000000"), u'0');

    // The draw written as twelve digits loses its twelfth; the eleven left are weighted
    // 1, 3, 1 ... from the left. Codes worked by hand.
    const struct {
        quint64 sorteo;
        const char* codigo;
    } casos[] = {
        {0, "000000000000"},
        {5, "000000000000"},  // the only non-zero digit is the one dropped
        {10, "000000000019"},
        {42, "000000000046"},
        {1234567890, "001234567895"},
        {9999999999, "009999999997"},
        {Q_UINT64_C(123456789012), "003456789011"},  // only ten digits are drawn
    };
    for (const auto& c : casos) EXPECT_EQ(F::GeneraEan13(c.sorteo), c.codigo) << c.sorteo;

    // Drawn codes must have twelve digits starting with "00", because only ten digits are drawn,
    // and must have a check digit that brings the weighted sum to a multiple of 10.
    for (int i = 0; i < 200; ++i) {
        const QString codigo = F::GeneraEan13();
        ASSERT_EQ(codigo.size(), 12) << codigo.toStdString();
        for (QChar c : codigo) ASSERT_TRUE(c >= u'0' && c <= u'9') << codigo.toStdString();
        EXPECT_TRUE(codigo.startsWith(QStringLiteral("00"))) << codigo.toStdString();
        int suma = 0;
        for (int j = 0; j < 11; ++j) suma += (codigo.at(j).unicode() - u'0') * (j % 2 == 0 ? 1 : 3);
        EXPECT_EQ((suma + codigo.at(11).unicode() - u'0') % 10, 0) << codigo.toStdString();
    }
}

// NumeroAEAT removes dot thousands separators and turns the decimal comma into a dot. Empty, blank
// or a lone dot give "0".
TEST(FuncionesIdentificadores, NumeroAEAT) {
    const struct {
        const char* importe;
        const char* aeat;
    } casos[] = {
        {"", "0"},          {"1.000,5", "1000.5"}, {"1.234,56", "1234.56"},
        {"-1.234,56", "-1234.56"}, {"12", "12"},   {".", "0"}, {"  ", "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(F::NumeroAEAT(c.importe), c.aeat) << c.importe;
}

// The type depends on more than the first three digits: 4302 is 1 but 4301 is 6, 5201 is 8 but
// 5202 is 0, and 4751 is 9 but 4750 is 0. Codes too short to classify, like 43, and unmatched
// codes give 0.
TEST(FuncionesIdentificadores, TipoCuenta) {
    const struct {
        const char* cuenta;
        int tipo;
    } casos[] = {
        {"430000001", 1}, {"4302", 1},      {"440100007", 1}, {"430100001", 6}, {"4405", 6},
        {"400000001", 2}, {"414000003", 2}, {"400300001", 7}, {"410400001", 7}, {"523000001", 5},
        {"179", 5},       {"572000001", 8}, {"570", 8},       {"520100001", 8}, {"520200001", 0},
        {"4751000", 9},   {"475000001", 0}, {"600000001", 0}, {"", 0},          {"43", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(F::TipoCuenta(c.cuenta), c.tipo) << c.cuenta;
}
