// The cash book on a company copy: counter cash, other cash collections, cards with their fee and
// other media posted one entry per group, each entry balanced, the bills marked and a second run
// posting nothing; a pass that fails leaves none of its lines nor marks while the others stay;
// warehouses run their own passes only; the day list printed with its totals.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DiarioCaja.h"
#include "ClienteServidor/Facturacion/treasury/THDIARIOCAJA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

constexpr const char* kLineas =
    "select Departamento, Asiento, Codigo, Denominacion, coalesce(Factura, 'null'), Fecha, Periodo, "
    "extract(day from FechaAsiento) || '-' || extract(month from FechaAsiento), Concepto, "
    "coalesce(Observaciones, 'null'), coalesce(ContraPartida, 'null'), coalesce(Coste, 0), "
    "coalesce(Debe, 0), coalesce(Haber, 0) from Apuntes order by Primario";
constexpr const char* kMarcas =
    "select Primario, coalesce(Contabilizado, 'null'), iif(FechaContabilizacion = FechaCP, 'cp', '-') "
    "from Tesoreria order by Primario";
constexpr const char* kDescuadre =
    "select Asiento from Apuntes group by Asiento having sum( z(Debe) ) <> sum( z(Haber) )";

class EmpresaDiarioCaja : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        ap.Periodo = QStringLiteral("2026");
        ap.Caja = QStringLiteral("570000001");
        ap.SerieAsientoEnlaceTE = QStringLiteral("C");
        ap.DepartamentoEnlaceTE = 0;
        ap.Cobros = 7;
        ap.NumeroAlmacenes = 0;
        ap.NombreEmpresa = QStringLiteral("EMPRESA PRUEBA");
        for (const auto& [codigo, nombre] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"430000001", "CLIENTE UNO"},
                 {"430000002", "CLIENTE DOS"},
                 {"400000001", "PROVEEDOR UNO"},
                 {"570000001", "CAJA"},
                 {"572000001", "BANCO NORTE"},
                 {"626000001", "COMISIONES"}})
            empresa.ejecuta(QStringLiteral("update or insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', '%2' ) "
                                           "matching( CodigoCuentas )")
                                .arg(QLatin1String(codigo), QLatin1String(nombre)));
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Gasto, CtaGasto ) "
                        "values( 20, 'TARJETA', 'Tarjeta Crédito', 1.5, '626000001' )");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Gasto, CtaGasto ) "
                        "values( 22, 'TARJETA DOS', 'Tarjeta Crédito', 2, '626000001' )");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Gasto ) "
                        "values( 23, 'TRANSFERENCIA', 'Transferencia', 0 )");
    }

    void Efecto(int primario, const char* cuenta, int tercero, double cobro, const char* medio, const char* tesoreria,
                int formaPago, const char* fechaCP, const char* almacen = "null", const char* emitido = "Emitido",
                const char* contabilizado = "null") {
        empresa.ejecuta(QStringLiteral("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Tercero, Factura, "
                                       "Cobro, Cobrado, MedioPago, Tesoreria, FormaPago, FechaCP, Almacen, "
                                       "Contabilizado, Observaciones ) values( %1, '%2', '%3', %4, 'F%1', %5, %5, '%6', "
                                       "'%7', %8, '%9', %10, %11, 'Obs %1' )")
                            .arg(primario)
                            .arg(QLatin1String(emitido), QLatin1String(cuenta))
                            .arg(tercero)
                            .arg(cobro)
                            .arg(QString::fromUtf8(medio), QLatin1String(tesoreria))
                            .arg(formaPago)
                            .arg(QLatin1String(fechaCP), QLatin1String(almacen),
                                 QLatin1String(contabilizado) == QLatin1String("null")
                                     ? QStringLiteral("null")
                                     : QStringLiteral("'%1'").arg(QLatin1String(contabilizado))));
    }

    // A day of every kind of collection the passes tell apart.
    void Dia() {
        // Counter cash: a day with a refund, a day adding up to 0.
        Efecto(1, "430000001", 1, 20, "Efectivo Mostrador", "570000001", 23, "2026-03-04");
        Efecto(2, "430000002", 2, -5, "Efectivo Mostrador", "570000001", 23, "2026-03-04");
        Efecto(3, "430000001", 1, 10, "Efectivo Mostrador", "570000001", 23, "2026-03-05");
        Efecto(4, "430000002", 2, -10, "Efectivo Mostrador", "570000001", 23, "2026-03-05");
        // Two invoices collected in cash by receipt on one day: one entry each.
        Efecto(5, "430000001", 1, 30, "Recibo", "570000001", 23, "2026-03-04");
        Efecto(6, "430000002", 2, 40, "Recibo", "570000001", 23, "2026-03-04");
        // Three cards through one bank at 1.5 %, the first of warehouse 2; a card refund at 2 %.
        Efecto(7, "430000001", 1, 100, "Tarjeta Crédito", "572000001", 20, "2026-03-04", "2");
        Efecto(8, "430000001", 1, 50, "Tarjeta Crédito", "572000001", 20, "2026-03-04");
        Efecto(9, "430000002", 2, 30, "Tarjeta Crédito", "572000001", 20, "2026-03-04");
        Efecto(10, "430000002", 2, -40, "Tarjeta Crédito", "572000001", 22, "2026-03-06");
        // A transfer; a bill with no amount; not for the cash book at all.
        Efecto(11, "430000001", 1, 60, "Transferencia", "572000001", 23, "2026-03-04");
        Efecto(12, "430000001", 1, 15, "Transferencia", "572000001", 23, "2026-03-04");
        empresa.ejecuta("update Tesoreria set Cobrado = 0 where Primario = 12");
        Efecto(13, "400000001", 0, 70, "Recibo", "570000001", 23, "2026-03-04", "null", "Recibido");
        Efecto(14, "430000001", 1, 80, "Efectivo Mostrador", "570000001", 23, "2026-04-01");
        Efecto(15, "430000001", 1, 90, "Efectivo Mostrador", "570000001", 23, "2026-03-04", "null", "Emitido", "Si");
    }

    static DiarioCaja::TParametros Parametros() {
        return DiarioCaja::ParametrosSesion(QDate(2026, 3, 1), QDate(2026, 3, 31));
    }

    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
};

TEST_F(EmpresaDiarioCaja, CadaMedioSuAsientoCuadradoYUnaSegundaPasadaNoContabilizaNada) {
    Dia();
    THDIARIOCAJA w;
    w.FormCreate();
    ASSERT_TRUE(w.ExisteCobros);
    w.EFechaD->setText(QStringLiteral("01/03"));
    w.EFechaH->setText(QStringLiteral("31/03"));
    w.BProcesarClick();
    // The count is told before the transfers of the last pass.
    EXPECT_EQ(mensajes->textos(), QStringList({"10 Registros Contabilizados"}));
    EXPECT_EQ(Textos(kLineas),
              pruebas::FilasTexto({
                  // Counter cash of the 4th: the refund debited, the cash line with the last bill's note.
                  "1|C00001|430000001|CLIENTE UNO|F1|0403|2026|4-3|7|Obs 1|570000001|0|0|20",
                  "1|C00001|430000002|CLIENTE DOS|F2|0403|2026|4-3|7|Obs 2|570000001|0|5|0",
                  "1|C00001|570000001|CAJA|null|0403|2026|4-3|7|Obs 3|null|0|15|0",
                  // The 5th adds up to 0: no cash line.
                  "1|C00002|430000001|CLIENTE UNO|F3|0503|2026|5-3|7|Obs 3|570000001|0|0|10",
                  "1|C00002|430000002|CLIENTE DOS|F4|0503|2026|5-3|7|Obs 4|570000001|0|10|0",
                  // Receipts in cash: one entry per invoice.
                  "1|C00003|430000001|CLIENTE UNO|F5|0403|2026|4-3|7|Obs 5|570000001|0|0|30",
                  "1|C00003|570000001|CAJA|null|0403|2026|4-3|7|Obs 6|null|0|30|0",
                  "1|C00004|430000002|CLIENTE DOS|F6|0403|2026|4-3|7|Obs 6|570000001|0|0|40",
                  "1|C00004|570000001|CAJA|null|0403|2026|4-3|7|Obs 6|null|0|40|0",
                  // Cards: the fee and the bank with the rest; no warehouse on the closing lines.
                  "1|C00005|430000001|CLIENTE UNO|F7|0403|2026|4-3|7|Obs 7|572000001|2|0|100",
                  "1|C00005|430000001|CLIENTE UNO|F8|0403|2026|4-3|7|Obs 8|572000001|0|0|50",
                  "1|C00005|430000002|CLIENTE DOS|F9|0403|2026|4-3|7|Obs 9|572000001|0|0|30",
                  "1|C00005|626000001|COMISIONES|null|0403|2026|4-3|7|Obs 10|null|0|2,7|0",
                  "1|C00005|572000001|BANCO NORTE|null|0403|2026|4-3|7|Obs 10|null|0|177,3|0",
                  // A card refund: the fee comes back.
                  "1|C00006|430000002|CLIENTE DOS|F10|0603|2026|6-3|7|Obs 10|572000001|0|40|0",
                  "1|C00006|626000001|COMISIONES|null|0603|2026|6-3|7|Obs 10|null|0|0|0,8",
                  "1|C00006|572000001|BANCO NORTE|null|0603|2026|6-3|7|Obs 10|null|0|0|39,2",
                  // Other media after the count, without a fee.
                  "1|C00007|430000001|CLIENTE UNO|F11|0403|2026|4-3|7|Obs 11|572000001|0|0|60",
                  "1|C00007|572000001|BANCO NORTE|null|0403|2026|4-3|7|Obs 11|null|0|60|0",
              }));
    EXPECT_TRUE(Textos(kDescuadre).empty());
    EXPECT_EQ(Textos(kMarcas), pruebas::FilasTexto({"1|Si|cp", "2|Si|cp", "3|Si|cp", "4|Si|cp", "5|Si|cp", "6|Si|cp",
                                                    "7|Si|cp", "8|Si|cp", "9|Si|cp", "10|Si|cp", "11|Si|cp", "12|null|-",
                                                    "13|null|-", "14|null|-", "15|Si|-"}));
    // A second press finds nothing left.
    mensajes->limpia();
    w.BProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList({"0 Registros Contabilizados"}));
    EXPECT_EQ(Textos(kLineas).size(), 19u);
}

TEST_F(EmpresaDiarioCaja, UnPaseQueFallaNoDejaLineasNiMarcasYLosDemasSiguen) {
    Dia();
    const auto marcas = Textos(kMarcas);
    THDIARIOCAJA w;
    w.FormCreate();
    w.EFechaD->setText(QStringLiteral("01/03"));
    w.EFechaH->setText(QStringLiteral("31/03"));
    {
        // The card pass's fourth journal line (its fee) fails: 8 lines of cash before it go in.
        fb::FalloPruebaArmado fallo(QStringLiteral("insert into Apuntes"), 1, 9 + 3);
        w.BProcesarClick();
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    ASSERT_EQ(mensajes->textos().size(), 2);
    EXPECT_EQ(mensajes->textos()[0], "6 Registros Contabilizados");
    EXPECT_TRUE(mensajes->textos()[1].startsWith("No Contabilizado ...\nTarjetas: ")) << mensajes->textos()[1].toStdString();
    // Cash and transfers in, no card line, the card bills unmarked.
    EXPECT_EQ(Textos("select distinct Asiento from Apuntes order by 1"),
              pruebas::FilasTexto({"C00001", "C00002", "C00003", "C00004", "C00005"}));
    EXPECT_EQ(Textos("select count(*) from Apuntes where ContraPartida = '572000001' and Factura in ('F7','F8','F9','F10')"),
              pruebas::FilasTexto({"0"}));
    EXPECT_EQ(Textos("select Primario from Tesoreria where Contabilizado is null and Primario < 12 order by 1"),
              pruebas::FilasTexto({"7", "8", "9", "10"}));
    EXPECT_TRUE(Textos(kDescuadre).empty());
    // The next press posts the cards under the next numbers.
    mensajes->limpia();
    w.BProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList({"4 Registros Contabilizados"}));
    EXPECT_EQ(Textos(kMarcas).size(), marcas.size());
    EXPECT_EQ(Textos("select count(*) from Tesoreria where Contabilizado is null"), pruebas::FilasTexto({"3"}));
    EXPECT_TRUE(Textos(kDescuadre).empty());
}

TEST_F(EmpresaDiarioCaja, ConAlmacenesSoloCajaPorAlmacenYLaFechaMalaNoHaceNada) {
    Dia();
    TAp().NumeroAlmacenes = 2;
    DiarioCaja s(*modulos);
    const auto r = s.Contabiliza(Parametros());
    EXPECT_TRUE(r.Fallos.empty());
    EXPECT_FALSE(r.Importacion.HayTabla);  // no import with warehouses
    // Warehouse 2 has no cash; warehouse 1 none either: bills without a warehouse are not theirs.
    EXPECT_EQ(r.NumeroContabilizados, 0);
    empresa.ejecuta("update Tesoreria set Almacen = 1 where Primario in (1, 2, 5)");
    empresa.ejecuta("update Tesoreria set Almacen = 2 where Primario in (6)");
    EXPECT_EQ(s.Contabiliza(Parametros()).NumeroContabilizados, 4);
    // In the order of the warehouses: counter cash 1, receipts 1, receipts 2.
    EXPECT_EQ(Textos("select Asiento, Codigo, coalesce(Coste, 0) from Apuntes order by Primario"),
              pruebas::FilasTexto({"C00001|430000001|1", "C00001|430000002|1", "C00001|570000001|0",
                                   "C00002|430000001|1", "C00002|570000001|0", "C00003|430000002|2",
                                   "C00003|570000001|0"}));

    // Typed as a user would, then the button: a day the period lacks posts nothing.
    THDIARIOCAJA w;
    w.FormCreate();
    w.show();
    mensajes->limpia();
    QTest::keyClicks(w.EFechaD, QStringLiteral("3002"));
    QTest::keyClicks(w.EFechaH, QStringLiteral("3103"));
    QTest::mouseClick(w.BProcesar, Qt::LeftButton);
    ASSERT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(mensajes->textos().last(), "Fecha Incorrecta ...");
    EXPECT_EQ(Textos("select count(*) from Apuntes"), pruebas::FilasTexto({"7"}));
    // Corrected, the same keys post what is left of warehouse 1 and 2 (nothing) and say so.
    w.EFechaD->clear();
    QTest::keyClicks(w.EFechaD, QStringLiteral("0103"));
    mensajes->limpia();
    QTest::mouseClick(w.BProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList({"0 Registros Contabilizados"}));
}

TEST_F(EmpresaDiarioCaja, ListaDiarioTesoreriaConTotalesComoSQL) {
    if (!pruebas::Hay(QStringLiteral("pdftotext"))) GTEST_SKIP() << "sin pdftotext";
    Dia();
    // A payment through the bank, and a bill without a treasury account.
    Efecto(16, "400000001", 0, 0, "Recibo", "572000001", 23, "2026-03-04", "null", "Recibido");
    empresa.ejecuta("update Tesoreria set Pagado = 25.5 where Primario = 16");
    empresa.ejecuta("update Tesoreria set Tesoreria = null where Primario = 3");
    THDIARIOCAJA w;
    w.FormCreate();
    w.CargaTesorerias();
    ASSERT_EQ(w.LTesoreria->itemText(0), "Todos");
    EXPECT_GE(w.LTesoreria->findData(QStringLiteral("572000001")), 1);
    w.LFechaD->setText(QStringLiteral("01/03/26"));
    w.LFechaH->setText(QStringLiteral("31/03/26"));
    w.LOrden->setCurrentIndex(2);  // "Código"
    QStringList ficheros;
    w.EligeSalida = [&](IBQReportGet& l) {
        ficheros << empresa.carpeta().fichero(QStringLiteral("diario%1.pdf").arg(ficheros.size()));
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = ficheros.last();
        l.Pdf().AutoLaunch = false;
        return true;
    };
    ASSERT_TRUE(w.ListaDiarioTesoreria()) << mensajes->textos().join("\n").toStdString();
    const QString texto = pruebas::PdfATexto(ficheros.last());
    EXPECT_TRUE(texto.contains("LISTADO DIARIO TESORERIA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("EMPRESA PRUEBA"));
    const auto totales = Textos(
        "select sum(z(Cobrado)), sum(z(Pagado)) from Tesoreria where TrimM(Tesoreria) <> '' "
        "and FechaCP >= '2026-03-01' and FechaCP <= '2026-03-31'");
    ASSERT_EQ(totales, pruebas::FilasTexto({"435|25,5"}));
    EXPECT_TRUE(texto.contains("435,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("25,50"));
    EXPECT_FALSE(texto.contains("F14"));  // out of range

    // The list of the bank's collections alone.
    w.LTesoreria->setCurrentIndex(w.LTesoreria->findData(QStringLiteral("572000001")));
    w.LTipoTesoreria->setCurrentIndex(1);
    ASSERT_TRUE(w.ListaDiarioTesoreria());
    const QString banco = pruebas::PdfATexto(ficheros.last());
    EXPECT_TRUE(banco.contains("BANCO NORTE"));
    EXPECT_TRUE(banco.contains("200,00")) << banco.toStdString();  // 100 + 50 + 30 - 40 + 60 + 0
    EXPECT_FALSE(banco.contains("25,50"));

    if (!pruebas::CarpetaCapturas().isEmpty()) {
        w.show();
        pruebas::Captura(w, QStringLiteral("THDIARIOCAJA_lista"));
        THDIARIOCAJA p;
        p.FormCreate();
        p.show();
        pruebas::Captura(p, QStringLiteral("THDIARIOCAJA_contabiliza"));
    }
}

}  // namespace
