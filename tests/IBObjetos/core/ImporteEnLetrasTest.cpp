// Amounts in words as documents and cheques print them, blanks included.
#include <gtest/gtest.h>

#include "IBObjetos/core/ImporteEnLetras.h"

namespace {

TEST(ImporteEnLetras, CifrasEnLetras) {
    const struct {
        double importe;
        const char* texto;
    } casos[] = {
        {1234.56, "-mil doscientos treinta y cuatro EUROS con cincuenta y seis  CENTIMOS.----"},
        {30, "-treinta  EUROS.----"},
        {21, "-veintiun  EUROS.----"},
        {20, "-veinte EUROS.----"},
        {15, "-quince EUROS.----"},
        {100, "-cien EUROS.----"},
        {101, "-ciento un  EUROS.----"},
        {1000, "-mil EUROS.----"},
        {21000, "-veintiun  mil EUROS.----"},
        {100000, "-cien mil EUROS.----"},
        {1000000, "-un millón EUROS.----"},
        {2000000, "-dos millones EUROS.----"},
        {1000001, "-un millón un  EUROS.----"},
        {2001001, "-dos millones mil un  EUROS.----"},
        {2500300, "-dos millones quinientos mil trescientos EUROS.----"},
        {0.50, "-EUROS con cincuenta   CENTIMOS.----"},
        {0, "-EUROS.----"},
        {0.1 + 0.2, "-EUROS con treinta   CENTIMOS.----"},  // representation error does not lose a cent
        {2.999, "-dos EUROS con noventa y nueve  CENTIMOS.----"},  // a third decimal does not carry
        // From ten million on the amount is written out too: a cheque must not read as cents alone.
        {12345678.90,
         "-doce millones trescientos cuarenta y cinco mil seiscientos setenta y ocho EUROS con noventa   "
         "CENTIMOS.----"},
        {0.01, "-EUROS con un   CENTIMOS.----"},
        {999999999.99,
         "-novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos noventa y "
         "nueve EUROS con noventa y nueve  CENTIMOS.----"},
        {-5, "-menos cinco EUROS.----"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetras::CifraEnLetras(c.importe), QString::fromUtf8(c.texto)) << c.importe;
}

TEST(ImporteEnLetras, DosLineasYNumeros) {
    const QString t = ImporteEnLetras::CifraEnLetras(777777.77);
    ASSERT_GT(t.size(), 50);
    const int blanco = t.indexOf(QLatin1Char(' '), 50);
    const QString a = ImporteEnLetras::SacaImporteEnLetras("A", 777777.77);
    const QString b = ImporteEnLetras::SacaImporteEnLetras("B", 777777.77);
    EXPECT_EQ(a, t.left(blanco).toUpper());
    EXPECT_TRUE(b.startsWith(QLatin1Char(' ')));
    EXPECT_EQ(a + b, t.toUpper());
    EXPECT_EQ(ImporteEnLetras::SacaImporteEnLetras("B", 15), QString());  // short: all on line A
    EXPECT_EQ(ImporteEnLetras::SacaImporteEnLetras("C", 15), QString());
    // Only a to z are upper-cased.
    EXPECT_EQ(ImporteEnLetras::SacaImporteEnLetras("A", 1000000), QString::fromUtf8("-UN MILLóN EUROS.----"));

    EXPECT_EQ(ImporteEnLetras::NumeroEnLetras(15), "quince");
    EXPECT_EQ(ImporteEnLetras::NumeroEnLetras(1), "un ");
    EXPECT_EQ(ImporteEnLetras::NumeroEnLetras(21), "veintiun ");
    EXPECT_EQ(ImporteEnLetras::NumeroEnLetras(31), "treinta y un ");
}

}  // namespace
