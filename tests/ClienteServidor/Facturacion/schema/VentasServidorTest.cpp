// Sales documents on a copy of the company template, through plain SQL as a second station:
// the line triggers keep totals and stock, the header triggers and the counter collection.
#include <gtest/gtest.h>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "LecturasSecuenciales.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Each read runs in a transaction of its own that is committed once the statement is closed, so it
// starts after every statement the test ran before it. Only the first row is kept, and a query
// with no rows gives an empty vector rather than an error.
std::vector<fb::Value> Fila(fb::Attachment& db, const QString& sql) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    std::vector<fb::Value> fila;
    if (!s.eof()) fila = s.row();
    s.close();
    t.commit();
    return fila;
}

// -999999 stands for "no row" or "first column null", so a missing totals or stock row fails the
// comparison instead of indexing an empty vector. For example, a document with no TotVentas row
// reads as -999999, and no expected figure in these tests has that value.
double Numero(fb::Attachment& db, const QString& sql) {
    const auto f = Fila(db, sql);
    return f.empty() || f[0].isNull() ? -999999 : f[0].asDouble();
}

// One article that keeps stock (warehouse 1) and one that does not.
void Articulos(pruebas::EmpresaPrueba& e) {
    // ART1 keeps stock and ART2 does not, so only ART1 should move the Stocks and MultiAlmacen
    // counters when sales lines are entered.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Stock, Tipo ) values( 'ART1', 'Uno', 'Si', 'T1' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Stock, Tipo ) values( 'ART2', 'Dos', 'No', 'T2' )");
    // The matching clause makes this an upsert on the key columns, so the 2026 rows end with
    // zeroed sales counters whether or not inserting the article had already created them.
    e.ejecuta("update or insert into Stocks( CodigoStocks, Periodo, UnidadesV, HistoricoV, PrecioV )"
              " values( 'ART1', '2026', 0, 0, 0 ) matching( CodigoStocks, Periodo )");
    e.ejecuta("update or insert into MultiAlmacen( Articulo, Almacen, Periodo, Ventas, VentasH )"
              " values( 'ART1', 1, '2026', 0, 0 ) matching( Articulo, Almacen, Periodo )");
}

// The invoice is spliced into the SQL unquoted, so the default gives a real SQL null and callers
// must pass a quoted literal such as "'F00001'". The delivery date is in March and the invoice
// date in April, which lets a test tell which date the header triggers take the month from.
void Cabecera(pruebas::EmpresaPrueba& e, int documento, const QString& factura = "null") {
    e.ejecuta(QString("insert into CabVentas( Documento, Periodo, Almacen, Factura, FechaAlb, FechaFra, Codigo )"
                      " values( %1, '2026', 1, %2, '2026-03-10', '2026-04-02', 1 )")
                  .arg(documento)
                  .arg(factura));
}

// Unidades and TotalUnidades both take %6, so they are always equal. arg(articulo, clase) fills
// the two lowest placeholders left, %3 and %4, in one call, and the later single arguments then
// fill %5, %6 and %7 in order.
void Linea(pruebas::EmpresaPrueba& e, int primario, int documento, const char* articulo, const char* clase, double iva,
           double unidades, double importe) {
    e.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                      " TotalUnidades, Importe ) values( %1, %2, '2026', '%3', '%4', %5, %6, %6, %7 )")
                  .arg(primario)
                  .arg(documento)
                  .arg(articulo, clase)
                  .arg(iva)
                  .arg(unidades)
                  .arg(importe));
}

// Reads the sixteen totals columns in a fixed order and joins them with spaces, each to two
// decimals and null as "null", so one string comparison checks the whole row. A missing TotVentas
// row gives an empty string.
QString Totales(fb::Attachment& db, int documento) {
    const auto f = Fila(db, QString("select Importe1, Importe2, DtoGeneral1, DtoGeneral2, Base1, Base2, Iva1, Iva2,"
                                    " Total1, Total2, Bases, Ivas, Totales, Retencion, Liquido, SumaUnidades"
                                    " from TotVentas where Documento = %1")
                                .arg(documento));
    QStringList r;
    for (const auto& v : f) r << (v.isNull() ? QString("null") : QString::number(v.asDouble(), 'f', 2));
    return r.join(' ');
}

}  // namespace

TEST(EmpresaVentas, DosClasesDescuentoGeneralYRetencionYBorradoDevuelveTodo) {
    pruebas::EmpresaPrueba e;
    Articulos(e);
    Cabecera(e, 1);
    const char* const kExistencias = "select UnidadesA from Stocks where CodigoStocks = 'ART1' and Periodo = '2026'";
    const char* const kAlmacen = "select Actuales from MultiAlmacen where Articulo = 'ART1' and Almacen = 1 and Periodo = '2026'";
    // Stock is read before any line exists and later checked against these figures, so the test
    // does not depend on the starting UnidadesA or Actuales in the template.
    const double existencias = Numero(e.db(), kExistencias);
    const double almacen = Numero(e.db(), kAlmacen);
    // The header's empty discounts become 0, the invoice date gives the month.
    EXPECT_EQ(Numero(e.db(), "select TantoGeneral from CabVentas where Documento = 1"), 0);
    EXPECT_EQ(Fila(e.db(), "select Mes from CabVentas where Documento = 1").at(0).asString().trimmed(), "4");
    // The percentages are set before the lines go in, so each line trigger already works with 5 %
    // discount and 15 % withholding.
    e.ejecuta("update CabVentas set TantoGeneral = 5, TantoRetencion = 15 where Documento = 1");
    Linea(e, 10, 1, "ART1", "1", 10, 2, 100);
    Linea(e, 11, 1, "ART2", "2", 21, 3, 60);
    // 5 % off per class; VAT per class; withholding 15 % of the bases, to 5 decimals.
    EXPECT_EQ(Totales(e.db(), 1),
              "100.00 60.00 5.00 3.00 95.00 57.00 9.50 11.97 104.50 68.97 152.00 21.47 173.47 22.80 150.67 5.00");
    // Only ART1's 2 units count here, since Articulos left this row at 0.
    EXPECT_EQ(Numero(e.db(), "select UnidadesV from Stocks where CodigoStocks = 'ART1' and Periodo = '2026'"), 2);
    EXPECT_EQ(Numero(e.db(), kExistencias), existencias - 2);
    EXPECT_EQ(Numero(e.db(), kAlmacen), almacen - 2);
    EXPECT_FALSE(Fila(e.db(), "select FechaUltimaVenta from Stocks where CodigoStocks = 'ART1' and Periodo = '2026'").at(0).isNull());

    // A line moved to another VAT class leaves the old class and enters the new one.
    e.ejecuta("update LinVentas set TipoIva = '1', Iva = 10 where Primario = 11");
    // Class 1 now holds both amounts, 100 + 60, and class 2 falls back to 0.
    EXPECT_EQ(Numero(e.db(), "select Importe1 from TotVentas where Documento = 1"), 160);
    EXPECT_EQ(Numero(e.db(), "select Importe2 from TotVentas where Documento = 1"), 0);
    // A new amount typed in is taken back and re-added too.
    e.ejecuta("update LinVentas set Importe = 70 where Primario = 11");
    // The old 60 is taken out and the new 70 added, so 100 + 70 = 170.
    EXPECT_EQ(Numero(e.db(), "select Importe1 from TotVentas where Documento = 1"), 170);

    // Every total comes back to 0 rather than null, and the stock figures return exactly to the
    // baselines read before the first line.
    e.ejecuta("delete from LinVentas where Documento = 1");
    EXPECT_EQ(Totales(e.db(), 1),
              "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(Numero(e.db(), "select UnidadesV from Stocks where CodigoStocks = 'ART1' and Periodo = '2026'"), 0);
    EXPECT_EQ(Numero(e.db(), kExistencias), existencias);
    EXPECT_EQ(Numero(e.db(), kAlmacen), almacen);
}

TEST(EmpresaVentas, ImportesVaciosNoVacianLosContadores) {
    pruebas::EmpresaPrueba e;
    Articulos(e);
    Cabecera(e, 1);
    Linea(e, 10, 1, "ART1", "1", 10, 1, 50);
    // This line leaves Unidades, TotalUnidades and Importe null. The checks below show that its
    // null amounts add nothing, and the counters keep the first line's 50 and 1 instead of turning
    // null.
    e.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva ) values( 11, 1, '2026', 'ART1', '1', 10 )");
    EXPECT_EQ(Numero(e.db(), "select Importes from TotVentas where Documento = 1"), 50);
    EXPECT_EQ(Numero(e.db(), "select Importe1 from TotVentas where Documento = 1"), 50);
    EXPECT_EQ(Numero(e.db(), "select UnidadesV from Stocks where CodigoStocks = 'ART1' and Periodo = '2026'"), 1);
    EXPECT_EQ(Numero(e.db(), "select SumaUnidades from TotVentas where Documento = 1"), 1);
}

// Two delivery notes share one invoice and one receivable. Deleting the first keeps the receivable
// and only marks the remaining note for rebuilding. Deleting the last removes the receivable, and
// both TotVentas rows go with their headers.
TEST(EmpresaVentas, BorrarUnAlbaranDeUnaFacturaConservaLosRecibosDelResto) {
    pruebas::EmpresaPrueba e;
    Cabecera(e, 1, "'F00001'");
    Cabecera(e, 2, "'F00001'");
    e.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra, Periodo )"
              " values( 1, 'Emitido', 'F00001', 1, 100, '2026-04-02', '2026' )");
    e.ejecuta("delete from CabVentas where Documento = 1");
    EXPECT_EQ(Numero(e.db(), "select count(*) from RecibosTesoreria"), 1);
    // Compared untrimmed, so the marker must be exactly "No".
    EXPECT_EQ(Fila(e.db(), "select ReciboActualizado from TotVentas where Documento = 2").at(0).asString(), "No");
    e.ejecuta("delete from CabVentas where Documento = 2");
    EXPECT_EQ(Numero(e.db(), "select count(*) from RecibosTesoreria"), 0);
    EXPECT_EQ(Numero(e.db(), "select count(*) from TotVentas"), 0);
}

// Notes leaving their invoice, one alone and then the last two in one statement, beside another
// invoice and uninvoiced notes: the rest of the invoice is marked to have its receivables rebuilt,
// the last note takes them with it, the other invoice keeps its own; and neither the headers nor
// the totals are walked whole, so that undoing a run costs the same per note at any size.
TEST(EmpresaVentas, DesfacturarAlbaranesVaPorSuClaveYSoloTocaSuFactura) {
    pruebas::EmpresaPrueba e;
    // Three notes on F00001, two on F00002 and 35 uninvoiced notes (6 to 40). The extra rows would
    // show up in the read counters if an update walked the whole header or totals table.
    for (int d = 1; d <= 3; ++d) Cabecera(e, d, "'F00001'");
    for (int d = 4; d <= 5; ++d) Cabecera(e, d, "'F00002'");
    for (int d = 6; d <= 40; ++d) Cabecera(e, d);
    int recibo = 0;
    // Two receivables per invoice, with Primario running 1 to 4 across both invoices.
    for (const char* factura : {"F00001", "F00002"})
        for (int n = 1; n <= 2; ++n)
            e.ejecuta(QString("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe,"
                              " FechaFra, Periodo ) values( %1, 'Emitido', '%2', %3, 50, '2026-04-02', '2026' )")
                          .arg(++recibo)
                          .arg(factura)
                          .arg(n));
    // Every marker starts at 'Si', so any 'No' read later must have been written by the triggers
    // that the updates below fire.
    e.ejecuta("update TotVentas set ReciboActualizado = 'Si', ListadaFactura = 'Si'");
    // Gives "ReciboActualizado/ListadaFactura" for each document in the range, space-separated and
    // trimmed.
    const auto marcas = [&](int desde, int hasta) {
        QStringList r;
        for (int d = desde; d <= hasta; ++d) {
            const auto f = Fila(e.db(), QString("select ReciboActualizado, ListadaFactura from TotVentas"
                                                " where Documento = %1").arg(d));
            r << f.at(0).asString().trimmed() + "/" + f.at(1).asString().trimmed();
        }
        return r.join(' ');
    };
    const auto recibos = [&](const char* factura) {
        return Numero(e.db(), QString("select count(*) from RecibosTesoreria where Factura = '%1'").arg(factura));
    };
    const QStringList tablas{"CabVentas", "TotVentas"};
    // Takes the sequential-read counts that LecturasSecuenciales reports for both tables, runs the
    // update, and expects both counts to be unchanged. The table name is printed when one moves.
    const auto desfactura = [&](const QString& donde) {
        QList<qint64> antes;
        for (const QString& t : tablas) antes.push_back(pruebas::LecturasSecuenciales(e.db(), t));
        e.ejecuta("update CabVentas set Factura = null, FechaFra = null where " + donde);
        for (qsizetype i = 0; i < tablas.size(); ++i)
            EXPECT_EQ(pruebas::LecturasSecuenciales(e.db(), tablas[i]) - antes[i], 0) << qPrintable(tablas[i]);
    };

    desfactura("Documento = 1");
    // Documents 2 and 3, still on F00001, are marked No/No. The F00002 notes keep Si/Si, and the
    // F00001 receivables survive because notes remain on that invoice.
    EXPECT_EQ(marcas(2, 5), "No/No No/No Si/Si Si/Si");
    EXPECT_EQ(recibos("F00001"), 2);
    // Both remaining notes leave in a single statement, and the last of them removes F00001's
    // receivables, while F00002 keeps its two.
    desfactura("Documento = 2 or Documento = 3");
    EXPECT_EQ(recibos("F00001"), 0);
    EXPECT_EQ(recibos("F00002"), 2);
    EXPECT_EQ(marcas(4, 5), "Si/Si Si/Si");
    // Only documents 4 and 5, on F00002, are still invoiced.
    EXPECT_EQ(Numero(e.db(), "select count(*) from CabVentas where Factura is not null"), 2);
}

TEST(EmpresaVentas, CobroEnMostradorYSuAnulacion) {
    pruebas::EmpresaPrueba e;
    Articulos(e);
    Cabecera(e, 1, "'F00002'");
    Cabecera(e, 2, "'F00002'");
    // Both notes are on F00002 with class 0 and 0 % VAT, so their totals are simply 30 and 12.5.
    Linea(e, 10, 1, "ART2", "0", 0, 1, 30);
    Linea(e, 11, 2, "ART2", "0", 0, 1, 12.5);
    // After collection, document 2 records its 12.5 in ACuenta and document 1 has nothing left in
    // Liquido. Cancelling puts the 30 back in Liquido and clears Entrega on document 2.
    e.ejecuta("execute procedure PrCobrarDocumentosMostrador( '2026', 'F00002', 0 )");
    EXPECT_EQ(Numero(e.db(), "select ACuenta from CabVentas where Documento = 2"), 12.5);
    EXPECT_EQ(Numero(e.db(), "select Liquido from TotVentas where Documento = 1"), 0);
    e.ejecuta("execute procedure PrCancelaCobroMostrador( '2026', 'F00002', 0 )");
    EXPECT_EQ(Numero(e.db(), "select Liquido from TotVentas where Documento = 1"), 30);
    EXPECT_EQ(Numero(e.db(), "select Entrega from CabVentas where Documento = 2"), 0);
}

TEST(EmpresaVentas, HuecosDeAlbaranes) {
    pruebas::EmpresaPrueba e;
    int d = 1;
    // The numbers used are 1, 2, 5, 6 and 9, which leaves the gaps 3–4 and 7–8.
    for (const char* a : {"A00001", "A00002", "A00005", "A00006", "A00009"})
        e.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran ) values( %1, '2026', '%2' )").arg(d++).arg(a));
    fb::Transaction t(&e.db());
    fb::Statement s(&e.db(), &t);
    s.setSql("select OuAlbaran from PrBuscaHuecoVentas( 'A', '2026' )");
    QStringList r;
    // One value per gap is returned, the first free number of each (A00003 and A00007), and
    // nothing past the highest used number. Values are trimmed so padding does not matter.
    for (s.execQuery(); !s.eof(); s.next()) r << s.row().at(0).asString().trimmed();
    s.close();
    t.commit();
    EXPECT_EQ(r, (QStringList{"A00003", "A00007"}));
}
