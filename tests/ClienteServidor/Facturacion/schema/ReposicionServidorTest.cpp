// Replenishment on a copy of the company template: the key of the proposal rows and the
// replenishable articles sold in two windows, with the price and discount of their latest purchase.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;

// Inserts one article in family 'F'; marcas is raw SQL text for the six remaining columns in order
// (Reposicion, Visible, Obsoleto, Stock, Proveedor1, Referencia), so text values carry their own
// quotes and null stays bare.
void Articulo(EmpresaContable& e, const QString& codigo, const QString& marcas) {
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, Reposicion, Visible, Obsoleto,"
                             " Stock, Proveedor1, Referencia ) values( '%1', 'Articulo %1', 'F', %2 )")
                  .arg(codigo, marcas));
}

// Writes a 2026 sales header for customer code 1; the invoice number is the document zero-padded
// to six digits, so 1 becomes "000001", and both dates are raw SQL literals so "null" is stored as
// null.
void Venta(EmpresaContable& e, int documento, const QString& fechaFra, const QString& fechaAlb) {
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, FechaFra, FechaAlb, Codigo )"
                             " values( %1, '2026', '%2', %3, %4, 1 )")
                  .arg(documento)
                  .arg(QString::number(documento).rightJustified(6, '0'), fechaFra, fechaAlb));
}

// TipoIva is '1' for 21 % and '2' for any other rate, so the iva 10 line below shows up as "10|2";
// Unidades and TotalUnidades both take the units.
void LineaVenta(EmpresaContable& e, int primario, int documento, const QString& articulo, const QString& nombre,
                double unidades, int iva = 21) {
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, Iva,"
                             " Unidades, TotalUnidades, Importe ) values( %1, %2, '2026', '%3', '%4', '%5', %6, %7, %7, 1 )")
                  .arg(primario)
                  .arg(documento)
                  .arg(articulo, nombre, iva == 21 ? "1" : "2")
                  .arg(iva)
                  .arg(unidades));
}

// Each purchase gets a header for supplier code 7 and exactly one line whose Primario equals the
// document number, so document numbers must not repeat.
void Compra(EmpresaContable& e, int documento, const QString& fechaFra, const QString& fechaAlb, const QString& articulo,
            double unidades, double precio, double descuento) {
    e.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, FechaFra, FechaAlb, Codigo )"
                             " values( %1, '2026', %2, %3, 7 )")
                  .arg(documento)
                  .arg(fechaFra, fechaAlb));
    e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                             " TotalUnidades, Precio, Descuento, Importe ) values( %1, %1, '2026', '%2', '1', 21, %3, %3, %4, %5, 1 )")
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(precio)
                  .arg(descuento));
}

}  // namespace

TEST(EmpresaReposicion, LaClaveDeLasPropuestasSaleDeSuGenerador) {
    EmpresaContable e;
    // The starting value depends on the template's generator, so only the step between calls is
    // checked.
    const double primera = e.num("execute procedure PrNuevoPedidoBajoMinimos");
    EXPECT_EQ(e.num("execute procedure PrNuevoPedidoBajoMinimos"), primera + 1);
    // Reading the generator with an increment of 0 gives the key the second call returned, so each
    // call takes its key from GePedidosBajoMinimos.
    EXPECT_EQ(e.num("select gen_id( GePedidosBajoMinimos, 0 ) from rdb$database"), primera + 1);
}

TEST(EmpresaReposicion, ArticulosVendidosEnLasVentanasConSuUltimaCompra) {
    EmpresaContable e;
    // R1 passes every filter; its supplier 7, family F and reference REF1 form the last three
    // columns of its result rows.
    Articulo(e, "R1", "'Si', 'Si', 'No', 'Si', 7, 'REF1'");
    Articulo(e, "R2", "'Si', null, null, null, null, null");  // never bought
    Articulo(e, "N1", "'No', null, null, null, 7, null");      // not for replenishment
    Articulo(e, "O1", "'Si', null, 'Si', null, 7, null");      // obsolete
    Articulo(e, "S1", "'Si', null, null, 'No', 7, null");      // keeps no stock
    Articulo(e, "V1", "'Si', 'No', null, null, 7, null");      // hidden

    // Dates are passed as SQL literals, quotes included, so null can be passed bare.
    Venta(e, 1, "'2026-03-05'", "null");           // invoiced in the first window
    Venta(e, 2, "'2026-06-01'", "'2026-03-10'");   // invoiced later, delivered in the second
    Venta(e, 3, "'2026-06-01'", "'2026-06-01'");   // outside both
    LineaVenta(e, 1, 1, "R1", "Nombre", 2);
    LineaVenta(e, 2, 2, "R1", "Nombre", 3);
    // A line name wider than the 50 characters the listing once allowed.
    const QString largo = "Otro nombre, largo, de cincuenta y cinco caracteres ...";
    LineaVenta(e, 3, 2, "R1", largo, 1);
    LineaVenta(e, 4, 1, "R1", "Nombre", 4, 10);
    LineaVenta(e, 5, 3, "R1", "Nombre", 100);
    LineaVenta(e, 6, 1, "R2", "Nombre", 1);
    // 10 plus the first letter's character code gives each of the four a distinct Primario; none
    // of these articles appears in the result.
    for (const char* a : {"N1", "O1", "S1", "V1"}) LineaVenta(e, 10 + a[0], 1, a, "Nombre", 1);

    // Latest by invoice date, then delivery-note date; a line without units does not count.
    Compra(e, 1, "'2026-02-01'", "'2026-02-01'", "R1", 5, 10, 5);
    // Ties with purchase 3 on invoice date but has the earlier delivery note, so its price 12
    // loses to 11.
    Compra(e, 2, "'2026-02-20'", "'2026-01-01'", "R1", 5, 12, 3);
    Compra(e, 3, "'2026-02-20'", "'2026-02-19'", "R1", 5, 11, 2);
    // Has no invoice date, so despite the latest delivery note its price 99 never appears.
    Compra(e, 4, "null", "'2026-03-01'", "R1", 5, 99, 9);
    // Latest of all, but with 0 units it is skipped, so the price stays 11 with discount 2.
    Compra(e, 5, "'2026-03-01'", "'2026-03-01'", "R1", 0, 50, 0);

    QStringList filas;
    // Rows are joined with '|' and null columns come out empty, as in R2's missing supplier and
    // reference.
    for (const QStringList& f : e.filas("select * from PrArticuloReposicion( '2026-03-01', '2026-03-31', '2026-03-01',"
                                        " '2026-03-31' ) order by ExArticulo, ExDenominacion, ExIva"))
        filas << f.join('|');
    // Sale 1 (2 units) and sale 2 (3 units) add up to 5 at 21 %; the 10 % line of sale 1 stays
    // apart with 4; sale 3's 100 units fall outside both windows; R2 was never bought, so it shows
    // 0 price and 0 discount.
    EXPECT_EQ(filas, (QStringList{"R1|Nombre|10|2|4|11|2|7|F|REF1", "R1|Nombre|21|1|5|11|2|7|F|REF1",
                                  "R1|" + largo + "|21|1|1|11|2|7|F|REF1", "R2|Nombre|21|1|1|0|0||F|"}));
}
