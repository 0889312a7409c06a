// The treasury scripts on a company copy: remittances, receipt checks, bank balances, the
// yearly comparison and a second run of the scripts over objects that are already there.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/THSCRIPTSContabilidad.h"
#include "ContabilidadPrueba.h"
#include "IBObjetos/db/Script.h"

namespace {

// A bill selected by user `usuario` (0 for none).
void Efecto(pruebas::EmpresaContable& e, int primario, int tercero, double pago, double cobro, int usuario,
            const char* vencimiento = "2026-03-31", const char* grupo = "") {
    // EmitidoRecibido is derived from the amounts: a non-zero payment makes the bill 'Recibido',
    // otherwise it is 'Emitido'.
    e.ejecuta(QStringLiteral("insert into Tesoreria( Primario, Tercero, Pago, Cobro, ISeleccion, Vencimiento, Grupo,"
                             " EmitidoRecibido ) values( %1, %2, %3, %4, %5, '%6', '%7', '%8' )")
                  .arg(primario)
                  .arg(tercero)
                  .arg(pago)
                  .arg(cobro)
                  .arg(usuario == 0 ? QStringLiteral("null") : QString::number(usuario))
                  .arg(QString::fromLatin1(vencimiento), QString::fromLatin1(grupo),
                       pago != 0 ? QStringLiteral("Recibido") : QStringLiteral("Emitido")));
}

}  // namespace

// The arguments of PrAsignaEfectos are the bank account, the remittance date, a remittance number
// and the user whose selection is taken. A number of 0 makes it take the next free remittance
// number, here 1.
TEST(EmpresaTesoreria, AsignaEfectosNumeraRemesasYNoRepiteEfectos) {
    pruebas::EmpresaContable e;
    Efecto(e, 1, 10, 100, 0, 3);
    Efecto(e, 2, 10, 50, 0, 3, "2026-03-31", "G7");
    Efecto(e, 3, 11, 20, 0, 4);  // another user's selection
    e.ejecuta("execute procedure PrAsignaEfectos( '570000001', '2026-03-01', 0, 3 )");
    auto r = e.filas("select NumeroRemesa, Grupo, Pagado, Norma, Z( ISeleccion ), Tesoreria from Tesoreria order by Primario");
    // A selected bill gets the remittance, the full payment as Pagado, norm N00 and the account,
    // and its selection is cleared. An empty group becomes "1", while G7 is kept.
    EXPECT_EQ(r[0], (QStringList{"1", "1", "100", "N00", "0", "570000001"}));
    EXPECT_EQ(r[1], (QStringList{"1", "G7", "50", "N00", "0", "570000001"}));
    // Bill 3 is selected by user 4, so this run leaves it without a remittance.
    EXPECT_EQ(r[2][0], "");

    // The next one gets the next number; a bill already remitted is not taken even if selected.
    e.ejecuta("update Tesoreria set ISeleccion = 4 where Primario = 1");
    // User 4 now selects bills 1 and 3. Bill 1 keeps remittance 1, and only bill 3 goes into the
    // new remittance 2.
    e.ejecuta("execute procedure PrAsignaEfectos( '570000001', '2026-03-02', 0, 4 )");
    r = e.filas("select NumeroRemesa, Grupo, FechaCP from Tesoreria order by Primario");
    EXPECT_EQ(r[0][0], "1");
    EXPECT_EQ(r[2], (QStringList{"2", "1", ""}));  // payments only: no collection date

    // Collections get the remittance date as collection date.
    Efecto(e, 4, 12, 0, 80, 5);
    // A collection goes into remittance 3 with Cobrado equal to its 80 and a collection date set.
    e.ejecuta("execute procedure PrAsignaEfectos( '570000001', '2026-03-05', 0, 5 )");
    EXPECT_EQ(e.valor("select NumeroRemesa from Tesoreria where Primario = 4"), "3");
    EXPECT_DOUBLE_EQ(e.num("select Cobrado from Tesoreria where Primario = 4"), 80);
    EXPECT_FALSE(e.valor("select FechaCP from Tesoreria where Primario = 4").isEmpty());

    // Days to due date.
    e.ejecuta("execute procedure PrDiasRemesa( 1 )");
    // From the remittance date 2026-03-01 to the due date 2026-03-31 is 30 days.
    EXPECT_EQ(e.valor("select Dias from Tesoreria where Primario = 1"), "30");
}

TEST(EmpresaTesoreria, AgruparPagaresDaUnGrupoPorProveedorYDia) {
    pruebas::EmpresaContable e;
    // The item is deleted first, so the insert leaves one company row for it.
    e.ejecuta("delete from Configuracion where upper( CodigoItem ) = 'AGRUPARPAGARESCC'");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'AGRUPARPAGARESCC', 'Si' )");
    Efecto(e, 1, 10, 100, 0, 3, "2026-03-31");
    Efecto(e, 2, 10, 50, 0, 3, "2026-03-31");
    Efecto(e, 3, 10, 20, 0, 3, "2026-04-30");
    Efecto(e, 4, 11, 20, 0, 3, "2026-03-31");
    // With grouping on, bills of the same supplier and the same due date share a group. Supplier
    // 10 on 03-31, supplier 10 on 04-30 and supplier 11 on 03-31 give 3 groups. The 7 passed in is
    // used as the remittance number.
    e.ejecuta("execute procedure PrAsignaEfectos( '570000001', '2026-03-01', 7, 3 )");
    const auto r = e.filas("select Grupo, NumeroRemesa from Tesoreria order by Primario");
    EXPECT_EQ(r[0][0], r[1][0]);
    EXPECT_EQ(r[0][1], "7");
    EXPECT_EQ(e.valor("select count( distinct Grupo ) from Tesoreria"), "3");
}

TEST(EmpresaTesoreria, ControlRecibosAdmiteUnaDiferenciaDeUno) {
    pruebas::EmpresaContable e;
    e.ejecuta("insert into CabVentas( Documento, Factura, Periodo, Cliente ) values( 1, '000001', '2026', '700000001' )");
    e.ejecuta("update or insert into TotVentas( Documento, Totales ) values( 1, 10.3 ) matching( Documento )");
    // Each call replaces all receipts with a single receipt of the given amount for invoice 000001
    // and reads back the invoices the procedure reports.
    const auto control = [&](double recibos) {
        e.ejecuta("delete from RecibosTesoreria");
        e.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, Periodo, Importe )"
                                 " values( 1, 'Emitido', '000001', '2026', %1 )")
                      .arg(recibos));
        return e.valor("select ExFactura from PrControlRecibos( 'Emitido', '000001', '2026' )");
    };
    EXPECT_EQ(control(10.3), "");
    EXPECT_EQ(control(9.3), "");  // exactly 1
    // 10.3 − 9.29 = 1.01 is more than 1, so the invoice is reported.
    EXPECT_EQ(control(9.29), "000001");
    // There is no purchase invoice 000001, so the 'Recibido' side reports nothing.
    EXPECT_EQ(e.valor("select ExFactura from PrControlRecibos( 'Recibido', '000001', '2026' )"), "");
}

TEST(EmpresaTesoreria, SaldosDeBancosPorLaFechaPedida) {
    pruebas::EmpresaContable e;
    const auto movimiento = [&](int primario, const char* emision, const char* valor, double importe) {
        e.ejecuta(QStringLiteral("insert into Bancos( Primario, Tesoreria, FechaEmision, FechaValor, Importe )"
                                 " values( %1, '570000001', '%2', %3, %4 )")
                      .arg(primario)
                      .arg(QString::fromLatin1(emision))
                      .arg(valor ? QStringLiteral("'%1'").arg(QString::fromLatin1(valor)) : QStringLiteral("null"))
                      .arg(importe));
    };
    movimiento(1, "2026-01-03", "2026-01-10", 100);
    movimiento(2, "2026-01-01", "2026-01-02", -30);
    movimiento(3, "2026-01-05", nullptr, 5);
    const auto saldos = [&] {
        QStringList s;
        for (const auto& f : e.filas("select Z( Saldo ) from Bancos order by Primario")) s << f.value(0);
        return s;
    };
    // With '1', movements build a running balance by value date: −30, then −30 + 100 = 70. Row 3
    // has no value date and still gets 70 + 5 = 75.
    e.ejecuta("execute procedure prCalculaSaldoBancos( '570000001', '1' )");
    EXPECT_EQ(saldos(), (QStringList{"70", "-30", "75"}));
    // Saldo is cleared before each run so that no value from an earlier run carries over.
    e.ejecuta("update Bancos set Saldo = null");
    e.ejecuta("execute procedure prCalculaSaldoBancos( '570000001', '3' )");
    // With '3', row 3, which has no value date, gets no balance and shows 0.
    EXPECT_EQ(saldos(), (QStringList{"70", "-30", "0"}));
    e.ejecuta("update Bancos set Saldo = null");
    // With '9', all three rows show 0.
    e.ejecuta("execute procedure prCalculaSaldoBancos( '570000001', '9' )");
    EXPECT_EQ(saldos(), (QStringList{"0", "0", "0"}));
}

TEST(EmpresaTesoreria, ExtractoAnualSoloParaClientesOProveedores) {
    pruebas::EmpresaContable e;
    e.cuenta("430000001", "CLIENTE UNO", "B1", "", 1);
    e.apunte(1, "430000001", "000001", "2026-01-10", 121, 0, 1);
    e.apunte(2, "430000001", "000002", "2026-02-10", 0, 21, 5);
    // 'C' keeps customer and supplier accounts, and 'X' leaves out account 430000001. Its balance
    // is 121 − 21 = 100.
    const QString sql = "select ExCodigoCuentas, ExSaldoContable, ExPeriodo0 from prExtractoAnual( 0, 99, '2026',"
                        " '2025', '2024', '2023', '%1', 1, 2 )";
    const auto r = e.filas(sql.arg("C"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (QStringList{"430000001", "100", "121"}));
    EXPECT_TRUE(e.filas(sql.arg("X")).empty());
}

// The scripts run again over a database that has them all, as a recompilation without the
// clean-up before it does.
TEST(EmpresaTesoreria, LosScriptsContablesCorrenOtraVez) {
    pruebas::EmpresaContable e;
    fb::Script script(&e.empresa.db());
    // The terminator is switched to "^" first. Each Script* call below adds its statements to this
    // same script while that terminator is in force.
    script.add("set term ^;");
    script.execute();
    THSCRIPTSContabilidad s(nullptr);
    s.ScriptApuntes(e.empresa.db(), QString(), script);
    s.ScriptExtracto(e.empresa.db(), QString(), script);
    s.ScriptAmortizacion(e.empresa.db(), QString(), script);
    s.ScriptTesoreria(e.empresa.db(), QString(), script);
    s.ScriptAccesos(e.empresa.db(), QString(), script);
    for (const char* p : {"PrNuevoBanco", "PrNuevoHistoricoTesoreria", "PrNuevoRiesgoCliente", "PrNuevoAmortizacion",
                          "PrNuevoAccesos", "PrNuevoTesoreria", "PrNuevoExtracto"}) {
        // Two reads in a row differ by exactly one. So each of these procedures, though created
        // again over an existing one, still hands out a new code on each select.
        const double a = e.num(QStringLiteral("select Cod from %1").arg(QString::fromLatin1(p)));
        EXPECT_EQ(e.num(QStringLiteral("select Cod from %1").arg(QString::fromLatin1(p))), a + 1) << p;
    }
}
