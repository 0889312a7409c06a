// Indices made on empty tables are measured once their table holds rows, and only then; an
// index measured already is left alone.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

double Selectividad(pruebas::BaseDatosPrueba& b, const char* indice) {
    return b.primerValor(QStringLiteral("select coalesce(RDB$STATISTICS, 0) from RDB$INDICES where RDB$INDEX_NAME = '") +
                         QString::fromLatin1(indice) + QLatin1Char('\''))
        .replace(QLatin1Char(','), QLatin1Char('.'))  // the row reader writes the system's decimal comma
        .toDouble();
}

TEST(EstadisticasIndices, MideSoloLosNuncaMedidosDeTablasConFilas) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Llena (Codigo integer, Nombre varchar(20))");
    b.ejecuta("create index XLlenaNombre on Llena (Nombre)");
    b.ejecuta("create table Vacia (Codigo integer)");
    b.ejecuta("create index XVaciaCodigo on Vacia (Codigo)");
    for (int i = 0; i < 20; ++i) {
        b.ejecuta(QStringLiteral("insert into Llena values (%1, 'N%2')").arg(i).arg(i % 5));
    }
    ASSERT_EQ(Selectividad(b, "XLLENANOMBRE"), 0.0);

    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db()), 1);
    EXPECT_NEAR(Selectividad(b, "XLLENANOMBRE"), 0.2, 1e-6);  // five distinct names
    EXPECT_EQ(Selectividad(b, "XVACIACODIGO"), 0.0);

    // Measured once: a second start has nothing to do.
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db()), 0);
}

}  // namespace
