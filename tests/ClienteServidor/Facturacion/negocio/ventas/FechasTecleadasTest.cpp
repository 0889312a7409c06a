// Typed filter dates: digits only once the slashes and outer blanks are gone, exactly as many as
// asked; a day and month take the year of the period and must be a real day of it.
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"

#include <gtest/gtest.h>

namespace {

TEST(FechasTecleadas, CifrasExactas) {
    struct Caso {
        const char* texto;
        int cifras;
        const char* esperado;
    };
    const Caso casos[] = {
        {"15/03", 4, "1503"},  {" 1503 ", 4, "1503"}, {"01/02/24", 6, "010224"}, {"1/3", 4, ""},
        {"15-03", 4, ""},      {"15 03", 4, ""},      {"0102245", 6, ""},        {"", 4, ""},
        {"15/03/2024", 6, ""}, {"ab/cd", 4, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ventas::fechas::Cifras(QString::fromUtf8(c.texto), c.cifras), QString::fromLatin1(c.esperado));
    }
}

TEST(FechasTecleadas, DiaYMesEnElAnioDelPeriodo) {
    EXPECT_EQ(ventas::fechas::DiaMesDelPeriodo("15/03", "2024"), QDate(2024, 3, 15));
    EXPECT_EQ(ventas::fechas::DiaMesDelPeriodo("2902", "2024"), QDate(2024, 2, 29));
    // The period's year is its last four characters.
    EXPECT_EQ(ventas::fechas::DiaMesDelPeriodo("0101", "A2023"), QDate(2023, 1, 1));
    EXPECT_FALSE(ventas::fechas::DiaMesDelPeriodo("2902", "2023").isValid());
    EXPECT_FALSE(ventas::fechas::DiaMesDelPeriodo("3113", "2024").isValid());
    EXPECT_FALSE(ventas::fechas::DiaMesDelPeriodo("15/03/24", "2024").isValid());
}

}  // namespace
