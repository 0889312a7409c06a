// Purchase documents on a copy of the company template, through plain SQL as a second station
// would write headers and lines: totals per VAT class and withholdings, stock counters of the
// period and warehouse, the last purchase price, and the header triggers.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"
#include "LecturasSecuenciales.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

// A company item of the company row, made or changed.
void Item(EmpresaContable& e, const QString& item, const QString& valor) {
    e.ejecuta(QStringLiteral("delete from Configuracion where upper( CodigoItem ) = upper( '%1' )").arg(item));
    e.ejecuta(QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                  .arg(item, valor));
}

// Article A1 keeps stock: 5 units at the start of 2026, rows in warehouses 1 and 2.
void Articulo(EmpresaContable& e) {
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Stock ) values( 'A1', 'Uno', 'Si' )");
    e.ejecuta("update or insert into Stocks( CodigoStocks, Periodo, UnidadesC, HistoricoC, PrecioC, PrecioUltimaC,"
              " FechaUltimaCompra ) values( 'A1', '2026', 0, 0, 0, 0, null ) matching( CodigoStocks, Periodo )");
    for (int almacen : {1, 2})
        e.ejecuta(QStringLiteral("update or insert into MultiAlmacen( Articulo, Almacen, Periodo, Compras, ComprasH, Actuales )"
                                 " values( 'A1', %1, '2026', 0, 0, 0 ) matching( Articulo, Almacen, Periodo )")
                      .arg(almacen));
    // After the warehouse rows, whose insert sets the article's opening units from theirs.
    e.ejecuta("update Stocks set UnidadesI = 5 where CodigoStocks = 'A1' and Periodo = '2026'");
}

void Cabecera(EmpresaContable& e, int documento, const QString& fecha, const QString& entrada = "null", int almacen = 1) {
    e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Entrada, Almacen, FechaFra )"
                             " values( %1, '2026', %2, %3, '%4' )")
                  .arg(documento)
                  .arg(entrada)
                  .arg(almacen)
                  .arg(fecha));
}

// A line of article A1; the extra columns and values are appended as given.
void Linea(EmpresaContable& e, int primario, int documento, double unidades, const QString& importe,
           const QString& columnas = QString(), const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                             " TotalUnidades, Importe, Precio%1 ) values( %2, %3, '2026', 'A1', '1', 10, %4, %4, %5, 1%6 )")
                  .arg(columnas.isEmpty() ? QString() : QStringLiteral(", ") + columnas)
                  .arg(primario)
                  .arg(documento)
                  .arg(unidades)
                  .arg(importe)
                  .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
}

// The first row of a query, its columns joined by "|"; "sin fila" when there is none.
std::string Fila(EmpresaContable& e, const QString& sql) {
    const Filas f = e.filas(sql);
    return f.empty() ? "sin fila" : f[0].join(QLatin1Char('|')).toStdString();
}

std::string Tot(EmpresaContable& e, int documento, const QString& columnas) {
    return Fila(e, QStringLiteral("select %1 from TotCompras where Documento = %2").arg(columnas).arg(documento));
}

std::string Stock(EmpresaContable& e, const QString& columnas) {
    return Fila(e, QStringLiteral("select %1 from Stocks where CodigoStocks = 'A1' and Periodo = '2026'").arg(columnas));
}

std::string Almacenes(EmpresaContable& e) {
    QStringList r;
    for (const QStringList& f : e.filas("select Almacen, Compras, ComprasH, Actuales from MultiAlmacen"
                                        " where Articulo = 'A1' and Periodo = '2026' order by Almacen"))
        r << f.join(QLatin1Char('|'));
    return r.join(QLatin1Char(' ')).toStdString();
}

// UnidadesA against the stock identity, for the article in 2026.
void CumpleIdentidad(EmpresaContable& e) {
    const Filas f = e.filas("select UnidadesA, Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas )"
                            " - Z( AProducto ) + Z( DeProducto ) from Stocks where CodigoStocks = 'A1' and Periodo = '2026'");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(QString(f[0][0]).replace(',', '.').toDouble(), QString(f[0][1]).replace(',', '.').toDouble());
}

}  // namespace

TEST(EmpresaCompras, TotalesConRetencionesPortesYRecargo) {
    EmpresaContable e;
    Articulo(e);
    Item(e, "Cunicultor", "Si");
    Item(e, "SUMATOTALBCV", "T1");
    e.ejecuta("update Articulos set Tipo = 'T1' where CodigoArticulos = 'A1'");
    Cabecera(e, 1, "2026-03-10", "'E00001'");
    // The line's own withholding is summed, and counted as the rabbit farmer's too; the article's
    // type sends the amount to its type sum.
    Linea(e, 1, 1, 1, "100", "Retencion", "1");
    e.ejecuta("update LinCompras set TipoIva = '2', Iva = 21 where Primario = 1");
    EXPECT_EQ(Tot(e, 1, "Importe1, Importe2, Base2, Iva2, Totales, RetencionCunicultor, SumaTotalA, SumaTotalB"),
              "0|100|100|21|121|1|0|100");
    // The header's rates replace whatever the lines carried: 15 % of the bases, 2 % of the total
    // for agriculture; freight goes to the net amount only.
    e.ejecuta("update CabCompras set TantoRetencion = 15, TantoRetAgricultura = 2, Portes = 10 where Documento = 1");
    EXPECT_EQ(Tot(e, 1, "Bases, Base2, Ivas, Totales, Portes, Retencion, RetencionAgricultura, RetencionCunicultor, Liquido"),
              "100|100|21|121|10|15|2,42|1|112,58");
    e.ejecuta("update CabCompras set TantoRetAlquiler = 19, ACuenta = 2.58 where Documento = 1");
    EXPECT_EQ(Tot(e, 1, "RetencionAlquiler, ACuenta, Liquido"), "19|2,58|91");

    // Surcharge from the configured rate, without the sales side's 8/18 rule.
    Item(e, "RECARGO1", "0.5");
    e.ejecuta("insert into CabCompras( Documento, Periodo, RecEquivalencia, FechaFra ) values( 2, '2026', 1, '2026-03-10' )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, TotalUnidades, Importe )"
              " values( 2, 2, '2026', 'A1', '1', 8, 1, 100 )");
    EXPECT_EQ(Tot(e, 2, "TIva1, Iva1, Re1, Recs, Totales"), "8|8|0,5|0,5|108,5");
}

TEST(EmpresaCompras, LasLineasSumanStockYAlmacenYAlBorrarLoDevuelven) {
    EmpresaContable e;
    Articulo(e);
    Cabecera(e, 1, "2026-03-10");
    e.ejecuta("insert into CabVentas( Documento, Periodo, Almacen, FechaFra ) values( 1, '2026', 1, '2026-03-20' )");
    Linea(e, 1, 1, 4, "40", "UnidadesE, Ubicacion", "2, 'U1'");
    Linea(e, 2, 1, 6, "null");  // an empty amount does not blank the counters
    e.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, TotalUnidades, Importe )"
              " values( 1, 1, '2026', 'A1', '1', 10, 3, 45 )");
    EXPECT_EQ(Stock(e, "UnidadesC, HistoricoC, PrecioC, UnidadesV, UnidadesA"), "10|10|40|3|12");
    CumpleIdentidad(e);
    EXPECT_EQ(Almacenes(e), "1|10|10|7 2|0|0|0");
    EXPECT_EQ(Tot(e, 1, "Importe1, SumaUnidades, SumaUnidadesE, Totales"), "40|10|2|44");
    EXPECT_EQ(Fila(e, "select Unidades from Ubicaciones where CodigoUbicacion = 'U1' and Articulo = 'A1'"), "4");

    // Emptying UnidadesE alone takes the line back and re-adds it.
    e.ejecuta("update LinCompras set UnidadesE = null where Primario = 1");
    EXPECT_EQ(Tot(e, 1, "SumaUnidades, SumaUnidadesE"), "10|0");
    // An amount typed in, then a class moved, leave the old counters and enter the new ones.
    e.ejecuta("update LinCompras set Importe = 30 where Primario = 2");
    EXPECT_EQ(Tot(e, 1, "Importe1, Importe2"), "70|0");
    EXPECT_EQ(Stock(e, "PrecioC"), "70");
    e.ejecuta("update LinCompras set TipoIva = '2', Iva = 21 where Primario = 2");
    EXPECT_EQ(Tot(e, 1, "Importe1, Importe2, Ivas, Totales"), "40|30|10,3|80,3");
    // Fewer units on a line.
    e.ejecuta("update LinCompras set Unidades = 1, TotalUnidades = 1 where Primario = 1");
    EXPECT_EQ(Stock(e, "UnidadesC, UnidadesA"), "7|9");
    EXPECT_EQ(Fila(e, "select Unidades from Ubicaciones where CodigoUbicacion = 'U1' and Articulo = 'A1'"), "1");
    CumpleIdentidad(e);

    // Deleting the header deletes its lines one by one: every counter gets back what they took.
    e.ejecuta("delete from CabCompras where Documento = 1");
    EXPECT_EQ(Stock(e, "UnidadesC, HistoricoC, PrecioC, UnidadesA"), "0|0|0|2");
    CumpleIdentidad(e);
    EXPECT_EQ(Almacenes(e), "1|0|0|-3 2|0|0|0");
    EXPECT_EQ(Tot(e, 1, "Importes"), "sin fila");
    EXPECT_EQ(Fila(e, "select count(*) from LinCompras"), "0");
    EXPECT_EQ(Fila(e, "select Unidades from Ubicaciones where CodigoUbicacion = 'U1' and Articulo = 'A1'"), "0");
}

TEST(EmpresaCompras, CambiarElAlmacenMueveComprasYExistencias) {
    EmpresaContable e;
    Articulo(e);
    Cabecera(e, 1, "2026-03-10");
    Linea(e, 1, 1, 4, "40");
    Linea(e, 2, 1, 6, "60");
    EXPECT_EQ(Almacenes(e), "1|10|10|10 2|0|0|0");
    e.ejecuta("update CabCompras set Almacen = 2 where Documento = 1");
    // The historic purchases stay where they were.
    EXPECT_EQ(Almacenes(e), "1|0|10|0 2|10|0|10");
    EXPECT_EQ(Stock(e, "UnidadesC, UnidadesA"), "10|15");
}

TEST(EmpresaCompras, UltimoPrecioDeCompraYSusDecimales) {
    EmpresaContable e;
    Articulo(e);
    Item(e, "MascaraPrecioLC", "####,##0.00");
    Cabecera(e, 1, "2026-03-10");
    // (105.00 + 5.00 - 10 x 0.50) / 10 = 10.50; the stock value at that cost, not rounded.
    Linea(e, 1, 1, 10, "105", "Gasto, Canon", "5, 0.5");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, PrecioUltimaN, FechaUltimaCompra, UnidadesA, PrecioA, PrecioMedioC"),
              "10,5|1|10/03/26|15|157,5|10,5");

    // A purchase dated before the stored one changes neither last price nor date.
    Cabecera(e, 2, "2026-02-01");
    Linea(e, 2, 2, 1, "50");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, FechaUltimaCompra"), "10,5|10/03/26");

    // Four "0" in the mask: unit costs get 3 decimals (10.00 / 3).
    Item(e, "MascaraPrecioLC", "#,##0.000");
    Cabecera(e, 3, "2026-04-01");
    Linea(e, 3, 3, 3, "10");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, FechaUltimaCompra"), "3,333|01/04/26");
}

TEST(EmpresaCompras, BorrarUnaLineaNoLaHaceUltimoPrecioDeCompra) {
    EmpresaContable e;
    Articulo(e);
    Cabecera(e, 1, "2026-03-10");
    Linea(e, 1, 1, 1, "10");
    // A later purchase sets the price; once deleted, the price and date go back to the purchase
    // still in the books.
    Cabecera(e, 2, "2026-03-15");
    Linea(e, 2, 2, 1, "12");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, FechaUltimaCompra"), "12|15/03/26");
    e.ejecuta("delete from LinCompras where Primario = 2");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, FechaUltimaCompra, UnidadesA, PrecioA"), "10|10/03/26|6|60");

    // An older purchase, whose header date is then moved past the last one: deleting its line
    // still leaves the last price alone.
    Cabecera(e, 3, "2026-01-05");
    Linea(e, 3, 3, 1, "99");
    EXPECT_EQ(Stock(e, "PrecioUltimaC"), "10");
    e.ejecuta("update CabCompras set FechaFra = '2026-05-01' where Documento = 3");
    e.ejecuta("delete from LinCompras where Primario = 3");
    EXPECT_EQ(Stock(e, "PrecioUltimaC, FechaUltimaCompra, UnidadesA, PrecioA"), "10|10/03/26|6|60");
}

TEST(EmpresaCompras, LineaCalculadaEnElServidor) {
    EmpresaContable e;
    Articulo(e);
    Item(e, "OPERACIONCANTIDADLC", "*");
    Item(e, "OPERACIONUNIDADESALC", "+");
    Cabecera(e, 1, "2026-03-10");
    // 2 x 3 + 4 = 10 units at 10.00, then 10 % and 10 % in cascade: 100.00, 90.00, 81.00.
    e.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, Cantidad, UnidadesA,"
              " Precio, Descuento, DtoCascada1 ) values( 1, 1, '2026', 'A1', '1', 21, 2, 3, 4, 10, 10, 10 )");
    e.ejecuta("execute procedure PrCalculaLineaCompras( 1 )");
    EXPECT_EQ(Fila(e, "select TotalUnidades, Importe, CuotaIva, Total from LinCompras where Primario = 1"),
              "10|81|17,01|98,01");
}

TEST(EmpresaCompras, CabecerasDeUnaEntradaMarcasYPagos) {
    EmpresaContable e;
    e.ejecuta("insert into CabCompras( Documento, Periodo, Entrada, Albaran, FormaPago, FechaAlb, FechaFra )"
              " values( 1, '2026', 'E00001', 'A00001', 1, '2026-03-10', '2026-04-02' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, Entrada, Albaran, FormaPago, FechaAlb, FechaFra )"
              " values( 2, '2026', 'E00001', 'A00002', 1, '2026-03-12', '2026-04-02' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, Entrada, FormaPago, FechaFra ) values( 3, '2026', 'E00002', 1, '2026-04-02' )");
    // Empty discounts become 0; the invoice date gives the month; the totals row starts marked "No".
    EXPECT_EQ(Fila(e, "select TantoProntoPago, TantoGeneral, Portes, ACuenta, Mes from CabCompras where Documento = 1"),
              "0|0|0|0|4");
    EXPECT_EQ(Tot(e, 1, "RetencionAlquiler, Contabilizada, ListadaFactura, ListadoAlbaran"), "0|No|No|No");

    e.ejecuta("execute procedure prListadaFacturaCabCompras( '2026', 'E00001' )");
    e.ejecuta("execute procedure prListadoAlbaranCabCompras( '2026', 'A00001' )");
    EXPECT_EQ(Fila(e, "select count(*) from TotCompras where ListadaFactura = 'Si'"), "2");
    EXPECT_EQ(Tot(e, 1, "ListadoAlbaran"), "Si");
    // A payment method changed on one delivery note goes to the whole entry and clears its printed mark.
    e.ejecuta("update CabCompras set FormaPago = 2 where Documento = 2");
    EXPECT_EQ(Fila(e, "select list( FormaPago, ',' ) from ( select FormaPago from CabCompras order by Documento )"), "2,2,1");
    EXPECT_EQ(Fila(e, "select count(*) from TotCompras where ListadaFactura = 'Si'"), "0");

    e.ejecuta("execute procedure PrMarcaCompras( 'E00001', 'E00002', '2026' )");
    EXPECT_EQ(Fila(e, "select count(*) from TotCompras where DocumentoCerrado = 'Si' and Contabilizada = 'Si'"), "3");
    e.ejecuta("execute procedure PrDesMarcaCompras( 'E00002', 'E00002', '2026' )");
    EXPECT_EQ(Tot(e, 3, "DocumentoCerrado, Contabilizada, ListadaFactura"), "No|No|No");
    e.ejecuta("execute procedure PrMarcaContabilizadaCompras( '2026', 'E00002' )");
    EXPECT_EQ(Tot(e, 3, "Contabilizada"), "Si");

    // The payables of an entry go with its last header, whether deleted or unnumbered; the sales
    // receivables of the same number stay.
    for (int n : {1, 2})
        e.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe,"
                                 " FechaFra, Periodo ) values( %1, 'Recibido', 'E00001', %1, 50, '2026-04-02', '2026' )")
                      .arg(n));
    e.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra, Periodo )"
              " values( 3, 'Emitido', 'E00001', 1, 50, '2026-04-02', '2026' )");
    e.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra, Periodo )"
              " values( 4, 'Recibido', 'E00002', 1, 50, '2026-04-02', '2026' )");
    e.ejecuta("insert into Conejo( Documento ) values( 1 )");
    e.ejecuta("delete from CabCompras where Documento = 1");
    EXPECT_EQ(Fila(e, "select count(*) from RecibosTesoreria where Factura = 'E00001'"), "3");
    EXPECT_EQ(Tot(e, 2, "ReciboActualizado"), "No");
    EXPECT_EQ(Fila(e, "select count(*) from Conejo"), "0");
    e.ejecuta("update CabCompras set Entrada = null where Documento = 2");
    EXPECT_EQ(Fila(e, "select list( P ) from ( select cast( Primario as integer ) P from RecibosTesoreria order by 1 )"), "3,4");
    // An entry number emptied to a blank text is not removed.
    e.ejecuta("update CabCompras set Entrada = '' where Documento = 3");
    EXPECT_EQ(Fila(e, "select count(*) from RecibosTesoreria"), "2");
}

// Notes leaving their entry beside another entry and unnumbered notes: the rest of the entry is
// marked to have its payables rebuilt, the last note takes them with it, and neither the headers
// nor the totals are walked whole.
TEST(EmpresaCompras, QuitarLaEntradaDeAlbaranesVaPorSuClave) {
    EmpresaContable e;
    for (int d = 1; d <= 3; ++d) Cabecera(e, d, "2026-04-02", "'E00001'");
    for (int d = 4; d <= 5; ++d) Cabecera(e, d, "2026-04-02", "'E00002'");
    for (int d = 6; d <= 40; ++d) Cabecera(e, d, "2026-04-02");
    int recibo = 0;
    for (const char* entrada : {"E00001", "E00002"})
        e.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe,"
                                 " FechaFra, Periodo ) values( %1, 'Recibido', '%2', 1, 50, '2026-04-02', '2026' )")
                      .arg(++recibo)
                      .arg(QLatin1String(entrada)));
    e.ejecuta("update TotCompras set ReciboActualizado = 'Si', ListadaFactura = 'Si'");
    fb::Attachment& db = e.empresa.db();
    const QStringList tablas{"CabCompras", "TotCompras"};
    const auto quita = [&](const QString& donde) {
        QList<qint64> antes;
        for (const QString& t : tablas) antes.push_back(pruebas::LecturasSecuenciales(db, t));
        e.ejecuta("update CabCompras set Entrada = null where " + donde);
        for (qsizetype i = 0; i < tablas.size(); ++i)
            EXPECT_EQ(pruebas::LecturasSecuenciales(db, tablas[i]) - antes[i], 0) << qPrintable(tablas[i]);
    };
    const auto marcas = [&] {
        QStringList r;
        for (const QStringList& f : e.filas("select ReciboActualizado, ListadaFactura from TotCompras"
                                            " where Documento between 2 and 5 order by Documento"))
            r << f.join(QLatin1Char('/'));
        return r.join(QLatin1Char(' ')).toStdString();
    };

    quita("Documento = 1");
    EXPECT_EQ(marcas(), "No/No No/No Si/Si Si/Si");
    EXPECT_EQ(Fila(e, "select count(*) from RecibosTesoreria where Factura = 'E00001'"), "1");
    quita("Documento = 2 or Documento = 3");
    EXPECT_EQ(Fila(e, "select list( Factura ) from RecibosTesoreria"), "E00002");
    EXPECT_EQ(marcas(), "No/No No/No Si/Si Si/Si");
}
