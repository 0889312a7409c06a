// Transfers and regularisations keep the warehouse and stock counters in step with their lines;
// zeroing of negative stock and the surplus/shortage list between two warehouses. On a copy of the
// company template through plain SQL, as a second station would.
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
    // Each part of the date is extracted and the month and day are padded to two digits, so 5
    // March reads 2026-03-05 and can be compared with the case's text.
    return QString(
               "extract( year from %1 ) || '-' || lpad( extract( month from %1 ), 2, '0' ) || '-' ||"
               " lpad( extract( day from %1 ), 2, '0' )")
        .arg(QLatin1String(columna));
}

// The article comes with its stock row of 2026; its warehouse rows are left to each test.
void Articulo(pruebas::EmpresaPrueba& e, const QString& codigo) {
    // Family F1, reference R plus the code and supplier 7 are what PrRecuperador hands back, as in
    // "A1|7|F1|RA1".
    e.ejecuta(
        "insert into Articulos( CodigoArticulos, Denominacion, Familia, Referencia, Proveedor1, Periodo ) values( '" +
        codigo + "', 'Nombre " + codigo + "', 'F1', 'R" + codigo + "', 7, '2026' )");
    // Any warehouse row present after the insert is dropped, so a test sees only the rows it adds
    // through Almacen.
    e.ejecuta("delete from MultiAlmacen where Articulo = '" + codigo + "'");
}

// The warehouse row of an article: the insert trigger zeroes the counters, so they are set after.
void Almacen(pruebas::EmpresaPrueba& e, const QString& articulo, int almacen, const QString& valores,
             const QString& periodo = "2026") {
    e.ejecuta(QString("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( '%1', %2, '%3' )")
                  .arg(articulo)
                  .arg(almacen)
                  .arg(periodo));
    // The two-argument arg fills %1 with the raw SET list and %2 with the article; the next two
    // calls fill the warehouse and the period.
    e.ejecuta(QString("update MultiAlmacen set %1 where Articulo = '%2' and Almacen = %3 and Periodo = '%4'")
                  .arg(valores, articulo)
                  .arg(almacen)
                  .arg(periodo));
}

// Rows read "warehouse|in|out|current", in warehouse order, the shape of the expected lists below.
const char* const kContadores =
    "select Almacen, Entradas, Salidas, Actuales from MultiAlmacen"
    " where Articulo = 'A1' and Periodo = '2026' order by Almacen";

}  // namespace

TEST(EmpresaTraspases, UnTraspaseMueveSoloLosContadoresDeAlmacen) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Almacen(e, "A1", 1, "Actuales = 20, Entradas = 0, Salidas = 0");
    Almacen(e, "A1", 2, "Actuales = 0, Entradas = 0, Salidas = 0");
    e.ejecuta("update Stocks set UnidadesI = 20 where CodigoStocks = 'A1' and Periodo = '2026'");

    e.ejecuta(
        "insert into Traspases( Primario, Traspase, Periodo, Articulo, Origen, Destino, Unidades )"
        " values( 1, '000001', '2026', 'A1', 1, 2, 5 )");
    // Origin 1 goes 20 - 5 = 15 and destination 2 goes 0 + 5 = 5; the stock row keeps 20 because
    // the units only change warehouse.
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|5|15", "2|5|0|5"}));
    EXPECT_EQ(TextosConPunto(e.db(), "select UnidadesA from Stocks where CodigoStocks = 'A1'"), Lista{"20"});

    // From 5 to 8: 5 taken back, 8 added.
    e.ejecuta("update Traspases set Unidades = 8 where Primario = 1");
    // Origin 20 - 8 = 12, destination 0 + 8 = 8.
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|8|12", "2|8|0|8"}));

    // A change of period alone moves nothing.
    e.ejecuta("update Traspases set Periodo = '2027' where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|8|12", "2|8|0|8"}));
    // Back to 2026 so the later steps move the rows kContadores reads.
    e.ejecuta("update Traspases set Periodo = '2026' where Primario = 1");

    // Empty units are read as 0: they must not empty the counters.
    e.ejecuta("update Traspases set Unidades = null where Primario = 1");
    // The 8 are taken back and nothing is added: origin 12 + 8 = 20, destination 8 - 8 = 0.
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|0|20", "2|0|0|0"}));
    e.ejecuta("update Traspases set Unidades = 3 where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|3|17", "2|3|0|3"}));

    // Taking back leaves an empty counter empty.
    e.ejecuta("update MultiAlmacen set Salidas = null where Articulo = 'A1' and Almacen = 1");
    e.ejecuta("delete from Traspases where Primario = 1");
    // The 3 are still given back to the origin's current units, 17 + 3 = 20, and taken off the
    // destination, 3 - 3 = 0.
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|null|20", "2|0|0|0"}));

    // A warehouse without its row: nothing is created.
    e.ejecuta(
        "insert into Traspases( Primario, Periodo, Articulo, Origen, Destino, Unidades )"
        " values( 2, '2026', 'A1', 2, 9, 1 )");
    EXPECT_EQ(TextosConPunto(e.db(), "select count(*) from MultiAlmacen where Almacen = 9"), Lista{"0"});
    // The origin that has a row is still moved: warehouse 2 gets 1 out and 0 - 1 = -1.
    EXPECT_EQ(TextosConPunto(e.db(), kContadores), (Lista{"1|0|null|20", "2|0|1|-1"}));
}

TEST(EmpresaTraspases, UnaRegularizacionMueveElStockYSuAlmacen) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1");
    Almacen(e, "A1", 1, "Actuales = 10");
    e.ejecuta("update Stocks set UnidadesI = 10 where CodigoStocks = 'A1' and Periodo = '2026'");
    e.ejecuta("update Stocks set PrecioUltimaC = 1.234 where CodigoStocks = 'A1'");
    // One row: the stock of A1 joined with its only warehouse row, of the same period.
    const QString stock =
        "select S.Reguladas, S.UnidadesA, S.PrecioA, M.Reguladas, M.Actuales from Stocks S"
        " join MultiAlmacen M on M.Articulo = S.CodigoStocks and M.Periodo = S.Periodo"
        " where S.CodigoStocks = 'A1'";

    e.ejecuta(
        "insert into RegulaStocks( Primario, Documento, Periodo, Articulo, Almacen, Movimiento )"
        " values( 1, '000001', '2026', 'A1', 1, -2 )");
    // 8 units at 1.234: 9.872, rounded.
    EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"-2|8|9.87|-2|8"});

    e.ejecuta("update RegulaStocks set Periodo = '2027' where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"-2|8|9.87|-2|8"});
    e.ejecuta("update RegulaStocks set Periodo = '2026' where Primario = 1");
    e.ejecuta("update RegulaStocks set Movimiento = 3 where Primario = 1");
    // 3 replaces -2: 10 + 3 = 13 units, and 13 x 1.234 = 16.042 gives 16.04.
    EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"3|13|16.04|3|13"});
    e.ejecuta("update RegulaStocks set Movimiento = null where Primario = 1");
    // Null counts as 0 moved, so everything is back to the 10 initial units at 12.34.
    EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"0|10|12.34|0|10"});
    e.ejecuta("update RegulaStocks set Movimiento = 4 where Primario = 1");
    e.ejecuta("delete from RegulaStocks where Primario = 1");
    // Deleting takes back the 4: 14 - 4 = 10.
    EXPECT_EQ(TextosConPunto(e.db(), stock), Lista{"0|10|12.34|0|10"});
}

TEST(EmpresaTraspases, PonerACeroRegularizaSoloLosNegativosDelAlmacen) {
    struct Caso {
        const char* fecha;
        const char* diaMes;
    };
    // Two dates so the day-month text is checked both ways: 5 March gives 0503, 21 November gives
    // 2111.
    for (const Caso& c : {Caso{"2026-03-05", "0503"}, Caso{"2026-11-21", "2111"}}) {
        SCOPED_TRACE(c.fecha);
        pruebas::EmpresaPrueba e;
        for (const char* a : {"A1", "B1", "C1"}) Articulo(e, a);
        Almacen(e, "A1", 1, "Actuales = -3");
        Almacen(e, "B1", 1, "Actuales = 0");
        Almacen(e, "C1", 1, "Actuales = 4");
        Almacen(e, "C1", 2, "Actuales = -6");  // another warehouse

        // Warehouse 1, period 2026 and document 000009, as read back from the regularisation row
        // below.
        e.ejecuta(QString("execute procedure PrPonStockCero( 1, '2026', '000009', '%1' )").arg(c.fecha));
        // Only A1 is negative in warehouse 1, so one line: -3 before, a movement of 3, and no
        // result.
        EXPECT_EQ(TextosConPunto(e.db(),
                                 "select Documento, Articulo, Denominacion, Almacen, Actuales, Resultado, Movimiento,"
                                 " " +
                                     Fecha("Fecha") +
                                     ", FechaRegulaStocks, Periodo, Explicacion, UpUsuario from RegulaStocks"),
                  Lista{"000009|A1|Nombre A1|1|-3|null|3|" + QString(c.fecha).toStdString() + "|" + c.diaMes +
                        "|2026|PONE A CERO INVENTARIO|1"});
        // C1 stays at -6 in warehouse 2, since only warehouse 1 was zeroed.
        EXPECT_EQ(TextosConPunto(e.db(), "select Articulo, Almacen, Actuales from MultiAlmacen order by 1, 2"),
                  (Lista{"A1|1|0", "B1|1|0", "C1|1|4", "C1|2|-6"}));
        // The movement of 3 also reaches the stock row, whose initial units were left empty.
        EXPECT_EQ(TextosConPunto(e.db(), "select UnidadesA from Stocks where CodigoStocks = 'A1'"), Lista{"3"});
    }
}

TEST(EmpresaTraspases, RecuperadorDaSobrantesYFaltantesDelPeriodoPedido) {
    pruebas::EmpresaPrueba e;
    for (const char* a : {"A1", "B1", "C1"}) Articulo(e, a);
    // A1 has 10 over a minimum of 4 in warehouse 1, a surplus of 6, and 1 under a minimum of 3 in
    // warehouse 2, a shortage of 2.
    Almacen(e, "A1", 1, "Actuales = 10, Minimos = 4");
    Almacen(e, "A1", 2, "Actuales = 1, Minimos = 3");
    // B1's origin is under its minimum, so it has no surplus and both columns are null.
    Almacen(e, "B1", 1, "Actuales = 10, Minimos = 12");
    Almacen(e, "B1", 2, "Actuales = 5, Minimos = 3");
    const QString consulta =
        "select Articulo, Proveedor, Familia, Referencia, SobranOrigen, FaltanDestino"
        " from PrRecuperador( 1, 2%1 ) order by Articulo";
    // Every article is listed, C1 with no warehouse rows at all.
    const Lista del2026{"A1|7|F1|RA1|6|2", "B1|7|F1|RB1|null|null", "C1|7|F1|RC1|null|null"};
    EXPECT_EQ(TextosConPunto(e.db(), consulta.arg("")), del2026);

    // Rows of a second period must not make the lookup fail, and the period asked for is the one read.
    Almacen(e, "A1", 1, "Actuales = 1, Minimos = 4", "2027");
    Almacen(e, "A1", 2, "Actuales = 9, Minimos = 3", "2027");
    // Asking for 2026 outright gives the same rows as leaving the period out did before.
    EXPECT_EQ(TextosConPunto(e.db(), consulta.arg(", '2026'")), del2026);
    // In 2027 A1's origin is under its minimum and the destination above its own, so A1 has
    // nothing to move.
    EXPECT_EQ(TextosConPunto(e.db(), consulta.arg(", '2027'")),
              (Lista{"A1|7|F1|RA1|null|null", "B1|7|F1|RB1|null|null", "C1|7|F1|RC1|null|null"}));
    // With the period left out and rows of 2027 present, A1 reads as it does for 2027.
    EXPECT_EQ(TextosConPunto(e.db(), consulta.arg("")).front(), "A1|7|F1|RA1|null|null");
}
