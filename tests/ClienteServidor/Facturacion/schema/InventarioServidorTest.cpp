// Closing and reopening invoices by range, and the first-in first-out layers of an article's
// stock. On a copy of the company template through plain SQL, as a second station would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;
using pruebas::TextosConPunto;

// A date as YYYY-MM-DD, whatever the engine's text for it.
QString Fecha(const char* columna) {
    // Extracting the date parts and padding month and day to two digits gives the same text under
    // any engine date format, so 1 March 2026 reads 2026-03-01.
    return QString(
               "extract( year from %1 ) || '-' || lpad( extract( month from %1 ), 2, '0' ) || '-' ||"
               " lpad( extract( day from %1 ), 2, '0' )")
        .arg(QLatin1String(columna));
}

// Sales invoice n (document n, invoice 00000n, dated 1 March) with its totals marks and one bill.
void Factura(pruebas::EmpresaPrueba& e, int n, const QString& listada, const QString& cerrado, double cobrado) {
    // The invoice number is '00000' followed by n, so it has six characters and falls inside
    // kRango only for n from 1 to 9.
    e.ejecuta(
        QString("insert into CabVentas( Documento, Factura, FechaFra ) values( %1, '00000%1', '2026-03-01' )").arg(n));
    // Update or insert keeps one totals row per document whether or not one already exists.
    // listada and cerrado go into the SQL as they are, so callers pass quoted text or null.
    e.ejecuta(QString("update or insert into TotVentas( Documento, ListadaFactura, DocumentoCerrado, Contabilizada )"
                      " values( %1, %2, %3, 'Si' ) matching( Documento )")
                  .arg(n)
                  .arg(listada, cerrado));
    // A nonzero Cobrado on this bill is what makes the reopening in the tests below refuse.
    e.ejecuta(QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobrado )"
                      " values( %1, '00000%1', '2026-03-01', 'Emitido', %2 )")
                  .arg(n)
                  .arg(cobrado));
    // Each invoice gets one receipt, so the reopening can be seen removing it beside the bill.
    e.ejecuta(QString("insert into RecibosTesoreria( Primario, Factura, FechaFra, EmitidoRecibido )"
                      " values( %1, '00000%1', '2026-03-01', 'Emitido' )")
                  .arg(n));
}

// Columns come back joined by '|'. In the expected lists an empty text shows as nothing between
// two bars and a null shows as null.
const char* const kMarcas =
    "select Documento, ListadaFactura, DocumentoCerrado, Contabilizada from TotVentas order by 1";
// Invoices 000001 to 000003 over all of 2026, appended to a procedure name as its argument list.
const char* const kRango = "( '000001', '000003', '2026-01-01', '2026-12-31' )";

}  // namespace

TEST(EmpresaInventario, SoloSeCierranLasFacturasListadas) {
    pruebas::EmpresaPrueba e;
    // Invoice 1 is listed with no closing mark, 2 is unlisted with an empty mark, and 3 is listed
    // and marked open. Closing sets Si on 1 and 3 and leaves 2's empty mark as it is.
    Factura(e, 1, "'Si'", "null", 0);
    Factura(e, 2, "'No'", "''", 0);
    Factura(e, 3, "'Si'", "'No'", 0);
    e.ejecuta(QString("execute procedure PrCierraDocumentosVentas") + kRango);
    EXPECT_EQ(TextosConPunto(e.db(), kMarcas), (Lista{"1|Si|Si|Si", "2|No||Si", "3|Si|Si|Si"}));
    // Outside the date range: nothing.
    e.ejecuta("update TotVentas set DocumentoCerrado = 'No' where Documento = 1");
    // All three invoices are dated 1 March, before the April start of this range.
    e.ejecuta("execute procedure PrCierraDocumentosVentas( '000001', '000003', '2026-04-01', '2026-12-31' )");
    EXPECT_EQ(TextosConPunto(e.db(), "select DocumentoCerrado from TotVentas where Documento = 1"), Lista{"No"});
}

TEST(EmpresaInventario, ReabrirQuitaMarcasYRecibosOSeNiegaEntero) {
    pruebas::EmpresaPrueba e;
    Factura(e, 1, "'Si'", "'Si'", 0);
    Factura(e, 2, "'Si'", "'Si'", 10);
    Factura(e, 3, "'Si'", "'No'", 0);
    // Counts both bill tables in a single row, read as bills|receipts.
    const QString bills =
        "select (select count(*) from Tesoreria), (select count(*) from RecibosTesoreria) from rdb$database";

    // Invoice 2 has 10 collected, so the whole call fails. Even invoice 1, which is closed and has
    // nothing collected, keeps its marks.
    try {
        e.ejecuta(QString("execute procedure PRAbreDocumentosVentas") + kRango);
        ADD_FAILURE() << "the invoice with money collected was opened";
    } catch (const fb::Error& error) {
        EXPECT_TRUE(error.message().contains("Imposible Abrir Factura ...")) << error.message().toStdString();
    }
    EXPECT_EQ(TextosConPunto(e.db(), kMarcas), (Lista{"1|Si|Si|Si", "2|Si|Si|Si", "3|Si|No|Si"}));
    EXPECT_EQ(TextosConPunto(e.db(), bills), Lista{"3|3"});

    // Nothing collected any more: the closed ones open, the open one keeps its marks; all bills go.
    e.ejecuta("update Tesoreria set Cobrado = null where Primario = 2");
    e.ejecuta(QString("execute procedure PRAbreDocumentosVentas") + kRango);
    EXPECT_EQ(TextosConPunto(e.db(), kMarcas), (Lista{"1||No|", "2||No|", "3|Si|No|Si"}));
    EXPECT_EQ(TextosConPunto(e.db(), bills), Lista{"0|0"});
}

TEST(EmpresaInventario, CerrarYReabrirCompras) {
    pruebas::EmpresaPrueba e;
    // Document 1 is listed; document 2 is not listed and has 5 paid on its bill.
    for (int n : {1, 2}) {
        e.ejecuta(
            QString("insert into CabCompras( Documento, Entrada, FechaFra ) values( %1, '00000%1', '2026-03-01' )")
                .arg(n));
        e.ejecuta(QString("update or insert into TotCompras( Documento, ListadaFactura ) values( %1, '%2' ) matching( "
                          "Documento )")
                      .arg(n)
                      .arg(n == 1 ? "Si" : "No"));
        e.ejecuta(QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Pagado )"
                          " values( %1, '00000%1', '2026-03-01', 'Recibido', %2 )")
                      .arg(n)
                      .arg(n == 2 ? 5 : 0));
    }
    const char* const marcas = "select Documento, ListadaFactura, DocumentoCerrado from TotCompras order by 1";
    e.ejecuta(QString("execute procedure PrCierraDocumentosCompras") + kRango);
    EXPECT_EQ(TextosConPunto(e.db(), marcas), (Lista{"1|Si|Si", "2|No|null"}));
    // The paid bill of document 2 makes the reopening over the whole range fail, even though
    // document 2 was never closed, and no mark changes.
    EXPECT_THROW(e.ejecuta(QString("execute procedure PrAbreDocumentosCompras") + kRango), fb::Error);
    EXPECT_EQ(TextosConPunto(e.db(), marcas), (Lista{"1|Si|Si", "2|No|null"}));
    // This range holds only 000001, which leaves document 2 out, so document 1 opens and only its
    // bill is removed.
    e.ejecuta(QString("execute procedure PrAbreDocumentosCompras( '000001', '000001', '2026-01-01', '2026-12-31' )"));
    EXPECT_EQ(TextosConPunto(e.db(), marcas), (Lista{"1||No", "2|No|null"}));
    EXPECT_EQ(TextosConPunto(e.db(), "select Primario from Tesoreria"), Lista{"2"});
}

TEST(EmpresaInventario, StockPrimeroEntradoPrimeroSalido) {
    struct Caso {
        const char* vendidas;
        Lista capas;
    };
    // Each layer reads as units|price|date. The opening units are dated at the start of the year.
    // The invoice without a delivery note is dated by its invoice date. The delivery note is dated
    // 1 March, its delivery date, not its earlier invoice date of 15 January.
    const Lista todas{"10|2|2026-01-01", "20|3|2026-02-01", "5|4|2026-03-01"};
    // Selling 25 uses the 10 opening units and 15 of the 20 bought in February, leaving 5 of those
    // and the 5 from March. Selling 0 leaves every layer. Selling 40 is more than the 35 held and
    // leaves none.
    for (const Caso& c : {Caso{"25", {"5|3|2026-02-01", "5|4|2026-03-01"}}, Caso{"0", todas}, Caso{"40", {}}}) {
        SCOPED_TRACE(c.vendidas);
        // Each case gets its own company, so no sale carries over into the next case.
        pruebas::EmpresaPrueba e;
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Articulo', '2026' )");
        e.ejecuta(
            "update or insert into Stocks( CodigoStocks, Periodo, UnidadesI, PrecioI ) values( 'A1', '2026', 10, 20 )"
            " matching( CodigoStocks, Periodo )");
        // An invoice without delivery note of 1 February, a delivery note of 1 March invoiced later.
        e.ejecuta(
            "insert into CabCompras( Documento, Entrada, Albaran, FechaFra ) values( 1, '000001', '', '2026-02-01' )");
        e.ejecuta(
            "insert into CabCompras( Documento, Entrada, Albaran, FechaAlb, FechaFra )"
            " values( 2, '000002', '000007', '2026-03-01', '2026-01-15' )");
        e.ejecuta(
            "insert into LinCompras( Primario, Documento, Articulo, Periodo, TotalUnidades, Importe ) values( 1, 1, "
            "'A1', '2026', 20, 60 )");
        e.ejecuta(
            "insert into LinCompras( Primario, Documento, Articulo, Periodo, TotalUnidades, Importe ) values( 2, 2, "
            "'A1', '2026', 5, 20 )");
        e.ejecuta("insert into CabVentas( Documento, FechaFra ) values( 1, '2026-04-01' )");
        e.ejecuta(QString("insert into LinVentas( Primario, Documento, Articulo, Periodo, TotalUnidades ) values( 1, "
                          "1, 'A1', '2026', %1 )")
                      .arg(c.vendidas));
        // prPrimarioStockFifo lists the layers before any sale, so its result is the same whatever
        // was sold.
        EXPECT_EQ(TextosConPunto(e.db(), "select EzUnidades, EzPrecio, " + Fecha("EzFecha") +
                                             " from prPrimarioStockFifo( 'A1', '2026' )"),
                  todas);
        // prStockFifo lists what is left after the sales, with the oldest layers used up first.
        EXPECT_EQ(TextosConPunto(e.db(), "select ExUnidades, ExPrecio, " + Fecha("ExFecha") +
                                             " from prStockFifo( 'A1', '2026' )"),
                  c.capas);
    }
}
