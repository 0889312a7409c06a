// The statements page printed to PDF: the receivables and payables statements, the aged risk
// listing and the yearly balances, each with its title, its headings and totals equal to plain
// SQL sums; the payables risk of promissory notes and the procedures behind the statements.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/ExtractosTesoreriaPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaExtractosTesoreria : public pruebas::ConExtractosTesoreria {
protected:
    void SetUp() override {
        ConExtractosTesoreria::SetUp();
        empresa.ejecuta("update Cuentas set Riesgo = 1000 where CodigoCuentas = '430000001'");
        // Customer 1: bank risk, a collected bill, documents received and awaited, a discharged risk.
        FacturaCobro(1, 100, "2026-04-10", "A00001", 1, {{"Norma", "N58"}});
        FacturaCobro(2, 50, "2025-12-20", "A00002", 1, {{"Cobrado", 50}});
        FacturaCobro(3, 30, "2026-05-01", "A00003", 1, {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "Si"}});
        FacturaCobro(4, 20, "2026-03-20", "A00004", 1, {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "No"}});
        FacturaCobro(5, 7, "2026-01-10", "A00005", 1, {{"Norma", "N58"}, {"Riesgo", 1}});
        // Customer 2 has every bill collected, customer 3 only an empty one, customer 4 a risk.
        FacturaCobro(6, 40, "2026-02-01", "A00006", 2, {{"Cobrado", 40}});
        FacturaCobro(7, 0, "2026-02-01", "A00007", 3);
        FacturaCobro(8, 11.5, "2026-06-01", "A00008", 4, {{"Norma", "N58"}});
        // Suppliers: promissory notes issued under "NPa" are the payables risk.
        FacturaPago(11, 200, "2026-04-01", "E00001", 1, {{"Norma", "NPa"}});
        FacturaPago(12, 70, "2026-04-01", "E00002", 1, {{"Norma", "N34"}});
        FacturaPago(13, 15, "2026-04-01", "E00003", 1, {{"Pagado", 15}});
        FacturaPago(14, 33, "2026-04-01", "E00004", 2, {{"Norma", "NPa"}, {"RecibeDocumento", "Si"},
                                                         {"RecibidoDocumento", "Si"}});
        // Journal: customer 1 in this period and the one before; supplier 1.
        TAp().FacturaEmitida = 1;
        TAp().AbonoEmitido = 2;
        TAp().FacturaRecibida = 3;
        TAp().AbonoRecibido = 4;
        Apunte(1, "430000001", 500, 0, 1, "2026");
        Apunte(2, "430000001", 0, 120, 2, "2026");
        Apunte(3, "430000001", 40, 0, 99, "2026");
        Apunte(4, "430000001", 300, 0, 1, "2025");
        Apunte(5, "400000001", 0, 250, 3, "2026");
    }
    void Apunte(int primario, const char* cuenta, double debe, double haber, int concepto, const char* periodo) {
        empresa.ejecuta(QString("insert into Apuntes( Primario, Codigo, Asiento, FechaAsiento, Debe, Haber, Concepto, "
                                "Periodo ) values( %1, '%2', 'A00001', '%3-01-10', %4, %5, %6, '%3' )")
                            .arg(primario)
                            .arg(QString::fromLatin1(cuenta), QString::fromLatin1(periodo))
                            .arg(debe)
                            .arg(haber)
                            .arg(concepto));
    }
    QString Imprime(THTESORERIAEXTRACTOS& w, const char* lado, const char* tipo, const QString& nombre) {
        w.CCobroPago->setCurrentText(QString::fromLatin1(lado));
        w.CTipo->setCurrentText(QString::fromLatin1(tipo));
        w.ECodigoD->setText("1");
        w.ECodigoH->setText("9");
        const QString pdf = Pdf(nombre);
        APdf(w, pdf);
        EXPECT_TRUE(w.BProcesarClick()) << mensajes->textos().join('\n').toStdString();
        return pruebas::PdfATexto(pdf);
    }
    static void Contiene(const QString& texto, const QStringList& partes) {
        for (const QString& p : partes) EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }
    static void NoContiene(const QString& texto, const QStringList& partes) {
        for (const QString& p : partes) EXPECT_FALSE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }
};

TEST_F(EmpresaExtractosTesoreria, LosExtractosSumanLoQueDiceElSQL) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    THTESORERIAEXTRACTOS w;
    const QString emitido = "from Tesoreria where EmitidoRecibido = 'Emitido'";
    const QString recibido = "from Tesoreria where EmitidoRecibido = 'Recibido'";

    const QString cobros = Imprime(w, "Cobro", "Todos", "cobros");
    Contiene(cobros, {"EXTRACTOS TESORERIA VENTAS", "Cód.", "Denominación", "Saldo Contable", "En Cobros", "Pendiente",
                      "Asegurado", "Riesgo", "Diferencia", "Recibidos", "Pendientes", "TERCERO 1", "TERCERO 2",
                      "TERCERO 4"});
    NoContiene(cobros, {"TERCERO 3", "Cobrado"});
    Contiene(cobros,
             {Euros(Suma("select sum( Z(Cobro) - Z(Cobrado) ) " + emitido)),
              Euros(Suma("select sum( Cobro ) " + emitido + " and Norma = 'N58' and Z(Riesgo) = 0")),
              Euros(Suma("select sum( Debe ) - sum( Haber ) from Apuntes where Codigo starting with '43'")),
              // Documents received and awaited, each under its own title.
              Euros(Suma("select sum( Cobro ) " + emitido + " and RecibeDocumento = 'Si' and RecibidoDocumento = 'Si'")),
              Euros(Suma("select sum( Cobro ) " + emitido + " and RecibeDocumento = 'Si' and RecibidoDocumento = 'No'")),
              // What is left of the granted risks after the bank risk.
              Euros(Suma("select sum( Z(C.Riesgo) ) from Cuentas C where C.Codigo in ( 1, 2, 4 ) and C.CodigoCuentas "
                         "starting with '43'") -
                    Suma("select sum( Cobro ) " + emitido + " and Norma = 'N58' and Z(Riesgo) = 0"))});

    // Only the closing totals: the pending sum is printed once.
    EXPECT_EQ(cobros.count(Euros(Suma("select sum( Z(Cobro) - Z(Cobrado) ) " + emitido))), 1) << cobros.toStdString();

    // "Solo Riesgo" on payables prints the payables statement.
    for (const char* tipo : {"Todos", "Solo Riesgo"}) {
        SCOPED_TRACE(tipo);
        const QString pagos = Imprime(w, "Pago", tipo, QString("pagos%1").arg(QString(tipo).size()));
        Contiene(pagos, {"EXTRACTOS TESORERIA COMPRAS", "Codigo", "TotalPago", "TotalPagado", "Emitidos", "Recibidos",
                         Euros(Suma("select sum( Pago ) " + recibido + " and Norma = 'NPa' and Z(Riesgo) = 0")),
                         Euros(Suma("select sum( Z(Pago) - Z(Pagado) ) " + recibido)),
                         Euros(Suma("select sum( Debe ) - sum( Haber ) from Apuntes where Codigo starting with '40'"))});
    }

    // Aged risk: customers with a granted risk, their bills due after today and 1 to 3 months back.
    const QString riesgo = Imprime(w, "Cobro", "Solo Riesgo", "riesgo");
    Contiene(riesgo, {"EXTRACTOS RIESGO CLIENTES", "Riesgo Ficha", "Hace 1 Mes", "Hace 2 Meses", "Hace 3 Meses",
                      "TERCERO 1", Euros(1000)});
    NoContiene(riesgo, {"TERCERO 4", "TERCERO 2"});
    const QString cuenta = "from Tesoreria where CodigoCuenta = '430000001' and Vencimiento > ";
    Contiene(riesgo, {Euros(Suma("select sum( Cobro ) " + cuenta + "'2026-03-05' and Tercero between 1 and 9")),
                      Euros(Suma("select sum( Cobro ) " + cuenta + "'2026-02-03'")),
                      Euros(Suma("select sum( Cobro ) " + cuenta + "'2026-01-04'")),
                      Euros(Suma("select sum( Cobro ) " + cuenta + "'2025-12-05'"))});

    // Yearly balances: the four years as titles, only the accounts that moved.
    const QString anual = Imprime(w, "Cobro", "Extracto Anual", "anual");
    Contiene(anual, {"EXTRACTOS SALDOS ANUALES", "Código Cuenta", "2026", "2025", "2024", "2023", "CLIENTE 1",
                     Euros(Suma("select sum( Debe - Haber ) from Apuntes where Codigo = '430000001' and Periodo = "
                                "'2026' and Concepto in ( 1, 2 )")),
                     Euros(Suma("select sum( Debe - Haber ) from Apuntes where Codigo = '430000001' and Periodo = "
                                "'2025' and Concepto in ( 1, 2 )")),
                     Euros(Suma("select sum( Debe - Haber ) from Apuntes where Codigo = '430000001' and Periodo = "
                                "'2026'"))});
    NoContiene(anual, {"CLIENTE 2", "CLIENTE 3"});
    const QString anualPagos = Imprime(w, "Pago", "Extracto Anual", "anualpagos");
    Contiene(anualPagos, {"PROVEEDOR 1", Euros(250)});
    EXPECT_EQ(dialogos, 6);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // The first page as the user sees it.
    w.show();
    pruebas::Captura(w, "extractos_tesoreria");
}

TEST_F(EmpresaExtractosTesoreria, ElRiesgoDeProveedoresEsDePagaresNPa) {
    // Only the promissory notes issued ("NPa") whose risk is not discharged.
    empresa.ejecuta("update Tesoreria set Riesgo = 1 where Primario = 14");
    const auto riesgo = [&](int codigo) {
        return empresa.numero(QString("select Z(Riesgo) from PRTesoreriaExtractoCompras( %1, %1, 'Recibido' )").arg(codigo));
    };
    EXPECT_EQ(riesgo(1), 200);
    EXPECT_EQ(riesgo(2), 0);
    EXPECT_EQ(empresa.numero("select Z(Riesgo) from PRTesoreriaExtractoVentas( 4, 4, 'Emitido' )"), 11.5);
}

TEST_F(EmpresaExtractosTesoreria, CancelarLaSalidaNoImprimeYCodigosVaciosSonCero) {
    THTESORERIAEXTRACTOS w;
    int vistos = 0;
    w.EligeSalida = [&](IBQReportGet& l) {
        ++vistos;
        EXPECT_TRUE(l.Consulta->eof());  // an empty range is 0 to 0: no customer
        return false;
    };
    EXPECT_FALSE(w.BProcesarClick());
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

}  // namespace
