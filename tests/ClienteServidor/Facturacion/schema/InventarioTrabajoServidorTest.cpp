// The inventory work table on a copy of the company template: which articles an inventory lists,
// the period's counters and the stock recomputed for a date window (for all warehouses or one), the
// order lines, and the first supplier recovered from purchases. Every fill writes only the rows of
// the user it is given: another user's rows, left in the table on purpose, must come out as they went in.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

const char* const kRangos = "'', 'ZZ', '', 'ZZ', '', 'ZZ'";

// An article of period 2026 with its Stocks row; the counters are set after the insert, which is
// what makes the row.
void Articulo(EmpresaContable& e, const QString& codigo, const QString& proveedor = "7",
              const QString& columnas = QString(), const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, Referencia, Ubicacion, Stock,"
                             " Periodo, Proveedor1%1 ) values( '%2', 'Nombre %2', 'F1', 'R%2', 'U1', 'Si', '2026', %3%4 )")
                  .arg(columnas.isEmpty() ? QString() : ", " + columnas, codigo, proveedor,
                       valores.isEmpty() ? QString() : ", " + valores));
}

void Stocks(EmpresaContable& e, const QString& codigo, const QString& asignaciones) {
    e.ejecuta(QStringLiteral("update Stocks set %1 where CodigoStocks = '%2' and Periodo = '2026'").arg(asignaciones, codigo));
}

// A row that belongs to user 9 and must survive every fill and clearing of user 3.
void FilaAjena(EmpresaContable& e) {
    e.ejecuta("insert into Inventario( Usuario, Articulo, Genero, UnidadesI, PrecioUC ) values( 9, 'A1', 'I', 1, 1 )");
}
void CompruebaFilaAjena(EmpresaContable& e) {
    EXPECT_EQ(e.filas("select Articulo, Genero, UnidadesI, PrecioUC, UnidadesA, PrecioA from Inventario where Usuario = 9"),
              (Filas{{"A1", "I", "1", "1", "", ""}}));
}

void Compra(EmpresaContable& e, int documento, int proveedor, const QString& fechaFra, const QString& fechaAlb,
            const QString& articulo, double unidades, double importe, int almacen = 1) {
    e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Almacen, Codigo, FechaFra, FechaAlb )"
                             " values( %1, '2026', %2, %3, %4, %5 )")
                  .arg(documento)
                  .arg(almacen)
                  .arg(proveedor)
                  .arg(fechaFra, fechaAlb));
    e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                             " TotalUnidades, Precio, Importe ) values( %1, %1, '2026', '%2', '1', 21, %3, %3, 1, %4 )")
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(importe));
}

void Venta(EmpresaContable& e, int documento, const QString& fechaFra, const QString& fechaAlb, const QString& articulo,
           double unidades, double importe, int almacen = 1) {
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Almacen, FechaFra, FechaAlb )"
                             " values( %1, '2026', %2, %3, %4 )")
                  .arg(documento)
                  .arg(almacen)
                  .arg(fechaFra, fechaAlb));
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                             " TotalUnidades, Precio, Importe ) values( %1, %1, '2026', '%2', '1', 21, %3, %3, 1, %4 )")
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(importe));
}

}  // namespace

TEST(EmpresaInventarioTrabajo, ElInventarioSimpleFiltraArticulosCompletaValoresYSoloTocaAlUsuario) {
    EmpresaContable e;
    FilaAjena(e);
    Articulo(e, "A1");
    // Opening units first: changing them makes Stocks revalue its current units by itself.
    Stocks(e, "A1", "UnidadesI = 2");
    Stocks(e, "A1", "PrecioI = 4, UnidadesC = 3, PrecioC = 6, UnidadesV = 1, PrecioV = 5, UnidadesA = 4, PrecioA = null,"
                    " PrecioUltimaC = 2.5, AProducto = 1, DeProducto = 1");
    Articulo(e, "A2", "null");  // no first supplier: counts as supplier 0
    Stocks(e, "A2", "UnidadesA = 3, PrecioUltimaC = 2, PrecioA = 7");  // a value already there stays
    Articulo(e, "A3");
    Stocks(e, "A3", "UnidadesA = 0, PrecioUltimaC = 2, PrecioA = 0");  // no units: nothing to value
    Articulo(e, "A4", "7", "Obsoleto", "'Si'");
    Articulo(e, "A5");
    e.ejecuta("update Articulos set Stock = 'No' where CodigoArticulos = 'A5'");
    Articulo(e, "A6");
    e.ejecuta("delete from Stocks where CodigoStocks = 'A6'");

    e.ejecuta(QStringLiteral("execute procedure prInventarioSimple( %1, 0, 99, 3, '2026' )").arg(kRangos));
    EXPECT_EQ(e.filas("select Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor, UnidadesI, PrecioI,"
                      " UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA, PrecioA, AProducto, DeProducto"
                      " from Inventario where Usuario = 3 order by Articulo"),
              (Filas{{"A1", "Nombre A1", "RA1", "F1", "U1", "7", "2", "4", "3", "6", "1", "5", "4", "10", "1", "1"},
                     {"A2", "Nombre A2", "RA2", "F1", "U1", "", "", "", "0", "0", "0", "0", "3", "7", "0", "0"},
                     {"A3", "Nombre A3", "RA3", "F1", "U1", "7", "", "", "0", "0", "0", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(e.filas("select CodigoStocks, PrecioA from Stocks where Periodo = '2026' and CodigoStocks in ( 'A1', 'A2', 'A3' )"
                      " order by 1"),
              (Filas{{"A1", "10"}, {"A2", "7"}, {"A3", "0"}}));
    CompruebaFilaAjena(e);

    // Bounds: the supplier range without 0 leaves A2 out; code and family bounds on the trimmed texts.
    e.ejecuta("execute procedure prInventarioSimpleBorra( 3 )");
    e.ejecuta("execute procedure prInventarioSimple( 'A1', 'A2', '', 'ZZ', 'F1', 'F1', 1, 99, 3, '2026' )");
    EXPECT_EQ(e.filas("select Articulo from Inventario where Usuario = 3"), (Filas{{"A1"}}));
    e.ejecuta("execute procedure prInventarioSimpleBorra( 3 )");
    EXPECT_EQ(e.valor("select count(*) from Inventario where Usuario = 3"), "0");
    CompruebaFilaAjena(e);
}

TEST(EmpresaInventarioTrabajo, ElInventarioSimpleDeUnAlmacenValoraSusUnidadesConLosPreciosDelPeriodo) {
    EmpresaContable e;
    FilaAjena(e);
    for (const char* a : {"A1", "A2", "A3"}) Articulo(e, a);
    e.ejecuta("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A1', 1, '2026' )");
    e.ejecuta("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A2', 1, '2026' )");
    e.ejecuta("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A3', 2, '2026' )");
    // Opening units on their own: the warehouse row adds them to its current units itself.
    e.ejecuta("update MultiAlmacen set Iniciales = 4 where Articulo in ( 'A1', 'A2' ) and Almacen = 1");
    e.ejecuta("update MultiAlmacen set Compras = 2, Ventas = 1, AProducto = 1 where Articulo in ( 'A1', 'A2' ) and Almacen = 1");
    Stocks(e, "A1", "UnidadesI = 10, PrecioI = 30, PrecioMedioC = 2, PrecioMedioV = 5, PrecioUltimaC = 3");
    Stocks(e, "A2", "UnidadesI = 0, PrecioI = 30, PrecioUltimaC = null");

    e.ejecuta(QStringLiteral("execute procedure PrInventarioSimpleAlmacen( %1, 0, 99, 3, '2026', 1 )").arg(kRangos));
    EXPECT_EQ(e.filas("select Articulo, Proveedor, UnidadesI, PrecioI, UnidadesC, PrecioC, UnidadesV, PrecioV,"
                      " UnidadesA, PrecioA, AProducto from Inventario where Usuario = 3 order by Articulo"),
              (Filas{{"A1", "", "4", "12", "2", "4", "1", "5", "4", "12", "1"},
                     {"A2", "", "4", "", "2", "", "1", "", "4", "0", "1"}}));
    CompruebaFilaAjena(e);
}

// 10 initial units, 5 bought from supplier 7 and 3 sold in the window, one lost, last purchase price
// 2.344: the base row holds 6 units worth 14.04 and the purchase row 5 worth 11.70.
TEST(EmpresaInventarioTrabajo, ElInventarioPorFechasRecalculaElStockDeLaVentana) {
    EmpresaContable e;
    FilaAjena(e);
    Articulo(e, "A1");
    Stocks(e, "A1", "UnidadesI = 10, PrecioI = 20");
    Compra(e, 1, 7, "'2026-02-01'", "null", "A1", 5, 10);
    Compra(e, 2, 8, "'2026-05-01'", "'2026-04-20'", "A1", 6, 12);  // another supplier, outside the window
    // A delivery note invoiced within the window counts once; one outside it not at all.
    Venta(e, 1, "'2026-03-15'", "'2026-03-01'", "A1", 3, 15);
    Venta(e, 2, "null", "'2026-04-02'", "A1", 4, 20);
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 1, '000001', '2026', 'A1', 1, -1, '2026-03-05' )");
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 2, '000002', '2026', 'A1', 1, -7, '2026-04-05' )");
    Stocks(e, "A1", "PrecioUltimaC = 2.344, PrecioMedioC = 2");
    // Without first supplier: no base row, only the row of its purchase. Without movement: the
    // initial stock at the last purchase price.
    Articulo(e, "A2", "null");
    Compra(e, 3, 7, "'2026-02-02'", "null", "A2", 2, 4);
    Stocks(e, "A2", "PrecioUltimaC = 1.5");
    Articulo(e, "A3");
    Stocks(e, "A3", "UnidadesI = 3.00004, PrecioUltimaC = 1.006");

    e.ejecuta(QStringLiteral("execute procedure prInventarioFechas( %1, '2026-01-01', '2026-03-31', 0, 99, 3, '2026' )")
                  .arg(kRangos));
    EXPECT_EQ(e.filas("select Articulo, Genero, Proveedor, UnidadesI, UnidadesC, PrecioC, UnidadesV, PrecioV, Reguladas,"
                      " PrecioUC, PrecioMC, UnidadesA, PrecioA from Inventario where Usuario = 3"
                      " order by Articulo, Genero, Proveedor"),
              (Filas{{"A1", "", "7", "0", "5", "10", "", "", "", "2,344", "", "5", "11,7"},
                     {"A1", "", "8", "0", "", "", "", "", "", "2,344", "", "0", "0"},
                     {"A1", "I", "7", "10", "", "", "3", "15", "-1", "2,344", "2", "6", "14,04"},
                     {"A2", "", "7", "0", "2", "4", "", "", "", "1,5", "", "2", "3"},
                     {"A3", "I", "7", "3,00004", "", "", "", "", "", "1,006", "", "3", "3,03"}}));
    EXPECT_DOUBLE_EQ(e.num("select sum( UnidadesA ) from Inventario where Usuario = 3 and Articulo = 'A1'"), 11);
    EXPECT_NEAR(e.num("select sum( PrecioA ) from Inventario where Usuario = 3 and Articulo = 'A1'"), 25.74, 1e-9);
    CompruebaFilaAjena(e);

    // The supplier bounds apply to the first supplier on base rows and to the document's on purchase rows.
    e.ejecuta("execute procedure prInventarioSimpleBorra( 3 )");
    e.ejecuta(QStringLiteral("execute procedure prInventarioFechas( %1, '2026-01-01', '2026-03-31', 8, 8, 3, '2026' )")
                  .arg(kRangos));
    EXPECT_EQ(e.filas("select Articulo, Genero, Proveedor from Inventario where Usuario = 3"), (Filas{{"A1", "", "8"}}));
}

TEST(EmpresaInventarioTrabajo, ElInventarioPorFechasDeUnAlmacenCuentaSusMovimientosYTraspasos) {
    EmpresaContable e;
    FilaAjena(e);
    Articulo(e, "A1");
    for (int almacen : {1, 2})
        e.ejecuta(QString("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A1', %1, '2026' )").arg(almacen));
    e.ejecuta("update MultiAlmacen set Iniciales = 4 where Articulo = 'A1' and Almacen = 1");
    e.ejecuta("update MultiAlmacen set Iniciales = 6 where Articulo = 'A1' and Almacen = 2");
    Stocks(e, "A1", "UnidadesI = 10, PrecioI = 25");
    Compra(e, 1, 7, "'2026-02-01'", "null", "A1", 5, 10, 1);
    Compra(e, 2, 8, "'2026-02-01'", "null", "A1", 9, 18, 2);  // another warehouse: no row for supplier 8
    Venta(e, 1, "'2026-02-10'", "null", "A1", 2, 10, 1);
    Venta(e, 2, "'2026-02-10'", "null", "A1", 7, 35, 2);
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 1, '000001', '2026', 'A1', 2, -1, '2026-03-05' )");
    e.ejecuta("insert into Produccion( Primario, Articulo, Material, InUnidades, ExUnidades, FechaPro, Almacen )"
              " values( 1, 'A1', 'A1', 1, 2, '2026-03-06', 1 )");
    // A transfer from the warehouse to itself is both an entry and an exit.
    e.ejecuta("insert into Traspases( Primario, Traspase, Periodo, Articulo, Origen, Destino, Unidades, Fecha )"
              " values( 1, '000001', '2026', 'A1', 1, 1, 2, '2026-03-01' )");
    e.ejecuta("insert into Traspases( Primario, Traspase, Periodo, Articulo, Origen, Destino, Unidades, Fecha )"
              " values( 2, '000002', '2026', 'A1', 2, 1, 3, '2026-03-02' )");
    Stocks(e, "A1", "PrecioUltimaC = 2");

    e.ejecuta(QStringLiteral("execute procedure prInventarioFechasAlmacen( %1, '2026-01-01', '2026-03-31', 0, 99, 3, '2026', 1 )")
                  .arg(kRangos));
    // The warehouse's 4 opening units are worth their share of the period's opening value (4 x 2.5),
    // not the whole firm's 25.
    EXPECT_EQ(e.filas("select Genero, Proveedor, UnidadesI, PrecioI, UnidadesC, UnidadesV, Reguladas, AProducto,"
                      " DeProducto, Entradas, Salidas, UnidadesA, PrecioA from Inventario where Usuario = 3"
                      " order by Genero, Proveedor"),
              (Filas{{"", "7", "0", "0", "5", "", "", "", "", "", "", "5", "10"},
                     {"I", "7", "4", "10", "", "2", "", "1", "2", "5", "2", "6", "12"}}));
    CompruebaFilaAjena(e);
}

TEST(EmpresaInventarioTrabajo, LasLineasDePedidosLlevanLaFechaYElTerceroDeSuPedido) {
    EmpresaContable e;
    FilaAjena(e);
    for (const char* a : {"A1", "P1", "B1"}) Articulo(e, a);
    e.ejecuta("insert into CabPedidosCompras( Documento, Codigo, FechaPedido, FechaEntregaPedido )"
              " values( 1, 7, '2026-02-01', '2026-02-20' )");
    e.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, TotalUnidades, Importe )"
              " values( 1, 1, 'A1', 'Linea', 0, 0 )");
    e.ejecuta(QStringLiteral("execute procedure prArtPedidosCompras( %1, '2000-01-01', '2000-01-01', '2000-01-01',"
                             " '2000-01-01', 0, 0, 3 )")
                  .arg(kRangos));
    EXPECT_EQ(e.filas("select Articulo, Denominacion, UnidadesC, PrecioC, Familia, Referencia, Documento, FechaP, EntregaP,"
                      " Proveedor from Inventario where Usuario = 3"),
              (Filas{{"A1", "Linea", "0", "0", "F1", "RA1", "1", "01/02/26", "20/02/26", "7"}}));

    // One sales-order line whose article, product and batch codes are all articles gives three rows;
    // its text, longer than the work table's, is cut instead of failing. A line without units gives none.
    e.ejecuta("execute procedure prInventarioSimpleBorra( 3 )");
    const QString largo(55, QLatin1Char('x'));
    e.ejecuta("insert into CabPedidosVentas( Documento, Codigo, Representante, FechaPedido, FechaEntregaPedido )"
              " values( 2, 40, 3, '2026-03-01', '2026-03-10' )");
    e.ejecuta(QStringLiteral("insert into LinPedidosVentas( Primario, Documento, Articulo, Producto, Partida, Denominacion,"
                             " TotalUnidades, Importe ) values( 1, 2, 'A1', 'P1', 'B1', '%1', 2, 8 )")
                  .arg(largo));
    e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades ) values( 2, 2, 'A1', 0 )");
    e.ejecuta(QStringLiteral("execute procedure prArtPedidosVentas( %1, '2000-01-01', '2000-01-01', '2000-01-01',"
                             " '2000-01-01', 0, 0, 3 )")
                  .arg(kRangos));
    const QStringList fila{largo.left(50), "2", "8", "2", "01/03/26", "10/03/26", "40", "3"};
    EXPECT_EQ(e.filas("select Articulo, Denominacion, UnidadesV, PrecioV, Documento, FechaP, EntregaP, Cliente,"
                      " Representante from Inventario where Usuario = 3 order by Articulo"),
              (Filas{QStringList{"A1"} + fila, QStringList{"B1"} + fila, QStringList{"P1"} + fila}));
    CompruebaFilaAjena(e);
}

TEST(EmpresaInventarioTrabajo, ElProveedorUnoSeRecuperaDeLasCompras) {
    EmpresaContable e;
    Articulo(e, "A1", "1");
    Articulo(e, "A2", "1");
    Articulo(e, "A3", "3");
    Compra(e, 1, 9, "'2026-02-01'", "null", "A1", 1, 1);
    Compra(e, 2, 7, "'2026-02-02'", "null", "A1", 1, 1);
    Compra(e, 3, 8, "'2026-02-02'", "null", "A3", 1, 1);
    e.ejecuta("execute procedure prRecuperaProveedor");
    EXPECT_EQ(e.filas("select CodigoArticulos, Proveedor1 from Articulos where CodigoArticulos in ( 'A1', 'A2', 'A3' )"
                      " order by 1"),
              (Filas{{"A1", "9"}, {"A2", ""}, {"A3", "3"}}));
}
