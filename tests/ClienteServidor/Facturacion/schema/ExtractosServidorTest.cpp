// The extracts script on a company copy: the per-user extract rows, the ledger listing with
// opening balances and open items, and the quarters of the yearly declaration.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

constexpr const char* kCaja = "570000001";
constexpr const char* kVentas = "700000001";

}  // namespace

TEST(EmpresaExtractos, ExtractoDeUnaCuentaConSaldoAnteriorYSoloDelUsuario) {
    pruebas::EmpresaContable e;
    e.apunte(1, kCaja, "000001", "2026-01-10", 100, 0);
    e.apunte(2, kCaja, "000002", "2026-02-10", 0, 30.004);
    e.apunte(3, kCaja, "000003", "2026-02-11", 5, 0);
    e.apunte(4, kCaja, "000004", "2026-02-12", 5, 0, 99);  // concept missing from Conceptos: left out
    // Another user's rows stay as they are.
    e.ejecuta("insert into Extractos( Usuario, Codigo, Saldo ) values( 8, '570000001', 1 )");

    const QString extracto = "execute procedure prExtractos( %1, '570000001', '%2', '2026-12-31', 0, 999, 0, 999,"
                             " '2026', '%' )";
    e.ejecuta(extracto.arg("7", "2026-02-01"));
    const auto r = e.filas("select Observaciones, Fecha, Debe, Haber, Saldo, DenominacionConcepto from Extractos"
                           " where Usuario = 7 order by FechaAsiento, Primario");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (QStringList{"Saldo Anterior", "1001", "", "", "100", ""}));
    EXPECT_EQ(r[1], (QStringList{"", "", "0", "30", "70", "Nuestra Factura"}));
    EXPECT_EQ(r[2], (QStringList{"", "", "5", "0", "75", "Nuestra Factura"}));
    EXPECT_EQ(e.valor("select count(*) from Extractos where Usuario = 8"), "1");

    // Nothing before the first date: no opening row.
    e.ejecuta("execute procedure prBorraExtractos( 7 )");
    e.ejecuta(extracto.arg("7", "2026-01-01"));
    EXPECT_EQ(e.valor("select count(*) from Extractos where Usuario = 7 and Observaciones = 'Saldo Anterior'"), "0");
    EXPECT_EQ(e.valor("select count(*) from Extractos where Usuario = 7"), "3");
    e.ejecuta("execute procedure prBorraExtractos( 7 )");
    EXPECT_EQ(e.valor("select count(*) from Extractos"), "1");
}

TEST(EmpresaExtractos, ExtractoSaldoAperturaYPartidasVivas) {
    pruebas::EmpresaContable e;
    // Invoice 000001 charged and paid; invoice 000002 still open.
    e.apunte(1, kCaja, "000001", "2026-01-10", 100, 0, 1, "2026", "000001");
    e.apunte(2, kCaja, "000002", "2026-02-10", 0, 100, 5, "2026", "000001");
    e.apunte(3, kCaja, "000003", "2026-02-11", 50, 0, 1, "2026", "000002");
    e.apunte(4, kCaja, "000004", "2026-02-12", 7, 0, 1);
    e.apunte(5, kVentas, "000005", "2026-01-05", 0, 9);  // earlier balance, no line in the range

    const QString sql = "select ExCodigo, ExObservaciones, ExSaldo, ExFactura from prExtractoSaldo("
                        " '000000000', '999999999', '%1', '2026-12-31', '', 'ZZZZZZ', 0, 999, '', 'ZZZZZZ',"
                        " 0, 999999, '', '%2', 0, 0 )";
    // From 1 January: no opening rows.
    auto r = e.filas(sql.arg("2026-01-01", "No"));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[3], (QStringList{kCaja, "", "57", ""}));

    // From 1 February: an opening row for the account with lines in the range only.
    r = e.filas(sql.arg("2026-02-01", "No"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], (QStringList{kCaja, "SALDO ANTERIOR", "100", ""}));
    EXPECT_EQ(r[1][2], "0");
    EXPECT_EQ(r[3][2], "57");

    // Open items only: the settled invoice goes, all its lines together.
    r = e.filas(sql.arg("2026-01-01", "Si"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][3], "000002");
    EXPECT_EQ(r[1][3], "");
    EXPECT_EQ(r[2][0], kVentas);

    EXPECT_TRUE(e.filas(sql.arg("2026-01-01", "X")).empty());
}

TEST(EmpresaExtractos, Proceso3472011PorTrimestresYRenumeraDefinitivo) {
    pruebas::EmpresaContable e;
    e.apunte(1, kVentas, "000001", "2026-01-15", 0, 100, 1);
    e.apunte(2, kVentas, "000002", "2026-01-20", 0, 50, 1);
    e.apunte(3, kVentas, "000003", "2026-10-15", 0, 40, 2);
    e.apunte(4, kVentas, "000004", "2026-10-15", 0, 40, 5);  // another concept
    const auto r = e.filas("select ExCodigo, ExHaber, ExTrimestre, ExPeriodo from prProceso3472011( '7000', '7000',"
                           " '2026', 1, 2 ) order by ExTrimestre");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (QStringList{kVentas, "150", "1", "2026"}));
    EXPECT_EQ(r[1], (QStringList{kVentas, "40", "4", "2026"}));

    e.ejecuta("execute procedure prRenumeraDefinitivo( '2026' )");
    QStringList definitivos;
    for (const auto& f : e.filas("select Definitivo from Apuntes order by Primario")) definitivos << f.value(0);
    EXPECT_EQ(definitivos, (QStringList{"1", "2", "3", "3"}));
}
