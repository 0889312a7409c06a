// The journal script on a company copy: balances kept by the journal triggers, VAT register and
// entry renumbering, balance rebuilding, the VAT summary and the VAT check against sales.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

constexpr const char* kCaja = "570000001";
constexpr const char* kVentas = "700000001";
constexpr const char* kCompras = "600000001";

}  // namespace

TEST(EmpresaApuntes, LosSaldosSiguenAlDiarioAlInsertarCambiarYBorrar) {
    pruebas::EmpresaContable e;
    e.totales(kCaja, {"2026", "2025"});
    e.totales(kVentas, {"2026"});
    e.ejecuta(QStringLiteral("delete from TotCuentas where CodigoTotCuentas = '%1'").arg(kCompras));

    e.apunte(1, kCaja, "000001", "2026-01-10", 100, 0);
    e.apunte(2, kCaja, "000001", "2026-01-10", 0, 40.5);
    EXPECT_DOUBLE_EQ(e.debe(kCaja), 100);
    EXPECT_DOUBLE_EQ(e.haber(kCaja), 40.5);

    e.ejecuta("update Apuntes set Debe = 120 where Primario = 1");
    EXPECT_DOUBLE_EQ(e.debe(kCaja), 120);

    // A new account: the amount leaves one row and reaches the other.
    e.ejecuta(QStringLiteral("update Apuntes set Codigo = '%1' where Primario = 1").arg(kVentas));
    EXPECT_DOUBLE_EQ(e.debe(kCaja), 0);
    EXPECT_DOUBLE_EQ(e.debe(kVentas), 120);

    // Date or period alone: nothing moves.
    e.ejecuta("update Apuntes set Periodo = '2025', FechaAsiento = '2025-12-31' where Primario = 2");
    EXPECT_DOUBLE_EQ(e.haber(kCaja), 40.5);
    EXPECT_DOUBLE_EQ(e.haber(kCaja, "2025"), 0);

    // Deleting takes it back from the line's own period.
    e.ejecuta("delete from Apuntes where Primario = 2");
    EXPECT_DOUBLE_EQ(e.haber(kCaja, "2025"), -40.5);
    EXPECT_DOUBLE_EQ(e.haber(kCaja), 40.5);
    e.ejecuta("delete from Apuntes where Primario = 1");
    EXPECT_DOUBLE_EQ(e.debe(kVentas), 0);

    // No totals row for the account: none is made.
    e.apunte(3, kCompras, "000002", "2026-02-01", 10, 0);
    EXPECT_EQ(e.valor(QStringLiteral("select count(*) from TotCuentas where CodigoTotCuentas = '%1'").arg(kCompras)), "0");

    // Key procedures.
    const double a = e.num("select Cod from PrNuevoApunte");
    EXPECT_EQ(e.num("select Cod from PrNuevoApunte"), a + 1);
    const double b = e.num("select Cod from PrNuevoAnterior");
    EXPECT_EQ(e.num("select Cod from PrNuevoAnterior"), b + 1);
}

TEST(EmpresaApuntes, RenumeraIvaCuentaEntradasYSigueLaUltimaAnterior) {
    pruebas::EmpresaContable e;
    // A workstation's own row of the item must not get in the way of the company one.
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'PEPE', 'SOPORTADO', '472000003' )");
    const char* iva = "472000001";
    // Received invoices (3) and a credit note (4); an issued invoice (1) is not counted.
    e.apunte(1, iva, "000010", "2026-02-01", 21, 0, 3);
    e.apunte(2, iva, "000010", "2026-02-01", 4, 0, 3);
    e.apunte(3, iva, "000011", "2026-02-03", 0, 10, 4);
    e.apunte(4, iva, "000012", "2026-02-05", 8, 0, 3);
    e.apunte(5, iva, "000013", "2026-02-05", 8, 0, 1);
    e.ejecuta("execute procedure prRenumeraIva( 'IVASOP', '2026-02-01', '2026-02-28', '2026' )");
    const auto registros = [&] {
        QStringList r;
        for (const auto& f : e.filas("select Z( RegistroIva ) from Apuntes order by Primario")) r << f.value(0);
        return r;
    };
    EXPECT_EQ(registros(), (QStringList{"1", "1", "2", "3", "0"}));

    // Earlier lines up to number 7: the first entry of the range gets 7 again.
    e.apunte(6, iva, "000005", "2026-01-20", 1, 0, 3);
    e.ejecuta("update Apuntes set RegistroIva = 7 where Primario = 6");
    e.ejecuta("execute procedure prRenumeraIva( 'IVASOP', '2026-02-01', '2026-02-28', '2026' )");
    EXPECT_EQ(registros(), (QStringList{"7", "7", "8", "9", "0", "7"}));

    // An unknown kind changes nothing.
    e.ejecuta("execute procedure prRenumeraIva( 'OTRO', '2026-02-01', '2026-02-28', '2026' )");
    EXPECT_EQ(registros(), (QStringList{"7", "7", "8", "9", "0", "7"}));
}

TEST(EmpresaApuntes, RenumeraApuntesPorFechaYNumeroYCopiaNombres) {
    pruebas::EmpresaContable e;
    e.apunte(1, kCaja, "000007", "2026-03-01", 1, 0);
    e.apunte(2, kVentas, "000007", "2026-03-01", 0, 1);
    e.apunte(3, kCaja, "000007", "2026-01-15", 2, 0);  // same number, another date
    e.apunte(4, kCaja, "000002", "2026-03-01", 3, 0);
    e.apunte(5, kCaja, "000001", "2025-05-01", 3, 0, 1, "2025");
    e.ejecuta("execute procedure PrRenumeraApuntes( '2026', 0 )");
    QStringList asientos;
    for (const auto& f : e.filas("select Asiento || '/' || coalesce( Definitivo, 0 ) from Apuntes order by Primario")) asientos << f.value(0);
    EXPECT_EQ(asientos, (QStringList{"000003/3", "000003/3", "000001/1", "000002/2", "000001/0"}));

    e.ejecuta("execute procedure PRNombresApuntes");
    EXPECT_EQ(e.valor("select Denominacion from Apuntes where Primario = 2"), "VENTAS");
}

TEST(EmpresaApuntes, RecuperaSaldosDelPeriodoPedidoSolamente) {
    pruebas::EmpresaContable e;
    e.apunte(1, kCaja, "000001", "2026-01-10", 100, 0);
    e.apunte(2, kCaja, "000002", "2026-03-10", 0, 30);
    e.apunte(3, kCaja, "000003", "2026-01-05", 7, 0, 1, "2025");  // a line of another period in the dates
    e.totales(kCaja, {"2026", "2025"});
    e.ejecuta(QStringLiteral("update TotCuentas set Debe = 999, Haber = 999 where CodigoTotCuentas = '%1'").arg(kCaja));

    e.ejecuta("execute procedure prRecuperaSaldos( '2026' )");
    EXPECT_DOUBLE_EQ(e.debe(kCaja), 100);
    EXPECT_DOUBLE_EQ(e.haber(kCaja), 30);
    EXPECT_DOUBLE_EQ(e.debe(kCaja, "2025"), 999);

    e.ejecuta("execute procedure prRecuperaSaldosFechas( '2026', '2026-01-01', '2026-01-31' )");
    EXPECT_DOUBLE_EQ(e.debe(kCaja), 100);
    EXPECT_DOUBLE_EQ(e.haber(kCaja), 0);
    EXPECT_DOUBLE_EQ(e.debe(kCaja, "2025"), 999);  // not overwritten with the 7 of its line
}

TEST(EmpresaApuntes, ResumenIvaDaLasCuotasPorClaseDeDocumento) {
    pruebas::EmpresaContable e;
    const char* rep = "477000001";
    e.apunte(1, rep, "000001", "2026-02-01", 0, 21, 1);  // issued invoice
    e.apunte(2, rep, "000002", "2026-02-02", 4.2, 0, 2);  // issued credit note
    e.ejecuta("update Apuntes set BaseImponible = 100, TantoIva = 21, Recargo = 5.2, Fecha = '0201' where Primario = 1");
    e.ejecuta("update Apuntes set BaseImponible = 20, TantoIva = 21, Recargo = 1, Fecha = '0202' where Primario = 2");
    const QString sql = "select ExTantoIva, ExBaseImponible, ExCuotaIva, ExRecargo, ExTotalFactura from prResumenIva("
                        " '477000001', '2026-01-01', '2026-12-31', '', 'ZZZZZZ', '', '2026', 0, 999, '%1' )";
    const auto r = e.filas(sql.arg("R"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (QStringList{"21", "100", "21", "5,2", "126,2"}));
    EXPECT_EQ(r[1], (QStringList{"21", "-20", "-4,2", "-1", "-25,2"}));
    EXPECT_TRUE(e.filas(sql.arg("X")).empty());
}

TEST(EmpresaApuntes, ControlIvaComparaConLasFacturasDeVentas) {
    pruebas::EmpresaContable e;
    const char* rep = "477000001";
    e.ejecuta("insert into CabVentas( Documento, Factura, Periodo, Cliente ) values( 1, '000001', '2026', '700000001' )");
    e.ejecuta("update or insert into TotVentas( Documento, Base1, Base2 ) values( 1, 100, 50 ) matching( Documento )");
    const auto linea = [&](int primario, const char* factura, int clase, double base) {
        e.apunte(primario, rep, "000001", "2026-02-01", 0, 1, 1, "2026", factura);
        e.ejecuta(QStringLiteral("update Apuntes set CodigoIva = %1, BaseImponible = %2 where Primario = %3")
                      .arg(clase)
                      .arg(base)
                      .arg(primario));
    };
    linea(1, "000001", 1, 100);  // matches
    linea(2, "000001", 2, 60);   // differs
    linea(3, "000009", 1, 10);   // no sales invoice at all
    linea(4, "000001", 4, 1);    // class 4 is not checked
    const auto r = e.filas("select ExFactura, InBaseConta, InBaseFactu from PrControlIva( '2026' )");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (QStringList{"", "100", "100"}));
    EXPECT_EQ(r[1], (QStringList{"000009", "10", "0"}));
    EXPECT_EQ(r[2], (QStringList{"000001", "60", "50"}));
}
