// The article extracts and stock listings on a copy of the company template, with documents,
// transfers, regularisations and production written through plain SQL as a second station would:
// the rows each movement gives, and extracts that add up to the stock counters they explain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Lista = std::vector<std::string>;

// Rows of a query, each as its columns joined by "|", with "." as decimal separator.
Lista Texto(EmpresaContable& e, const QString& sql) {
    // Every comma in the joined row becomes a dot, text columns included, so expected rows must
    // not hold commas of their own; the number columns from e.filas then compare alike whatever
    // the locale's decimal mark.
    Lista r;
    for (const QStringList& f : e.filas(sql))
        r.push_back(f.join(QLatin1Char('|')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    return r;
}

// A date as YYYY-MM-DD, whatever the engine's text for it.
QString Dia(const char* columna) {
    // QString::arg fills every %1, so the one column name goes in six times; lpad turns month 2
    // into "02", giving 2026-02-03 rather than 2026-2-3, while the year is left as the engine
    // prints it.
    return QStringLiteral("extract( year from %1 ) || '-' || lpad( extract( month from %1 ), 2, '0' ) || '-' ||"
                          " lpad( extract( day from %1 ), 2, '0' )")
        .arg(QLatin1String(columna));
}

// Thirteen columns in a fixed order, so an expected row such as
// "I|2026-01-01|10|Iniciales||||0|0|||0|" has twelve bars; desde is appended as given and carries
// the procedure call with its arguments.
QString Extracto(const QString& desde) {
    return QStringLiteral("select ExTipo, ") + Dia("ExFecha") +
           QStringLiteral(", ExUnidades, ExDenominacion, ExFactura, ExAlbaran, ExTercero, ExPrecio, ExDescuento,"
                          " ExOrden, ExTraspase, ExReferenciaCliente, ExArrastre from ") +
           desde;
}

// A1 with warehouses 1 and 2 and ten opening units in warehouse 1; the warehouse row passes them on
// to the article's opening and current units.
void Articulo(EmpresaContable& e, const char* codigo = "A1", const char* extra = "") {
    // With a non-empty extra the column list gains Familia and Barras2, and extra must bring both
    // values after a leading comma, as in ", 'F1', 'BA1'"; with the default "" neither column is
    // named.
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo%1 )"
                             " values( '%2', 'Nombre %2', 'Si', '2026'%3 )")
                  .arg(QString::fromLatin1(*extra ? ", Familia, Barras2" : ""), QString::fromLatin1(codigo),
                       QString::fromLatin1(extra)));
    // The delete comes before the two inserts, so the code ends with exactly the rows for
    // warehouses 1 and 2 and a second call for it does not duplicate them.
    e.ejecuta(QStringLiteral("delete from MultiAlmacen where Articulo = '%1'").arg(QString::fromLatin1(codigo)));
    // The warehouse rows start with no units given; tests that need opening stock set Iniciales
    // afterwards, as the first test does for A1 in warehouse 1.
    for (int almacen : {1, 2})
        e.ejecuta(QStringLiteral("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( '%1', %2, '2026' )")
                      .arg(QString::fromLatin1(codigo))
                      .arg(almacen));
}

// The document number is pasted behind fixed prefixes: document 1 gives Entrada "000001" and
// Albaran "000101", the values the extracts show as ExFactura and ExAlbaran; the supplier code is
// 40.
void Compra(EmpresaContable& e, int documento, const char* periodo, const char* fecha, const char* diaMes,
            int almacen, const char* articulo, double unidades, const char* texto = "Compra A1") {
    e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Entrada, Albaran, Almacen, FechaFra,"
                             " FechaDocumento, Denominacion, Codigo ) values( %1, '%2', '00000%1', '00010%1', %3, '%4',"
                             " '%5', 'Proveedor Uno', 40 )")
                  .arg(documento)
                  .arg(QString::fromLatin1(periodo))
                  .arg(almacen)
                  .arg(QString::fromLatin1(fecha), QString::fromLatin1(diaMes)));
    // Price 2 with discount 10 makes the amount 1.8 per unit, so five units give 9; the customer
    // reference is 5 and Primario repeats the document number.
    e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva,"
                             " Iva, Unidades, TotalUnidades, Precio, Descuento, Importe, ReferenciaCliente )"
                             " values( %1, %1, '%2', '%3', '%4', '1', 21, %5, %5, 2, 10, %6, 5 )")
                  .arg(documento)
                  .arg(QString::fromLatin1(periodo), QString::fromLatin1(articulo), QString::fromLatin1(texto))
                  .arg(unidades)
                  .arg(unidades * 1.8));
}

void Venta(EmpresaContable& e, int documento, const char* fecha, const char* diaMes, int almacen,
           const char* articulo, double unidades, const QString& texto = "Venta A1") {
    // Document 1 gets Factura "000011" and Albaran "000021"; the customer reference 5 is set on
    // the header here, not on the line.
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, Albaran, Almacen, FechaFra,"
                             " FechaDocumento, Denominacion, ReferenciaCliente ) values( %1, '2026', '00001%1',"
                             " '00002%1', %2, '%3', '%4', 'Cliente Uno', 5 )")
                  .arg(documento)
                  .arg(almacen)
                  .arg(QString::fromLatin1(fecha), QString::fromLatin1(diaMes)));
    // Price 3 with no discount column, so the amount is three times the units and the sale rows of
    // the extract leave ExDescuento empty.
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva,"
                             " Iva, Unidades, TotalUnidades, Precio, Importe ) values( %1, %1, '2026', '%2', '%3', '1',"
                             " 21, %4, %4, 3, %5 )")
                  .arg(documento)
                  .arg(QString::fromLatin1(articulo), texto)
                  .arg(unidades)
                  .arg(unidades * 3));
}

// Adds ExUnidades over every row the procedure returns, whatever the movement kind.
double Suma(EmpresaContable& e, const QString& desde) {
    return e.num(QStringLiteral("select sum( ExUnidades ) from ") + desde);
}

}  // namespace

TEST(EmpresaExtractosArticulos, ExtractoDelArticuloYDeCadaAlmacenCuadranConSusContadores) {
    EmpresaContable e;
    Articulo(e);
    Articulo(e, "B1");
    // Only A1 in warehouse 1 gets opening units; warehouse 2 starts at zero.
    e.ejecuta("update MultiAlmacen set Iniciales = 10 where Articulo = 'A1' and Almacen = 1");
    // Reference 5 is the one the purchase and sale documents point to.
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion ) values( 5, 'Obra Norte' )");

    // Ten at the start, five bought on 03/02 into warehouse 1, three moved to warehouse 2 on 05/02,
    // four sold from warehouse 2 on 10/02, one lost in warehouse 1 on 01/03.
    Compra(e, 1, "2026", "2026-02-03", "0302", 1, "A1", 5);
    // Three units from warehouse 1 to warehouse 2: they leave one warehouse and enter the other,
    // so the article as a whole does not change.
    e.ejecuta("insert into Traspases( Primario, Traspase, Periodo, Articulo, Denominacion, Origen, Destino, Unidades,"
              " Fecha ) values( 1, '000001', '2026', 'A1', 'Traspaso A1', 1, 2, 3, '2026-02-05' )");
    Venta(e, 1, "2026-02-10", "1002", 2, "A1", 4);
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 1, '000002', '2026', 'A1', 1, -1, '2026-03-01' )");
    // Not of the article or not of the year.
    Compra(e, 2, "2026", "2026-02-04", "0402", 1, "B1", 7, "Compra B1");
    // Same article in period 2025: it must stay out of the 2026 extract, as must the 2025
    // regularisation below.
    Compra(e, 3, "2025", "2025-06-04", "0406", 1, "A1", 9);
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 2, '000003', '2025', 'A1', 1, 6, '2025-12-31' )");
    // A regularisation of zero units: only the -1 of March shows as an R row.
    e.ejecuta("insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento, Fecha )"
              " values( 3, '000004', '2026', 'A1', 1, 0, '2026-03-02' )");

    // Rows come in the procedure's own order, grouped by kind and not by date. The whole-article
    // extract has no T row, and 10 - 1 + 5 - 4 gives 10.
    EXPECT_EQ(Texto(e, Extracto("PrExtractoArticulo( 'A1', '2026' )")),
              (Lista{"I|2026-01-01|10|Iniciales||||0|0|||0|",
                           "R|2026-03-01|-1|Regula Stocks||||0|0|||0|",
                           "C|2026-02-03|5|Compra A1|000001|000101|Proveedor Uno|2|10|||5|",
                           "V|2026-02-10|-4|Venta A1|000011|000021|Cliente Uno|3||||5|"}));
    // Warehouse 1: 10 - 1 + 5 - 3 gives 11. Here the R row carries its document "000002" in
    // ExOrden, and the outgoing transfer names its destination after the number.
    EXPECT_EQ(Texto(e, Extracto("PrExtractoArticuloMulti( 'A1', '2026', 1 )")),
              (Lista{"I|2026-01-01|10|Iniciales||||0|0|||0|",
                           "R|2026-03-01|-1|Regula Stocks||||0|0|000002||0|",
                           "C|2026-02-03|5|Compra A1|000001|000101|Proveedor Uno|2|10|||5|",
                           "T|2026-02-05|-3|Traspaso A1||||0|0||000001  2|0|"}));
    // Warehouse 2 holds the sale and the incoming transfer: -4 + 3 gives -1, and the transfer text
    // is the number alone.
    EXPECT_EQ(Texto(e, Extracto("PrExtractoArticuloMulti( 'A1', '2026', 2 )")),
              (Lista{"V|2026-02-10|-4|Venta A1|000011|000021|Cliente Uno|3||||5|",
                           "T|2026-02-05|3|Traspaso A1||||0|0||000001|0|"}));
    // The transfer text keeps its two blanks before the destination.
    EXPECT_EQ(e.valor("select ExTraspase || '#' from PrExtractoArticuloMulti( 'A1', '2026', 1 ) where ExTipo = 'T'"),
              QStringLiteral("000001  2#"));

    // Summed in date order the movements end at the counters: the article's current units, and
    // each warehouse's.
    EXPECT_DOUBLE_EQ(Suma(e, "PrExtractoArticulo( 'A1', '2026' )"),
                     e.num("select UnidadesA from Stocks where CodigoStocks = 'A1' and Periodo = '2026'"));
    // Each warehouse's sum, 11 and -1, is checked against its own Actuales; the streamed warehouse
    // number says which one failed.
    for (int almacen : {1, 2})
        EXPECT_DOUBLE_EQ(Suma(e, QStringLiteral("PrExtractoArticuloMulti( 'A1', '2026', %1 )").arg(almacen)),
                         e.num(QStringLiteral("select Actuales from MultiAlmacen where Articulo = 'A1'"
                                              " and Periodo = '2026' and Almacen = %1")
                                   .arg(almacen)))
            << almacen;
    // A period with no movements gives no rows at all, not even an opening row.
    EXPECT_EQ(e.valor("select count(*) from PrExtractoArticulo( 'A1', '2027' )"), QStringLiteral("0"));
}

TEST(EmpresaExtractosArticulos, ElConsumoDeProduccionSaleDelAlmacenConSuFechaYSuReferencia) {
    EmpresaContable e;
    Articulo(e);
    Articulo(e, "P1");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion ) values( 5, 'Obra Norte' )");
    // Material A1 is consumed for P1 from warehouse 1, with customer reference 5 and order
    // "000009".
    e.ejecuta("insert into Produccion( Primario, InOrden, Material, Articulo, Denominacion, FechaPro, InUnidades,"
              " ReferenciaCliente, Almacen ) values( 1, '000009', 'A1', 'P1', 'Consumo A1', '2026-04-02', 2, 5, 1 )");
    // Dated in 2025, this consumption must not appear in the 2026 extracts.
    e.ejecuta("insert into Produccion( Primario, InOrden, Material, Articulo, Denominacion, FechaPro, InUnidades,"
              " Almacen ) values( 2, '000008', 'A1', 'P1', 'Consumo viejo', '2025-04-02', 6, 1 )");

    // Consumption goes out as an S row of -2; ExTercero carries the reference's name, ExOrden the
    // order and ExReferenciaCliente its code.
    const std::string fila = "S|2026-04-02|-2|Consumo A1|||Obra Norte|0|0|000009||5|";
    EXPECT_EQ(Texto(e, Extracto("PrExtractoArticulo( 'A1', '2026' )")), Lista{fila});
    EXPECT_EQ(Texto(e, Extracto("PrExtractoArticuloMulti( 'A1', '2026', 1 )")), Lista{fila});
    // The consumption was taken from warehouse 1, so warehouse 2 has nothing.
    EXPECT_TRUE(Texto(e, Extracto("PrExtractoArticuloMulti( 'A1', '2026', 2 )")).empty());
}

// A line text of 60 characters and a destination warehouse of three digits are shown whole; at
// 50 and 10 characters the extract would stop with a truncation error.
TEST(EmpresaExtractosArticulos, TextosLargosYAlmacenesDeTresCifrasNoParanElExtracto) {
    EmpresaContable e;
    Articulo(e);
    // Sixty characters, longer than the 50 at which the extract would stop.
    const QString largo = QString(QLatin1Char('x')).repeated(60);
    Venta(e, 1, "2026-02-10", "1002", 1, "A1", 1, largo);
    // Destination 100 gives three digits in the transfer text; this transfer is written with no
    // Denominacion.
    e.ejecuta("insert into Traspases( Primario, Traspase, Periodo, Articulo, Origen, Destino, Unidades, Fecha )"
              " values( 1, '000002', '2026', 'A1', 1, 100, 1, '2026-02-11' )");
    // The T row shows an empty text and "000002  100", with both blanks kept before the
    // destination.
    EXPECT_EQ(Texto(e, "select ExTipo, ExDenominacion, ExTraspase from PrExtractoArticuloMulti( 'A1', '2026', 1 )"),
              (Lista{"V|" + largo.toStdString() + "|", "T||000002  100"}));
    // The whole-article extract holds only the sale, since transfers are left out of it, so the
    // single value returned is the long text.
    EXPECT_EQ(e.valor("select ExDenominacion from PrExtractoArticulo( 'A1', '2026' )"), largo);
}

TEST(EmpresaExtractosArticulos, TonosYCalibresSumadosPorElLectorDanUnaLineaPorGrupo) {
    EmpresaContable e;
    Articulo(e);
    Articulo(e, "Z9");
    Venta(e, 1, "2026-02-10", "1002", 1, "A1", 6);
    Venta(e, 2, "2026-02-11", "1102", 1, "A1", 4);
    Compra(e, 1, "2026", "2026-02-03", "0302", 1, "A1", 12);
    Venta(e, 3, "2026-02-12", "1202", 1, "Z9", 5);
    // Every sale line gets tone T1 and calibre C2, Z9's too; Z9 is sold only to check that asking
    // for A1 leaves it out.
    e.ejecuta("update LinVentas set Tono = 'T1', Calibre = 'C2'");
    e.ejecuta("update LinCompras set Tono = 'T1', Calibre = 'C2'");
    e.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 1, '000007' )");
    // The sale order line adds 7 ordered and 2 reserved units to the T1/C2 group.
    e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Tono, Calibre, TotalUnidades, UnidadesReserva )"
              " values( 1, 1, 'A1', 'T1', 'C2', 7, 2 )");
    e.ejecuta("insert into CabPedidosCompras( Documento, Pedido ) values( 1, '000003' )");
    // The purchase order uses calibre C1, so it makes a group of its own with only 9 ordered.
    e.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Tono, Calibre, TotalUnidades )"
              " values( 1, 1, 'A1', 'T1', 'C1', 9 )");

    // Expected sums for T1/C2: bought 12, sold 6 + 4 = 10, reserved 2, ordered on sales 7.
    EXPECT_EQ(Texto(e, "select ExArticulo, ExTono, ExCalibre, sum( ExCompras ), sum( ExVentas ), sum( ExReservadas ),"
                       " sum( ExPedidasVentas ), sum( ExPedidasCompras ) from PrTonosCalibres( 'A1', 'B' )"
                       " group by 1, 2, 3 order by 1, 2, 3"),
              (Lista{"A1|T1|C1|0|0|0|0|9", "A1|T1|C2|12|10|2|7|0"}));
    // One quantity per row.
    EXPECT_EQ(e.valor("select count(*) from PrTonosCalibres( 'A1', 'B' )"), QStringLiteral("5"));
}

TEST(EmpresaExtractosArticulos, ElColaboradorSumaLoRecibidoDeProduccionYRestaLoVendido) {
    EmpresaContable e;
    // A1 falls in families F1 to F5 and is shown by its Barras2 value, BA1; C1's family F9 is
    // outside that range.
    Articulo(e, "A1", ", 'F1', 'BA1'");
    Articulo(e, "C1", ", 'F9', 'BC1'");
    // Collaborator 3 delivers 20 units of A1 on 1 March, inside the dates asked for.
    e.ejecuta("insert into Produccion( Primario, Articulo, Denominacion, FechaPro, Colaborador, UnidadesColaborador )"
              " values( 1, 'A1', 'Entrega A1', '2026-03-01', 3, 20 )");
    e.ejecuta("insert into Produccion( Primario, Articulo, Denominacion, FechaPro, Colaborador, UnidadesColaborador )"
              " values( 2, 'A1', 'Entrega A1', '2026-05-01', 3, 50 )");  // out of the dates
    e.ejecuta("insert into Produccion( Primario, Articulo, Denominacion, FechaPro, Colaborador, UnidadesColaborador )"
              " values( 3, 'C1', 'Entrega C1', '2026-03-01', 3, 4 )");  // out of the families
    for (int documento : {1, 2}) {
        // Document 1 belongs to collaborator 3 and is dated 2026-03-11; document 2 belongs to
        // collaborator 4, dated 2026-03-12, and must not appear in the result.
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Albaran, FechaAlb, Colaborador )"
                                 " values( %1, '2026', '00000%1', '2026-03-1%1', %2 )")
                      .arg(documento)
                      .arg(documento == 1 ? 3 : 4));
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva,"
                                 " Iva, Unidades, TotalUnidades, Precio, Importe ) values( %1, %1, '2026', 'A1',"
                                 " 'Venta A1', '1', 21, 8, 8, 1, 8 )")
                      .arg(documento));
    }

    // Only collaborator 3 shows: the sale of 8 goes out as -8, the delivery counts +20, and
    // ExArticulo shows the barcode, not the code.
    EXPECT_EQ(Texto(e, "select ExColaborador, ExArticulo, ExDenominacion, ExUnidades from prStockColaboradores("
                       " 'A', 'Z', 'F1', 'F5', 'B', 'C', '2026-01-01', '2026-04-30', 1, 3 )"),
              (Lista{"3|BA1|Venta A1|-8", "3|BA1|Entrega A1|20"}));
}

TEST(EmpresaExtractosArticulos, VentasPorProveedorSiguenElOrdenDelPrimerProveedor) {
    EmpresaContable e;
    // The template's articles are removed so that the listing holds only A1 and B1.
    e.ejecuta("delete from Articulos");
    // A1's first supplier is 2 and B1's is 1, so B1's row must come first.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Proveedor1 ) values( 'A1', 'Uno', 2 )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Proveedor1 ) values( 'B1', 'Dos', 1 )");
    Compra(e, 1, "2026", "2026-02-03", "0302", 1, "A1", 1);
    Compra(e, 2, "2026", "2026-02-04", "0402", 1, "A1", 1);
    // The second purchase of A1 moves to supplier 43, the code the listing shows for A1.
    e.ejecuta("update CabCompras set Codigo = 43 where Documento = 2");
    // One ticket in March and one in May; only the March one falls inside the dates asked for.
    for (int documento : {1, 2}) {
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Ticket, FechaTic ) values( %1, '2026',"
                                 " '00000%1', '%2' )")
                      .arg(documento)
                      .arg(documento == 1 ? "2026-03-01" : "2026-05-01"));
        // Each ticket line totals 12.1 with tax and holds 2 units, the values expected for the
        // single ticket in range.
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                                 " TotalUnidades, Precio, Importe, TotalIvaIncluido ) values( %1, %1, '2026', 'A1',"
                                 " '1', 21, 2, 2, 5, 10, 12.1 )")
                      .arg(documento));
    }
    // B1 was never bought nor sold: its row is empty.
    EXPECT_EQ(Texto(e, "select Codigo, Importe, Unidades from PrArticulosProveedor( '2026-03-01', '2026-03-31' )"),
              (Lista{"||", "43|12.1|2"}));
}

TEST(EmpresaExtractosArticulos, HistoricoDePuntosConSaldoEnOrdenDeFecha) {
    EmpresaContable e;
    // Update or insert leaves exactly one article "$" whether or not the template already had one.
    e.ejecuta("update or insert into Articulos( CodigoArticulos, Denominacion ) values( '$', 'Puntos' )"
              " matching( CodigoArticulos )");
    // One ticket of the points history: its card number goes to Fideliza and its points to
    // TotalUnidades.
    struct Ticket {
        int documento;
        const char* ticket;
        const char* fecha;
        int tarjeta;
        const char* articulo;
        const char* texto;
        double puntos;
    };
    // The later ticket is written first.
    for (const Ticket& t : {Ticket{1, "000002", "2026-03-05", 77, "$", "Puntos_Ticket", 5},
                            Ticket{2, "000001", "2026-03-01", 77, "$", "Puntos_Ticket", 3},
                            Ticket{3, "000003", "2026-03-06", 77, "$", "Otra cosa", 9},
                            Ticket{4, "000004", "2026-03-06", 78, "$", "Puntos_Ticket", 4}}) {
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Ticket, FechaTic, Fideliza )"
                                 " values( %1, '2026', '%2', '%3', %4 )")
                      .arg(t.documento)
                      .arg(QString::fromLatin1(t.ticket), QString::fromLatin1(t.fecha))
                      .arg(t.tarjeta));
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion,"
                                 " TotalUnidades ) values( %1, %1, '2026', '%2', '%3', %4 )")
                      .arg(t.documento)
                      .arg(QString::fromLatin1(t.articulo), QString::fromLatin1(t.texto))
                      .arg(t.puntos));
    }
    // Card 77 keeps only the "Puntos_Ticket" lines, in date order and not in the order written: 3
    // and then 5, for a running balance of 3 and then 8. The "Otra cosa" line and card 78 drop
    // out, and the dates are not passed through Dia.
    EXPECT_EQ(Texto(e, "select ExTicket, ExFechaTic, ExPuntos, ExSaldo from prHistoricoPuntos( 77 )"),
              (Lista{"000001|01/03/2026|3|3", "000002|05/03/2026|5|8"}));
    // A card with no tickets gives no rows.
    EXPECT_TRUE(Texto(e, "select * from prHistoricoPuntos( 79 )").empty());
}
