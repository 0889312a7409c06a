// The stock identity across every kind of movement at once: purchases, sales, transfers and
// regularisations written by a second station through plain SQL keep the article's current units
// equal to its opening units plus what came in minus what went out, warehouse by warehouse, and the
// repair rebuilds of the period arrive at the same counters the triggers kept.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;

const char* const kIdentidad =
    "select Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto ),"
    " UnidadesA from Stocks where CodigoStocks = 'A1' and Periodo = '2026'";
const char* const kAlmacenes = "select sum( Actuales ) from MultiAlmacen where Articulo = 'A1' and Periodo = '2026'";
const char* const kContadores =
    "select Almacen, Z( Iniciales ), Z( Compras ), Z( Ventas ), Z( Entradas ), Z( Salidas ), Z( Reguladas ), Actuales"
    " from MultiAlmacen where Articulo = 'A1' and Periodo = '2026' order by Almacen";

// The identity holds and the warehouses add up to the article; returns the current units.
double CompruebaIdentidad(EmpresaContable& e, const char* paso) {
    SCOPED_TRACE(paso);
    const auto f = e.filas(kIdentidad);
    EXPECT_EQ(f.size(), 1u);
    if (f.empty()) return 0;
    const double calculadas = QString(f[0][0]).replace(',', '.').toDouble();
    const double actuales = QString(f[0][1]).replace(',', '.').toDouble();
    EXPECT_DOUBLE_EQ(calculadas, actuales);
    EXPECT_DOUBLE_EQ(e.num(kAlmacenes), actuales);
    return actuales;
}

std::vector<QStringList> Contadores(EmpresaContable& e) { return e.filas(kContadores); }

}  // namespace

TEST(EmpresaIdentidadStock, ComprasVentasTraspasesYRegularizacionesCuadranYLaReconstruccionCoincide) {
    EmpresaContable e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo ) values( 'A1', 'Uno', 'Si', '2026' )");
    e.ejecuta("delete from MultiAlmacen where Articulo = 'A1'");
    for (int almacen : {1, 2})
        e.ejecuta(QString("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A1', %1, '2026' )").arg(almacen));
    // Ten units at the start of the year, all in warehouse 1: the warehouse row passes them on to the
    // article's opening and current units.
    e.ejecuta("update MultiAlmacen set Iniciales = 10 where Articulo = 'A1' and Almacen = 1");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "inicio"), 10);

    // Five bought into warehouse 1.
    e.ejecuta("insert into CabCompras( Documento, Periodo, Almacen, FechaFra ) values( 1, '2026', 1, '2026-02-01' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, TotalUnidades,"
              " Precio, Importe ) values( 1, 1, '2026', 'A1', '1', 21, 5, 5, 2, 10 )");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "compra"), 15);

    // Three moved to warehouse 2, eight sold from it.
    e.ejecuta("insert into Traspases( Primario, Traspase, Periodo, Articulo, Origen, Destino, Unidades )"
              " values( 1, '000001', '2026', 'A1', 1, 2, 3 )");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "traspaso"), 15);
    e.ejecuta("insert into CabVentas( Documento, Periodo, Almacen, FechaAlb ) values( 1, '2026', 2, '2026-03-01' )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, TotalUnidades,"
              " Precio, Importe ) values( 1, 1, '2026', 'A1', '1', 21, 8, 8, 5, 40 )");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "venta"), 7);

    // One lost in warehouse 1.
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento )"
              " values( 1, '000001', '2026', 'A1', 1, -1 )");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "regularización"), 6);
    const std::vector<QStringList> porAlmacen{{"1", "10", "5", "0", "0", "3", "-1", "11"},
                                              {"2", "0", "0", "8", "3", "0", "0", "-5"}};
    EXPECT_EQ(Contadores(e), porAlmacen);

    // The repair rebuilds of the period find nothing to change, however often they run.
    for (int vez = 0; vez < 2; ++vez) {
        e.ejecuta("execute procedure prStocksArticulos( '2026' )");
        e.ejecuta("execute procedure prStocksMultiAlmacen1Articulo( '2026', 'A1' )");
        e.ejecuta("execute procedure prTotalesVentas( 21, 10, 4, 0, 0 )");
        e.ejecuta("execute procedure prTotalesCompras( 21, 10, 4, 0, 0 )");
        EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "reconstrucción"), 6);
        EXPECT_EQ(Contadores(e), porAlmacen);
    }

    // Taking every movement back leaves the opening units.
    e.ejecuta("delete from RegulaStocks");
    e.ejecuta("delete from CabVentas");
    e.ejecuta("delete from Traspases");
    e.ejecuta("delete from CabCompras");
    EXPECT_DOUBLE_EQ(CompruebaIdentidad(e, "sin movimientos"), 10);
}
