// The record-shop proposal on a company copy: the months of its sales columns, which articles it
// proposes and with what, two users' runs kept apart, the minimum typed in the review reaching the
// article, and the whole proposal turned into one purchase order in one transaction.
#include <gtest/gtest.h>

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Meses gives the three month columns of the proposal, in column order. For month 1 or 2 they run
// backwards and cross into the previous period: 1 gives January, then December and November of the
// year before. From month 3 on they are the two months before and the month itself, in ascending
// order. Month 0 gives no columns.
TEST(PropuestaDiscoMeses, LasTresColumnasVanHastaElMesOVuelvenAlPeriodoAnterior) {
    const struct {
        int Mes;
        std::vector<TMesPropuesta> Esperados;
    } casos[] = {
        {1, {{"2026", 1}, {"2025", 12}, {"2025", 11}}},
        {2, {{"2026", 2}, {"2026", 1}, {"2025", 12}}},
        {3, {{"2026", 1}, {"2026", 2}, {"2026", 3}}},
        {5, {{"2026", 3}, {"2026", 4}, {"2026", 5}}},
        {13, {{"2026", 11}, {"2026", 12}, {"2026", 13}}},  // as typed: its last column matches nothing
        {0, {}},
    };
    // Each case is checked on its own, and the month goes into the failure message so the failing
    // case can be told apart.
    for (const auto& c : casos) EXPECT_EQ(PropuestaDisco::Meses(c.Mes, "2026"), c.Esperados) << "mes " << c.Mes;
    // The previous period is worked out by number from the period text, so "2000" gives "1999" in
    // the December column.
    EXPECT_EQ(PropuestaDisco::Meses(1, "2000")[1], (TMesPropuesta{"1999", 12}));
}

// Sets up a company copy for the proposal tests. It has two suppliers in the current period, 7 and
// 8, and only 7 has a contact. It also has two ROCK family rates for supplier 7, at 0.125 and 0.1,
// so that the purchase price must be picked from more than one row.
class EmpresaPropuestaDiscoTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The sales helpers use both periodo and anterior (the period number less one) to place
        // sales on either side of the year change.
        periodo = TAp().Periodo;
        anterior = QString::number(periodo.toInt() - 1);
        // The contact 'Marta' on supplier 7 is what later appears as AtencionDe in the generated
        // order's header.
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Contacto, "
                                "Periodo) values ('400000007', 7, 'PRO', 'Discos Norte SL', 'Marta', '%1')")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000008', 8, 'PRO', 'Vinilos Sur SA', '%1')")
                            .arg(periodo));
        // Two rates for the same family and supplier. The proposal is expected to show 0.125, the
        // higher of the two.
        empresa.ejecuta(
            "insert into TarifasFamilia (CodigoTarifa, Familia, Proveedor, PrecioUC) "
            "values (1, 'ROCK', 7, 0.125)");
        empresa.ejecuta(
            "insert into TarifasFamilia (CodigoTarifa, Familia, Proveedor, PrecioUC) "
            "values (2, 'ROCK', 7, 0.1)");
    }

    // An article with its minimum, first supplier, family, active rate and price; stock set later.
    void Articulo(const QString& codigo, const QString& nombre, const QString& minimos, int proveedor,
                  const QString& tarifa = "1", double precio = 12) {
        // minimos goes into the SQL unquoted, so passing "null" stores a null minimum. Tarifa1 and
        // Tarifa9 both get the price. FechaAlta is set to 1 February of the period, which the rows
        // later report as FechaLanzamiento.
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Familia, Referencia, Minimos, "
                                "Proveedor1, TarifaActiva, Tarifa1, Tarifa9, Iva, Estilo, FechaAlta, Stock, Periodo) "
                                "values ('%1', '%2', 'ROCK', 'REF-%1', %3, %4, '%5', %6, %6, '21', 'Pop', "
                                "'%7-02-01', 'Si', '%7')")
                            .arg(codigo, nombre, minimos)
                            .arg(proveedor)
                            .arg(tarifa)
                            .arg(precio)
                            .arg(periodo));
        // A Stocks row is created only if the code has none in this period, so Stock() always has
        // exactly one row to update.
        if (empresa.numero(QString("select count(*) from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                               .arg(codigo, periodo)) == 0)
            empresa.ejecuta(
                QString("insert into Stocks (CodigoStocks, Periodo) values ('%1', '%2')").arg(codigo, periodo));
    }
    // Sets the stock's units, pending orders and last purchase price, and sets HistoricoV to 40.
    // D2 uses a price of 8, so a sale price of 12 gives a margin of (12 / 8 − 1) × 100 = 50.
    void Stock(const QString& codigo, double unidades, double pendientes = 0, double precioUC = 10) {
        empresa.ejecuta(QString("update Stocks set UnidadesA = %2, PendientesRecibir = %3, PrecioUltimaC = %4, "
                                "HistoricoV = 40 where CodigoStocks = '%1' and Periodo = '%5'")
                            .arg(codigo)
                            .arg(unidades)
                            .arg(pendientes)
                            .arg(precioUC)
                            .arg(periodo));
    }
    // Writes one sale header and one line, with Mes stored as text. The line's key equals the
    // document number, and Albaran is 'A' plus the number padded to five digits, so document 3
    // gives 'A00003'.
    void Venta(int documento, const QString& periodoVenta, const QString& mes, const QString& articulo,
               double unidades) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Mes, Albaran) values (%1, '%2', '%3', "
                                "'A%4')")
                            .arg(documento)
                            .arg(periodoVenta, mes)
                            .arg(documento, 5, 10, QChar('0')));
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Unidades, "
                                "TotalUnidades) values (%1, %1, '%2', '%3', %4, %4)")
                            .arg(documento)
                            .arg(periodoVenta, articulo)
                            .arg(unidades));
    }
    // N and T are shorthands for one numeric or one text value read from the company copy.
    double N(const QString& sql) { return empresa.numero(sql); }
    QString T(const QString& sql) { return empresa.texto(sql); }

    QString periodo, anterior;
};

// Only articles under their minimum are proposed. D1 has 5 against 5, D3 has a minimum of 0 and D5
// a null one, so none of them is proposed. D2 (4 against 5) needs 1 more and D4 (0 against 3)
// needs 3, which makes 2 rows.
TEST_F(EmpresaPropuestaDiscoTest, ProponeLoQueFaltaHastaElMinimoConSusVentasYPrecios) {
    Articulo("D1", "Abbey Road", "5", 7);
    Articulo("D2", "Blue Train", "5", 7);
    Articulo("D3", "Kind of Blue", "0", 7);
    Articulo("D4", "Revolver", "3", 7, "9");
    Articulo("D5", "Sin Minimo", "null", 7);
    Venta(1, anterior, "12", "D2", 2);
    Venta(2, periodo, "01", "D2", 3);
    Venta(3, periodo, "01", "D2", 1);
    Venta(4, anterior, "11", "D2", 5);
    Venta(5, periodo, "02", "D2", 9);  // not among January's columns
    Stock("D1", 5);
    Stock("D2", 4, 0, 8);
    Stock("D3", 0);
    Stock("D4", 0, 100, 0);  // pending orders do not count
    Stock("D5", 0);

    TFiltroPropuestaDisco f;
    f.Mes = 1;
    // Prepara returns the number of rows it wrote for user 3. Those rows go to PedidosBajoMinimos,
    // which the next line counts.
    EXPECT_EQ(PropuestaDisco(*modulos).Prepara(f, 3), 2);
    EXPECT_EQ(N("select count(*) from PedidosBajoMinimos"), 2);

    // Filas reads the rows back ordered by name, so "Blue Train" comes before "Revolver".
    const std::vector<TFilaPropuestaDisco> filas = PropuestaDisco(*modulos).Filas(3);
    ASSERT_EQ(filas.size(), 2u);
    const TFilaPropuestaDisco& d2 = filas[0];  // by name
    EXPECT_EQ(d2.Articulo, "D2");
    EXPECT_DOUBLE_EQ(d2.APedir, 1);
    EXPECT_DOUBLE_EQ(d2.Actual, 4);
    EXPECT_DOUBLE_EQ(d2.Minimos, 5);
    EXPECT_DOUBLE_EQ(d2.M11, 4);                     // January of the period
    EXPECT_DOUBLE_EQ(d2.M12, 2);                     // December of the previous one
    EXPECT_DOUBLE_EQ(d2.M13, 5);                     // November
    EXPECT_DOUBLE_EQ(d2.PrecioUltimaCompra, 0.125);  // the family's highest for the supplier
    EXPECT_DOUBLE_EQ(d2.PrecioUltimaVenta, 12);
    EXPECT_DOUBLE_EQ(d2.Margen, 50);  // 12 over the stock's 8
    EXPECT_EQ(d2.Grupo, "ROCK");
    EXPECT_EQ(d2.Proveedor, 7);
    EXPECT_DOUBLE_EQ(d2.TipoIva, 21);
    EXPECT_EQ(d2.FechaLanzamiento, QDate(periodo.toInt(), 2, 1));

    const TFilaPropuestaDisco& d4 = filas[1];
    EXPECT_EQ(d4.Articulo, "D4");
    EXPECT_DOUBLE_EQ(d4.APedir, 3);
    EXPECT_DOUBLE_EQ(d4.PrecioUltimaVenta, 0);  // rate 9: no sale price
    EXPECT_DOUBLE_EQ(d4.Margen, 0);
    // For D4 the row stores the sale price as null, and Filas reads it back as 0.
    EXPECT_TRUE(N("select count(*) from PedidosBajoMinimos where Articulo = 'D4' and PrecioUltimaVenta is null"));

    // From March on, the two months before and the current one.
    Venta(6, periodo, "03", "D2", 6);
    // With month 3 the columns become January, February and March of the period. That makes M11 =
    // 4 (3 + 1), M12 = 9 and M13 = 6.
    f.Mes = 3;
    // Running Prepara again for the same user replaces that user's rows: there are still 2, not 4.
    PropuestaDisco(*modulos).Prepara(f, 3);
    const std::vector<TFilaPropuestaDisco> marzo = PropuestaDisco(*modulos).Filas(3);
    ASSERT_EQ(marzo.size(), 2u);
    EXPECT_DOUBLE_EQ(marzo[0].M11, 4);
    EXPECT_DOUBLE_EQ(marzo[0].M12, 9);
    EXPECT_DOUBLE_EQ(marzo[0].M13, 6);

    // A range that selects nothing leaves the user's proposal empty.
    f.ArticuloD = "X";
    // Article codes D1 to D5 all sort before "X", so the range selects nothing. The user's earlier
    // rows are removed, not left in place.
    EXPECT_EQ(PropuestaDisco(*modulos).Prepara(f, 3), 0);
    EXPECT_TRUE(PropuestaDisco(*modulos).Filas(3).empty());
}

// The filters keep the two users apart. ProveedorH = 7 selects only supplier 7's D1, and
// ProveedorD = 8 selects only supplier 8's D2.
TEST_F(EmpresaPropuestaDiscoTest, LasPropuestasDeDosUsuariosNoSeMezclan) {
    Articulo("D1", "Abbey Road", "5", 7);
    Articulo("D2", "Blue Train", "5", 8);
    Stock("D1", 1);
    Stock("D2", 2);

    TFiltroPropuestaDisco uno;
    uno.ProveedorH = 7;
    TFiltroPropuestaDisco dos;
    dos.ProveedorD = 8;
    EXPECT_EQ(PropuestaDisco(*modulos).Prepara(uno, 1), 1);
    EXPECT_EQ(PropuestaDisco(*modulos).Prepara(dos, 2), 1);
    // The first user runs again: the second's proposal stays whole.
    EXPECT_EQ(PropuestaDisco(*modulos).Prepara(uno, 1), 1);

    ASSERT_EQ(PropuestaDisco(*modulos).Filas(1).size(), 1u);
    EXPECT_EQ(PropuestaDisco(*modulos).Filas(1)[0].Articulo, "D1");
    ASSERT_EQ(PropuestaDisco(*modulos).Filas(2).size(), 1u);
    EXPECT_EQ(PropuestaDisco(*modulos).Filas(2)[0].Articulo, "D2");

    // And the order of each holds only its own rows.
    const TResultadoPedidoPropuesta r = PropuestaDisco(*modulos).GeneraPedido(2, {"A", "05/03", "20/03/26"});
    // The document number is formatted with no decimals so it can go into the SQL.
    EXPECT_EQ(T(QString("select Articulo from LinPedidosCompras where Documento = %1").arg(r.Documento, 0, 'f', 0)),
              "D2");
}

// AjustaMinimo takes the article, its old minimum and the new one. It returns false and writes
// nothing when the two are equal. It returns true after updating Articulos.Minimos when they
// differ.
TEST_F(EmpresaPropuestaDiscoTest, ElMinimoCorregidoLlegaAlArticuloSoloSiCambia) {
    Articulo("D1", "Abbey Road", "3", 7);
    Stock("D1", 0);
    PropuestaDisco(*modulos).Prepara({}, 1);
    ASSERT_EQ(PropuestaDisco(*modulos).Filas(1).size(), 1u);

    EXPECT_FALSE(PropuestaDisco(*modulos).AjustaMinimo("D1", 3, 3));
    EXPECT_TRUE(PropuestaDisco(*modulos).AjustaMinimo("D1", 3, 5));
    EXPECT_EQ(N("select Minimos from Articulos where CodigoArticulos = 'D1'"), 5);

    // The quantities go to the proposal row, not to the article.
    const double primario = PropuestaDisco(*modulos).Filas(1)[0].Primario;
    // GrabaFila takes the row key and the quantities to order, and writes them only to the
    // proposal row.
    PropuestaDisco(*modulos).GrabaFila(primario, 7, 2, 5);
    const TFilaPropuestaDisco f = PropuestaDisco(*modulos).Filas(1)[0];
    EXPECT_DOUBLE_EQ(f.APedir, 7);
    EXPECT_DOUBLE_EQ(f.APedir1, 2);
    EXPECT_DOUBLE_EQ(f.APedir2, 5);
}

// D1 (supplier 7) and D4 (supplier 8) are proposed, while D2 and D3 are at their minimum. Ordered
// by name, filas[1] is "Zappa" (D4). Its quantity is set to 0, yet it still becomes a line of the
// order headed by supplier 7.
TEST_F(EmpresaPropuestaDiscoTest, LaPropuestaEnteraEsUnPedidoDelPrimerProveedor) {
    Articulo("D1", "Abbey Road", "3", 7);
    Articulo("D2", "Blue Train", "4", 8);
    Articulo("D3", "Close to the Edge", "2", 7);
    Stock("D1", 0);
    Stock("D2", 4);  // not proposed
    Stock("D3", 2);  // not proposed
    Articulo("D4", "Zappa", "1", 8);
    Stock("D4", 0);
    PropuestaDisco(*modulos).Prepara({}, 1);
    const std::vector<TFilaPropuestaDisco> filas = PropuestaDisco(*modulos).Filas(1);
    ASSERT_EQ(filas.size(), 2u);
    PropuestaDisco(*modulos).GrabaFila(filas[1].Primario, 0, 0, 0);  // a row at 0 is still a line

    // A bad date is refused before anything is written.
    EXPECT_EQ(pruebas::Falla([this] {
                  // 31 February is not a valid date. The call fails with the validation message,
                  // and the count below shows that no header was written.
                  PropuestaDisco(*modulos).GeneraPedido(1, {"A", "31/02", ""});
              }).Mensaje,
              "Revise Condiciones de Validación ...");
    EXPECT_EQ(N("select count(*) from CabPedidosCompras"), 0);

    // The first field is the order series, so the first order in it is "A00001". A short date such
    // as "05/03" takes the period's year, and "20/03/26" gives 2026.
    const TResultadoPedidoPropuesta r = PropuestaDisco(*modulos).GeneraPedido(1, {"A", "05/03", "20/03/26"});
    EXPECT_EQ(r.Pedido, "A00001");
    EXPECT_EQ(r.Lineas, 2);
    const QString doc = QString::number(r.Documento, 'f', 0);
    // The header takes its code, account, name and contact from supplier 7. The two dates are
    // stored as digits only, and the warehouse is 0.
    EXPECT_EQ(T("select Codigo || '|' || Proveedor || '|' || Denominacion || '|' || AtencionDe || '|' || Fecha || "
                "'|' || FechaEntrega || '|' || Almacen from CabPedidosCompras where Documento = " +
                doc),
              "7|400000007|Discos Norte SL|Marta|0503|200326|0");
    EXPECT_EQ(N(QString("select count(*) from CabPedidosCompras where FechaPedido = '%1-03-05' and "
                        "FechaEntregaPedido = '2026-03-20' and Documento = %2")
                    .arg(periodo, doc)),
              1);
    // 3 units at the family price 0.125: 0.375 rounds half away from zero.
    const QString d1 = " from LinPedidosCompras where Articulo = 'D1' and Documento = " + doc;
    // The proposal's 3 units go to all three unit columns of the D1 line.
    for (const char* c : {"Unidades", "Pedidas", "TotalUnidades"})
        EXPECT_EQ(N(QString("select %1").arg(c) + d1), 3) << c;
    EXPECT_DOUBLE_EQ(N("select Precio" + d1), 0.125);
    EXPECT_DOUBLE_EQ(N("select Importe" + d1), 0.38);
    EXPECT_DOUBLE_EQ(N("select Iva" + d1), 21);
    // The D4 line set to 0 on the proposal is written with 0 total units rather than left out.
    EXPECT_EQ(N("select count(*) from LinPedidosCompras where Documento = " + doc +
                " and Articulo = 'D4' and "
                "TotalUnidades = 0"),
              1);
    // The proposal stays for printing or ordering again.
    EXPECT_EQ(PropuestaDisco(*modulos).Filas(1).size(), 2u);
}

// The trigger makes the insert of D2's line fail after D1's line may already have been written.
// The counts then show that the header and every line were undone together.
TEST_F(EmpresaPropuestaDiscoTest, UnFalloAMitadNoDejaNiCabeceraNiLineas) {
    Articulo("D1", "Abbey Road", "3", 7);
    Articulo("D2", "Blue Train", "4", 7);
    Stock("D1", 0);
    Stock("D2", 0);
    PropuestaDisco(*modulos).Prepara({}, 1);
    // A Firebird exception and a before-insert trigger that raises it only for article D2.
    empresa.ejecuta("create exception ExPruebaDisco 'Fallo de prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaDisco for LinPedidosCompras active before insert position 0 as "
        "begin if (new.Articulo = 'D2') then exception ExPruebaDisco; end");

    const pruebas::TFalloRun r = pruebas::Falla([this] {
        PropuestaDisco(*modulos).GeneraPedido(1, {"A", "05/03", "20/03/26"});
    });
    EXPECT_TRUE(r.Fallo);
    // Whatever the database reports, the caller receives this generic message.
    EXPECT_EQ(r.Mensaje, "Error Generando Pedido Compras");
    EXPECT_EQ(N("select count(*) from CabPedidosCompras"), 0);
    EXPECT_EQ(N("select count(*) from LinPedidosCompras"), 0);

    // An empty proposal writes nothing and is still done.
    const TResultadoPedidoPropuesta vacio = PropuestaDisco(*modulos).GeneraPedido(9, {"A", "05/03", "20/03/26"});
    // User 9 never ran Prepara, so it has no rows. The order comes back with an empty Pedido, and
    // no header is written.
    EXPECT_TRUE(vacio.Pedido.isEmpty());
    EXPECT_EQ(N("select count(*) from CabPedidosCompras"), 0);
}

}  // namespace
