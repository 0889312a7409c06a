// Listing, label and statistics procedures on a copy of the company template, fed through plain SQL
// as a second station would: cost levels into the user's work rows, the supplier campaign, units
// per customer reference, references without sales, sales per location, the yield against the
// last purchase cost, goods-receipt labels, the year month by month and the yearly fees.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

// Inserts an article with only code and name unless more is asked for; the extra column list and
// its values each get a leading comma only when non-empty, so both must be given together, in
// matching order, and text values carry their own quotes, as in "'F1'".
void Articulo(EmpresaContable& e, const QString& codigo, const QString& nombre, const QString& columnas = QString(),
              const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion%1 ) values( '%2', '%3'%4 )")
                  .arg(columnas.isEmpty() ? QString() : ", " + columnas, codigo, nombre,
                       valores.isEmpty() ? QString() : ", " + valores));
}

// A sales header of 2026; dates as 'yyyy-mm-dd' or null.
void Venta(EmpresaContable& e, int documento, const QString& factura, const QString& fechaFra, const QString& fechaAlb,
           int cliente = 1, const QString& extra = QString(), const QString& valores = QString()) {
    // Each arg call fills the lowest placeholder still left, so the chain must follow the
    // numbering: extra columns, document, then invoice number and both dates pasted raw (quoted
    // literals or null), then the customer, which %6 puts both in Codigo and in the name "Cliente
    // N" that listings echo back.
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, FechaFra, FechaAlb, Codigo, Denominacion%1 )"
                             " values( %2, '2026', %3, %4, %5, %6, 'Cliente %6'%7 )")
                  .arg(extra.isEmpty() ? QString() : ", " + extra)
                  .arg(documento)
                  .arg(factura, fechaFra, fechaAlb)
                  .arg(cliente)
                  .arg(valores.isEmpty() ? QString() : ", " + valores));
}

// The units go into both Unidades and TotalUnidades at a zero VAT rate, and the line is named
// "Linea " plus the article, which is the text the listings return for it.
void LineaVenta(EmpresaContable& e, int primario, int documento, const QString& articulo, double unidades, double importe,
                const QString& extra = QString(), const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, Iva,"
                             " Unidades, TotalUnidades, Importe%1 ) values( %2, %3, '2026', '%4', 'Linea %4', '0', 0, %5, %5, %6%7 )")
                  .arg(extra.isEmpty() ? QString() : ", " + extra)
                  .arg(primario)
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(importe)
                  .arg(valores.isEmpty() ? QString() : ", " + valores));
}

// Entrada defaults to the SQL literal null; the label tests pass a quoted entry number instead.
// The supplier's name is "Proveedor N" from its code.
void Compra(EmpresaContable& e, int documento, const QString& fechaFra, const QString& fechaAlb, int proveedor = 7,
            const QString& entrada = "null") {
    e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Entrada, FechaFra, FechaAlb, Codigo, Denominacion )"
                             " values( %1, '2026', %2, %3, %4, %5, 'Proveedor %5' )")
                  .arg(documento)
                  .arg(entrada, fechaFra, fechaAlb)
                  .arg(proveedor));
}

// Same shape as the sales line: units in both unit columns, zero VAT, name "Linea " plus the
// article.
void LineaCompra(EmpresaContable& e, int primario, int documento, const QString& articulo, double unidades, double importe,
                 const QString& extra = QString(), const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, Iva,"
                             " Unidades, TotalUnidades, Importe%1 ) values( %2, %3, '2026', '%4', 'Linea %4', '0', 0, %5, %5, %6%7 )")
                  .arg(extra.isEmpty() ? QString() : ", " + extra)
                  .arg(primario)
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(importe)
                  .arg(valores.isEmpty() ? QString() : ", " + valores));
}

// Rows joined by "|" and then by " / ".
std::string Texto(const Filas& filas) {
    // Flattening to one std::string lets a failed EXPECT_EQ print the whole result;
    // {{"1","2"},{"3"}} becomes "1|2 / 3", and a null column shows as nothing between two bars.
    QStringList r;
    for (const QStringList& f : filas) r << f.join(QLatin1Char('|'));
    return r.join(QStringLiteral(" / ")).toStdString();
}

std::string Consulta(EmpresaContable& e, const QString& sql) { return Texto(e.filas(sql)); }

}  // namespace

TEST(EmpresaListados, CosteNivelLlenaSoloLasFilasDelUsuarioYSeBorraPorUsuario) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno");
    Articulo(e, "Z9", "Fuera de rango");
    // Invoiced in the window; delivered in the window but invoiced after it; outside on both.
    Venta(e, 1, "'000001'", "'2026-03-10'", "null");
    Venta(e, 2, "'000002'", "'2026-07-01'", "'2026-03-20'");
    Venta(e, 3, "'000003'", "'2026-07-01'", "'2026-07-01'");
    LineaVenta(e, 1, 1, "A1", 1, 10, "UnidadesA, UnidadesB, UnidadesC", "1, 2, 3");
    LineaVenta(e, 2, 2, "A1", 1, 5, "UnidadesA, UnidadesB, UnidadesC", "1, 2, 3");
    LineaVenta(e, 3, 1, "A1", 1, 7, "UnidadesA, UnidadesB, UnidadesC", "1, 1, 1");
    LineaVenta(e, 4, 3, "A1", 1, 100, "UnidadesA, UnidadesB, UnidadesC", "1, 2, 3");
    LineaVenta(e, 5, 1, "A1", 1, 100, "UnidadesA, UnidadesB, UnidadesC", "9, 2, 3");  // level 1 out of range
    LineaVenta(e, 6, 1, "Z9", 1, 100, "UnidadesA, UnidadesB, UnidadesC", "1, 2, 3");  // article out of range
    Compra(e, 1, "'2026-03-15'", "null");
    LineaCompra(e, 1, 1, "A1", 1, 4, "UnidadesA, UnidadesB, UnidadesC", "1, 2, 3");

    const QString llamada = "execute procedure prEstadisticaCosteNivel( %1, 0, 5, 0, 5, 0, 5, 'A', 'M',"
                            " '2026-03-01', '2026-03-31' )";
    e.ejecuta(llamada.arg(3));
    // Nulls first on Compras puts the sales row of a triple ahead of its purchase row, which the
    // expected string relies on.
    const QString filas = "select Nivel1, Nivel2, Nivel3, Ventas, Compras from EstadisticaNivel where Usuario = %1"
                          " order by Nivel1, Nivel2, Nivel3, Compras nulls first";
    // The triple met on both sides gives two rows.
    EXPECT_EQ(Consulta(e, filas.arg(3)), "1|1|1|7| / 1|2|3|15| / 1|2|3||4");

    // Each call appends: three rows per call give 6 after two calls for user 4.
    e.ejecuta(llamada.arg(4));
    e.ejecuta(llamada.arg(4));
    EXPECT_EQ(e.num("select count(*) from EstadisticaNivel where Usuario = 4"), 6);  // twice without clearing
    // Clearing user 4 leaves user 3's three rows in place.
    e.ejecuta("execute procedure prEstadisticaCosteNivelBorra( 4 )");
    EXPECT_EQ(e.num("select count(*) from EstadisticaNivel where Usuario = 4"), 0);
    EXPECT_EQ(e.num("select count(*) from EstadisticaNivel where Usuario = 3"), 3);
}

// Only purchases dated in the window are summed; the article's sales are summed whatever their
// date.
TEST(EmpresaListados, CampanaDeProveedorCuentaLasVentasDeCualquierFecha) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno");
    Compra(e, 1, "'2026-02-10'", "null", 7);
    Compra(e, 2, "'2026-02-20'", "null", 9);
    Compra(e, 3, "'2026-06-01'", "null", 12);  // outside the range
    LineaCompra(e, 1, 1, "A1", 3, 30);
    LineaCompra(e, 2, 2, "A1", 2, 20);
    LineaCompra(e, 3, 3, "A1", 50, 500);
    Venta(e, 1, "'000001'", "'2025-12-01'", "null");
    Venta(e, 2, "'000002'", "'2026-09-01'", "null");
    LineaVenta(e, 1, 1, "A1", 1, 15);
    LineaVenta(e, 2, 2, "A1", 2, 30);
    // Supplier 9, the later of the two in-window purchases, takes the single A1 row with 3 + 2 = 5
    // units bought, 1 + 2 = 3 sold and 15 + 30 = 45 sold amount; the June purchase of 50 is left
    // out, while both sales, December 2025 and September 2026, still count.
    EXPECT_EQ(Consulta(e, "select * from PrProveedorCampana( '2026-02-01', '2026-02-28' )"), "9|Proveedor 9|5|3|45");
}

TEST(EmpresaListados, UnidadesDeReferenciasYReferenciasSinVenta) {
    EmpresaContable e;
    e.cuenta("430000001", "Cliente Uno", "", "", 1);
    e.cuenta("430000002", "Cliente Dos", "", "", 2);
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Visible )"
              " values( 10, 1, 'Obra diez', 'Si' )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) values( 11, 1, 'Obra once' )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Visible )"
              " values( 12, 1, 'Oculta', 'No' )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) values( 20, 2, 'Obra veinte' )");
    Articulo(e, "A1", "Uno");
    // Reference 10: an invoiced header of March with two lines, a delivery note without invoice.
    Venta(e, 1, "'000001'", "'2026-03-05'", "null", 1, "ReferenciaCliente", "10");
    Venta(e, 2, "null", "null", "'2026-03-06'", 1, "ReferenciaCliente", "10");
    Venta(e, 3, "'000003'", "'2026-06-05'", "null", 1, "ReferenciaCliente", "10");
    LineaVenta(e, 1, 1, "A1", 2, 20);
    LineaVenta(e, 2, 1, "A1", 3, 30);
    LineaVenta(e, 3, 2, "A1", 4, 40);
    LineaVenta(e, 4, 3, "A1", 1, 10);
    // Reference 12, marked not visible, is left out; 11, inserted without a Visible value, and 20
    // of the second customer come back with 0.
    EXPECT_EQ(Consulta(e, "select * from prReferenciaSinVenta( '2026', 1, 4, 'A', 'Z' )"),
              "1|Cliente Uno|10|Obra diez|2 / 1|Cliente Uno|11|Obra once|0 / 2|Cliente Dos|20|Obra veinte|0");

    Compra(e, 1, "'2026-03-20'", "null");
    LineaCompra(e, 1, 1, "A1", 6, 60, "ReferenciaCliente", "10");
    // Line names are up to 60 characters wide.
    const QString largo = "Nombre de linea de compra con mas de cincuenta caracteres";
    // Set after the insert because LineaCompra always names a line "Linea " plus the article.
    e.ejecuta("update LinCompras set Denominacion = '" + largo + "' where Primario = 1");
    // For month 3, ExFacturadas sums 2 + 3 from invoice 1 and 4 from the delivery note of 6 March
    // to 9, leaving the June line out; the purchase line gives its own row with its 6 units in
    // ExPagadas and the full long name.
    EXPECT_EQ(Consulta(e, "select ExReferenciaCliente, trim( ExMes ), ExArticulo, ExDenominacion, ExFacturadas, ExPagadas"
                          " from prEspecialUnidades( '2026', '3' )"),
              ("10|3|A1|Linea A1|9|0 / 10|3|A1|" + largo + "|0|6").toStdString());
}

TEST(EmpresaListados, ComparaUbicacionesDeUnClienteEnDosPeriodos) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Ubicacion3 )"
              " values( 10, 1, 'Obra diez', 'Norte' )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) values( 11, 1, 'Sin sitio' )");
    Venta(e, 1, "'000001'", "'2026-02-05'", "null", 1, "ReferenciaCliente", "10");
    Venta(e, 2, "'000002'", "'2026-05-05'", "null", 1, "ReferenciaCliente", "10");  // after the month
    Venta(e, 3, "'000003'", "'2026-02-05'", "null", 1, "ReferenciaCliente", "11");  // no location
    // Inserted by hand because the Venta helper always writes period 2026; this is the 2025 sale
    // that the second period compares against.
    e.ejecuta("insert into CabVentas( Documento, Periodo, Factura, FechaFra, Codigo, Denominacion, ReferenciaCliente )"
              " values( 4, '2025', '000004', '2025-01-05', 1, 'Cliente 1', 10 )");
    LineaVenta(e, 1, 1, "A1", 1, 10.004);
    LineaVenta(e, 2, 1, "A1", 1, 5);
    LineaVenta(e, 3, 2, "A1", 1, 100);
    LineaVenta(e, 4, 3, "A1", 1, 100);
    // Also by hand for period 2025; only TotalUnidades is given for its units.
    e.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, TotalUnidades, Importe )"
              " values( 5, 4, '2025', 'A1', '0', 0, 1, 8 )");
    // Location Norte gives one row per period: 15 for 2026 from invoice 1 (10.004 + 5) and 8 for
    // 2025; the May invoice and reference 11, with no Ubicacion3, add nothing.
    EXPECT_EQ(Consulta(e, "select * from prComparaRefenciasUbicacion( 1, 3, '2026', '2025' )"),
              "Cliente 1|Norte|15|0|Obra diez / Cliente 1|Norte|0|8|Obra diez");
}

TEST(EmpresaListados, RendimientoEstampaElUltimoCosteYDaElMargen) {
    EmpresaContable e;
    Articulo(e, "A1", "Articulo de rendimiento con un nombre largo", "Familia", "'F1'");
    Articulo(e, "B1", "Vendido antes", "Familia", "'F1'");
    Articulo(e, "C1", "Otra familia", "Familia", "'F9'");
    // A1: bought at 2.00 in January and 3.00 in February (by 7 and then 9); sold 4 for 20.00 in March.
    Compra(e, 1, "'2026-01-10'", "'2026-01-10'", 7);
    Compra(e, 2, "'2026-02-10'", "'2026-02-10'", 9);
    LineaCompra(e, 1, 1, "A1", 5, 10);
    LineaCompra(e, 2, 2, "A1", 2, 6);
    Venta(e, 1, "'000001'", "'2026-03-01'", "'2026-03-01'");
    LineaVenta(e, 1, 1, "A1", 4, 20);
    // B1: sold before its only purchase.
    Compra(e, 3, "'2026-03-20'", "'2026-03-20'", 7);
    LineaCompra(e, 3, 3, "B1", 1, 5);
    Venta(e, 2, "'000002'", "'2026-03-02'", "'2026-03-02'");
    LineaVenta(e, 2, 2, "B1", 1, 10);
    LineaVenta(e, 3, 2, "C1", 1, 10);

    // A1's cost is 4 units at the last purchase price 6 / 2 = 3.00, so 12, margin 20 − 12 = 8 and
    // 8 / 12 = 66,67 percent, written with a decimal comma; its name is cut to 30 characters. B1,
    // with no purchase before its sale, costs 0; C1 falls outside family F1.
    EXPECT_EQ(Consulta(e, "select * from prRendimiento( '2026-03-01', '2026-03-31', 'A', 'Z', 'F1', 'F1', 0, 99, 0, 99,"
                          " '2026' ) order by ExArticulo"),
              "A1|F1|Articulo de rendimiento con un|4|20|12|8|66,67 / B1|F1|Vendido antes|1|10|0|10|0");
    EXPECT_EQ(Consulta(e, "select Primario, UltimaCompra from LinVentas order by Primario"), "1|3 / 2|0 / 3|");
    // The first supplier is the one of the newest purchase.
    EXPECT_EQ(Consulta(e, "select CodigoArticulos, Proveedor1 from Articulos order by 1"), "A1|9 / B1|7 / C1|");
}

TEST(EmpresaListados, RendimientoTomaElCosteDelAlbaranOLaFacturaMasReciente) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno", "Familia", "'F1'");
    // Delivered in January at 2.00 but invoiced only on 5 March; delivered 15 February at 4.00 and
    // invoiced the day after.
    Compra(e, 1, "'2026-03-05'", "'2026-01-10'", 7);
    Compra(e, 2, "'2026-02-16'", "'2026-02-15'", 7);
    LineaCompra(e, 1, 1, "A1", 1, 2);
    LineaCompra(e, 2, 2, "A1", 1, 4);
    // Delivered 20 February, invoiced 10 March: the invoice found (5 March) is later than the
    // delivery note found (15 February), so its cost wins.
    Venta(e, 1, "'000001'", "'2026-03-10'", "'2026-02-20'");
    LineaVenta(e, 1, 1, "A1", 1, 10);
    // Not invoiced, delivered 20 March: only the delivery note found counts.
    Venta(e, 2, "null", "null", "'2026-03-20'");
    LineaVenta(e, 2, 2, "A1", 1, 10);
    // The result is discarded: the call is made only for the UltimaCompra it stamps, with code and
    // family bounds from '' to 'Z' taking in A1.
    e.filas("select * from prRendimiento( '2026-03-01', '2026-03-31', '', 'Z', '', 'Z', 0, 99, 0, 99, '2026' )");
    EXPECT_EQ(Consulta(e, "select Primario, UltimaCompra from LinVentas order by Primario"), "1|2 / 2|4");
}

TEST(EmpresaListados, EtiquetasDeEntradaPorUnidadYEnFilasDeHoja) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno", "Tarifa1, Tarifa2, Tarifa5", "1, 2, 5");
    Articulo(e, "B1", "Dos");
    Articulo(e, "C1", "Tres", "Tarifa3", "3");
    Articulo(e, "D1", "Cuatro");
    Compra(e, 1, "'2026-03-01'", "null", 7, "'000005'");
    Compra(e, 2, "'2026-03-01'", "null", 7, "'000009'");  // outside the entries asked for
    Compra(e, 3, "'2026-03-01'", "null", 7, "'000007'");
    LineaCompra(e, 1, 1, "A1", 6.4, 6);  // 6 labels
    LineaCompra(e, 2, 1, "C1", 3.5, 3);  // 4 labels
    LineaCompra(e, 3, 1, "B1", -2, 3);   // none
    // Entry 000009 is outside both ranges below; entry 000007, with D1, is outside the sheet's
    // range but inside the tariff procedure's 000005 to 000007.
    LineaCompra(e, 4, 2, "A1", 9, 3);
    LineaCompra(e, 5, 3, "D1", 1, 3);

    // From 000001 to 000006 only entry 000005 is taken, with its lines for A1, C1 and B1.
    const QString etiquetas = "select * from prEtiquetasEntrada( '2026', '000001', '000006', '', '', %1 )";
    // Each label is a code and name pair, four to a row; C1's four labels come first, then A1's
    // six, the last row padded with empty columns.
    EXPECT_EQ(Consulta(e, etiquetas.arg(4)),
              "C1|Linea C1|C1|Linea C1|C1|Linea C1|C1|Linea C1 / A1|Linea A1|A1|Linea A1|A1|Linea A1|A1|Linea A1 /"
              " A1|Linea A1|A1|Linea A1||||");
    // Ending on a full row leaves one more, empty.
    EXPECT_EQ(Consulta(e, etiquetas.arg(5)),
              "C1|Linea C1|C1|Linea C1|C1|Linea C1|C1|Linea C1 / A1|Linea A1|A1|Linea A1|A1|Linea A1|A1|Linea A1 /"
              " |||||||");
    // Not a usable width: one row with the first four.
    EXPECT_EQ(Consulta(e, etiquetas.arg(0)), "C1|Linea C1|C1|Linea C1|C1|Linea C1|C1|Linea C1");
    // No entry lies in this range: a single row of empty columns comes back.
    EXPECT_EQ(Consulta(e, "select * from prEtiquetasEntrada( '2026', '000001', '000001', '', '', 4 )"), "|||||||");

    // A started unit is one label; the highest tariff set is the price; D1, with no tariff, keeps
    // the price of the line before it.
    EXPECT_EQ(Consulta(e, "select ExPrimario, ExArticulo, ExTarifa, ExUnidades"
                          " from prEtiquetasEntradaTarifa( '000005', '000007', '2026' )"),
              "1|A1|5|1 / 2|A1|5|1 / 3|A1|5|1 / 4|A1|5|1 / 5|A1|5|1 / 6|A1|5|1 / 7|A1|5|1 / 8|C1|3|1 / 9|C1|3|1 /"
              " 10|C1|3|1 / 11|C1|3|1 / 12|D1|3|1");
}

TEST(EmpresaListados, EstadisticaMensualPorSeccionesYMeses) {
    EmpresaContable e;
    Articulo(e, "A1", "Uno");
    Venta(e, 1, "'000001'", "'2026-02-10'", "null", 5);
    Venta(e, 2, "'000002'", "'2026-02-20'", "null", 5);
    Venta(e, 3, "null", "null", "'2026-02-20'", 5);  // not invoiced
    Venta(e, 4, "'000004'", "'2026-11-20'", "null", 6);
    LineaVenta(e, 1, 1, "A1", 1, 100);
    LineaVenta(e, 2, 2, "A1", 1, 50);
    LineaVenta(e, 3, 2, "A1", 1, 0);
    LineaVenta(e, 4, 3, "A1", 1, 1000);
    LineaVenta(e, 5, 4, "A1", 1, 7);
    e.ejecuta("insert into Tesoreria( Primario, Factura, Vencimiento, Cobro, Cobrado ) values( 1, '000001', '2026-03-15', 100, 40 )");
    e.ejecuta("insert into Tesoreria( Primario, Factura, Vencimiento, Cobro ) values( 2, '000002', '2026-03-31', 50 )");
    e.ejecuta("insert into Tesoreria( Primario, Factura, Vencimiento, Cobro, Cobrado ) values( 3, '000009', '2025-03-15', 9, 9 )");

    const Filas f = e.filas("select ExTipo, ExCodigo, ExDenominacion, ExEnero, ExFebrero, ExMarzo, ExNoviembre, ExDiciembre"
                            " from prEstadisticaMensual( 1, 12, '2026' )");
    // Rows whose type starts with "3" are the collection rows; they are split off here and checked
    // by position below.
    std::vector<std::string> secciones;
    for (const QStringList& r : f)
        if (!r[0].startsWith("3")) secciones.push_back(r.join('|').toStdString());
    EXPECT_EQ(secciones, (std::vector<std::string>{"1Facturas|5|Cliente 5|0|150|0|0|0", "1Facturas|6|Cliente 6|0|0|0|7|0",
                                                   "2Articulos|A1|Linea A1|0|150|0|0|0", "2Articulos|A1|Linea A1|0|0|0|7|0"}));
    QStringList vencidos;
    for (const QStringList& r : f)
        if (r[0].startsWith("3")) vencidos << r.join('|');
    // 24 rows, two per month in turn: index 2(m − 1) is Vencidos and the next is PorVencer of
    // month m, so 4 and 5 are March and 23 is December's PorVencer.
    ASSERT_EQ(vencidos.size(), 24);
    EXPECT_EQ(vencidos[0], "3Vencidos|01|||0|0|0|0");
    // In the March column Vencidos holds the 40 collected on invoice 1, and PorVencer holds (100 −
    // 40) + 50 = 110, the rest of it plus invoice 2.
    EXPECT_EQ(vencidos[4], "3Vencidos|03||0|0|40|0|0");
    EXPECT_EQ(vencidos[5], "3PorVencer|03||0|0|110|0|0");
    EXPECT_EQ(vencidos[23], "3PorVencer|12||0|0|0|0|");
}

TEST(EmpresaListados, CuotasAnualesPorTipoDeCargo) {
    EmpresaContable e;
    e.cuenta("430000001", "Cliente Uno", "", "", 1);
    // The representative 3 and subcost 4 set here come back in every fee row.
    e.ejecuta("update Cuentas set Representante = 3, SubCoste = 4 where CodigoCuentas = '430000001'");
    Articulo(e, "A1", "Uno");
    // %1 is the code, %2 the customer, %3 the type; every fee is 2 units at 10.
    const QString periodico = "insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Tipo, Unidades, Precio )"
                              " values( %1, %2, 'A1', '%3', 2, 10 )";
    e.ejecuta(periodico.arg(1).arg(1).arg("Mensual"));
    e.ejecuta(periodico.arg(2).arg(1).arg("Anual"));
    e.ejecuta(periodico.arg(3).arg(1).arg("anual"));       // not the type's exact text
    e.ejecuta(periodico.arg(4).arg(1).arg("Trimestral"));
    e.ejecuta(periodico.arg(5).arg(1).arg("Semestral"));
    e.ejecuta(periodico.arg(6).arg(99).arg("Anual"));      // no such customer
    // Units are scaled to a year by the type: Anual 2 × 1 = 2, Semestral 2 × 2 = 4, Trimestral 2 ×
    // 4 = 8, Mensual 2 × 12 = 24; the lowercase "anual" and customer 99 give no row.
    EXPECT_EQ(Consulta(e, "select * from PRCuotasAnuales"),
              "1|Cliente Uno|2|10|3|4|A1 / 1|Cliente Uno|4|10|3|4|A1 / 1|Cliente Uno|8|10|3|4|A1 / 1|Cliente Uno|24|10|3|4|A1");
}
