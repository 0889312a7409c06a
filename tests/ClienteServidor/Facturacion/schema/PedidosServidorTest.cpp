// Order lines keep the pending and reserved counters of the article's stock rows; deleting an
// order header takes its lines and the production raised from it. On a copy of the company
// template through plain SQL, as a second station would.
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

// Stock rows of A1 and B1 in two periods (the article brings its 2026 row), counters at 0.
void Stocks(pruebas::EmpresaPrueba& e) {
    // Each article inserted with Periodo '2026' brings its own 2026 stock row. The 2027 row is
    // added by update-or-insert so that the counters start at 0 whether or not that row existed.
    for (const char* a : {"A1", "B1"}) {
        e.ejecuta(
            QString(
                "insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '%1', 'Articulo', '2026' )")
                .arg(a));
        e.ejecuta(
            QString(
                "update or insert into Stocks( CodigoStocks, Periodo, PendientesServir, Reservadas, PendientesRecibir )"
                " values( '%1', '2027', 0, 0, 0 ) matching( CodigoStocks, Periodo )")
                .arg(a));
    }
}

// Lists pending-to-serve and reserved counts per article and period, in a fixed order for
// comparison.
const char* const kServir = "select CodigoStocks, Periodo, PendientesServir, Reservadas from Stocks order by 1, 2";

}  // namespace

// Sales order lines add their TotalUnidades to PendientesServir and their UnidadesReserva to
// Reservadas of every matching stock row, in both periods alike.
TEST(EmpresaPedidos, LasLineasDeVentaLlevanPendientesYReservadas) {
    pruebas::EmpresaPrueba e;
    Stocks(e);
    e.ejecuta("insert into CabPedidosVentas( Documento, Orden ) values( 1, '000007' )");
    e.ejecuta(
        "insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades, UnidadesReserva )"
        " values( 1, 1, 'A1', 10, 4 )");
    // Article, product and lot: A1 counted twice, B1 once.
    e.ejecuta(
        "insert into LinPedidosVentas( Primario, Documento, Articulo, Producto, Partida, TotalUnidades )"
        " values( 2, 1, 'A1', 'B1', 'A1', 3 )");
    // With TotalUnidades null, this line adds nothing to B1's pending count but still reserves 2.
    e.ejecuta(
        "insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades, UnidadesReserva )"
        " values( 3, 1, 'B1', null, 2 )");
    // A1 pending is 10 + 3 + 3 = 16, A1 reserved is 4, B1 pending is 3 and B1 reserved is 2.
    const Lista conTres{"A1|2026|16|4", "A1|2027|16|4", "B1|2026|3|2", "B1|2027|3|2"};
    EXPECT_EQ(TextosConPunto(e.db(), kServir), conTres);

    // Another description: the same units taken back and added again.
    e.ejecuta("update LinPedidosVentas set Denominacion = 'Otra' where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), kServir), conTres);
    // A1 becomes 12 + 3 + 3 = 18 pending and 1 reserved: the old 10 and 4 are taken back before
    // the new values are added.
    e.ejecuta("update LinPedidosVentas set TotalUnidades = 12, UnidadesReserva = 1 where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), kServir), (Lista{"A1|2026|18|1", "A1|2027|18|1", "B1|2026|3|2", "B1|2027|3|2"}));

    // Only production whose PedidoOrigen equals the header's Orden '000007' goes with the header;
    // row 2 points at another order and stays.
    e.ejecuta("insert into Produccion( Primario, PedidoOrigen ) values( 1, '000007' )");
    e.ejecuta("insert into Produccion( Primario, PedidoOrigen ) values( 2, '000008' )");
    e.ejecuta("delete from CabPedidosVentas where Documento = 1");
    // Deleting the header takes its three lines, and with them every counter returns to 0.
    EXPECT_EQ(TextosConPunto(e.db(), kServir), (Lista{"A1|2026|0|0", "A1|2027|0|0", "B1|2026|0|0", "B1|2027|0|0"}));
    EXPECT_EQ(TextosConPunto(e.db(), "select count(*) from LinPedidosVentas"), Lista{"0"});
    EXPECT_EQ(TextosConPunto(e.db(), "select Primario from Produccion"), Lista{"2"});

    // A header without a production order deletes no production rows, not even those without an order.
    e.ejecuta("insert into Produccion( Primario, PedidoOrigen ) values( 3, '' )");
    e.ejecuta("insert into CabPedidosVentas( Documento, Orden ) values( 2, '' )");
    e.ejecuta("delete from CabPedidosVentas where Documento = 2");
    EXPECT_EQ(TextosConPunto(e.db(), "select Primario from Produccion order by 1"), (Lista{"2", "3"}));
}

// Pedidas is set on insert from the last nonzero of TotalUnidades, UnidadesPresupuesto,
// UnidadesReserva and UnidadesProforma, in that order.
TEST(EmpresaPedidos, LasUnidadesPedidasSonLaUltimaCantidadNoNula) {
    struct Caso {
        const char* valores;  // TotalUnidades, UnidadesPresupuesto, UnidadesReserva, UnidadesProforma, Pedidas
        const char* pedidas;
    };
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Articulo', '2026' )");
    e.ejecuta("insert into CabPedidosVentas( Documento ) values( 1 )");
    int primario = 0;
    // In "10, null, 4, 0", the 0 is skipped, giving 4. In "10, 0, 0, 0, 1", the given 1 is
    // replaced by 10. In "0, null, 0, null, 9", nothing is nonzero, so the given 9 stays.
    for (const Caso& c :
         {Caso{"10, null, 4, 0, null", "4"}, Caso{"10, 6, null, null, null", "6"}, Caso{"10, 6, 4, 2, null", "2"},
          Caso{"10, 0, 0, 0, 1", "10"}, Caso{"0, null, 0, null, 9", "9"}}) {
        SCOPED_TRACE(c.valores);
        e.ejecuta(
            QString("insert into LinPedidosVentas( Primario, Documento, Articulo, TotalUnidades, UnidadesPresupuesto,"
                    " UnidadesReserva, UnidadesProforma, Pedidas ) values( %1, 1, 'A1', %2 )")
                .arg(++primario)
                .arg(c.valores));
        EXPECT_EQ(TextosConPunto(e.db(),
                                 QString("select Pedidas from LinPedidosVentas where Primario = %1").arg(primario)),
                  Lista{c.pedidas});
    }
    // Later changes leave it alone.
    e.ejecuta("update LinPedidosVentas set UnidadesProforma = 5 where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), "select Pedidas from LinPedidosVentas where Primario = 1"), Lista{"4"});
}

// Purchase order lines add their TotalUnidades to PendientesRecibir, rounded to four decimals,
// while Pedidas keeps the exact value.
TEST(EmpresaPedidos, LasLineasDeCompraLlevanPendientesDeRecibirRedondeados) {
    pruebas::EmpresaPrueba e;
    Stocks(e);
    const char* const recibir = "select CodigoStocks, Periodo, PendientesRecibir from Stocks order by 1, 2";
    e.ejecuta("insert into CabPedidosCompras( Documento ) values( 1 )");
    e.ejecuta(
        "insert into LinPedidosCompras( Primario, Documento, Articulo, TotalUnidades ) values( 1, 1, 'A1', 1.23456 )");
    // 1.23456 rounds to 1.2346 in both of A1's periods, and B1 stays at 0.
    EXPECT_EQ(TextosConPunto(e.db(), recibir), (Lista{"A1|2026|1.2346", "A1|2027|1.2346", "B1|2026|0", "B1|2027|0"}));
    EXPECT_EQ(TextosConPunto(e.db(), "select Pedidas from LinPedidosCompras"), Lista{"1.23456"});

    e.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, TotalUnidades ) values( 2, 1, 'B1', 2 )");
    // Empty units count as none: the counter is not emptied.
    e.ejecuta("update LinPedidosCompras set TotalUnidades = null where Primario = 2");
    // B1's 2 are taken back and a null adds nothing, so B1 reads 0, not null.
    EXPECT_EQ(TextosConPunto(e.db(), recibir), (Lista{"A1|2026|1.2346", "A1|2027|1.2346", "B1|2026|0", "B1|2027|0"}));
    e.ejecuta("update LinPedidosCompras set Articulo = 'B1', TotalUnidades = 3 where Primario = 1");
    EXPECT_EQ(TextosConPunto(e.db(), recibir), (Lista{"A1|2026|0", "A1|2027|0", "B1|2026|3", "B1|2027|3"}));

    // Deleting the purchase header takes its lines and returns every PendientesRecibir to 0.
    e.ejecuta("delete from CabPedidosCompras where Documento = 1");
    EXPECT_EQ(TextosConPunto(e.db(), recibir), (Lista{"A1|2026|0", "A1|2027|0", "B1|2026|0", "B1|2027|0"}));
    EXPECT_EQ(TextosConPunto(e.db(), "select count(*) from LinPedidosCompras"), Lista{"0"});
}
