// The daily closing's reports printed to PDF: the three sales summaries of a day with their totals
// equal to plain SQL sums, the cash-count sheet with and without payments, the day's invoices of a
// till row by row, and the detail of the till.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/negocio/mostrador/InformesCierre.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/pos/CierreDiarioGuion.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Dia(n) is day n of March in the fixture's year. Pdf gives a file path in the company's test
// folder.
class InformesCierre_ : public pruebas::ConCierreDiario {
protected:
    void SetUp() override {
        ConCierreDiario::SetUp();
        // The upsert leaves warehouse 1 named "Central" whether or not it already existed.
        empresa.ejecuta("update or insert into Almacenes (CodigoAlmacenes, Denominacion) values (1, 'Central') "
                        "matching (CodigoAlmacenes)");
        // The 20th: tickets of two tills, two invoices of till 1 (one of another series), a ticket
        // of the 19th.
        Ticket(1, "T00001", Dia(20), 1, 1, 10.5, 1);
        Ticket(2, "T00002", Dia(20), 2, 1, 20.25, 1);
        Ticket(3, "T00003", Dia(20), 1, 2, 7, 1);
        Ticket(4, "T00004", Dia(20), 1, 1, 100, 1, "M00001");
        Ticket(5, "T00005", Dia(20), 2, 1, 50, 1, "R00001");
        // A sale of 1000 on the 19th would show in any total of the 20th that counted it.
        Ticket(6, "T00006", Dia(19), 1, 1, 1000, 1);
    }
    QDate Dia(int dia) const { return QDate(anio, 3, dia); }
    QString Pdf(const QString& nombre) { return empresa.carpeta().fichero(nombre + ".pdf"); }
    // Returns an output chooser that sends the report to a PDF file without opening it, and
    // returns true so printing goes on.
    template <class Componente>
    std::function<bool(Componente&)> APdf(const QString& fichero) {
        return [fichero](Componente& l) {
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        };
    }
    // Formats like the reports do, with thousands dots and a decimal comma, e.g. 1234.5 gives
    // "1.234,50".
    static QString Euros(double v) { return fb::formatNumber(v, "#,###,##0.00"); }
    // The item texts of a sheet by row, texts and values of one row joined by "|".
    static std::map<int, QString> Filas(const IBQReportFichaGet& f) {
        std::map<int, QString> filas;
        for (int i = 0; i < f.CuentaItems(); ++i) {
            QString& t = filas[f.Item(i).Linea];
            t += (t.isEmpty() ? "" : "|") + f.Item(i).Texto;
        }
        return filas;
    }
};

TEST_F(InformesCierre_, LosTresResumenesDelDiaSumanLoQueDiceElSQL) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    using InformesCierre::Resumen;
    struct Caso {
        Resumen tipo;
        const char* donde;  // what each summary counts, in plain SQL
        QStringList titulos;
    } const casos[] = {
        {Resumen::Dia, "CV.FechaTic = '%1'", {"Totales", "IvaIncluido"}},
        {Resumen::Cajas, "(CV.FechaFra = '%1' or CV.FechaTic = '%1') and (CV.Factura starting with 'M' or "
                         "CV.Ticket starting with 'T')", {"Caja", "FP.", "Forma Pago", "Totales", "IvaIncluido"}},
        {Resumen::Almacenes, "CV.FechaFra = '%1'", {"Alm.", "Almacen", "FP.", "Forma Pago", "Totales"}},
    };
    THCIERREDIARIOVENTAS w;
    w.DiaListado->setDate(Dia(20));
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        const QString pdf = Pdf(QString("resumen%1").arg(int(c.tipo)));
        w.EligeSalida = APdf<IBQReportGet>(pdf);
        ASSERT_TRUE(w.ResumenVentas(c.tipo));
        const QString sql = QString("select sum(TV.Totales) from CabVentas CV join TotVentas TV on TV.Documento = "
                                    "CV.Documento where CV.Periodo = '%2' and ") +
                            c.donde;
        // arg fills %1 with the ISO day, every time it appears in the filter, and %2 with the
        // period.
        const double total = Suma(sql.arg(Dia(20).toString(Qt::ISODate), periodo));
        // Guards that the filter found sales, so finding Euros(total) in the PDF means something.
        ASSERT_GT(total, 0);
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("DIARIO VENTAS FORMAS PAGO DEL DIA " + Dia(20).toString("dd/MM/yyyy"))) << texto.toStdString();
        for (const QString& t : c.titulos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(Euros(total))) << Euros(total).toStdString() << "\n" << texto.toStdString();
    }
    // A day without sales prints nothing.
    w.DiaListado->setDate(Dia(2));
    // For a day with no sales the chooser must not be called, and ResumenVentas returns false.
    w.EligeSalida = [](IBQReportGet&) -> bool { ADD_FAILURE() << "nada que imprimir"; return false; };
    EXPECT_FALSE(w.ResumenVentas(Resumen::Dia));
}

TEST_F(InformesCierre_, ElDiaDeLosInformesEsDelPeriodoAunqueElRelojEsteEnOtroAnio) {
    // The clock is in January of the next year. The report day keeps day and month but takes the
    // period's year.
    core::Reloj::fija(QDateTime(QDate(anio + 1, 1, 2), QTime(10, 0)));
    EXPECT_EQ(THCIERREDIARIOVENTAS::DatosInforme(QDate(anio + 1, 3, 20), 1).Dia, Dia(20));
    const SentenciaSQL s = InformesCierre::ConsultaResumen(InformesCierre::Resumen::Cajas,
                                                           THCIERREDIARIOVENTAS::DatosInforme(QDate(anio + 1, 3, 20), 1));
    EXPECT_EQ(s.ValorParametro("InFechaTicD").asDate(), Dia(20));
    // Every value is bound as a parameter, so the year never appears in the SQL text.
    EXPECT_FALSE(s.Lineas.join(' ').contains(QString::number(anio)));  // every value bound
}

TEST_F(InformesCierre_, LaHojaDeCajaConTresPagosYSinNinguno) {
    FiguraArqueo c;
    c.Ventas = 1234.5;
    c.Tickets = 7;
    THCIERREDIARIOVENTAS w;
    {
        IBQReportFichaGet f;
        TDatosInformeCierre d = THCIERREDIARIOVENTAS::DatosInforme(Dia(20), 1);
        // Without payments the sheet ends at row 32, which is the value returned.
        EXPECT_EQ(InformesCierre::PreparaCuadreCajaLaser(f, DMFactu().DataFactu, d, c, "19:00:00"), 32);
        const auto filas = Filas(f);
        EXPECT_EQ(filas.rbegin()->first, 32);
        EXPECT_EQ(filas.at(10), "Total Ventas .......:|1.234,50");
        EXPECT_EQ(filas.at(19), "Total Tickets ...:|7");
    }
    // Three payments of till 1 total 12.5 + 7.25 + 30 = 49.75. The section heading sits at row 33,
    // the payments at rows 35 to 37, a rule at 38 and TOTAL at 39, which is the value returned.
    const char* const pagos[][2] = {{"Pan", "12.5"}, {"Leche", "7.25"}, {"Fruta", "30"}};
    int n = 9100;
    for (const auto& p : pagos)
        empresa.ejecuta(QString("insert into Bancos (Primario, Tesoreria, FechaEmision, Observaciones, Importe, Caja) "
                                "values (%1, '570000001', '%2', '%3', %4, 1)")
                            .arg(++n)
                            .arg(Dia(20).toString(Qt::ISODate), p[0], p[1]));
    // Another till's payment is not this till's.
    empresa.ejecuta(QString("insert into Bancos (Primario, Tesoreria, FechaEmision, Observaciones, Importe, Caja) "
                            "values (9200, '570000001', '%1', 'Otra', 99, 2)")
                        .arg(Dia(20).toString(Qt::ISODate)));
    IBQReportFichaGet f;
    EXPECT_EQ(InformesCierre::PreparaCuadreCajaLaser(f, DMFactu().DataFactu, THCIERREDIARIOVENTAS::DatosInforme(Dia(20), 1), c,
                                                     "19:00:00"),
              39);
    const auto filas = Filas(f);
    EXPECT_EQ(filas.at(33), "PAGOS A PROVEEDORES");
    EXPECT_EQ(filas.at(35), "Pan|12,50");
    EXPECT_EQ(filas.at(37), "Fruta|30,00");
    EXPECT_EQ(filas.at(38), "-------------------");
    EXPECT_EQ(filas.at(39), "TOTAL|49,75");

    // The PDF part runs only where pdftotext exists; the rows were already checked above.
    if (!pruebas::Hay("pdftotext")) return;
    const QString pdf = Pdf("laser");
    w.EligeSalidaFicha = APdf<IBQReportFichaGet>(pdf);
    w.CuadreCajaLaser(Dia(20), 1, c);
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("CUADRE CAJA DEL DIA " + Dia(20).toString("dd/MM/yyyy"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PAGOS A PROVEEDORES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("TOTAL\\s+49,75"))) << texto.toStdString();
}

TEST_F(InformesCierre_, LasFacturasDelDiaFilaAFilaYPorFormaDePago) {
    IBQReportFichaGet f;
    // Rows 9 and 10 hold the two invoices, 11 a rule and 12 their total, printed as "150" without
    // decimals. Row 13 is empty, 14 and 15 hold the payment-method totals, and 17 holds the last
    // total, which is the value returned.
    EXPECT_EQ(InformesCierre::PreparaSoloFacturas(f, DMFactu().DataFactu, THCIERREDIARIOVENTAS::DatosInforme(Dia(20), 1),
                                                  "19:00:00"),
              17);
    const auto filas = Filas(f);
    EXPECT_EQ(filas.at(7), "FACTURAS DEL DÍA " + Dia(20).toString("dd/MM/yyyy") + "  19:00:00");
    EXPECT_EQ(filas.at(9), "M00001 Efectivo Mostrador 99 Contado|100,00");
    EXPECT_EQ(filas.at(10), "R00001 Tarjeta Crédito 99 Contado|50,00");
    EXPECT_EQ(filas.at(11), "--------------");
    EXPECT_EQ(filas.at(12), "Totales ........|150");
    EXPECT_EQ(filas.count(13), 0u);
    EXPECT_EQ(filas.at(14), "1 Efectivo Mostrador|100,00");
    EXPECT_EQ(filas.at(15), "2 Tarjeta Crédito|50,00");
    EXPECT_EQ(filas.at(17), "Totales ........|150");
    // No thousands separator, only a decimal comma: 1234.75 gives "1234,75".
    EXPECT_EQ(InformesCierre::NumeroLlano(1234.5 + 0.25), "1234,75");
}

TEST_F(InformesCierre_, ElDetalleDeCajaConSuTotal) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    THCIERREDIARIOVENTAS w;
    int calculos = 0;
    // The till calculation is replaced by a counter, checked to run exactly once for one
    // DetalleCaja call.
    w.CalculaCajaDetalle = [&] { ++calculos; };
    const QString pdf = Pdf("detalle");
    w.EligeSalida = APdf<IBQReportGet>(pdf);
    w.DetalleCaja(Dia(20), 1);
    EXPECT_EQ(calculos, 1);
    // The printed total must equal the sum that prResumenCaja gives for the 20th and till 1.
    const double total = Suma(QString("select sum(ExImporte) from prResumenCaja('%1', 1)").arg(Dia(20).toString(Qt::ISODate)));
    ASSERT_GT(total, 0);
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO DETALLE CAJA")) << texto.toStdString();
    for (const char* t : {"Medio Pago", "Documento", "Importe", "Tipo"}) EXPECT_TRUE(texto.contains(t)) << t;
    EXPECT_TRUE(texto.contains(Euros(total))) << Euros(total).toStdString() << "\n" << texto.toStdString();
}

}  // namespace
