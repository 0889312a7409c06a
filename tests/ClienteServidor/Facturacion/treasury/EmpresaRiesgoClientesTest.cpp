// The customer risk page against plain SQL on a small company, reached as the sales printing
// reaches it; the credit-and-surety listing with its subtotals by days and its refusal while an
// invoice of the range is still to be listed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/ExtractosTesoreriaPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaRiesgoClientes : public pruebas::ConExtractosTesoreria {
protected:
    static QString Cifra(double v) { return fb::formatNumber(v, "###,###,###.##"); }
    void Recibo(int primario, int tercero, const char* factura, const char* fechaFra, int dias, double importe) {
        empresa.ejecuta(QString("insert into RecibosTesoreria( Primario, EmitidoRecibido, Tercero, Factura, FechaFra, "
                                "Vencimiento, Importe, Periodo ) values( %1, 'Emitido', %2, '%3', '%4', "
                                "cast( '%4' as timestamp ) + %5, %6, '2026' )")
                            .arg(primario)
                            .arg(tercero)
                            .arg(QString::fromLatin1(factura), QString::fromLatin1(fechaFra))
                            .arg(dias)
                            .arg(importe));
    }
};

TEST_F(EmpresaRiesgoClientes, LaPaginaDeRiesgoCuadraConElSQL) {
    FacturaCobro(1, 100, "2026-04-10", "A00001", 1, {{"Norma", "N58"}});
    FacturaCobro(2, 50, "2026-01-20", "A00002", 1, {{"Cobrado", 50}});
    FacturaCobro(3, 30, "2026-05-01", "A00003", 1);
    FacturaCobro(4, 999, "2026-05-01", "A00004", 2);  // another customer
    Venta(1, 1, "A00001", "2026", 120);        // invoice not posted
    Venta(2, 1, "A00002", "2025", 60);         // not posted, an earlier period
    Venta(3, 1, "A00003", "2026", 999, "Si");  // posted: already a bill
    Venta(4, 1, "", "2025", 80);               // delivery note of an earlier period
    const double otorgado = 1000;

    THTESORERIAEXTRACTOS w;
    // As the sales printing calls it: by name, granted risk and customer code.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "CalculaRiesgoCliente", Q_ARG(double, otorgado), Q_ARG(int, 1)));
    EXPECT_EQ(w.PTesoreriaExtractos->currentWidget(), w.TabRiesgoCliente);

    const QString bills = "from Tesoreria where EmitidoRecibido = 'Emitido' and Tercero = 1";
    const QString ventas = "from CabVentas C join TotVentas T on T.Documento = C.Documento where C.Codigo = 1 ";
    const double pendiente = Suma("select sum( Z(Cobro) - Z(Cobrado) ) " + bills);
    const double bancario = Suma("select sum( Cobro ) " + bills + " and Norma = 'N58' and Z(Riesgo) = 0");
    const double sinContabilizar = Suma("select sum( T.Totales ) " + ventas + "and C.Factura <> '' and T.Contabilizada <> 'Si'");
    const double anteriorSinContabilizar =
        Suma("select sum( T.Totales ) " + ventas + "and C.Factura <> '' and T.Contabilizada <> 'Si' and C.Periodo <> '2026'");
    const double albaranes = Suma("select sum( T.Totales ) " + ventas + "and C.Factura = ''");
    const double anteriorAlbaranes = Suma("select sum( T.Totales ) " + ventas + "and C.Factura = '' and C.Periodo <> '2026'");
    const struct {
        QLineEdit* campo;
        double esperado;
    } casos[] = {
        {w.ETotalCobrosAct, Suma("select sum( Cobro ) " + bills)},
        {w.ETotalCobradoAct, Suma("select sum( Cobrado ) " + bills)},
        {w.ETotalPendienteAct, pendiente},
        {w.ERiesgoAct, bancario},
        {w.EPendienteContabilizarAct, sinContabilizar},
        {w.EPendienteContabilizarAnt, anteriorSinContabilizar},
        {w.EAlbaranesAct, albaranes},
        {w.EAlbaranesAnt, anteriorAlbaranes},
        {w.ETotalActual, bancario + pendiente + sinContabilizar + albaranes},
        {w.ETotalAnterior, anteriorSinContabilizar + anteriorAlbaranes},
        {w.EOtorgado, otorgado},
        // What is left is the granted risk less the "Total" column, which holds the earlier periods.
        {w.ERiesgo, otorgado - (bancario + pendiente + sinContabilizar + albaranes)},
    };
    for (const auto& c : casos) EXPECT_EQ(c.campo->text(), Cifra(c.esperado)) << c.campo->objectName().toStdString();
    const double suma = bancario + pendiente + sinContabilizar + albaranes;
    // Not the earlier periods a second time.
    EXPECT_EQ(w.Riesgo().Disponible, otorgado - suma);
    EXPECT_NE(w.Riesgo().Disponible, otorgado - suma - w.Riesgo().SumaAnterior);
    EXPECT_FALSE(w.ERiesgo->styleSheet().contains("red"));
    w.show();
    pruebas::Captura(w, "riesgo_cliente");

    // Called again on the same window with a smaller limit: the figures start over and the
    // spent risk is red.
    w.CalculaRiesgoCliente(100, 1);
    EXPECT_EQ(w.ETotalActual->text(), Cifra(suma));
    EXPECT_EQ(w.ERiesgo->text(), Cifra(100 - suma));
    EXPECT_TRUE(w.ERiesgo->styleSheet().contains("red"));

    // A customer without anything keeps its whole limit.
    w.CalculaRiesgoCliente(250, 3);
    EXPECT_EQ(w.ERiesgo->text(), Cifra(250));
    EXPECT_EQ(w.ETotalActual->text(), Cifra(0));
    EXPECT_FALSE(w.ERiesgo->styleSheet().contains("red"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaRiesgoClientes, CreditoYCaucionPorDiasConSubtotales) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    empresa.ejecuta("update Cuentas set CreyCau = 'Si' where CodigoCuentas = '430000001'");
    Recibo(1, 1, "A00010", "2026-01-10", 45, 100);
    Recibo(2, 1, "A00011", "2026-01-15", 45, 50);
    Recibo(3, 1, "A00010", "2026-01-10", 30, 70);
    Recibo(4, 1, "A00012", "2026-01-10", 90, 25);  // outside the days
    Recibo(5, 2, "A00013", "2026-01-10", 45, 999);  // not insured
    Venta(10, 1, "A00010", "2026", 170, "No", "2026-01-10");

    THTESORERIAEXTRACTOS w;
    w.ModoCreditoCaucion();
    EXPECT_EQ(w.PTesoreriaExtractos->currentWidget(), w.TabCreditoYCaucion);
    w.EClienteD->setText("1");
    w.EClienteH->setText("9");
    w.EFechaD->setText("01/01/26");
    w.EFechaH->setText("31/12/26");
    w.EDiasD->setText("30");
    w.EDiasH->setText("60");
    const QString pdf = Pdf("caucion");
    APdf(w, pdf);
    // An invoice of the range neither posted, nor closed, nor listed stops it.
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_FALSE(w.BProcesarEspeicalCreditoYCaucionClick());
    EXPECT_EQ(mensajes->textos(), QStringList{RiesgoClientes::kFacturasPendientes});
    EXPECT_EQ(dialogos, 0);

    mensajes->limpia();
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 10");
    ASSERT_TRUE(w.BProcesarEspeicalCreditoYCaucionClick()) << mensajes->textos().join('\n').toStdString();
    const QString texto = pruebas::PdfATexto(pdf);
    for (const QString& p : {QString("EXTRACTOS CREDITO CAUCION CLIENTES"), QString("Desde Fecha Fra:"),
                             QString("01/01/26"), QString("Hasta Fecha Fra:"), QString("Dias"), QString("Importe"),
                             Euros(70), Euros(150),
                             Euros(Suma("select sum( Importe ) from RecibosTesoreria where Tercero = 1 and "
                                        "Vencimiento - FechaFra between 30 and 60"))})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(Euros(999))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(Euros(25))) << texto.toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty());

    // A date that is no day is told, nothing printed.
    w.EFechaH->setText("31/02/26");
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_FALSE(w.BProcesarEspeicalCreditoYCaucionClick());
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Incorrecta ..."});
}

}  // namespace
