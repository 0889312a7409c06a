// Indices made on empty tables are measured once their table holds rows, and only then; an
// index measured already is measured again when its table has more than doubled.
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

// A company grows from a few rows: the figures of its first days are taken again as the table
// grows past twice the rows they were taken on, and not while it stays below that.
TEST(EstadisticasIndices, MideDeNuevoAlCrecerLaTabla) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Crece (Codigo integer not null primary key, Familia varchar(20))");
    b.ejecuta("create index XCreceFamilia on Crece (Familia)");
    b.ejecuta("create table SinClave (Familia varchar(20))");
    b.ejecuta("create index XSinClaveFamilia on SinClave (Familia)");
    int filas = 0;
    const auto crece = [&](int hasta) {
        b.ejecuta(QStringLiteral("execute block as declare i integer = %1; begin while (i < %2) do begin "
                                 "insert into Crece values (:i, 'F' || mod(:i, 2)); "
                                 "insert into SinClave values ('F' || :i); i = i + 1; end end")
                      .arg(filas)
                      .arg(hasta));
        filas = hasta;
    };
    const QString clave = b.primerValor(
        "select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$RELATION_NAME = 'CRECE' and RDB$UNIQUE_FLAG = 1");

    crece(10);
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db()), 3);  // both tables' indices, never measured
    EXPECT_NEAR(Selectividad(b, qPrintable(clave)), 0.1, 1e-6);
    EXPECT_NEAR(Selectividad(b, "XCRECEFAMILIA"), 0.5, 1e-6);

    struct Caso {
        int hasta;
        int medidos;
        double clave;  // the key's selectivity afterwards: one over the rows last measured
    };
    for (const Caso& c : {
             Caso{20, 0, 1.0 / 10},  // twice as many: not yet
             Caso{21, 2, 1.0 / 21},  // more than twice: both indices of the keyed table
             Caso{40, 0, 1.0 / 21},
             Caso{200, 2, 1.0 / 200},
         }) {
        SCOPED_TRACE(testing::Message() << c.hasta << " filas");
        crece(c.hasta);
        EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db()), c.medidos);
        EXPECT_NEAR(Selectividad(b, qPrintable(clave)), c.clave, c.clave * 1e-6);  // kept as a float
    }
    // The family index follows its table; a table with no unique index knows only a floor of its
    // rows and keeps its measure while it is small.
    EXPECT_NEAR(Selectividad(b, "XCRECEFAMILIA"), 0.5, 1e-6);
    EXPECT_NEAR(Selectividad(b, "XSINCLAVEFAMILIA"), 0.1, 1e-6);
}

// A large table is never counted: its pointer pages, noted when it was measured, tell that it
// doubled. Wide rows make a pointer page's worth of rows a few thousand.
TEST(EstadisticasIndices, UnaTablaGrandeSeMideDeNuevoAlDoblarSusPaginas) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta(
        "create table Configuracion (Usuario varchar(15) not null, CodigoItem varchar(50) not null, "
        "ValorItem varchar(2048), primary key (Usuario, CodigoItem))");
    b.ejecuta("insert into Configuracion values ('SYSDBA', 'OTRO', 'x')");
    b.ejecuta("create table Ancha (Codigo integer not null primary key, Texto varchar(4000))");
    int filas = 0;
    const auto crece = [&](int hasta) {
        b.ejecuta(QStringLiteral("execute block as declare i integer = %1; begin while (i < %2) do begin "
                                 "insert into Ancha values (:i, rpad('', 3000, uuid_to_char(gen_uuid()))); "
                                 "i = i + 1; end end")
                      .arg(filas)
                      .arg(hasta));
        filas = hasta;
    };
    const auto paginas = [&] {
        return b
            .primerValor(
                "select count(*) from RDB$PAGES p join RDB$RELATIONS r on r.RDB$RELATION_ID = "
                "p.RDB$RELATION_ID where p.RDB$PAGE_TYPE = 4 and r.RDB$RELATION_NAME = 'ANCHA'")
            .toInt();
    };
    constexpr long long kGrande = 100;  // rows from which a table is large, for this test

    crece(200);
    ASSERT_EQ(paginas(), 1);
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 2);  // never measured, the items' key too
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 1);  // large, its pages not noted yet
    EXPECT_EQ(b.primerValor("select ValorItem from Configuracion where CodigoItem = 'TABLASMEDIDAS'"), "ANCHA=1");
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 0);

    // Grown within its pointer page, then past twice its pages.
    crece(1000);
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 0);
    while (paginas() < 2) crece(filas + 1000);
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 1);
    EXPECT_EQ(b.primerValor("select ValorItem from Configuracion where CodigoItem = 'TABLASMEDIDAS'"),
              QStringLiteral("ANCHA=%1").arg(paginas()));
    EXPECT_EQ(esquema::MideIndicesSinEstadistica(b.db(), kGrande), 0);
}

}  // namespace
