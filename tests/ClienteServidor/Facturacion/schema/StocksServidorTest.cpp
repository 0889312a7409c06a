// Stock rows, their valuation, the sale rates from the last purchase price, the first-in
// first-out cost and the stock by size and colour, on a copy of the company template through plain
// SQL as a second station would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;
using pruebas::Textos;

void Articulo(pruebas::EmpresaPrueba& e, const QString& codigo, const QString& familia = "F1") {
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Familia, Periodo ) values( '" + codigo +
              "', 'Articulo', '" + familia + "', '2026' )");
}

}  // namespace

// When the row is inserted, UnidadesA and PrecioA come from the initial units and price, giving 5
// and 12.
TEST(EmpresaStocks, LasUnidadesInicialesMandanEnLasActualesYSuValor) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, UnidadesI, PrecioI ) values( 'A1', '2027', 5, 12 )");
    EXPECT_EQ(Textos(e.db(), "select UnidadesA, PrecioA from Stocks where Periodo = '2027'"), Lista{"5|12"});

    e.ejecuta("update Stocks set UnidadesC = 4, UnidadesV = 1, Reguladas = null, AProducto = 2, DeProducto = 1,"
              " PrecioUltimaC = 3 where Periodo = '2027'");
    EXPECT_EQ(Textos(e.db(), "select UnidadesA, PrecioA from Stocks where Periodo = '2027'"), Lista{"5|12"});
    // Changing UnidadesI is what recomputes the current units and value from all the movement
    // columns. The null Reguladas counts as 0, and the value uses PrecioUltimaC.
    e.ejecuta("update Stocks set UnidadesI = 6 where Periodo = '2027'");
    // 6 + 4 - 1 + 0 - 2 + 1 = 8, at 3 each.
    EXPECT_EQ(Textos(e.db(), "select UnidadesA, PrecioA from Stocks where Periodo = '2027'"), Lista{"8|24"});
    // The 2026 row that came with the article is not touched by any of the 2027 changes.
    EXPECT_EQ(Textos(e.db(), "select UnidadesA from Stocks where Periodo = '2026'"), Lista{"0"});
}

// Run twice on purpose. A1's existing row keeps its nulls and its update date. B1 gets one new row
// of zeros with no update date. The second run adds nothing, so each article has a single 2027
// row.
TEST(EmpresaStocks, AbrirUnPeriodoSoloAnadeLasFilasQueFaltan) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "B1");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( 'A1', '2027', 5 )");
    e.ejecuta("execute procedure PrNuevoStocksPeriodo( '2027' )");
    e.ejecuta("execute procedure PrNuevoStocksPeriodo( '2027' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, UnidadesA, UnidadesC, HistoricoV, DeProducto, iif( FechaActualizacion is null, 0, 1 )"
                             " from Stocks where Periodo = '2027' order by 1"),
              (Lista{"A1|5|null|null|null|1", "B1|0|0|0|0|0"}));
}

// prImporteCoste takes a date, an article, a number of units and a line key. It returns the lots
// that cover those units, oldest first, with the cost of each part.
TEST(EmpresaStocks, CosteDeUnaLineaDeVentaPrimeroEntradoPrimeroSalido) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    // Two lots: 10 units costing 50 (delivery note of January), then 10 costing 70 (invoice of February).
    e.ejecuta("insert into CabCompras( Documento, Albaran, FechaAlb, FechaFra ) values( 1, '000001', '2026-01-10', '2026-03-30' )");
    e.ejecuta("insert into CabCompras( Documento, Albaran, FechaFra ) values( 2, ' ', '2026-02-10' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, Importe ) values( 5, 2, 'A1', 10, 70 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, Importe ) values( 6, 1, 'A1', 10, 50 )");
    e.ejecuta("insert into CabVentas( Documento, FechaFra ) values( 1, '2026-02-01' )");
    const auto Coste = [&](const char* unidades, int primario) {
        return Textos(e.db(), QString("select ExArticulo, ExUnidades, ExImporte from prImporteCoste( '2026-03-01', 'A1', %1, %2 )")
                                  .arg(unidades)
                                  .arg(primario));
    };
    // 3 units come from the first lot at 50 / 10 = 5 each, giving 15.
    EXPECT_EQ(Coste("3", 100), Lista{"A1|3|15"});
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades ) values( 1, 1, 'A1', 8 )");
    // The earlier sale of 8 units uses up 8 of the first lot. That leaves 2 × 5 = 10 there and 1
    // unit from the second lot at 70 / 10 = 7.
    EXPECT_EQ(Coste("3", 100), (Lista{"A1|2|10", "A1|1|7"}));
    // The earlier sale is not before a line with a lower key, nor one dated after the day asked.
    EXPECT_EQ(Coste("3", 1), Lista{"A1|3|15"});
    e.ejecuta("update CabVentas set FechaFra = '2026-03-02'");
    // The sale is now dated after 2026-03-01, so it is ignored and the whole first lot is
    // available again.
    EXPECT_EQ(Coste("3", 100), Lista{"A1|3|15"});
    // More than was ever bought: only what the purchases cover.
    e.ejecuta("update CabVentas set FechaFra = '2026-02-01'");
    // Of the 15 units asked for, 2 + 10 = 12 are covered. The remaining 3 units appear in no row.
    EXPECT_EQ(Coste("15", 100), (Lista{"A1|2|10", "A1|10|70"}));
}

// A change to PrecioUltimaC recomputes the rates of articles whose family mark-up row has Cambios
// 'Si'. This only happens while the company's PRECIOVENTATANTOLC row is 'Si'.
TEST(EmpresaStocks, UnaCompraQueCambiaElUltimoPrecioRehaceLasTarifasDeLaFamilia) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "B1", "F2");
    e.ejecuta("update Articulos set Tarifa1 = 1, Tarifa2 = 2");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, TantoT1, Cambios ) values( 1, 'F1', 25, 'Si' )");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, TantoT1, Cambios ) values( 2, 'F2', 25, 'No' )");
    // A workstation's own row of the switch, beside the company's, decides nothing and fails nothing.
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '1', 'PRECIOVENTATANTOLC', 'Si' )");

    // Only the workstation's row is 'Si', so nothing is recomputed yet.
    e.ejecuta("update Stocks set PrecioUltimaC = 8");
    EXPECT_EQ(Textos(e.db(), "select Tarifa1, Tarifa2 from Articulos order by CodigoArticulos"), (Lista{"1|2", "1|2"}));

    // This is an update, so it expects the template to hold a SYSDBA row for PRECIOVENTATANTOLC
    // already.
    e.ejecuta("update Configuracion set ValorItem = 'Si' where CodigoItem = 'PRECIOVENTATANTOLC' and Usuario = 'SYSDBA'");
    // The same value of 8 again is not a change, so the rates stay as they were.
    e.ejecuta("update Stocks set PrecioUltimaC = 8");
    EXPECT_EQ(Textos(e.db(), "select Tarifa1 from Articulos order by CodigoArticulos"), (Lista{"1", "1"}));
    // 8.004 is a change. For F1, 8.004 × 1.25 = 10.005 is stored as 10. Tarifa2 has no mark-up and
    // stays 2. B1's family F2 has Cambios 'No', so B1 stays too.
    e.ejecuta("update Stocks set PrecioUltimaC = 8.004");
    EXPECT_EQ(Textos(e.db(), "select Tarifa1, Tarifa2 from Articulos order by CodigoArticulos"), (Lista{"10|2", "1|2"}));

    // Two rows of mark-ups for one family: the first by its code.
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, TantoT1 ) values( 3, 'F1', 50 )");
    // 4 × 1.25 = 5 comes from row 1's 25%. Row 3's 50% would have given 6.
    e.ejecuta("update Stocks set PrecioUltimaC = 4 where CodigoStocks = 'A1'");
    EXPECT_EQ(Textos(e.db(), "select Tarifa1 from Articulos where CodigoArticulos = 'A1'"), Lista{"5"});
}

TEST(EmpresaStocks, TarifasPorMargenDelArticulo) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    e.ejecuta("update Stocks set PrecioUltimaC = 60");
    // Margin 40 on 60 sells at 100; no margin, or a rate with no value, stays; a margin of 100 has no price.
    e.ejecuta("update Articulos set Tanto1 = 40, Tarifa1 = 1, Tanto2 = 0, Tarifa2 = 2, Tanto3 = 25, Tarifa3 = null,"
              " Tanto4 = 100, Tarifa4 = 4, Tanto5 = 50, Tarifa5 = 5");
    // A margin is applied to the last purchase price as a share of the sale price. For Tanto5, 60
    // / (1 - 0.50) = 120.
    e.ejecuta("execute procedure prActualizaTantoArticulo( 'A1', '2026' )");
    EXPECT_EQ(Textos(e.db(), "select Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5 from Articulos"), Lista{"100|2|null|4|120"});
}

TEST(EmpresaStocks, TarifasPorIncrementoDeFamiliaEnUnRango) {
    pruebas::EmpresaPrueba e;
    for (const char* a : {"A1", "A2", "A3"}) Articulo(e, a);
    Articulo(e, "A4", "F9");
    e.ejecuta("update Articulos set Tarifa1 = 1, Tarifa2 = 2, Proveedor1 = 5");
    e.ejecuta("update Articulos set Proveedor1 = null where CodigoArticulos = 'A3'");
    e.ejecuta("update Stocks set PrecioUltimaC = 10");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, TantoT1, TantoT2, Cambios ) values( 1, 'F1', 10, 33.333, 'No' )");
    // The arguments are the range of articles, the range of families, a text range, the range of
    // suppliers and the period. A1 and A2 get 10 × 1.10 = 11 and 10 × 1.33333 = 13.33. Cambios
    // 'No' does not stop this procedure.
    e.ejecuta("execute procedure PrTarifasTanto( 'A1', 'A9', 'F1', 'F9', '', 'ZZZ', 1, 9, '2026' )");
    // A3's supplier (none) is outside 1 to 9; A4's family has no mark-ups.
    EXPECT_EQ(Textos(e.db(), "select CodigoArticulos, Tarifa1, Tarifa2 from Articulos order by 1"),
              (Lista{"A1|11|13,33", "A2|11|13,33", "A3|1|2", "A4|1|2"}));
}

TEST(EmpresaStocks, ValoracionDeInicialesYUltimoPrecioNeto) {
    pruebas::EmpresaPrueba e;
    for (const char* a : {"A1", "A2", "A3"}) Articulo(e, a);
    e.ejecuta("update Stocks set UnidadesI = 4");
    e.ejecuta("update Stocks set UnidadesC = 2, PrecioC = 10, PrecioUltimaC = 6 where CodigoStocks = 'A2'");
    e.ejecuta("update Stocks set UnidadesC = 2, PrecioUltimaC = 6 where CodigoStocks = 'A3'");
    for (const char* a : {"A1", "A2", "A3"})
        e.ejecuta(QString("execute procedure prValoraIniciales( '%1', 3, 10, '2026' )").arg(a));
    // A second call for A1 with 0 leaves the values from the first call in place, as the expected
    // row shows.
    e.ejecuta("execute procedure prValoraIniciales( 'A1', 0, 10, '2026' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, UnidadesA, PrecioA, PrecioUltimaC, PrecioMedioC from Stocks order by 1"),
              (Lista{"A1|4|13,32|3,33|3,33", "A2|4|24|6|null", "A3|4|0|6|null"}));

    e.ejecuta("insert into CabCompras( Documento, Periodo, FechaFra, FechaAlb ) values( 1, '2026', '2026-05-01', '2026-04-01' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, FechaFra, FechaAlb ) values( 2, '2026', '2026-05-01', '2026-03-01' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, FechaFra ) values( 3, '2026', '2026-01-01' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, FechaFra ) values( 4, '2025', '2026-12-01' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Precio ) values( 1, 1, 'A1', 7 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Precio ) values( 2, 2, 'A1', 8 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Precio ) values( 3, 3, 'A1', 9 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Precio ) values( 4, 4, 'A1', 10 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Precio ) values( 5, 1, 'A2', 0 )");
    e.ejecuta("update Stocks set PrecioUltimaN = 99");
    // Document 4 belongs to period 2025, so its price of 10 is not used. The 8 from document 2
    // wins over document 1's 7, though both have the same invoice date. A3 has no purchase lines
    // and gets 0 in place of the 99 set above.
    e.ejecuta("execute procedure prActualizaPrecioUltimaN( '2026' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, PrecioUltimaN from Stocks order by 1"), (Lista{"A1|8", "A2|0", "A3|0"}));
}

// Names of colours and warehouses as long as their columns are listed whole.
TEST(EmpresaStocks, StockPorTallaYColor) {
    pruebas::EmpresaPrueba e;
    // With two warehouses configured, the multi-warehouse listing has rows for warehouse 1 and
    // warehouse 2.
    e.ejecuta("update Configuracion set ValorItem = '2' where CodigoItem = 'NUMEROALMACENES'");
    Articulo(e, "A1");
    const std::string rojo = "Rojo burdeos oscuro de temporada";  // over 20 characters
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 1, 'R', '" + QString::fromStdString(rojo) + "', 'COL' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 2, 'A', 'Azul', 'COL' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 3, 'X', 'Formato', 'FOR' )");
    // update or insert, matching the code, works whether or not the template already has warehouse
    // 1.
    e.ejecuta(
        "update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 1, 'Almacen central de la calle "
        "mayor' ) "
        "matching( CodigoAlmacenes )");
    e.ejecuta("insert into CabCompras( Documento, Almacen ) values( 1, 1 )");
    e.ejecuta("insert into CabCompras( Documento ) values( 2 )");
    e.ejecuta("insert into CabVentas( Documento, Almacen ) values( 1, 1 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Talla, Color, TotalUnidades ) values( 1, 1, 'A1', 'M', 'R', 10 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Talla, Color, TotalUnidades ) values( 2, 2, 'A1', 'M', 'R', 1 )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, Talla, Color, TotalUnidades ) values( 1, 1, 'A1', 'M', 'R', 3 )");
    e.ejecuta("insert into Traspases( Primario, Articulo, Talla, Color, Origen, Destino, Unidades ) values( 1, 'A1', 'M', 'R', 1, 2, 2 )");
    // Warehouse 1 shows 10 bought − 3 sold − 2 moved out = 5. Warehouse 2 shows the 2 moved in. It
    // has no row in Almacenes, so its name is null. The purchase with no warehouse falls in
    // neither. Every colour of type COL is listed, even with 0 units, and the FOR entry is not.
    EXPECT_EQ(Textos(e.db(), "select ExAlmacen, ExArticulo, ExTalla, ExColor, ExUnidades, ExNombreAlmacen"
                             " from PrStocksTallasColoresMulti( 'A1' ) order by 1, 4"),
              (Lista{"1|A1|M|Azul|0|Almacen central de la calle mayor",
                     "1|A1|M|" + rojo + "|5|Almacen central de la calle mayor", "2|A1|M|Azul|0|null",
                     "2|A1|M|" + rojo + "|2|null"}));
    // The single-store listing has no warehouse. It counts both purchases and the sale, 10 + 1 − 3
    // = 8, and the transfer cancels out.
    EXPECT_EQ(Textos(e.db(), "select ExAlmacen, ExTalla, ExColor, ExUnidades, ExNombreAlmacen"
                             " from PrStocksTallasColoresSimple( 'A1' ) order by 3"),
              (Lista{"null|M|Azul|0|null", "null|M|" + rojo + "|8|null"}));
}
