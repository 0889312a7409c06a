// Cost analyses of a customer reference on a copy of the company template: sales against purchases,
// production and last purchase prices, with the date window and the certification mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContabilidadPrueba.h"

namespace {

using Lista = std::vector<std::string>;

// Test fixture: each instance gets its own company database from pruebas::EmpresaContable and
// seeds five articles in four families. The helpers build SQL with QString::arg and put text
// arguments straight into quoted literals, so a quote inside a name would break the statement.
class Costes {
public:
    // The database that the helpers write to and that the procedures read. Tests also reach it
    // directly for configuration rows, accounts and updates.
    pruebas::EmpresaContable e;

    // Only the families Ventas, Costes and ManoObra show up in the expected rows of the first two
    // tests; lines of O1, in family Varios, are left out. CERT is the article the certification
    // test names as the deduction line.
    Costes() {
        Articulo("V1", "Obra vendida", "Ventas");
        Articulo("C1", "Material", "Costes");
        Articulo("M1", "Hora oficial", "ManoObra");
        Articulo("O1", "Otro", "Varios");
        Articulo("CERT", "Certificacion anterior", "Ventas");
    }

    void Articulo(const char* codigo, const char* nombre, const char* familia) {
        e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values( '%1', '%2', '%3' )")
                      .arg(QLatin1String(codigo), QLatin1String(nombre), QLatin1String(familia)));
    }
    // Every reference belongs to customer 4300001. Passing "Si" turns on the certification mode
    // that the third test exercises.
    void Referencia(int codigo, const char* certificacion = "No") {
        e.ejecuta(QStringLiteral("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Certificacion )"
                                 " values( %1, 4300001, '%2' )")
                      .arg(codigo)
                      .arg(QLatin1String(certificacion)));
    }
    // Dates as 'YYYY-MM-DD' or null.
    void Venta(int documento, int referencia, const char* factura, const char* fechaFra, const char* fechaAlb) {
        // The period is always '2026'. Dates go through Fecha, so nullptr becomes an unquoted SQL
        // null. The tests pass an empty factura with only FechaAlb for a delivery note.
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, ReferenciaCliente, Factura, FechaFra, FechaAlb )"
                                 " values( %1, '2026', %2, '%3', %4, %5 )")
                      .arg(documento)
                      .arg(referencia)
                      .arg(QLatin1String(factura), Fecha(fechaFra), Fecha(fechaAlb)));
    }
    // Importe is worked out here as unidades × precio; for example, 10 × 100 stores 1000, which
    // the expected row repeats. ultimaCompra fills UltimaCompra, which the assembly analysis
    // values costs at: 10 units at 6 gives -60 in the last test.
    void LineaVenta(int primario, int documento, const char* articulo, const QString& texto, double unidades, double precio,
                    const char* cuenta = "70000000", double ultimaCompra = 0) {
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades,"
                                 " Precio, Importe, Contrapartida, UltimaCompra ) values( %1, %2, '2026', '%3', '%4', %5, %6, %7,"
                                 " '%8', %9 )")
                      .arg(primario)
                      .arg(documento)
                      .arg(QLatin1String(articulo), texto)
                      .arg(unidades)
                      .arg(precio)
                      .arg(unidades * precio)
                      .arg(QLatin1String(cuenta))
                      .arg(ultimaCompra));
    }
    // An albaran with an empty entrada stands for a delivery note, and an empty albaran with an
    // entrada stands for an invoice. proveedor and suFactura appear as columns in the production
    // analysis.
    void Compra(int documento, const char* albaran, const char* entrada, const char* fechaFra, const char* fechaAlb,
                const char* proveedor = "Almacenes Norte", const char* suFactura = "F-1") {
        e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Albaran, Entrada, FechaFra, FechaAlb, Denominacion,"
                                 " SuFactura ) values( %1, '2026', '%2', '%3', %4, %5, '%6', '%7' )")
                      .arg(documento)
                      .arg(QLatin1String(albaran), QLatin1String(entrada), Fecha(fechaFra), Fecha(fechaAlb),
                           QLatin1String(proveedor), QLatin1String(suFactura)));
    }
    // %4 is used twice, so Denominacion is always "Compra " followed by the article code. factor
    // shows up as the last column of PrCostesReferencias rows, and Importe is unidades × precio.
    void LineaCompra(int primario, int documento, int referencia, const char* articulo, double unidades, double precio,
                     const char* factor = "Kg", const char* cuenta = "60000000") {
        e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, ReferenciaCliente, Articulo, Denominacion,"
                                 " Factor, TotalUnidades, Precio, Importe, Contrapartida )"
                                 " values( %1, %2, '2026', %3, '%4', 'Compra %4', '%5', %6, %7, %8, '%9' )")
                      .arg(primario)
                      .arg(documento)
                      .arg(referencia)
                      .arg(QLatin1String(articulo), QLatin1String(factor))
                      .arg(unidades)
                      .arg(precio)
                      .arg(unidades * precio)
                      .arg(QLatin1String(cuenta)));
    }
    // Consumptions are always booked against article V1, with Denominacion "Consumo " followed by
    // the material. The date is quoted directly, so unlike sales and purchases it cannot be null.
    void Consumo(int primario, int referencia, const char* material, double unidades, double precioCoste, const char* fecha) {
        e.ejecuta(QStringLiteral("insert into Produccion( Primario, Periodo, ReferenciaCliente, Articulo, Material, Denominacion,"
                                 " InUnidades, PrecioCoste, FechaPro ) values( %1, '2026', %2, 'V1', '%3', 'Consumo %3', %4, %5,"
                                 " '%6' )")
                      .arg(primario)
                      .arg(referencia)
                      .arg(QLatin1String(material))
                      .arg(unidades)
                      .arg(precioCoste)
                      .arg(QLatin1String(fecha)));
    }

    // The procedure's rows, columns joined by "|", numbers with "." as decimal.
    Lista Filas(const char* procedimiento, int referencia, const char* desde = "2026-01-01", const char* hasta = "2026-12-31") {
        Lista r;
        // Calls the procedure with the reference and the window. Every comma in any column becomes
        // a dot, text included, so expected strings must be written that way.
        for (const QStringList& f : e.filas(QStringLiteral("select * from %1( %2, '%3', '%4' )")
                                                .arg(QLatin1String(procedimiento))
                                                .arg(referencia)
                                                .arg(QLatin1String(desde), QLatin1String(hasta))))
            r.push_back(f.join(QLatin1Char('|')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
        // Rows keep the order in which the procedure returns them, and the tests compare that
        // order exactly.
        return r;
    }
    // What the screen's totals read: the sum of the amounts.
    double Total(const char* procedimiento, int referencia) {
        // Always the whole of 2026. Sales come out positive and costs negative, so the sum is the
        // margin; for example, 1000 − 300 = 700 in the first test.
        return e.num(QStringLiteral("select sum( ExImporte ) from %1( %2, '2026-01-01', '2026-12-31' )")
                         .arg(QLatin1String(procedimiento))
                         .arg(referencia));
    }

private:
    // A null pointer gives an unquoted null, so the column stays empty rather than holding a date.
    static QString Fecha(const char* f) { return f ? QStringLiteral("'%1'").arg(QLatin1String(f)) : QStringLiteral("null"); }
};

TEST(EmpresaCostesReferencias, LaVentaMenosElCosteDeLaReferencia) {
    Costes c;
    c.Referencia(7);
    c.Referencia(99);
    c.Venta(1, 7, "000001", "2026-02-10", nullptr);
    c.LineaVenta(1, 1, "V1", "Obra", 10, 100);
    c.LineaVenta(2, 1, "O1", "Otra familia", 1, 50);
    c.Venta(2, 99, "000002", "2026-02-10", nullptr);  // another reference
    c.LineaVenta(3, 2, "V1", "Obra", 1, 999);
    c.Venta(3, 7, "000003", "2027-01-10", nullptr);  // after the window
    c.LineaVenta(4, 3, "V1", "Obra", 1, 555);
    c.Compra(1, "", "000001", "2026-02-12", nullptr);
    c.LineaCompra(1, 1, 7, "C1", 3, 100);
    c.LineaCompra(2, 1, 7, "O1", 1, 40);   // family not costed
    c.LineaCompra(3, 1, 99, "C1", 1, 40);  // another reference

    // Two rows: the V1 sale of 1000 and the C1 purchase turned negative. Sale 2 (another
    // reference) and sale 3 (2027) are excluded.
    EXPECT_EQ(c.Filas("PrCostesReferencias", 7),
              (Lista{"V1|Obra|10|100|1000|Ventas|Unids.", "C1|Compra C1|3|100|-300|Costes|Kg"}));
    EXPECT_DOUBLE_EQ(c.Total("PrCostesReferencias", 7), 700);
}

TEST(EmpresaCostesReferencias, CuentaLaFechaDeAlbaranOLaDeFactura) {
    Costes c;
    c.Referencia(7);
    // Delivered inside the window, invoiced after it; invoiced inside, delivered before it.
    c.Venta(1, 7, "000001", "2026-04-05", "2026-03-30");
    // With the window set to February 1 to March 31, sale 1 counts by its delivery date, 03-30,
    // and sale 2 by its invoice date, 03-01. Sale 3 has 04-05 and 01-15, both outside.
    c.LineaVenta(1, 1, "V1", "Obra", 1, 100);
    c.Venta(2, 7, "000002", "2026-03-01", "2026-01-15");
    c.LineaVenta(2, 2, "V1", "Obra", 2, 100);
    c.Venta(3, 7, "000003", "2026-04-05", "2026-01-15");  // neither
    c.LineaVenta(3, 3, "V1", "Obra", 4, 100);
    c.Compra(1, "A1", "", nullptr, "2026-03-10");
    // Purchase 1 is delivered on 03-10, inside the window, and counts. Purchase 2 is delivered on
    // 04-10, outside, and does not.
    c.LineaCompra(1, 1, 7, "M1", 2, 25, "Horas");
    c.Compra(2, "A2", "", nullptr, "2026-04-10");
    c.LineaCompra(2, 2, 7, "M1", 2, 25, "Horas");

    // The qualifying sale lines of 1 and 2 units at 100 are expected as one merged row of 3 units
    // and 300, and the purchase as 2 × 25 = -50 in hours.
    EXPECT_EQ(c.Filas("PrCostesReferencias", 7, "2026-02-01", "2026-03-31"),
              (Lista{"V1|Obra|3|100|300|Ventas|Unids.", "M1|Compra M1|2|25|-50|ManoObra|Horas"}));
}

// Each certification holds the work before it and deducts the earlier ones on a line of the
// certification article: only the latest invoice, without that line, is the work sold.
TEST(EmpresaCostesReferencias, EnCertificacionSoloCuentaLaUltimaFactura) {
    Costes c;
    // The company row has padding around CERT. The expected rows only hold if it is read as
    // article CERT.
    c.e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'ArticuloCertificacionLV', ' CERT ' )");
    // A station's own row of the item is not the company's and must not upset the reading.
    c.e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '1', 'ArticuloCertificacionLV', 'V1' )");
    // Gives account 70000000 the name that PrCostesReferenciasCuentas shows beside it.
    c.e.cuenta("70000000", "Ventas obra");
    c.Referencia(8, "Si");
    c.Venta(1, 8, "000001", "2026-01-31", nullptr);
    c.LineaVenta(1, 1, "V1", "Obra", 1, 1000);
    // Invoice 2 certifies 1800 and deducts the 1000 of invoice 1 on a CERT line. Only its 1800 is
    // expected as sold; the delivery note of 77 is left out.
    c.Venta(2, 8, "000002", "2026-03-31", nullptr);
    c.LineaVenta(2, 2, "V1", "Obra", 1, 1800);
    c.LineaVenta(3, 2, "CERT", "Certificacion anterior", 1, -1000);
    c.Venta(3, 8, "", "2026-04-15", "2026-04-15");  // a delivery note, not an invoice
    c.LineaVenta(4, 3, "V1", "Obra", 1, 77);

    // All three analyses agree on a single 1800 row: by article, by article with production
    // columns, and by account 70000000.
    EXPECT_EQ(c.Filas("PrCostesReferencias", 8), Lista{"V1|Obra|1|1800|1800|Ventas|Unids."});
    EXPECT_EQ(c.Filas("PrCostesReferenciasProduccion", 8), Lista{"V1|Obra|1|1800|1800|Ventas|Unids.|||"});
    EXPECT_EQ(c.Filas("PrCostesReferenciasCuentas", 8), Lista{"70000000|Ventas obra|||1800||"});
    // The latest invoice is chosen over all dates: a window that leaves it out has no sales.
    EXPECT_TRUE(c.Filas("PrCostesReferencias", 8, "2026-01-01", "2026-01-31").empty());
    // The assembly analysis has no certification mode.
    EXPECT_DOUBLE_EQ(c.Total("PrCostesMontajeReferencias", 8), 1000 + 1800 - 1000 + 77);

    // Outside the mode every invoice counts, the certification line too.
    c.e.ejecuta("update ReferenciasClientes set Certificacion = 'No' where CodigoReferenciasClientes = 8");
    // With certification off, every line counts: 1000 + 1800 − 1000 + 77 = 2877, the same figure
    // as the assembly analysis above.
    EXPECT_DOUBLE_EQ(c.Total("PrCostesReferenciasProduccion", 8), 1000 + 1800 - 1000 + 77);
}

TEST(EmpresaCostesReferencias, LaProduccionValoraLoQueNoTienePrecio) {
    Costes c;
    c.Referencia(9);
    // The 2026 stock row holds price 0. The price 4 in the expected rows can only come from the
    // 2025 row.
    c.e.ejecuta("update or insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'C1', '2025', 4 ) matching( CodigoStocks, Periodo )");
    c.e.ejecuta("update or insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'C1', '2026', 0 ) matching( CodigoStocks, Periodo )");
    c.Venta(1, 9, "000001", "2026-05-05", nullptr);
    // 60 characters of text; the expected row shows only the first 50.
    c.LineaVenta(1, 1, "V1", QString(60, QLatin1Char('x')), 2, 500);
    // A consumption at cost 0 is expected at 10 × 4 = -40, and the C1 purchase at price 0 at 5 × 4
    // = -20.
    c.Consumo(1, 9, "C1", 10, 0, "2026-05-01");
    c.Consumo(2, 9, "M1", 3, 20, "2026-05-02");
    c.Consumo(3, 9, "M1", 1, 20, "2027-01-02");  // after the window
    // A delivery note not yet invoiced, an invoice, and a delivery note invoiced after the window.
    c.Compra(1, "A1", "", nullptr, "2026-05-03", "Proveedor Uno", "SF-0000000001-X");
    c.LineaCompra(1, 1, 9, "C1", 5, 0);
    c.Compra(2, "", "000002", "2026-05-04", nullptr, "Proveedor Dos", "SF2");
    c.LineaCompra(2, 2, 9, "O1", 2, 7);
    // Delivered on 2026-05-04 but invoiced in 2027. Its 1000 does not appear among the expected
    // rows.
    c.Compra(3, "A3", "000003", "2027-01-04", "2026-05-04");
    c.LineaCompra(3, 3, 9, "O1", 1, 1000);

    // Every cost row reads family Produccion and factor Unid. Purchase rows add the invoice date
    // as dd/MM/yy, empty for the delivery note, the supplier, and the supplier's invoice cut to 10
    // characters.
    EXPECT_EQ(c.Filas("PrCostesReferenciasProduccion", 9),
              (Lista{"V1|" + std::string(50, 'x') + "|2|500|1000|Ventas|Unids.|||",
                     "C1|Consumo C1|10|4|-40|Produccion|Unid.|||", "M1|Consumo M1|3|20|-60|Produccion|Unid.|||",
                     "C1|Compra C1|5|4|-20|Produccion|Unid.||Proveedor Uno|SF-0000000",
                     "O1|Compra O1|2|7|-14|Produccion|Unid.|04/05/26|Proveedor Dos|SF2"}));
}

TEST(EmpresaCostesReferencias, PorCuentasYPorMontaje) {
    Costes c;
    c.e.cuenta("70000000", "Ventas obra");
    c.e.cuenta("60000000", "Compras");
    c.Referencia(5);
    c.Venta(1, 5, "000001", "2026-06-01", nullptr);
    // 10 × 10 = 100 is sold on account 70000000, with a last purchase price of 6 that only the
    // assembly analysis uses.
    c.LineaVenta(1, 1, "V1", "Obra", 10, 10, "70000000", 6);
    c.LineaVenta(2, 1, "O1", "Portes", 1, 30, "75900000");  // an account not in the chart
    c.Compra(1, "", "000001", "2026-06-02", nullptr);
    c.LineaCompra(1, 1, 5, "C1", 4, 5);
    c.Consumo(1, 5, "C1", 2, 3, "2026-06-03");

    // Sales amounts are grouped by account, with the chart's name where there is one; 75900000 has
    // no name. The purchase appears as 4 × 5 = -20 on 60000000. The consumption does not appear
    // here.
    EXPECT_EQ(c.Filas("PrCostesReferenciasCuentas", 5),
              (Lista{"70000000|Ventas obra|||100||", "75900000||||30||", "60000000|Compras|||-20||"}));
    // The assembly analysis gives the two sale rows, a cost row of 10 × 6 = -60 at the last
    // purchase price, and the consumption of 2 × 3 = -6. The purchase of -20 is not part of it.
    EXPECT_EQ(c.Filas("PrCostesMontajeReferencias", 5),
              (Lista{"O1|Portes|1|30|30|Ventas|", "V1|Obra|10|10|100|Ventas|", "V1|Obra|10|6|-60|Costes|",
                     "C1|Consumo C1|2|3|-6|Costes|"}));
}

}  // namespace
