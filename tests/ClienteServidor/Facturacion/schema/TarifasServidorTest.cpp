// Rates and periodic charges on a copy of the company template: the active-rate price from the
// family's rates, rate generation with its rounding, the yearly raise of periodic charges and the
// projection of a year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Lista = std::vector<std::string>;

Lista Filas(EmpresaContable& e, const QString& sql) {
    Lista r;
    for (const QStringList& f : e.filas(sql))
        r.push_back(f.join(QLatin1Char('|')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    return r;
}

void Articulo(EmpresaContable& e, const char* codigo, const char* familia, const char* tarifaActiva,
              const char* extra = "Tarifa1 = 10") {
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, TarifaActiva, PrecioTarifaActiva )"
                             " values( '%1', 'Articulo %1', '%2', '%3', 99 )")
                  .arg(QLatin1String(codigo), QLatin1String(familia), QLatin1String(tarifaActiva)));
    e.ejecuta(QStringLiteral("update Articulos set %1 where CodigoArticulos = '%2'").arg(QLatin1String(extra), QLatin1String(codigo)));
}

TEST(EmpresaTarifas, ElPrecioActivoSaleDeLaTarifaDeLaFamilia) {
    EmpresaContable e;
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, PrecioT1, PrecioT2, PrecioT3, PrecioT4, PrecioT5, PrecioT6,"
              " PrecioT7, PrecioT8, PrecioT9 ) values( 1, ' F1 ', 1, 2, 3, 4, 5, 6, 7, 8, 9 )");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, PrecioT3 ) values( 2, 'F2', null )");
    Articulo(e, "A3", "F1", "3");
    Articulo(e, "A8", "F1 ", "8");
    Articulo(e, "B0", "F1", "");    // no active rate: untouched
    Articulo(e, "B9", "F1", "9");   // rate 9 is not a family rate: untouched
    Articulo(e, "BX", "F1", "X");   // a stray letter does not stop the others
    Articulo(e, "C2", "F3", "2");   // family without rates: empty price
    Articulo(e, "D3", "F2", "3");   // empty family rate: 0
    const char* const precios = "select CodigoArticulos, PrecioTarifaActiva from Articulos order by CodigoArticulos";
    e.ejecuta("execute procedure prActualizaPreciosTarifas");
    const Lista esperado{"A3|3", "A8|8", "B0|99", "B9|99", "BX|99", "C2|", "D3|0"};
    EXPECT_EQ(Filas(e, precios), esperado);

    // Two rate rows for one family: the run fails and changes nothing.
    e.ejecuta("update TarifasFamilia set PrecioT3 = 33, PrecioT8 = 88 where CodigoTarifa = 1");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, PrecioT1 ) values( 3, 'F1', 1 )");
    EXPECT_ANY_THROW(e.ejecuta("execute procedure prActualizaPreciosTarifas"));
    EXPECT_EQ(Filas(e, precios), esperado);
}

struct CasoTarifa {
    const char* nombre;
    int origen;
    double tanto;
    int destino;
    int decimales;
    const char* tarifas;  // Tarifa1 and Tarifa3 of A1 afterwards
};

class EmpresaGeneraTarifas : public ::testing::TestWithParam<CasoTarifa> {};

// A1 has rate 1 at 10.00, a last purchase price of 4.00 and an average of 3.3333 in its latest
// period, and an older stock row; B1 falls outside the family range.
TEST_P(EmpresaGeneraTarifas, ConSuRedondeo) {
    const CasoTarifa& caso = GetParam();
    EmpresaContable e;
    Articulo(e, "A1", "F1", "1", "Tarifa1 = 10, Tarifa3 = 1");
    Articulo(e, "B1", "F9", "1", "Tarifa1 = 10, Tarifa3 = 1");
    e.ejecuta("delete from Stocks where CodigoStocks = 'A1'");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC, PrecioMedioC ) values( 'A1', '2025', 100, 100 )");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC, PrecioMedioC ) values( 'A1', '2026', 4, 3.3333 )");
    e.ejecuta(QStringLiteral("execute procedure PrGeneraTarifas( '', 'ZZZ', 'F1', 'F5', '', 'ZZZ', '', 'ZZZ', 0, 999999, %1, %2, %3, %4 )")
                  .arg(caso.origen)
                  .arg(caso.tanto)
                  .arg(caso.destino)
                  .arg(caso.decimales));
    EXPECT_EQ(Filas(e, "select Tarifa1, Tarifa3 from Articulos where CodigoArticulos = 'A1'"), Lista{caso.tarifas});
    EXPECT_EQ(Filas(e, "select Tarifa1, Tarifa3 from Articulos where CodigoArticulos = 'B1'"), Lista{"10|1"});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmpresaGeneraTarifas,
    ::testing::Values(CasoTarifa{"Sube25", 1, 25, 3, 2, "10|12.5"}, CasoTarifa{"Baja10SinDecimales", 1, -10, 3, 0, "10|9"},
                      CasoTarifa{"UltimaCompra", 10, 50, 3, 2, "10|6"}, CasoTarifa{"MedioCompra", 11, 0, 3, 2, "10|3.33"},
                      // Its own source, raised once although the article has two stock rows.
                      CasoTarifa{"SobreSiMisma", 1, 10, 1, 2, "11|1"},
                      CasoTarifa{"OrigenDesconocido", 12, 10, 3, 2, "10|1"}),
    [](const ::testing::TestParamInfo<CasoTarifa>& i) { return std::string(i.param.nombre); });

TEST(EmpresaTarifas, LosPreciosEspecialesDeUnCliente) {
    EmpresaContable e;
    Articulo(e, "A1", "F1", "1", "Tarifa1 = 10, Tarifa3 = 1, Proveedor1 = 5000");
    Articulo(e, "B1", "F9", "1");
    e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio ) values( 1, 100, 'A1', 20 )");
    e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, Referencia ) values( 2, 100, 'A1', 8, 3 )");
    e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio ) values( 3, 101, 'A1', 20 )");
    e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio ) values( 4, 100, 'B1', 20 )");
    e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Descuento ) values( 5, 100, 'A1', 5 )");
    e.ejecuta("execute procedure PrGeneraTarifas( '', 'ZZZ', 'F1', 'F5', '', 'ZZZ', '', 'ZZZ', 100, 100, 9, 12.5, 3, 1 )");
    // Each row of the customer once, to one decimal; the empty price of a discount row stays empty.
    EXPECT_EQ(Filas(e, "select CodigoPrecio, Precio from PreciosEspeciales order by CodigoPrecio"),
              (Lista{"1|22.5", "2|9", "3|20", "4|20", "5|"}));
    EXPECT_EQ(Filas(e, "select Tarifa3 from Articulos where CodigoArticulos = 'A1'"), Lista{"1"});
}

void Periodico(EmpresaContable& e, int codigo, int cliente, double precio, const char* cambio, const char* fin = nullptr) {
    e.ejecuta(QStringLiteral("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Unidades, Precio, FechaCambioPrecio, Fin )"
                             " values( %1, %2, 'A1', 1, %3, '%4', %5 )")
                  .arg(codigo)
                  .arg(cliente)
                  .arg(precio)
                  .arg(QLatin1String(cambio))
                  .arg(fin ? QStringLiteral("'%1'").arg(QLatin1String(fin)) : QStringLiteral("null")));
}

TEST(EmpresaTarifas, LaSubidaAnualDeLosPeriodicos) {
    EmpresaContable e;
    // 360 days before 01/06/2026 is 06/06/2025.
    Periodico(e, 1, 100, 30, "2025-06-06");
    Periodico(e, 2, 100, 50, "2026-01-01");  // not due, but its customer has one that is
    Periodico(e, 3, 200, 30, "2025-06-07");  // 359 days
    Periodico(e, 4, 300, 30, "2025-01-01", "2026-05-31");  // ended before
    Periodico(e, 5, 400, 30, "2025-01-01", "2026-06-01");  // ends that day
    Periodico(e, 6, 500, 30, "2025-01-01");  // outside the customer range
    e.ejecuta("execute procedure prCambiaPrecioPeriodicos( '2026-06-01', 10, 100, 400 )");
    EXPECT_EQ(Filas(e, "select CodigoPeriodicos, Precio, FechaCambioPrecio from Periodicos order by CodigoPeriodicos"),
              (Lista{"1|33|01/06/26", "2|55|01/06/26", "3|30|07/06/25", "4|30|01/01/25", "5|33|01/06/26",
                     "6|30|01/01/25"}));
}

TEST(EmpresaTarifas, LaProyeccionDeUnAnio) {
    EmpresaContable e;
    e.cuenta("43000001", "Cliente Uno", "", "", 1);
    e.cuenta("43000002", "Cliente Dos", "", "", 2);
    auto cargo = [&](int codigo, int cliente, const char* siguiente, int meses, const char* activo) {
        e.ejecuta(QStringLiteral("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Unidades, Precio, Descuento,"
                                 " PeriodicidadMes, FechaSigCargo, Activo ) values( %1, %2, 'A1', 2, 30, 12.34, %3, '%4', '%5' )")
                      .arg(codigo)
                      .arg(cliente)
                      .arg(meses)
                      .arg(QLatin1String(siguiente), QLatin1String(activo)));
    };
    cargo(1, 2, "2026-02-15", 3, "Si");
    cargo(2, 1, "2026-12-01", 0, "");     // no periodicity: charged once
    cargo(3, 1, "2026-03-01", 1, "No");   // switched off
    cargo(4, 1, "2027-01-15", 1, "Si");   // next charge in another year
    cargo(5, 99, "2026-01-15", 1, "Si");  // not a customer
    EXPECT_EQ(Filas(e, "select * from prProyeccionPeriodicos( '2026' )"),
              (Lista{"1|Cliente Uno|A1|0|0|0|0|0|0|0|0|0|0|0|52.8|52.8",
                     "2|Cliente Dos|A1|0|52.8|0|0|0|0|0|0|0|0|0|0|52.8",
                     "2|Cliente Dos|A1|0|0|0|0|52.8|0|0|0|0|0|0|0|52.8",
                     "2|Cliente Dos|A1|0|0|0|0|0|0|0|52.8|0|0|0|0|52.8",
                     "2|Cliente Dos|A1|0|0|0|0|0|0|0|0|0|0|52.8|0|52.8"}));
}

}  // namespace
