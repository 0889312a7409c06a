// The articles' stock rows on a copy of the company template, through plain SQL as a second
// station would: the rows an article brings with it, the carry-over between periods, the recount
// of one article, the pieces and pending orders, and the per-warehouse rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;
using pruebas::Filas;
using pruebas::Textos;

// Returns the first column of the first row as a double, or NaN when the query gives no rows or a
// null. NaN never compares equal, so an EXPECT_EQ against a number fails on an empty result
// instead of passing.
double Numero(fb::Attachment& db, const QString& sql) {
    const auto f = Filas(db, sql);
    if (f.empty() || f[0][0].isNull()) return std::nan("");
    return f[0][0].asDouble();
}

// Writes the warehouse count into the NUMEROALMACENES item by splicing the text into the SQL. The
// update touches every row with that item code, so a per-user row that already exists would change
// too.
void Almacenes(pruebas::EmpresaPrueba& e, const QString& numero) {
    e.ejecuta("update Configuracion set ValorItem = '" + numero + "' where CodigoItem = 'NUMEROALMACENES'");
}

// The defaults, period 2026 and the name Tornillo, are what many expected rows below rely on, for
// example "A1|1|Tornillo|2026|0|0".
void Articulo(pruebas::EmpresaPrueba& e, const QString& codigo, const QString& periodo = "2026",
              const QString& denominacion = "Tornillo") {
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '" + codigo + "', '" +
              denominacion + "', '" + periodo + "' )");
}

// The stock identity over the row: actual = initial + bought - sold + regularised - consumed + produced.
const char* kIdentidad =
    "select UnidadesA, Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + "
    "Z( DeProducto ) from Stocks";

}  // namespace

// Each case sets the warehouse count, inserts one article and checks its rows. "3" gives 3
// MultiAlmacen rows, "0" and a missing item give none, and "20" is expected to give only 16.
TEST(EmpresaArticulos, ElAltaCreaSuFilaDeStocksYUnaPorAlmacen) {
    const struct {
        // Each case uses a fresh company, so rows from one case never reach the next.
        const char* numero;  // null: the item is missing
        int filas;
    } casos[] = {{"3", 3}, {"0", 0}, {nullptr, 0}, {"20", 16}};
    for (const auto& c : casos) {
        // Labels any failure with the case's value, or with "sin elemento" when the item is
        // deleted.
        SCOPED_TRACE(c.numero ? c.numero : "sin elemento");
        pruebas::EmpresaPrueba e;
        if (c.numero)
            Almacenes(e, c.numero);
        else
            e.ejecuta("delete from Configuracion where CodigoItem = 'NUMEROALMACENES'");
        Articulo(e, "A1");
        // The article's Auxiliar column is expected to come out holding its own code, A1.
        EXPECT_EQ(Textos(e.db(), "select Auxiliar from Articulos"), Lista{"A1"});
        // A fresh article gets exactly one Stocks row in its period, with every counter and price
        // at 0, both last dates null and FechaActualizacion filled in. The iif turns that date
        // into 1 so the expected text does not depend on the clock.
        EXPECT_EQ(Textos(e.db(), "select CodigoStocks, Periodo, UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA,"
                                 " PrecioA, PendientesServir, PendientesRecibir, Reservadas, HistoricoC, HistoricoV,"
                                 " AnteriorV, AnteriorC, Reguladas, AProducto, DeProducto, FechaUltimaCompra,"
                                 " FechaUltimaVenta, iif( FechaActualizacion is null, 0, 1 ) from Stocks"),
                  Lista{"A1|2026|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|null|null|1"});
        Lista almacenes;
        // Builds one expected row per warehouse, numbered from 1 up to filas. When filas is 0 the
        // list stays empty, and the query must then return no rows.
        for (int a = 1; a <= c.filas; ++a) almacenes.push_back(QString("A1|%1|Tornillo|2026|0|0").arg(a).toStdString());
        EXPECT_EQ(Textos(e.db(), "select Articulo, Almacen, DenominacionArticulo, Periodo, Iniciales, Actuales"
                                 " from MultiAlmacen order by Almacen"),
                  almacenes);
    }
}

// A workstation's own row of the item beside the company's must not fail every article insert.
TEST(EmpresaArticulos, UnaFilaDeUsuarioDelNumeroDeAlmacenesNoImpideElAlta) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "2");
    // The user row goes in after Almacenes has run, so it keeps its 5 while the company row says
    // 2.
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '1', 'NUMEROALMACENES', '5' )");
    Articulo(e, "A1");
    // Two rows, not five, means only the company row was read. PrNumeroAlmacenes is expected to
    // agree with it.
    EXPECT_EQ(Numero(e.db(), "select count(*) from MultiAlmacen where Articulo = 'A1'"), 2);
    EXPECT_EQ(Numero(e.db(), "select NumeroAlmacenes from PrNumeroAlmacenes"), 2);
}

TEST(EmpresaArticulos, CambiarElNombreLoLlevaAAlmacenesYEscandallosYBorrarSeLlevaSusFilas) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "2");
    Articulo(e, "A1");
    Articulo(e, "B1", "2026", "Otro");
    // Opening 2027 for stocks and for warehouse 1 gives A1 three warehouse rows: 2026/1, 2026/2
    // and 2027/1.
    e.ejecuta("execute procedure PrNuevoStocksPeriodo( '2027' )");
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2027', 1 )");
    // Makes A1 a component of B1, so the rename below also has an Escandallos row to reach.
    e.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion ) values( 1, 'B1', 'A1', 'Tornillo' )");

    // Changing a column other than the name must not rewrite the warehouse names. The 'X' set next
    // must survive, as the check after it shows.
    e.ejecuta("update Articulos set Tarifa1 = 9 where CodigoArticulos = 'A1'");
    e.ejecuta("update MultiAlmacen set DenominacionArticulo = 'X' where Articulo = 'A1' and Almacen = 2");
    // Ordered by period and then warehouse, the rows are 2026/1, 2026/2 (edited to 'X') and
    // 2027/1.
    EXPECT_EQ(Textos(e.db(), "select DenominacionArticulo from MultiAlmacen where Articulo = 'A1' order by Periodo, Almacen"),
              (Lista{"Tornillo", "X", "Tornillo"}));

    // A rename overwrites every MultiAlmacen row of A1 in both periods, the hand-edited 'X'
    // included, and also the component's name in Escandallos.
    e.ejecuta("update Articulos set Denominacion = 'Tornillo largo' where CodigoArticulos = 'A1'");
    EXPECT_EQ(Textos(e.db(), "select distinct DenominacionArticulo from MultiAlmacen where Articulo = 'A1'"),
              Lista{"Tornillo largo"});
    EXPECT_EQ(Textos(e.db(), "select Denominacion from Escandallos"), Lista{"Tornillo largo"});
    // Rows of other articles keep their own name.
    EXPECT_EQ(Textos(e.db(), "select distinct DenominacionArticulo from MultiAlmacen where Articulo = 'B1'"),
              Lista{"Otro"});

    // The Escandallos row that names A1 is removed before the article is deleted.
    e.ejecuta("delete from Escandallos");
    // Deleting the article takes its Stocks and MultiAlmacen rows in every period, leaving only
    // B1's.
    e.ejecuta("delete from Articulos where CodigoArticulos = 'A1'");
    EXPECT_EQ(Textos(e.db(), "select distinct CodigoStocks from Stocks"), Lista{"B1"});
    EXPECT_EQ(Textos(e.db(), "select distinct Articulo from MultiAlmacen"), Lista{"B1"});
}

TEST(EmpresaArticulos, LaModificacionRellenaVaciosYAnotaLaFechaDeActualizacion) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    // The date is cleared first, so the count of 1 below shows that updating the article stamped
    // its Stocks row again.
    e.ejecuta("update Stocks set FechaActualizacion = null");
    // Nulls written to the article come back as a single space for the texts, shown by the
    // brackets as "[ ]", and as 0 for the initial units and price.
    e.ejecuta("update Articulos set Familia = null, Referencia = null, UnidadesI = null, PrecioI = null");
    EXPECT_EQ(Textos(e.db(), "select '[' || Familia || ']', '[' || Referencia || ']', UnidadesI, PrecioI from Articulos"),
              Lista{"[ ]|[ ]|0|0"});
    EXPECT_EQ(Numero(e.db(), "select count(*) from Stocks where FechaActualizacion is not null"), 1);
}

TEST(EmpresaArticulos, LasClavesNuevasSiguenASusGeneradores) {
    // One company serves all three cases, since each procedure uses its own generator.
    pruebas::EmpresaPrueba e;
    const struct {
        const char* procedimiento;
        const char* generador;
    } casos[] = {{"PrNuevoArticulo", "GeArticulos"},
                 {"PrNuevoMultiCodigo", "GeMultiCodigo"},
                 {"PrNuevoEscandallos", "GeEscandallos"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.procedimiento);
        // With the generator at 41, the next two calls must return 42 and 43. So each call
        // advances its generator by one and returns the new value.
        e.ejecuta(QString("set generator %1 to 41").arg(c.generador));
        EXPECT_EQ(Numero(e.db(), QString("execute procedure %1").arg(c.procedimiento)), 42);
        EXPECT_EQ(Numero(e.db(), QString("execute procedure %1").arg(c.procedimiento)), 43);
    }
}

TEST(EmpresaArticulos, LasExistenciasInicialesPasanDeUnPeriodoAlSiguiente) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "2");
    Articulo(e, "A1", "2025");
    Articulo(e, "B1", "2025");
    // Opens 2026 for the stock rows and for warehouses 1 and 2, so the carry-over has target rows
    // for both articles.
    e.ejecuta("execute procedure PrNuevoStocksPeriodo( '2026' )");
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2026', 1 )");
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2026', 2 )");
    // 2025: 7 units of A1, all in warehouse 1, last bought at 2; B1 bought 3 and sold 3, and kept a value.
    e.ejecuta("update MultiAlmacen set Iniciales = 7 where Articulo = 'A1' and Almacen = 1 and Periodo = '2025'");
    e.ejecuta("update Stocks set PrecioUltimaC = 2, PrecioMedioC = 1.5, HistoricoC = 10, PrecioA = 14,"
              " FechaUltimaCompra = '2025-06-01' where CodigoStocks = 'A1' and Periodo = '2025'");
    e.ejecuta("update Stocks set UnidadesC = 3, UnidadesV = 3, PrecioA = 5, PrecioUltimaC = 4"
              " where CodigoStocks = 'B1' and Periodo = '2025'");
    // 2026 already holds leftovers that the carry-over must replace.
    e.ejecuta("update Stocks set UnidadesI = 9, PrecioI = 9 where CodigoStocks = 'A1' and Periodo = '2026'");

    // The stages run in this order with the source and target periods. Together they are expected
    // to replace the leftover 9s.
    for (const char* p : {"PrExistenciasIniciales01", "PrExistenciasIniciales02", "PrExistenciasIniciales03",
                          "PrExistenciasIniciales04", "PrExistenciasIniciales05", "PrEconomicosIniciales"})
        e.ejecuta(QString("execute procedure %1( '2025', '2026' )").arg(p));

    // A1 carries 7 units valued at 14, its last and average purchase prices, its history and its
    // purchase date. The expected text writes 1.5 as 1,5. B1 ends 2025 at 3 - 3 = 0 units, so it
    // carries 0 units and a value of 0 even though it had a value of 5. Its 3 purchases and 3
    // sales land in AnteriorC and AnteriorV.
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, UnidadesI, PrecioI, UnidadesA, PrecioA, PrecioUltimaC, PrecioUltimaCP,"
                             " PrecioMedioC, AnteriorC, AnteriorV, HistoricoC, iif( FechaUltimaCompra is null, 0, 1 )"
                             " from Stocks where Periodo = '2026' order by CodigoStocks"),
              (Lista{"A1|7|14|7|14|2|2|1,5|0|0|10|1", "B1|0|0|0|0|4|4|null|3|3|0|0"}));
    // The per-warehouse initial units follow 2025's split: 7 in warehouse 1 and 0 in warehouse 2,
    // with actual equal to initial.
    EXPECT_EQ(Textos(e.db(), "select Almacen, Iniciales, Actuales from MultiAlmacen"
                             " where Articulo = 'A1' and Periodo = '2026' order by Almacen"),
              (Lista{"1|7|7", "2|0|0"}));

    // Only the units, in one call, over the same rows.
    e.ejecuta("update Stocks set UnidadesI = 5 where Periodo = '2026'");
    // Run over 2026 rows preset to 5, this procedure alone puts back 7 and 0, and the actual units
    // follow.
    e.ejecuta("execute procedure PrSoloExistenciasIniciales( '2025', '2026' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, UnidadesI, UnidadesA from Stocks where Periodo = '2026' order by 1"),
              (Lista{"A1|7|7", "B1|0|0"}));
    // Every Stocks row, in both periods, must satisfy the identity in kIdentidad: column 0 equals
    // column 1.
    for (const auto& f : Filas(e.db(), kIdentidad)) EXPECT_EQ(f[0].asDouble(), f[1].asDouble());
}

TEST(EmpresaArticulos, ElRecuentoDeUnArticuloCumpleLaIdentidadDelStock) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "M1");
    // A1 starts with 10 units. Its recorded average of 7 is there to be replaced by the recount.
    e.ejecuta("update Stocks set UnidadesI = 10, PrecioUltimaC = 2, PrecioMedioC = 7 where CodigoStocks = 'A1'");
    e.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades, Importe, Periodo )"
              " values( 1, 1, 'A1', 4, 40, '2026' )");
    // A sales line with null units and amount adds nothing. The 2025 line of 100 units is outside
    // the period and is left out too.
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades, Importe, Periodo )"
              " values( 2, 1, 'A1', null, null, '2026' )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades, Importe, Periodo )"
              " values( 3, 1, 'A1', 100, 100, '2025' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo ) values( 1, '2026' )");
    // Purchases total 3 + 2 = 5 units and 9 + 0 = 9 in value. Only the first line has a price.
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, Precio, Importe, Periodo )"
              " values( 1, 1, 'A1', 3, 3, 9, '2026' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, Precio, Importe, Periodo )"
              " values( 2, 1, 'A1', 2, 0, 0, '2026' )");
    e.ejecuta("insert into RegulaStocks( Primario, Articulo, Movimiento, Periodo ) values( 1, 'A1', -1, '2026' )");
    // Production where A1 is the product adds its ExUnidades, 6, to DeProducto. The row where A1
    // is the material adds its InUnidades, 2, to AProducto. The 2025-12-31 row falls outside 2026.
    e.ejecuta("insert into Produccion( Primario, Articulo, Material, InUnidades, ExUnidades, FechaPro )"
              " values( 1, 'A1', 'M1', 0.5, 6, '2026-03-01' )");
    e.ejecuta("insert into Produccion( Primario, Articulo, Material, InUnidades, ExUnidades, FechaPro )"
              " values( 2, 'M1', 'A1', 2, 1, '2026-04-01' )");
    e.ejecuta("insert into Produccion( Primario, Articulo, Material, InUnidades, ExUnidades, FechaPro )"
              " values( 3, 'A1', 'M1', 1, 50, '2025-12-31' )");

    // The recount gives UnidadesA 14, PrecioA 14 × 3 = 42, and PrecioMedioC 9 / 3 = 3, taken from
    // the single priced line.
    e.ejecuta("execute procedure prStockArticulo( 'A1', '2026' )");
    // 10 + 5 - 4 - 1 - 2 + 6 = 14, valued at the last purchase price (3, the cost of purchase line
    // 1, which its insert made the last price); the average only over priced lines.
    EXPECT_EQ(Textos(e.db(), "select UnidadesI, UnidadesC, PrecioC, UnidadesV, PrecioV, Reguladas, AProducto, DeProducto,"
                             " UnidadesA, PrecioA, PrecioMedioC from Stocks where CodigoStocks = 'A1'"),
              Lista{"10|5|9|4|40|-1|2|6|14|42|3"});
    // The identity holds for both A1 and M1 after the recount.
    for (const auto& f : Filas(e.db(), kIdentidad)) EXPECT_EQ(f[0].asDouble(), f[1].asDouble());

    // Purchases all at price 0: no purchase amount, and the average price is left alone, at what
    // the line's change last made it (9.00 / 5 units = 1.80).
    e.ejecuta("update LinCompras set Precio = 0");
    // Recounting twice gives the same result, so a repeated recount does not pile up totals.
    e.ejecuta("execute procedure prStockArticulo( 'A1', '2026' )");
    e.ejecuta("execute procedure prStockArticulo( 'A1', '2026' )");
    // PrecioC falls to 0 and the units stay at 5 and 14. The average stays at 1,8, which is 9 / 5.
    EXPECT_EQ(Textos(e.db(), "select UnidadesC, PrecioC, UnidadesA, PrecioMedioC from Stocks where CodigoStocks = 'A1'"),
              Lista{"5|0|14|1,8"});
}

TEST(EmpresaArticulos, StockPorPiezaNumerada) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "P1");
    e.ejecuta("insert into CabCompras( Documento, Periodo ) values( 1, '2025' )");
    e.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
    // Piece 7 is bought twice, 10 + 5 = 15 units, and piece 8 once with 4. The line with piece 0
    // gets no row in the result.
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, PiezaNumero ) values( 1, 1, 'A1', 10, 7 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, PiezaNumero ) values( 2, 1, 'A1', 5, 7 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, PiezaNumero ) values( 3, 1, 'A1', 4, 8 )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, TotalUnidades, PiezaNumero ) values( 4, 1, 'A1', 9, 0 )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades, PiezaNumero ) values( 1, 1, 'A1', 3, 7 )");
    // A1 used as material in production takes 2 units from piece 7.
    e.ejecuta("insert into Produccion( Primario, Articulo, Material, InUnidades, PiezaNumero ) values( 1, 'P1', 'A1', 2, 7 )");
    // Each row reads piece | bought | sold | consumed | remaining: for piece 7, 15 - 3 - 2 = 10,
    // and for piece 8, 4 - 0 - 0 = 4.
    EXPECT_EQ(Textos(e.db(), "select * from PrStockPiezas( 'A1' ) order by 1"),
              (Lista{"7|15|3|2|10", "8|4|0|0|4"}));
}

TEST(EmpresaArticulos, LasPendientesSalenDeLosPedidosSalvoSinControlDeStock) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "N1");
    Articulo(e, "S1");
    // N1 is marked as not stock-controlled. S1 gets no order lines at all.
    e.ejecuta("update Articulos set Stock = 'No' where CodigoArticulos = 'N1'");
    e.ejecuta("insert into CabPedidosVentas( Documento ) values( 1 )");
    e.ejecuta("insert into CabPedidosCompras( Documento ) values( 1 )");
    // A1 and N1 each get sales order lines of 2 and 3 units and a purchase order line of 4. gen_id
    // hands out the line keys.
    for (const char* a : {"A1", "N1"}) {
        e.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades )"
                          " values( gen_id( GeLinPedidosVentas, 1 ), 1, '%1', 2 )").arg(a));
        e.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades )"
                          " values( gen_id( GeLinPedidosVentas, 1 ), 1, '%1', 3 )").arg(a));
        e.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, TotalUnidades )"
                          " values( gen_id( GeLinPedidosCompras, 1 ), 1, '%1', 4 )").arg(a));
    }
    // Counters set after the lines' own triggers, so only the rebuild can change them.
    e.ejecuta("update Stocks set PendientesServir = 9, PendientesRecibir = 8");
    // The rebuild gives A1 2 + 3 = 5 to serve and 4 to receive. N1, outside stock control, keeps
    // the 9 and 8, and so does S1, which has no order lines.
    e.ejecuta("execute procedure prPedidasIniciales( '2026' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, PendientesServir, PendientesRecibir from Stocks order by 1"),
              (Lista{"A1|5|4", "N1|9|8", "S1|9|8"}));
}

TEST(EmpresaArticulos, InicialesDesdeUnDocumentoDeRegularizacion) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Articulo(e, "B1");
    e.ejecuta("execute procedure PrNuevoStocksPeriodo( '2027' )");
    // A1's 2026 last purchase price, 2.5, is what values its new initial units.
    e.ejecuta("update Stocks set PrecioUltimaC = 2.5 where CodigoStocks = 'A1' and Periodo = '2026'");
    // The 2027 rows are preset, so the result shows what the procedure replaces and what it
    // leaves.
    e.ejecuta("update Stocks set UnidadesI = 3, PrecioI = 3, PrecioMedioC = 1 where Periodo = '2027'");
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Articulo, Resultado, Periodo ) values( 1, '000001', 'A1', 4, '2026' )");
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Articulo, Resultado, Periodo ) values( 2, '000002', 'B1', 6, '2026' )");
    // Only document 000001 is read. A1 gets its Resultado of 4 units, valued 4 × 2.5 = 10, with
    // the price copied and the actual units following. B1, counted in another document, drops to 0
    // units and 0 value. PrecioMedioC stays at 1 for both.
    e.ejecuta("execute procedure prInicialesDesdeRegula( '2026', '2027', '000001' )");
    EXPECT_EQ(Textos(e.db(), "select CodigoStocks, UnidadesI, PrecioI, PrecioUltimaC, PrecioMedioC, UnidadesA"
                             " from Stocks where Periodo = '2027' order by 1"),
              (Lista{"A1|4|10|2,5|1|4", "B1|0|0|null|1|0"}));
}

TEST(EmpresaMultiAlmacen, LasInicialesDeUnAlmacenMuevenSusActualesYLasDelArticulo) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "2");
    Articulo(e, "A1");
    // The last purchase price of 2 is the price the firm-wide value is expected to use below.
    e.ejecuta("update Stocks set PrecioUltimaC = 2");
    e.ejecuta("update MultiAlmacen set Iniciales = 4 where Almacen = 1");
    // Setting both columns in one update still adds the initial units: the actual units become 5 +
    // 3 = 8.
    e.ejecuta("update MultiAlmacen set Iniciales = 3, Actuales = 5 where Almacen = 2");
    EXPECT_EQ(Textos(e.db(), "select Almacen, Iniciales, Actuales from MultiAlmacen order by Almacen"),
              (Lista{"1|4|4", "2|3|8"}));

    // Raising the initial units from 4 to 10 moves the actual units by the difference of 6. The
    // article then holds 10 + 3 = 13 units, valued 13 × 2 = 26.
    e.ejecuta("update MultiAlmacen set Iniciales = 10 where Almacen = 1");
    EXPECT_EQ(Textos(e.db(), "select Almacen, Iniciales, Actuales from MultiAlmacen order by Almacen"),
              (Lista{"1|10|10", "2|3|8"}));
    // The firm-wide row follows the sum, and its actual units and value the firm-wide identity.
    EXPECT_EQ(Textos(e.db(), "select UnidadesI, UnidadesA, PrecioA from Stocks"), Lista{"13|13|26"});

    // Empty initial units are 0: the warehouse loses its 3, and so does the article.
    e.ejecuta("update MultiAlmacen set Iniciales = null where Almacen = 2");
    // A null initial becomes 0, and the 3 it replaced comes off both counts: 8 - 3 = 5 in the
    // warehouse, and 13 - 3 = 10 for the article.
    EXPECT_EQ(Textos(e.db(), "select Iniciales, Actuales from MultiAlmacen where Almacen = 2"), Lista{"0|5"});
    EXPECT_EQ(Textos(e.db(), "select UnidadesI, UnidadesA from Stocks"), Lista{"10|10"});
    // A null actual is stored as 0.
    e.ejecuta("update MultiAlmacen set Actuales = null where Almacen = 2");
    EXPECT_EQ(Textos(e.db(), "select Iniciales, Actuales from MultiAlmacen where Almacen = 2"), Lista{"0|0"});

    // As called here, the arguments are article, units, warehouse and period. Adding 2.5 takes
    // warehouse 1 from 10 to 12.5, and subtracting null leaves it there.
    e.ejecuta("execute procedure prSumaInicialesToMultiAlmacen( 'A1', 2.5, 1, '2026' )");
    e.ejecuta("execute procedure prRestaInicialesToMultiAlmacen( 'A1', null, 1, '2026' )");
    EXPECT_EQ(Numero(e.db(), "select Actuales from MultiAlmacen where Almacen = 1"), 12.5);
}

TEST(EmpresaMultiAlmacen, AbrirUnPeriodoDeAlmacenSoloAnadeLoQueFalta) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "1");
    Articulo(e, "A1");
    Articulo(e, "B1");
    // The 2026 rows are filled and saved, so the insert and openings below can be shown not to
    // touch them.
    e.ejecuta("update MultiAlmacen set Iniciales = 6, Minimos = 1");
    const Lista antes = Textos(e.db(), "select * from MultiAlmacen order by Articulo");
    // An inserted row keeps none of the initial units it was given, and other periods stay.
    e.ejecuta("insert into MultiAlmacen( Articulo, Almacen, Periodo, Iniciales, Actuales ) values( 'A1', 1, '2027', 5, 9 )");
    // Whatever units the insert gives, the new row comes out as 0|0.
    EXPECT_EQ(Textos(e.db(), "select Iniciales, Actuales from MultiAlmacen where Periodo = '2027'"), Lista{"0|0"});
    EXPECT_EQ(Textos(e.db(), "select * from MultiAlmacen where Periodo = '2026' order by Articulo"), antes);

    // Opening warehouse 1 twice adds only B1, which was missing, and adds it once. A1's inserted
    // row keeps its null name and minimum.
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2027', 1 )");
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2027', 1 )");
    // The warehouse is a parameter, so warehouse 3 is opened even though the count is 1.
    e.ejecuta("execute procedure PrNuevoMultiPeriodo( '2027', 3 )");
    EXPECT_EQ(Textos(e.db(), "select Articulo, Almacen, DenominacionArticulo, Iniciales, Actuales, Minimos, UDiciembre, DeProducto"
                             " from MultiAlmacen where Periodo = '2027' order by Almacen, Articulo"),
              (Lista{"A1|1|null|0|0|null|0|0", "B1|1|Tornillo|0|0|0|0|0", "A1|3|Tornillo|0|0|0|0|0",
                           "B1|3|Tornillo|0|0|0|0|0"}));
}

TEST(EmpresaMultiAlmacen, ActualizarDesdeLosAlmacenesSumaEnElArticulo) {
    pruebas::EmpresaPrueba e;
    Almacenes(e, "2");
    Articulo(e, "A1");
    Articulo(e, "B1");
    // A1 has two warehouse rows, each 2/1/5/3, so the sums expected below are 4/2/10/6.
    e.ejecuta("update MultiAlmacen set Iniciales = 2, Minimos = 1, Maximos = 5, Limite = 3 where Articulo = 'A1'");
    e.ejecuta("execute procedure prActualizaDesdeMultiAlmacen( 'A1', '2026' )");
    EXPECT_EQ(Textos(e.db(), "select UnidadesI, Minimos, Maximos, Limite from Articulos where CodigoArticulos = 'A1'"),
              Lista{"4|2|10|6"});
    EXPECT_EQ(Numero(e.db(), "select UnidadesI from Stocks where CodigoStocks = 'A1'"), 4);
    // Without warehouse rows the sums are empty.
    e.ejecuta("delete from MultiAlmacen where Articulo = 'B1'");
    // Setting a minimum first shows that the call overwrites it with null when there are no
    // warehouse rows.
    e.ejecuta("update Articulos set Minimos = 1 where CodigoArticulos = 'B1'");
    e.ejecuta("execute procedure prActualizaDesdeMultiAlmacen( 'B1', '2026' )");
    EXPECT_EQ(Textos(e.db(), "select Minimos, Maximos from Articulos where CodigoArticulos = 'B1'"), Lista{"null|null"});
}

// An article name as long as its column is copied to the purchase lines like any other.
TEST(EmpresaMultiAlmacen, LosNombresLargosPasanALasLineasDeCompra) {
    pruebas::EmpresaPrueba e;
    // Pads the name with 'x' up to 50 characters.
    const QString largo = QString("Tornillo de cabeza hexagonal y rosca m").leftJustified(50, 'x');
    Articulo(e, "A1", "2026", largo);
    Articulo(e, "B1", "2026", "Tuerca");
    e.ejecuta("insert into CabCompras( Documento, Periodo ) values( 1, '2026' )");
    // Both lines start with the name 'viejo', and the procedure must replace it with each
    // article's current name.
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Denominacion ) values( 1, 1, 'A1', 'viejo' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Articulo, Denominacion ) values( 2, 1, 'B1', 'viejo' )");
    e.ejecuta("execute procedure PRNOMBRESMULTIALMACEN");
    EXPECT_EQ(Textos(e.db(), "select Denominacion from LinCompras order by Primario"), (Lista{largo.toStdString(), "Tuerca"}));
}
