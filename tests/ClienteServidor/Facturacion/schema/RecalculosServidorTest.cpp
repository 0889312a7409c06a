// The bulk rebuilds of the stock counters agree with what the document triggers keep one change at
// a time, and give the same counters however often they run. On a copy of the company template
// through plain SQL, as a second station would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;
using pruebas::TextosConPunto;

// A date as YYYY-MM-DD, whatever the engine's text for it.
QString Fecha(const char* columna) {
    return QString(
               "extract( year from %1 ) || '-' || lpad( extract( month from %1 ), 2, '0' ) || '-' ||"
               " lpad( extract( day from %1 ), 2, '0' )")
        .arg(QLatin1String(columna));
}

void Almacen(pruebas::EmpresaPrueba& e, int almacen) {
    e.ejecuta(
        QString("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A1', %1, '2026' )").arg(almacen));
}

const char* const kAlmacenes =
    "select Almacen, Compras, Ventas, Entradas, Salidas, Reguladas, Actuales from MultiAlmacen"
    " where Articulo = 'A1' and Periodo = '2026' order by Almacen";

}  // namespace

TEST(EmpresaRecalculos, ElRecuentoDeAlmacenesDaLoQueLlevanLosTraspasesYRegularizaciones) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Articulo', '2026' )");
    e.ejecuta(
        "update or insert into Stocks( CodigoStocks, Periodo ) values( 'A1', '2026' ) matching( CodigoStocks, Periodo "
        ")");
    e.ejecuta("delete from MultiAlmacen");
    Almacen(e, 1);
    Almacen(e, 2);
    e.ejecuta(
        "insert into Traspases( Primario, Periodo, Articulo, Origen, Destino, Unidades ) values( 1, '2026', 'A1', 1, "
        "2, 5 )");
    e.ejecuta(
        "insert into Traspases( Primario, Periodo, Articulo, Origen, Destino, Unidades ) values( 2, '2026', 'A1', 2, "
        "1, 2 )");
    e.ejecuta("update Traspases set Unidades = 7 where Primario = 1");
    e.ejecuta(
        "insert into RegulaStocks( Primario, Periodo, Articulo, Almacen, Movimiento ) values( 1, '2026', 'A1', 1, 10 "
        ")");
    e.ejecuta(
        "insert into RegulaStocks( Primario, Periodo, Articulo, Almacen, Movimiento ) values( 2, '2026', 'A1', 2, -1 "
        ")");
    e.ejecuta("delete from Traspases where Primario = 2");
    const Lista porTriggers{"1|0|0|0|7|10|3", "2|0|0|7|0|-1|6"};
    ASSERT_EQ(TextosConPunto(e.db(), kAlmacenes), porTriggers);
    // The warehouses add up to the article's stock.
    EXPECT_EQ(TextosConPunto(e.db(), "select UnidadesA from Stocks where CodigoStocks = 'A1' and Periodo = '2026'"),
              Lista{"9"});

    for (int vez = 0; vez < 2; ++vez) {
        e.ejecuta("execute procedure prStocksMultiAlmacen1Articulo( '2026', 'A1' )");
        EXPECT_EQ(TextosConPunto(e.db(), kAlmacenes), porTriggers);
    }
    // A broken counter is mended only for articles that no longer add up, and a second run changes nothing.
    e.ejecuta("update MultiAlmacen set Actuales = 50 where Almacen = 2");
    for (int vez = 0; vez < 2; ++vez) {
        e.ejecuta("execute procedure PrStocksMultiAlmacen( '2026' )");
        EXPECT_EQ(TextosConPunto(e.db(), kAlmacenes), porTriggers);
    }
}

TEST(EmpresaRecalculos, ElRecuentoDeStocksDelPeriodo) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Articulo', '2026' )");
    e.ejecuta(
        "update or insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( 'A1', '2026', 10 ) matching( "
        "CodigoStocks, Periodo )");
    e.ejecuta(
        "insert into CabCompras( Documento, Entrada, FechaFra, Periodo ) values( 1, '000001', '2026-02-01', '2026' )");
    e.ejecuta(
        "insert into LinCompras( Primario, Documento, Articulo, Periodo, TotalUnidades, Importe ) values( 1, 1, 'A1', "
        "'2026', 5, 15 )");
    e.ejecuta("insert into CabVentas( Documento, FechaFra, Periodo ) values( 1, '2026-03-01', '2026' )");
    e.ejecuta(
        "insert into LinVentas( Primario, Documento, Articulo, Periodo, TotalUnidades, Importe ) values( 1, 1, 'A1', "
        "'2026', 8, 40 )");
    e.ejecuta(
        "insert into RegulaStocks( Primario, Periodo, Articulo, Almacen, Movimiento ) values( 1, '2026', 'A1', 1, -1 "
        ")");
    // Counters spoilt by hand: the rebuild takes them from the documents again.
    e.ejecuta(
        "update Stocks set UnidadesC = 99, UnidadesV = 99, Reguladas = 99, PrecioUltimaC = 0 where CodigoStocks = "
        "'A1'");
    const QString stock =
        "select UnidadesC, PrecioC, PrecioMedioC, UnidadesV, PrecioV, PrecioMedioV, Reguladas, UnidadesA, PrecioA,"
        " " +
        Fecha("FechaUltimaCompra") + ", " + Fecha("FechaUltimaVenta") +
        " from Stocks where CodigoStocks = 'A1' and Periodo = '2026'";
    for (int vez = 0; vez < 2; ++vez) {
        e.ejecuta("execute procedure prStocksArticulos( '2026' )");
        // 10 + 5 - 8 - 1 = 6, valued at the average purchase price of 3 with no last price.
        EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"5|15|3|8|40|5|-1|6|18|2026-02-01|2026-03-01"});
    }
}
