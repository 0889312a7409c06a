// The van-sales print on a company copy with the shipped sales designs: an invoice printed to PDF
// on its customer's design and read back (header, lines, total as plain SQL has them), its
// receivables made on the first print only; a delivery note of a customer whose format is 0 printed
// with format 1; the heading lines of delivery notes; and the line rules of "$" lines.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ImpresionAutoVenta.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Fixture company with the shipped sales designs: customer 7 is invoiced on format '1' and has
// delivery-note format '0'. Invoice A00001 covers documents 5001 and 5002, and 5003 is a delivery
// note without an invoice.
class EmpresaAutoVentaImpresionTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // Each time the printer setup dialog appears it is counted in dialogos. It ticks the PDF
        // box when aPdf is set, then presses OK.
        impresoras = pruebas::ImpresionPrueba(QStringLiteral("AutoVenta"), [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        // Without the imported designs nothing can be printed, so the test stops here.
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        OpVentas().CtaTpvCV = QStringLiteral("430000099");
        OpVentas().AcumularLV = QStringLiteral("No Acumular");
        // Payment method 2 splits the amount into two halves, due at 30 and 60 days. That is why
        // the first invoice print makes 2 receivables.
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, "
            "Dia02) values (2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60)");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura, "
            "FormatoAlbaran) values ('430000007', 7, 'CLI', 'Ultramarinos Siete', '1', '0')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Iva, Tarifa1) values "
            "('AZ01', 'Azulejo gris', '21', 10)");
        // Article "$" is used for text lines, whose wording is kept in the line's Texto column.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('$', 'Texto')");
        // Invoice A00001 made of two delivery notes; delivery note B00003 alone.
        Cabecera(5001, "B00001", "A00001", "05");
        Cabecera(5002, "B00002", "A00001", "06");
        Cabecera(5003, "B00003", "", "07");
        Linea(5001, 50011, "AZ01", "Azulejo gris", 3, 10);
        Linea(5001, 50012, "$", "Texto", 0, 0, "Colocar en obra");
        Linea(5002, 50021, "AZ01", "Azulejo gris", 2, 12.5);
        Linea(5003, 50031, "AZ01", "Azulejo gris", 4, 10);
        // Every document starts with ListadaFactura 'No'. Update or insert matching Documento
        // reuses a row that is already there.
        for (int d : {5001, 5002, 5003})
            empresa.ejecuta(QString("update or insert into TotVentas (Documento, ListadaFactura) values (%1, 'No') "
                                    "matching (Documento)")
                                .arg(d));
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }
    // QString::arg fills %2 to %7 in order. For day "05" this gives FechaDocumento "0503",
    // FechaAlb periodo-03-05 and FechaFra periodo-03-10. FechaFra and Factura stay null when there
    // is no invoice.
    void Cabecera(int doc, const QString& albaran, const QString& factura, const QString& dia) {
        const QString fecha = periodo + "-03-" + dia;
        const QString diaMes = dia + "03";
        empresa.ejecuta(
            QString("insert into CabVentas (Documento, Periodo, Albaran, Factura, Codigo, Cliente, "
                    "Denominacion, Almacen, FormaPago, FechaDocumento, FechaAlb, FechaFra) values (%1, '%2', "
                    "'%3', %4, 7, '430000007', 'Ultramarinos Siete', 1, 2, '%7', '%5', %6)")
                .arg(doc)
                .arg(periodo, albaran, factura.isEmpty() ? "null" : "'" + factura + "'", fecha,
                     factura.isEmpty() ? "null" : "'" + periodo + "-03-10'", diaMes));
    }
    // Precio and PrecioA both take %7, and Importe is units times price: 3 at 10 gives 30. Lines
    // have VAT 21 with type '2', and Texto is null when no text is given.
    void Linea(int doc, int primario, const QString& articulo, const QString& nombre, double unidades, double precio,
               const QString& textos = QString()) {
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, Precio, PrecioA, Importe, Iva, TipoIva, Texto) values (%1, %2, '%3', "
                                "'%4', '%5', %6, %7, %7, %8, 21, '2', %9)")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo, nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio)
                            .arg(textos.isEmpty() ? "null" : "'" + textos + "'"));
    }
    QString Pdf() { return TIBFunciones::MisDocumentos() + "/AutoVenta.pdf"; }
    // Counts the issued receivables of invoice A00001.
    int Recibos() {
        return int(empresa.numero(
            "select count(*) from RecibosTesoreria where Factura = 'A00001' and EmitidoRecibido = 'Emitido'"));
    }

    QString periodo;
    ImpresorasPrueba* impresoras = nullptr;
    int dialogos = 0;
    bool aPdf = false;
};

TEST_F(EmpresaAutoVentaImpresionTest, FacturaAPdfConSusRecibos) {
    // The PDF is read back with the pdftotext tool, so the test is skipped without it.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // The old file is removed, so the existence check below proves this print wrote it.
    QFile::remove(Pdf());
    aPdf = true;
    ASSERT_EQ(Recibos(), 0);
    ImpresionAutoVenta imp(*modulos);
    // Document 5001 belongs to invoice A00001, so the whole invoice is printed on the customer's
    // format 1.
    ASSERT_TRUE(imp.Imprime(5001));
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(imp.FormatoDiseno, 1);
    EXPECT_EQ(imp.Documento().Factura, "A00001");
    EXPECT_EQ(Recibos(), 2);  // the first print makes them
    ASSERT_TRUE(QFile::exists(Pdf())) << Pdf().toStdString();
    const QString texto = pruebas::PdfATexto(Pdf(), true);
    EXPECT_TRUE(texto.contains("A00001")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Ultramarinos Siete")) << texto.toStdString();
    // Both delivery notes' lines; the "$" line prints its text and no code.
    EXPECT_EQ(texto.count("Azulejo gris"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Colocar en obra")) << texto.toStdString();
    // No "$" followed by white space: the text line's code is not printed.
    EXPECT_FALSE(texto.contains(QRegularExpression("\\$\\s"))) << texto.toStdString();
    const double base = empresa.numero(
        "select sum(L.Importe) from LinVentas L join CabVentas C on C.Documento = L.Documento where C.Factura = "
        "'A00001'");
    // 3 × 10 + 2 × 12.5 + 0 for the text line = 55.
    EXPECT_EQ(base, 55.0);
    EXPECT_TRUE(texto.contains(fb::formatNumber(base, "#,##0.00"))) << texto.toStdString();

    // Printed and marked listed: a reprint keeps the receivables as they are.
    empresa.ejecuta("update TotVentas set ListadaFactura = 'Si' where Documento in (5001, 5002)");
    // The receivables are cleared, so any made by the reprint would show as a nonzero count.
    empresa.ejecuta("delete from RecibosTesoreria");
    // 5002 is the other document of A00001, which is now marked as listed.
    ASSERT_TRUE(imp.Imprime(5002));
    EXPECT_EQ(Recibos(), 0);
}

TEST_F(EmpresaAutoVentaImpresionTest, AlbaranFormatoCeroYEncabezados) {
    ImpresionAutoVenta imp(*modulos);
    const TDocumentoAutoVenta d = imp.LeeDocumento(5003);
    // 5003 has no invoice. It is read as type 1, with format 0 taken from the customer's
    // FormatoAlbaran '0'.
    EXPECT_EQ(d.Tipo(), 1);
    EXPECT_EQ(d.FormatoAlbaran, 0);
    EXPECT_EQ(ImpresionAutoVenta::Formato(1, 1, 0, 9), 1);
    EXPECT_EQ(ImpresionAutoVenta::Formato(5, 3, 4, 9), 9);
    ASSERT_TRUE(imp.Imprime(5003));
    EXPECT_EQ(imp.FormatoDiseno, 1);
    EXPECT_EQ(imp.Documento().Albaran, "B00003");
    // Without the PDF box ticked, the print goes to the test printers, whose last job holds the
    // printed texts.
    ASSERT_FALSE(impresoras->Trabajos.empty());
    const QString texto = impresoras->Trabajos.back().textos.join('\n');
    EXPECT_TRUE(texto.contains("B00003")) << texto.toStdString();
    // Only 5003's single line is on this delivery note.
    EXPECT_EQ(texto.count("Azulejo gris"), 1) << texto.toStdString();

    // With the delivery notes' headings the invoice prints one before each delivery note.
    // The shipped design has the option off: it is turned on as the design would.
    TIBReportDocGet& r = imp.Report();
    // The design's own handler is kept and called after the option is set, so its normal behaviour
    // still runs.
    const auto antes = r.LineaVirtualAntesLineas;
    r.LineaVirtualAntesLineas = [&](TIBReportDocGet& s) {
        DMFactu().IncluirAlbaranes = QStringLiteral("Si");
        antes(s);
    };
    ASSERT_TRUE(imp.Imprime(5001));
    const QString factura = impresoras->Trabajos.back().textos.join('\n');
    // The first 14 characters of LineaAlbaran are "Albaran B00001", the same start as the
    // container line checked at the end.
    EXPECT_TRUE(factura.contains(ImpresionAutoVenta::LineaAlbaran("B00001", "").left(14))) << factura.toStdString();
    EXPECT_TRUE(factura.contains("Albaran B00002")) << factura.toStdString();
    // Two headings, one for each delivery note of the invoice.
    EXPECT_EQ(factura.count("Albaran B0000"), 2) << factura.toStdString();
}

TEST_F(EmpresaAutoVentaImpresionTest, ConsultasYReglas) {
    ImpresionAutoVenta imp(*modulos);
    // "No Acumular" by article orders by the column's position in the select.
    const SentenciaSQL s = imp.ConsultaLineas("A00001", "", "No Acumular", "Articulo");
    ASSERT_FALSE(s.Lineas.isEmpty());
    EXPECT_TRUE(s.Lineas.last().startsWith("Order by ")) << s.Lineas.last().toStdString();
    EXPECT_FALSE(s.Lineas.join('\n').contains("A00001"));  // the number travels as a parameter
    // With neither invoice nor delivery note, or with an unknown accumulation mode, no query is
    // built.
    EXPECT_TRUE(imp.ConsultaLineas("", "", "No Acumular", "").Lineas.isEmpty());
    EXPECT_TRUE(imp.ConsultaLineas("A00001", "", "Otra Cosa", "").Lineas.isEmpty());

    TDMFactu& dm = DMFactu();
    dm.FTemLinVentas.close();
    AsignaSentencia(dm.FTemLinVentas, imp.ConsultaLineas("", "B00001", "No Acumular", ""));
    dm.FTemLinVentas.open();
    dm.FTemLinVentas.next();  // the "$" line
    QVariant denominacion = QStringLiteral("Texto"), articulo = QStringLiteral("$");
    // The field names come in different letter cases, and both are handled.
    imp.AlPintarLineas("DENOMINACION", denominacion);
    imp.AlPintarLineas("articulo", articulo);
    // The text line shows its Texto in place of the article name, and its code prints empty.
    EXPECT_EQ(denominacion.toString(), "Colocar en obra");
    EXPECT_EQ(articulo.toString(), "");
    bool espacia = false;
    // Spacing is asked for on the "$" line.
    imp.AlEspaciar(espacia);
    EXPECT_TRUE(espacia);
    dm.FTemLinVentas.close();
    EXPECT_EQ(ImpresionAutoVenta::LineaContenedor("B00001", "05/03/26", "C1"),
              QString::fromUtf8("Albaran B00001 de Fecha 05/03/26 Contenedor nº  C1   "));
}

}  // namespace
