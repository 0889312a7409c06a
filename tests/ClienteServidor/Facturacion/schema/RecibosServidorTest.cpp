// Receivables and payables on a company copy, through plain SQL as a second station: instalments
// from the payment method and the fixed payment days, the posted invoice, the pass to treasury
// run twice, and the repair of cash invoices.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

// One instalment of a payment method. The days text is pasted unquoted into the insert's values,
// so it must be a number or the word null.
struct Plazo {
    double tanto;
    const char* dias;  // "null" for none
};

// Each instance is a fresh company copy, since the class derives from EmpresaContable, so every
// test case below builds its own and nothing carries over between cases. The helpers write payment
// methods, third-party accounts and sales headers, and call the receivable procedures with fixed
// customer code 7 and supplier code 9.
class Recibos : public pruebas::EmpresaContable {
public:
    // Writes a payment method with one Tanto/Dia column pair per instalment. The list method,
    // received-document flag and name are fixed; medium, accounting, forecast and treasury account
    // come from the arguments.
    void forma(int codigo, const std::vector<Plazo>& plazos, const char* medio = "Recibo",
               const char* contabiliza = "Si", const char* prevision = "Si", const char* tesoreria = "") {
        QString columnas, valores;
        for (size_t i = 0; i < plazos.size(); ++i) {
            // Width 2, base 10, padded with '0', so the first instalment gives Tanto01 and Dia01
            // and the third gives Tanto03 and Dia03.
            columnas += QStringLiteral(", Tanto%1, Dia%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            valores += QStringLiteral(", %1, %2").arg(plazos[i].tanto).arg(QString::fromLatin1(plazos[i].dias));
        }
        // The column pairs go right after Tesoreria and their values right after the fixed values,
        // so both lists stay in the same order. After %1 and %2, the five-string arg fills %3 to
        // %7.
        ejecuta(QStringLiteral("insert into FormasPago( CodigoFormasPago, Denominacion, ListaRecibo, MedioPago,"
                               " RecibeDocumento, Contabiliza, Prevision, Tesoreria%1 )"
                               " values( %2, 'Forma', 'Si', '%3', 'No', '%4', '%5', '%6'%7 )")
                    .arg(columnas)
                    .arg(codigo)
                    .arg(QString::fromLatin1(medio), QString::fromLatin1(contabiliza), QString::fromLatin1(prevision),
                         QString::fromLatin1(tesoreria), valores));
    }
    // A customer (43...) or supplier (40...) account with its fixed days and holiday month.
    void tercero(const char* cuenta, int codigo, const char* tipo, const char* a = "", const char* b = "",
                 const char* c = "", const char* mes = "", const char* cuentaPago = "") {
        // The name "Tercero N" is what the treasury rows copy later. Fixed days, holiday month and
        // payment account are quoted text, so an empty argument stores an empty string, not null.
        ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, Codigo, Periodo, DiaFijoA,"
                               " DiaFijoB, DiaFijoC, MesVacaciones, CuentaPago )"
                               " values( '%1', 'Tercero %2', '%3', %2, '2026', '%4', '%5', '%6', '%7', '%8' )")
                    .arg(QString::fromLatin1(cuenta))
                    .arg(codigo)
                    .arg(QString::fromLatin1(tipo), QString::fromLatin1(a), QString::fromLatin1(b),
                         QString::fromLatin1(c), QString::fromLatin1(mes), QString::fromLatin1(cuentaPago)));
    }
    // "number amount d/m/yyyy" per row, in number order.
    QStringList recibos(const char* emitido, const char* factura) {
        // Day, month and year come from extract, so they have no leading zeros, e.g. "5/9/2026".
        QStringList r;
        for (const QStringList& f :
             filas(QStringLiteral("select NumeroRecibo, Importe, extract( day from Vencimiento ) || '/' ||"
                                  " extract( month from Vencimiento ) || '/' || extract( year from Vencimiento )"
                                  " from RecibosTesoreria where EmitidoRecibido = '%1' and Factura = '%2'"
                                  " order by NumeroRecibo")
                       .arg(QString::fromLatin1(emitido), QString::fromLatin1(factura))))
            r << QStringLiteral("%1 %2 %3").arg(f[0]).arg(QString(f[1]).replace(',', '.').toDouble(), 0, 'f', 2).arg(f[2]);
        return r;
    }
    // Rebuilds the receivables of one sales invoice. The date is passed quoted, so it may carry a
    // time, as in the down-payment case.
    void ventas(const char* factura, double liquido, const char* fecha, int forma, double aCuenta = 0,
                const char* periodo = "2026") {
        ejecuta(QStringLiteral("execute procedure PrActualizaRecibosVentas( '%1', '%2', %3, %4, '%5', 7, 1, %6 )")
                    .arg(QString::fromLatin1(periodo), QString::fromLatin1(factura))
                    .arg(liquido)
                    .arg(forma)
                    .arg(QString::fromLatin1(fecha))
                    .arg(aCuenta));
    }
    // Rebuilds the payables of one purchase entry. The supplier's number is "SU-" plus the entry,
    // and both the entry date and the supplier's own date are passed.
    void compras(const char* entrada, double liquido, const char* fecha, const char* suFecha, int forma) {
        ejecuta(QStringLiteral("execute procedure PrActualizaRecibosCompras( '2026', '%1', %2, %3, '%4', 9, 1,"
                               " 'SU-%1', '%5' )")
                    .arg(QString::fromLatin1(entrada))
                    .arg(liquido)
                    .arg(forma)
                    .arg(QString::fromLatin1(fecha), QString::fromLatin1(suFecha)));
    }
    // A sales header with its totals row.
    void cabecera(int documento, const char* factura, const char* fecha, int forma, double liquido, double aCuenta,
                  const char* periodo = "2026") {
        // Invoice and delivery dates are the same value. Customer 7, representative 3 and
        // reference 8 are the values the treasury row is expected to show.
        ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Almacen, Factura, FechaAlb, FechaFra, Codigo,"
                               " FormaPago, Representante, ReferenciaCliente ) values( %1, '%2', 1, '%3', '%4', '%4',"
                               " 7, %5, 3, 8 )")
                    .arg(documento)
                    .arg(QString::fromLatin1(periodo), QString::fromLatin1(factura), QString::fromLatin1(fecha))
                    .arg(forma));
        // This only changes a totals row that already exists for the document; the helper never
        // inserts one itself.
        ejecuta(QStringLiteral("update TotVentas set Liquido = %1, ACuenta = %2 where Documento = %3")
                    .arg(liquido)
                    .arg(aCuenta)
                    .arg(documento));
    }
};

// One sales case, with its receivables expected in the text form recibos() returns.
struct CasoVentas {
    const char* nombre;
    const char *a, *b, *c, *mes;  // the customer's fixed days and holiday month
    std::vector<Plazo> plazos;
    const char* fecha;
    double liquido;
    double aCuenta;
    QStringList esperado;
};

}  // namespace

// Worked example, first case: 100.01 at 33/33/34 gives 33.00, 33.00 and the remainder 34.01 on the
// last. From 15 January, +30, +60 and +90 days give 14/2, 16/3 and 15/4. Second case: 1 March +6
// is 7/3, moved to fixed day 20. Then +20 is 21/3, moved to the next fixed day, 5/4. Third: 30/7
// moves to fixed day 5/8, and August being the holiday month pushes it to 5/9.
TEST(EmpresaRecibos, VentasPlazosDiasFijosYVacaciones) {
    const std::vector<CasoVentas> casos = {
        {"tercios con resto en el ultimo", "", "", "", "", {{33, "30"}, {33, "60"}, {34, "90"}}, "2026-01-15", 100.01, 0,
         {"1 33.00 14/2/2026", "2 33.00 16/3/2026", "3 34.01 15/4/2026"}},
        {"dias fijos 5 y 20", "5", "20", "", "", {{50, "6"}, {50, "20"}}, "2026-03-01", 100, 0,
         {"1 50.00 20/3/2026", "2 50.00 5/4/2026"}},
        {"dia fijo 5 y agosto de vacaciones", "5", "", "", "8", {{100, "29"}}, "2026-07-01", 100, 0,
         {"1 100.00 5/9/2026"}},
        {"dia fijo 30 y febrero", "", "30", "", "", {{50, "9"}, {50, "27"}}, "2026-02-01", 100, 0,
         {"1 50.00 28/2/2026", "2 50.00 30/3/2026"}},
        {"vacaciones sin dia fijo", "", "", "", "8", {{100, "9"}}, "2026-08-01", 100, 0, {"1 100.00 1/9/2026"}},
        {"plazo vacio en medio", "", "", "", "", {{40, "30"}, {0, "60"}, {60, "90"}}, "2026-01-15", 100, 0,
         {"1 100.00 14/2/2026", "3 0.00 15/4/2026"}},
        {"entrega a cuenta", "", "", "", "", {{100, "30"}}, "2026-04-02 10:30:00", 80, 20,
         {"-1 20.00 2/4/2026", "1 80.00 2/5/2026"}},
        {"neto que redondea a cero", "", "", "", "", {{100, "30"}}, "2026-04-02", 0.004, 0, {}},
        // Days that are no day of the month are ignored: no shift, and no endless search.
        {"dias fijos no validos", "-5", "45", "x", "13", {{100, "9"}}, "2026-02-01", 100, 0, {"1 100.00 10/2/2026"}},
        {"no valido junto a uno valido", "-1", "0", "12", "0", {{100, "9"}}, "2026-02-01", 100, 0,
         {"1 100.00 12/2/2026"}},
        {"vacaciones no validas sin dia fijo", "", "", "", "-8", {{100, "9"}}, "2026-08-01", 100, 0,
         {"1 100.00 10/8/2026"}},
    };
    int codigo = 10;
    for (const CasoVentas& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new company copy per case, so earlier payment methods and receivables cannot leak in.
        Recibos e;
        e.tercero("430000001", 7, "CLI", caso.a, caso.b, caso.c, caso.mes);
        e.forma(codigo, caso.plazos);
        e.ventas("F00001", caso.liquido, caso.fecha, codigo, caso.aCuenta);
        EXPECT_EQ(e.recibos("Emitido", "F00001"), caso.esperado);
        ++codigo;
    }
}

TEST(EmpresaRecibos, FacturaContabilizadaNoSeTocaYLaAbiertaSeRehace) {
    Recibos e;
    e.forma(10, {{100, "30"}});
    e.cabecera(1, "F00001", "2026-04-02", 10, 100, 0);
    e.ventas("F00001", 100, "2026-04-02", 10);
    EXPECT_EQ(e.recibos("Emitido", "F00001"), QStringList{"1 100.00 2/5/2026"});

    // With the totals marked as posted, rebuilding with 250 must leave the 100 receivable as it
    // was.
    e.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 1");
    e.ventas("F00001", 250, "2026-04-02", 10);
    EXPECT_EQ(e.recibos("Emitido", "F00001"), QStringList{"1 100.00 2/5/2026"});

    // Another invoice's receivables and the purchase payables of the same number stay apart.
    e.ejecuta("update TotVentas set Contabilizada = 'No' where Documento = 1");
    // A payable under the same number is stored as Recibido and must not be touched by the sales
    // rebuild that follows.
    e.compras("F00001", 40, "2026-04-02", "2026-04-01", 10);
    e.ventas("F00001", 250, "2026-04-02", 10);
    EXPECT_EQ(e.recibos("Emitido", "F00001"), QStringList{"1 250.00 2/5/2026"});
    EXPECT_EQ(e.recibos("Recibido", "F00001"), QStringList{"1 40.00 1/5/2026"});

    // Marks only the sales receivable as listed. The purchase payable keeps an empty Listado until
    // its own procedure runs.
    e.ejecuta("execute procedure PrPonListadoRecibosVentas( '2026', 'F00001', 0 )");
    EXPECT_EQ(e.valor("select Listado from RecibosTesoreria where EmitidoRecibido = 'Emitido'"), "Si");
    EXPECT_EQ(e.valor("select Listado from RecibosTesoreria where EmitidoRecibido = 'Recibido'"), "");
    e.ejecuta("execute procedure PrPonListadoRecibosCompras( '2026', 'F00001', 0 )");
    EXPECT_EQ(e.valor("select Listado from RecibosTesoreria where EmitidoRecibido = 'Recibido'"), "Si");

    // Both key procedures draw from the one generator.
    const double a = e.num("execute procedure PrNuevoRecibosVentas");
    EXPECT_EQ(e.num("execute procedure PrNuevoRecibosCompras"), a + 1);
}

TEST(EmpresaRecibos, PasoATesoreriaDosVecesNoDuplicaNiCobraDosVeces) {
    Recibos e;
    e.tercero("430000001", 7, "CLI");
    e.forma(10, {{50, "30"}, {50, "60"}}, "Efectivo Mostrador");
    // Method 11 has no forecast, so F00002's receivable stays out of treasury on the first two
    // passes.
    e.forma(11, {{100, "30"}}, "Recibo", "Si", "No");  // no forecast: stays out of treasury
    // Net 80 with 20 paid on account. The receivables are -1 for 20, then 40 and 40 at 30 and 60
    // days.
    e.cabecera(1, "F00001", "2026-04-02", 10, 80, 20);
    e.ventas("F00001", 80, "2026-04-02", 10, 20);
    e.ventas("F00002", 50, "2026-04-02", 11);
    const char* const kPasa =
        "execute procedure prActualizaVentasTesoreria( '2026', 'F00001', 'F00002', '2026-01-01', '2026-12-31',"
        " '570000009' )";
    // The second identical pass must neither add rows nor count the down payment again: still 3
    // rows.
    e.ejecuta(kPasa);
    e.ejecuta(kPasa);

    auto r = e.filas("select NumeroRecibo, Cobro, Cobrado, Tesoreria, Denominacion, CodigoCuenta, Representante,"
                     " ReferenciaCliente, Contabilizado, RecibidoDocumento, Factura from Tesoreria order by NumeroRecibo");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (QStringList{"-1", "20", "20", "570000009", "Tercero 7", "430000001", "3", "8", "No", "No", "F00001"}));
    EXPECT_EQ(r[1][0], "1");
    EXPECT_EQ(r[1][1], "40");
    EXPECT_EQ(r[1][2], "");  // not collected yet: no collection date
    EXPECT_EQ(r[2][0], "2");
    // Only the down payment is collected at once; the instalments carry no collected amount.
    EXPECT_DOUBLE_EQ(e.num("select sum( Cobrado ) from Tesoreria"), 20);
    EXPECT_EQ(e.valor("select extract( month from FechaCP ) from Tesoreria where NumeroRecibo = -1"), "4");

    // A bill the treasury has since changed is left as it is.
    e.ejecuta("update Tesoreria set Cobrado = 0 where NumeroRecibo = -1");
    // A third pass keeps the hand-set zero on the changed bill.
    e.ejecuta(kPasa);
    EXPECT_DOUBLE_EQ(e.num("select sum( Z( Cobrado ) ) from Tesoreria"), 0);
    // A receivable added after the first pass still goes.
    e.ejecuta("update FormasPago set Prevision = 'Si' where CodigoFormasPago = 11");
    // Once method 11 has a forecast, F00002's receivable joins on the next pass, making 4 rows.
    e.ejecuta(kPasa);
    EXPECT_EQ(e.num("select count(*) from Tesoreria"), 4);
}

TEST(EmpresaRecibos, ArreglaCajaUsaElAnioDeLaFacturaYLaCuentaDeCaja) {
    Recibos e;
    e.tercero("430000001", 7, "CLI");
    e.forma(99, {{100, "0"}}, "Efectivo");
    e.ejecuta("delete from Configuracion where upper( CodigoItem ) = 'CAJA'");
    // The company row of the Caja item is the one expected as the cash account, 570000007. The
    // other user's row must not be taken.
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'Caja', '570000007' )");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'PEPE', 'Caja', '570000003' )");
    // A 2025 cash invoice: net 70 and 30 on account. Method 99 has 0 days, so both receivables
    // fall on the invoice date.
    e.cabecera(1, "C00001", "2025-06-10", 99, 70, 30, "2025");
    e.ejecuta("execute procedure prArreglaCaja");

    EXPECT_EQ(e.recibos("Emitido", "C00001"), (QStringList{"-1 30.00 10/6/2025", "1 70.00 10/6/2025"}));
    EXPECT_EQ(e.num("select count(*) from Tesoreria where Factura = 'C00001' and extract( year from FechaFra ) = 2025"), 2);
    EXPECT_EQ(e.valor("select Tesoreria from Tesoreria where NumeroRecibo = -1"), "570000007");
    EXPECT_EQ(e.valor("select Contabilizada from TotVentas where Documento = 1"), "Si");

    // Without the item, the usual cash account; an invoice that has receivables is not touched again.
    e.ejecuta("delete from Configuracion where upper( CodigoItem ) = 'CAJA'");
    // After the item is deleted, this 2026 invoice must go to cash account 570000001. C00001,
    // which already has receivables, keeps its 2 rows.
    e.cabecera(2, "C00002", "2026-12-31 18:00:00", 99, 10, 5);
    e.ejecuta("execute procedure prArreglaCaja");
    EXPECT_EQ(e.num("select count(*) from Tesoreria where Factura = 'C00001'"), 2);
    EXPECT_EQ(e.valor("select Tesoreria from Tesoreria where Factura = 'C00002' and NumeroRecibo = -1"), "570000001");
}

// Payables run from the supplier's date. 10 March +30 is 9/4. With fixed day 31 and 0 days from 2
// February, February has no 31, and the expected date is 31/3. This differs from the sales case
// where day 30 gives 28/2. An out-of-range fixed day, 99 or -4, leaves the date unmoved. A zero
// net still writes one payable, unlike the sales case of 0.004, which writes none.
TEST(EmpresaRecibos, ComprasPlazosDesdeLaFechaDelProveedor) {
    struct Caso {
        const char* nombre;
        const char* a;
        std::vector<Plazo> plazos;
        const char* suFecha;
        double liquido;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"30 dias desde su fecha", "", {{100, "30"}}, "2026-03-10", 100, {"1 100.00 9/4/2026"}},
        {"dia fijo 31 sin parada en febrero", "31", {{100, "0"}}, "2026-02-02", 100, {"1 100.00 31/3/2026"}},
        {"neto cero escribe un recibo", "", {{100, "30"}}, "2026-03-10", 0, {"1 0.00 9/4/2026"}},
        {"tercios con resto", "", {{33, "0"}, {33, "0"}, {34, "0"}}, "2026-03-10", 100.01,
         {"1 33.00 10/3/2026", "2 33.00 10/3/2026", "3 34.01 10/3/2026"}},
        {"dia fijo no valido", "99", {{100, "0"}}, "2026-02-02", 100, {"1 100.00 2/2/2026"}},
        {"dia fijo negativo", "-4", {{100, "0"}}, "2026-02-02", 100, {"1 100.00 2/2/2026"}},
    };
    int codigo = 20;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Recibos e;
        // March is set as the holiday month, yet the thirds case keeps its 10/3 due dates.
        e.tercero("400000001", 9, "PRO", caso.a, "", "", "3");  // a holiday month, which suppliers do not have
        e.forma(codigo, caso.plazos);
        e.compras("E00001", caso.liquido, "2026-04-02", caso.suFecha, codigo);
        EXPECT_EQ(e.recibos("Recibido", "E00001"), caso.esperado);
        // FechaFra takes the entry date (day 2), not the supplier's date.
        EXPECT_EQ(e.valor("select SuFactura || ' ' || extract( day from FechaFra ) from RecibosTesoreria"), "SU-E00001 2");
        ++codigo;
    }
}

TEST(EmpresaRecibos, ComprasSinDiasEsVencimientoVacioYPasoATesoreriaUnaSolaVez) {
    Recibos e;
    // The supplier's payment account 572000001 is what the purchase pass writes as the treasury
    // account.
    e.tercero("400000001", 9, "PRO", "", "", "", "", "572000001");
    // The second instalment's days are null, so its payable has a null due date.
    e.forma(20, {{60, "30"}, {40, "null"}});
    e.compras("E00001", 100, "2026-04-02", "2026-03-10", 20);
    EXPECT_EQ(e.valor("select count(*) from RecibosTesoreria where NumeroRecibo = 2 and Vencimiento is null"), "1");
    // A sales receivable with the same number is none of the purchase pass's business.
    e.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra, Periodo )"
              " values( 900, 'Emitido', 'E00001', 1, 5, '2026-04-02', '2026' )");

    const char* const kPasa =
        "execute procedure prActualizaComprasTesoreria( '2026', 'E00001', 'E00001', '2026-01-01', '2026-12-31' )";
    // Run twice. It must leave exactly one treasury row per payable and ignore the sales
    // receivable 900 with the same number.
    e.ejecuta(kPasa);
    e.ejecuta(kPasa);
    auto r = e.filas("select NumeroRecibo, Pago, Tesoreria, CodigoCuenta, Denominacion, SuFactura, EmitidoRecibido,"
                     " RecibidoDocumento, FechaCP from Tesoreria order by NumeroRecibo");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (QStringList{"1", "60", "572000001", "400000001", "Tercero 9", "SU-E00001", "Recibido", "No", ""}));
    EXPECT_EQ(r[1][1], "40");
    // The pass marks both payables as accounted; the sales row 900 keeps an empty value.
    EXPECT_EQ(e.valor("select count(*) from RecibosTesoreria where EmitidoRecibido = 'Recibido' and Contabilizado = 'Si'"),
              "2");
    EXPECT_EQ(e.valor("select Contabilizado from RecibosTesoreria where Primario = 900"), "");
}
