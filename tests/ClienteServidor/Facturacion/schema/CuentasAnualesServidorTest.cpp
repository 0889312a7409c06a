// The annual-accounts procedures on a company copy with a small journal: the balance sheet and the
// profit-and-loss account on the shipped small-firm layouts and on a few layout lines of the test's
// own, by months and by fiscal-year dates, and the statement of changes in equity.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

// Layout lines by text: the amount columns joined by "|", null as empty.
std::map<QString, std::string> PorTexto(const std::vector<QStringList>& filas, int columnas) {
    std::map<QString, std::string> m;
    for (const QStringList& f : filas) m[f[0]] = f.mid(1, columnas).join('|').toStdString();
    return m;
}

class Diario {
public:
    pruebas::EmpresaContable e;
    int primario = 0;

    Diario() {
        // The accounts the journal lines name (the journal keys into Cuentas).
        for (const char* c : {"100000001", "113000001", "129000001", "103400001", "211000001", "510400001",
                              "530300001", "535300001", "535500001", "551000001", "552300001", "552400001",
                              "556300001"})
            e.cuenta(c, "Prueba");
    }
    void linea(const char* cuenta, const char* fecha, double debe, double haber, int concepto = 1,
               const char* periodo = "2026") {
        e.apunte(++primario, cuenta, "000001", fecha, debe, haber, concepto, periodo);
    }
    // Null debit (or credit), as a line typed with only the other side.
    void soloHaber(const char* cuenta, const char* fecha, double haber, const char* periodo) {
        e.ejecuta(QStringLiteral("insert into Apuntes( Primario, Codigo, Asiento, FechaAsiento, Haber, Concepto,"
                                 " Periodo ) values( %1, '%2', '000001', '%3', %4, 1, '%5' )")
                      .arg(++primario)
                      .arg(QString::fromLatin1(cuenta), QString::fromLatin1(fecha))
                      .arg(haber)
                      .arg(QString::fromLatin1(periodo)));
    }
    void soloDebe(const char* cuenta, const char* fecha, double debe, const char* periodo) {
        e.ejecuta(QStringLiteral("insert into Apuntes( Primario, Codigo, Asiento, FechaAsiento, Debe, Concepto,"
                                 " Periodo ) values( %1, '%2', '000001', '%3', %4, 1, '%5' )")
                      .arg(++primario)
                      .arg(QString::fromLatin1(cuenta), QString::fromLatin1(fecha))
                      .arg(debe)
                      .arg(QString::fromLatin1(periodo)));
    }
    // A layout line of the test's own; prefixes in C01, C02, ...
    void layout(int primario, const char* tipo, const char* texto, const QStringList& prefijos,
                const char* epigrafe = "") {
        QString columnas, valores;
        for (int i = 0; i < prefijos.size(); ++i) {
            columnas += QStringLiteral(", C%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            valores += QStringLiteral(", '%1'").arg(prefijos[i]);
        }
        e.ejecuta(QStringLiteral("insert into CuentasAnuales( Primario, Tipo, Denominacion, Epigrafe%1 )"
                                 " values( %2, '%3', '%4', '%5'%6 )")
                      .arg(columnas)
                      .arg(primario)
                      .arg(QString::fromLatin1(tipo), QString::fromUtf8(texto), QString::fromLatin1(epigrafe), valores));
    }

    // A small year: capital into cash, a sale, a purchase, a December sale, and a closing entry
    // that the figures leave out; a previous year and the 2008 opening entry.
    void ejercicios() {
        linea("570000001", "2026-01-10", 1000, 0);
        linea("100000001", "2026-01-10", 0, 1000);
        linea("570000001", "2026-02-10", 300, 0);
        linea("700000001", "2026-02-10", 0, 300);
        linea("600000001", "2026-03-10", 100.004, 0);  // debits count rounded to cents
        linea("570000001", "2026-03-10", 0, 100);
        linea("570000001", "2026-12-15", 50, 0);
        linea("700000001", "2026-12-15", 0, 50);
        linea("700000001", "2026-12-31", 350, 0, 31);
        linea("129000001", "2026-12-31", 0, 350, 31);
        linea("570000001", "2026-12-31", 0, 9999, 31);

        linea("570000001", "2025-09-10", 40, 0, 1, "2025");
        linea("100000001", "2025-09-10", 0, 40, 1, "2025");
        linea("570000001", "2025-10-10", 10, 0, 1, "2025");
        linea("700000001", "2025-10-10", 0, 10, 1, "2025");

        linea("570000001", "2008-01-01", 7, 0, 30, "2008");
        linea("100000001", "2008-01-01", 0, 7, 30, "2008");
        linea("570000001", "2008-02-01", 1000, 0, 1, "2008");  // not the opening entry
    }
};

const char* const kTodo = "'', 'ZZZZZZZZZZ', '', 'ZZZZZZZZZZ'";

const char* const kEfectivo = "VII. Efectivo y otros activos líquidos equivalentes";
const char* const kCapital = "1. Capital escriturado";
const char* const kResultado = "VII. Resultado del ejercicio";

}  // namespace

TEST(EmpresaCuentasAnuales, BalancePymePorMesesConResultadoYSignoDelPasivo) {
    Diario d;
    d.ejercicios();
    const QString sql = QStringLiteral("select ExDenominacion, ExSaldoActual, ExSaldoAnterior, ExSaldoAnterior2008,"
                                       " ExEpigrafe, ExSubTotal from PrBalances2008( 'BP', %1, '2026', '2025', %2 )");
    auto filas = d.e.filas(sql.arg(12).arg(kTodo));
    ASSERT_EQ(filas.size(), 58u);
    EXPECT_EQ(filas.front()[0], "A) ACTIVO NO CORRIENTE");
    EXPECT_EQ(filas.front()[4], "E01");
    EXPECT_EQ(filas[1][5], "E01");
    auto m = PorTexto(filas, 3);
    EXPECT_EQ(m[QString::fromUtf8(kEfectivo)], "1250|50|7");
    // From "Patrimonio Neto y Pasivo" on, credit balances come out positive.
    EXPECT_EQ(m[kCapital], "1000|40|7");
    EXPECT_EQ(m[kResultado], "250|10|");
    EXPECT_EQ(m["Patrimonio Neto y Pasivo"], "||");
    EXPECT_EQ(m["1. Proveedores"], "||");

    // Up to November: the December sale is left out of the cash and of the result.
    m = PorTexto(d.e.filas(sql.arg(11).arg(kTodo)), 3);
    EXPECT_EQ(m[QString::fromUtf8(kEfectivo)], "1200|50|7");
    EXPECT_EQ(m[kResultado], "200|10|");

    // The subtotal range picks the lines under one heading, the epigraph range the heading.
    filas = d.e.filas(sql.arg(12).arg("'', 'ZZZZZZZZZZ', 'E11', 'E11'"));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][0], "1. Proveedores");
    EXPECT_EQ(filas[1][0], "2. Otros acreedores");
    filas = d.e.filas(sql.arg(12).arg("'E11', 'E11', '', 'ZZZZZZZZZZ'"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], "V. Acreedores comerciales y otras cuentas a pagar");

    // A user's own row of the item neither breaks the reading nor replaces the company's.
    d.e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '1', 'ConceptoCierre', '1' )");
    m = PorTexto(d.e.filas(sql.arg(12).arg(kTodo)), 3);
    EXPECT_EQ(m[QString::fromUtf8(kEfectivo)], "1250|50|7");

    // With no closing concept no line passes the closing test: null figures, 0 on the result
    // line, the 2008 opening entry still there.
    d.e.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'CONCEPTOCIERRE' and Usuario = 'SYSDBA'");
    m = PorTexto(d.e.filas(sql.arg(12).arg(kTodo)), 3);
    EXPECT_EQ(m[QString::fromUtf8(kEfectivo)], "||7");
    EXPECT_EQ(m[kCapital], "||7");
    EXPECT_EQ(m[kResultado], "0|0|");
}

TEST(EmpresaCuentasAnuales, LineasPropiasPrefijosVaciosRepetidosYNegacion) {
    Diario d;
    d.ejercicios();
    d.layout(10, "BX", "Vacía", {});
    d.layout(20, "BX", "Resultado del Ejercicio", {});
    d.layout(30, "BX", "Caja dos veces", {"57", "570", "  "});
    d.layout(40, "BX", "Caja otra vez", {"5700"});
    d.layout(50, "BX", "TOTAL patrimonio neto y pasivo", {});
    d.layout(60, "BX", "Caja en el pasivo", {"57"});
    const auto filas = d.e.filas(QStringLiteral("select ExDenominacion, ExSaldoActual, ExSaldoAnterior,"
                                                " ExSaldoAnterior2008 from PrBalances2008( 'BX', 12, '2026', '2025', %1 )")
                                     .arg(kTodo));
    ASSERT_EQ(filas.size(), 6u);
    EXPECT_EQ(filas[0].join('|').toStdString(), "Vacía|||");
    EXPECT_EQ(filas[1].join('|').toStdString(), "Resultado del Ejercicio|-250|-10|");
    // A line matching two prefixes of one row counts once; one matching two rows counts in both.
    EXPECT_EQ(filas[2].join('|').toStdString(), "Caja dos veces|1250|50|7");
    EXPECT_EQ(filas[3].join('|').toStdString(), "Caja otra vez|1250|50|7");
    // The turning line and every line after it are negated, whatever they hold.
    EXPECT_EQ(filas[4].join('|').toStdString(), "TOTAL patrimonio neto y pasivo|||");
    EXPECT_EQ(filas[5].join('|').toStdString(), "Caja en el pasivo|-1250|-50|-7");
}

TEST(EmpresaCuentasAnuales, CorreccionesDeCuentasDeUnoUOtroLado) {
    Diario d;
    // "BP" layout as shipped. This year 5524 has a credit balance, last year a debit one.
    d.linea("530300001", "2026-05-01", 20, 0);
    d.linea("552400001", "2026-05-01", 0, 100);
    d.linea("556300001", "2026-05-01", 0, 30);
    d.linea("530300001", "2025-05-01", 20, 0, 1, "2025");
    d.linea("552400001", "2025-05-01", 100, 0, 1, "2025");
    d.linea("556300001", "2025-05-01", 0, 30, 1, "2025");
    auto m = PorTexto(d.e.filas(QStringLiteral("select ExDenominacion, ExSaldoActual, ExSaldoAnterior"
                                               " from PrBalances2008( 'BP', 12, '2026', '2025', %1 )")
                                    .arg(kTodo)),
                      2);
    // The credit balance is added to the short-term group investments; a debit one is not.
    EXPECT_EQ(m["IV. Inversiones en empresas del grupo y asociadas a corto plazo"], "120|20");
    // The debit balance moves into the short-term group debts (credit shown positive).
    EXPECT_EQ(m["IV. Deudas con empresas del grupo y asociadas a corto plazo"], "30|130");
    // "V" carries 552 among its own prefixes.
    EXPECT_EQ(m["V. Inversiones financieras a corto plazo"], "-100|100");

    // A null balance: "BP" leaves it null, "BA" corrects from 0.
    d.soloHaber("551000001", "2026-06-01", 50, "2026");
    d.layout(5, "BP", "V. Inversiones financieras a corto plazo", {}, "ZZ");
    d.layout(5, "BA", "V. Inversiones financieras a corto plazo", {}, "ZZ");
    const QString una = "select ExSaldoActual, ExSaldoAnterior from PrBalances2008( '%1', 12, '2026', '2025',"
                        " 'ZZ', 'ZZ', '', 'ZZZZZZZZZZ' )";
    auto filas = d.e.filas(una.arg("BP"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].join('|').toStdString(), "|");
    filas = d.e.filas(una.arg("BA"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].join('|').toStdString(), "50|");
}

TEST(EmpresaCuentasAnuales, CorreccionesDelBalanceNormalYSusDebesNulos) {
    Diario d;
    d.e.ejecuta("delete from CuentasAnuales where Tipo = 'BN'");  // the shipped layout gives way to these lines
    d.layout(10, "BN", "4. Otros Activos Financieros", {"5355"});
    d.layout(20, "BN", "5. Otros activos financieros", {"5353"});
    d.layout(30, "BN", "3. Otros Pasivos Financieros", {"1034"});
    d.layout(40, "BN", "IV. Deudas con empresas del grupo y asociadas a corto plazo", {"5104"});
    d.linea("535500001", "2026-04-01", 10, 0);
    d.soloHaber("551000001", "2026-04-01", 50, "2026");
    d.linea("103400001", "2026-04-01", 0, 20);
    d.linea("535300001", "2026-04-01", 5, 0);
    d.soloHaber("552300001", "2026-04-01", 40, "2026");
    d.soloDebe("552400001", "2026-04-01", 70, "2026");
    d.linea("510400001", "2026-04-01", 0, 8);
    d.linea("535500001", "2025-04-01", 10, 0, 1, "2025");
    d.soloHaber("551000001", "2025-04-01", 50, "2025");

    const auto filas = d.e.filas(QStringLiteral("select ExDenominacion, ExSaldoActual, ExSaldoAnterior"
                                                " from PrBalances2008( 'BN', 12, '2026', '2025', %1 )")
                                     .arg(kTodo));
    ASSERT_EQ(filas.size(), 4u);
    // This year's sum of the "5355" line reads null debits as 0: the credit of 551 is added. Last
    // year's does not, and its all-null debits give no correction.
    EXPECT_EQ(filas[0].join('|').toStdString(), "4. Otros Activos Financieros|60|10");
    // 5523/5524 net to a debit of 30: nothing for the asset line.
    EXPECT_EQ(filas[1].join('|').toStdString(), "5. Otros activos financieros|5|");
    // 551 in credit: nothing for the liability line; no line turns the sign under this layout.
    EXPECT_EQ(filas[2].join('|').toStdString(), "3. Otros Pasivos Financieros|-20|");
    EXPECT_EQ(filas[3].join('|').toStdString(), "IV. Deudas con empresas del grupo y asociadas a corto plazo|-38|");
}

TEST(EmpresaCuentasAnuales, PerdidasYGananciasPorMesesYPorFechas) {
    Diario d;
    d.ejercicios();
    const QString meses = "select ExDenominacion, ExSaldoActual, ExSaldoAnterior, ExSubTotal"
                          " from PrPerdidasyGanancias2008( 'PP', %1, '2026', '2025', %2 )";
    auto filas = d.e.filas(meses.arg(12).arg(kTodo));
    ASSERT_EQ(filas.size(), 22u);
    auto m = PorTexto(filas, 3);
    EXPECT_EQ(m["1. Importe neto de la cifra de negocios"], "350|10|E01");
    EXPECT_EQ(m["4. Aprovisionamientos"], "-100||E01");
    EXPECT_EQ(m["6. Gastos de personal"], "||E01");
    m = PorTexto(d.e.filas(meses.arg(11).arg(kTodo)), 2);
    EXPECT_EQ(m["1. Importe neto de la cifra de negocios"], "300|10");

    // A fiscal year from July to June, across two periods.
    const QString fechas = QStringLiteral("( 'PP', '2025-07-01', '2026-06-30', '2024-07-01', '2025-06-30', %1 )").arg(kTodo);
    m = PorTexto(d.e.filas("select ExDenominacion, ExSaldoActual, ExSaldoAnterior from PrPerdidasyGanancias2008Campana"
                           + fechas),
                 2);
    EXPECT_EQ(m["1. Importe neto de la cifra de negocios"], "310|");
    EXPECT_EQ(m["4. Aprovisionamientos"], "-100|");

    filas = d.e.filas("select ExDenominacion, ExSaldoActual, ExSaldoAnterior, ExSaldoAnterior2008"
                      " from PrBalances2008Campana" +
                      QStringLiteral("( 'BP', '2025-07-01', '2026-06-30', '2024-07-01', '2025-06-30', %1 )").arg(kTodo));
    ASSERT_EQ(filas.size(), 58u);
    m = PorTexto(filas, 3);
    EXPECT_EQ(m[QString::fromUtf8(kEfectivo)], "1250||7");
    EXPECT_EQ(m[kCapital], "1040||7");
    EXPECT_EQ(m[kResultado], "210|0|");
}

TEST(EmpresaCuentasAnuales, EstadoDeCambiosEnElPatrimonioNeto) {
    Diario d;
    // 2024 closing.
    d.linea("100000001", "2024-12-31", 500, 0, 31, "2024");
    d.linea("113000001", "2024-12-31", 80, 0, 31, "2024");
    d.soloDebe("129000001", "2024-12-31", 25, "2024");
    d.e.ejecuta("update Apuntes set Concepto = 31 where Primario = " + QString::number(d.primario));
    d.linea("129000001", "2024-12-31", 0, 5, 31, "2024");  // has a credit: not in the closing result
    // 2025: opening, other movements, closing.
    d.linea("100000001", "2025-01-01", 0, 500, 30, "2025");
    d.linea("113000001", "2025-01-01", 0, 80, 30, "2025");
    d.linea("129000001", "2025-01-01", 0, 25, 30, "2025");
    d.linea("129000001", "2025-06-01", 0, 60, 1, "2025");
    d.linea("100000001", "2025-12-31", 500, 0, 31, "2025");
    d.linea("129000001", "2025-12-31", 60, 0, 31, "2025");
    // 2026: opening, other movements (one without concept, never counted), closing.
    d.linea("100000001", "2026-01-01", 0, 500, 30);
    d.linea("129000001", "2026-06-01", 0, 40);
    d.soloDebe("129000001", "2026-06-02", 15, "2026");
    d.soloHaber("129000001", "2026-06-03", 1000, "2026");
    d.e.ejecuta("update Apuntes set Concepto = null where Primario = " + QString::number(d.primario));
    d.linea("129000001", "2026-12-31", 0, 70, 31);

    const QString sql = "select Epigrafe, Escriturado, Reservas, Resultado, Total, NoExigido, Subvenciones"
                        " from PREstadoCambiosPatrimonioNeto( '%1', '%2', '%3' )";
    const auto filas = d.e.filas(sql.arg("2026", "2025", "2024"));
    std::vector<std::string> r;
    for (const QStringList& f : filas) r.push_back(f.join('|').toStdString());
    const std::vector<std::string> esperado = {
        "511 Saldo Final 2024|500|80|25|605||",
        "514 Saldo Inicial 2025|500|80|25|605||",
        "528 Resultado Perd. y Gan. 2025|0|0|60|60||",
        "524 Variaciones Pat. Neto 2025|0|-60|60|0||",
        "532 Otras variaciones 2025|0|-60|60|0||",
        "511 Saldo Final 2025|500||60|560||",
        "514 Saldo Inicial 2026|500|||500||",
        "528 Resultado Ped. y Gan. 2026|0|0|70|70||",
        "524 Variaciones Pat. Neto 2026|0|-25|-15|-40||",
        "532 Otras variaciones 2026|0|-25|-15|-40||",
        "525 Saldo Final 2026|||70|70||",
    };
    EXPECT_EQ(r, esperado);

    // Years without entries still give the eleven rows.
    const auto vacio = d.e.filas(sql.arg("2030", "2029", "2028"));
    ASSERT_EQ(vacio.size(), 11u);
    EXPECT_EQ(vacio[0].join('|').toStdString(), "511 Saldo Final 2028||||0||");
    EXPECT_EQ(vacio[2].join('|').toStdString(), "528 Resultado Perd. y Gan. 2029|0|0||0||");
}
