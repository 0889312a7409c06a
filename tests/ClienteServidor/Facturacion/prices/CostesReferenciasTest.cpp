// The cost analysis of a customer reference: the analysis the company's items choose, the typed
// date window, and on a copy of the template company the listing of each analysis (printed to PDF
// and read back), the refusal without a reference and the date fields' keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/CostesReferencias.h"
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using A = CostesReferencias::Analisis;

// The cases show a precedence: Montaje when the first option is "Si", otherwise Referencia when
// the second is, otherwise Produccion when the third is, otherwise Cuentas; the last case shows
// that only the exact spelling "Si" counts.
TEST(CostesReferencias, AnalisisElegidoPorLaConfiguracion) {
    struct Caso {
        const char *montaje, *factor, *presupuesto;
        A analisis;
    };
    const Caso casos[] = {
        {"Si", "Si", "Si", A::Montaje}, {"No", "Si", "Si", A::Referencia}, {"", "No", "Si", A::Produccion},
        {"No", "No", "No", A::Cuentas}, {"", "", "", A::Cuentas},          {"si", "SI", "sí", A::Cuentas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.montaje) + "/" + c.factor + "/" + c.presupuesto);
        EXPECT_EQ(CostesReferencias::Elige(QString::fromUtf8(c.montaje), QString::fromUtf8(c.factor),
                                           QString::fromUtf8(c.presupuesto)),
                  c.analisis);
    }
}

// Fecha takes day, month and two-digit year, with or without slashes, and reads the year as 20xx
// (01 gives 2001, 50 gives 2050); 29/02/26 is null because 2026 is not a leap year, and "1/1/26"
// is null because each part needs two digits.
TEST(CostesReferencias, FechasTecleadas) {
    const std::pair<const char*, QDate> casos[] = {
        {"01/01/01", QDate(2001, 1, 1)},
        {"311250", QDate(2050, 12, 31)},
        {"29/02/24", QDate(2024, 2, 29)},
        {"29/02/26", QDate()},
        {"", QDate()},
        {"  /  /  ", QDate()},
        {"1/1/26", QDate()},
        {"ab/cd/ef", QDate()},
    };
    for (const auto& [texto, fecha] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(CostesReferencias::Fecha(QString::fromLatin1(texto)), fecha);
    }
    // FechaVacia gives the open ends of the window: true for the start, 01/01/2001, and false for
    // the end, 31/12/2050.
    EXPECT_EQ(CostesReferencias::Fecha(CostesReferencias::FechaVacia(true)), QDate(2001, 1, 1));
    EXPECT_EQ(CostesReferencias::Fecha(CostesReferencias::FechaVacia(false)), QDate(2050, 12, 31));
}

// Reference 7 "OBRA NORTE" of customer 5: a 1.000 sale and a zero line invoiced in February, a
// 300 purchase, a 20 production consumption, a 1.500 order; reference 8 of customer 5 with a sale
// outside the dates.
class EmpresaCostesReferenciasListado : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The table is emptied first, so references 7 and 8 are the only ones of the company.
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
            "values ('430000005', 5, 'CLI', 'CLIENTE 5')");
        empresa.ejecuta(
            "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Obs1, Certificacion ) "
            "values( 7, 5, 'OBRA NORTE', 'OBS UNO', 'No' )");
        empresa.ejecuta(
            "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Certificacion ) "
            "values( 8, 5, 'OBRA SUR', 'No' )");
        // V1 and Z1 are in family Ventas and C1 in Costes; the rows below refer to them by code.
        for (auto [codigo, familia] : {std::pair{"V1", "Ventas"}, std::pair{"Z1", "Ventas"}, std::pair{"C1", "Costes"}})
            empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia ) "
                                           "values( '%1', 'ART %1', '%2' )")
                                .arg(QLatin1String(codigo), QLatin1String(familia)));
        empresa.ejecuta(
            "insert into CabVentas( Documento, Codigo, Periodo, ReferenciaCliente, Factura, FechaFra ) "
            "values( 1, 5, '2026', 7, '000001', '2026-02-10' )");
        empresa.ejecuta(
            "insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, Precio, "
            "Importe, Contrapartida, UltimaCompra ) values( 1, 1, '2026', 'V1', 'OBRA VENDIDA', 10, 100, 1000, "
            "'70000000', 60 )");
        empresa.ejecuta(
            "insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, Precio, "
            "Importe, Contrapartida ) values( 2, 1, '2026', 'Z1', 'LINEA CERO', 0, 0, 0, '70000000' )");
        // Sale 2 belongs to reference 8 and is dated 2027-02-10, outside the 2026 window typed in
        // Listado, so its line "FUERA" must never be listed.
        empresa.ejecuta(
            "insert into CabVentas( Documento, Codigo, Periodo, ReferenciaCliente, Factura, FechaFra ) "
            "values( 2, 5, '2026', 8, '000002', '2027-02-10' )");
        empresa.ejecuta(
            "insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, Precio, "
            "Importe ) values( 3, 2, '2026', 'V1', 'FUERA', 1, 5, 5 )");
        empresa.ejecuta(
            "insert into CabCompras( Documento, Periodo, Entrada, FechaFra, Denominacion, SuFactura ) "
            "values( 1, '2026', '000001', '2026-02-12', 'ALMACENES NORTE', 'F-1' )");
        // The purchase line, 3 × 100 = 300 on account 60000000, is tied to reference 7 on the line
        // itself, not on its header.
        empresa.ejecuta(
            "insert into LinCompras( Primario, Documento, Periodo, ReferenciaCliente, Articulo, Denominacion, Factor, "
            "TotalUnidades, Precio, Importe, Contrapartida ) values( 1, 1, '2026', 7, 'C1', 'MATERIAL', 'Kg', 3, 100, "
            "300, '60000000' )");
        // A production consumption of 2 units at 10, which is 20, for reference 7 dated
        // 2026-02-15.
        empresa.ejecuta(
            "insert into Produccion( Primario, Periodo, ReferenciaCliente, Articulo, Material, Denominacion, "
            "InUnidades, PrecioCoste, FechaPro ) values( 1, '2026', 7, 'V1', 'C1', 'CONSUMO', 2, 10, '2026-02-15' )");
        // The order dated 2026-01-20 with a 1500 line gives the Presup figure checked in the
        // reference analysis.
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, ReferenciaCliente, FechaPedido ) values( 1, 7, '2026-01-20' )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Importe ) values( 1, 1, 1500 )");
        // With every option at "No", Elige picks Cuentas, the default for tests that do not call
        // Opciones themselves.
        Opciones("No", "No", "No");
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }

    // Sets the three options in the order Elige takes them: montaje, factor, presupuesto.
    static void Opciones(const char* montaje, const char* factor, const char* presupuesto) {
        OpModulos().MontajePR = QString::fromLatin1(montaje);
        OpCompras().FactorLC = QString::fromLatin1(factor);
        OpVentas().PresupuestoCV = QString::fromLatin1(presupuesto);
    }

    // The previous window is destroyed first; ClienteReferencias is set before construction, so
    // the new window opens on customer 5's references.
    THREFERENCIASCLIENTES& Ventana() {
        ventana.reset();
        DMFactu().ClienteReferencias = 5;
        ventana = std::make_unique<THREFERENCIASCLIENTES>();
        ventana->ECliente->setText("CLIENTE 5");
        return *ventana;
    }

    // The analysis of reference 7 for 2026 printed to a PDF; its text, empty without pdftotext.
    QString Listado() {
        THREFERENCIASCLIENTES& v = Ventana();
        // Reference 7 becomes the current row, the one whose analysis is built.
        EXPECT_TRUE(v.Referencias().locate("CodigoReferenciasClientes", fb::Value(7)));
        v.SPCostesReferenciasClick();
        EXPECT_EQ(v.PReferencias->currentWidget(), v.TabCostesReferencias);
        // One date is typed without slashes and the other with them; Fecha accepts both, so 2026
        // is the window.
        v.EFechaD->setText("010126");
        v.EFechaH->setText("31/12/26");
        const QString pdf = dir.filePath("costes.pdf");
        QFile::remove(pdf);
        bool elegida = false;
        // EligeSalida prints straight to a PDF in the temporary folder, with AutoLaunch off so no
        // viewer opens; elegida proves that processing reached the output step.
        v.EligeSalida = [&](IBQReportGet& l) {
            elegida = true;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        v.FBProcesarClick();
        EXPECT_TRUE(elegida);
        // Only the warning of a machine without printers may show up.
        for (const auto& m : mensajes->mensajes) EXPECT_NE(m.tipo, core::TipoMensaje::Error) << m.texto.toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        // Without pdftotext the text is empty, and each caller skips on an empty text instead of
        // failing.
        return pruebas::Hay("pdftotext") ? pruebas::PdfATexto(pdf) : QString();
    }
    // The text's line holding that piece, squeezed to single blanks.
    static QString Linea(const QString& texto, const QString& pieza) {
        // Returns the first line holding the piece with its blanks squeezed, or an empty string,
        // which then makes the caller's contains check fail.
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.contains(pieza)) return l.simplified();
        return QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<THREFERENCIASCLIENTES> ventana;
};

TEST_F(EmpresaCostesReferenciasListado, AnalisisDeReferencia) {
    // With factor "Si" and montaje "No", Elige picks Referencia.
    Opciones("No", "Si", "No");
    const QString t = Listado();
    if (t.isEmpty()) GTEST_SKIP() << "pdftotext no está";
    const std::string s = t.toStdString();
    EXPECT_TRUE(t.contains("C: 5 CLIENTE 5")) << s;
    for (const char* pieza : {"R: 7", "OBRA NORTE", "OBS UNO", "Ini: 20/01/26", "Fin: 10/02/26"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(pieza))) << pieza << "\n" << s;
    // Presup comes from the 1500 order; Benef is 1000 in sales minus 300 in purchases, which is
    // 700, so the 20 of production does not count in this analysis.
    EXPECT_TRUE(Linea(t, "Presup:").contains("Presup: 1.500,00")) << s;
    EXPECT_TRUE(Linea(t, "Ventas:").contains("Ventas: 1.000,00")) << s;
    EXPECT_TRUE(Linea(t, "Costes:").contains("Costes: -300,00")) << s;
    EXPECT_TRUE(Linea(t, "Benef:").contains("Benef: 700,00")) << s;
    // The rows: sales and purchase, not the zero line nor the other reference's sale.
    EXPECT_TRUE(t.contains("OBRA VENDIDA")) << s;
    EXPECT_TRUE(t.contains("MATERIAL")) << s;
    EXPECT_FALSE(t.contains("LINEA CERO")) << s;
    EXPECT_FALSE(t.contains("FUERA")) << s;
}

TEST_F(EmpresaCostesReferenciasListado, AnalisisPorCuentasSinNingunItem) {
    // Default options give Cuentas; naming the two accounts used as Contrapartida lets the listing
    // show them, and the Benef: layout of the other analyses must not appear.
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion) values ('70000000', 'VENTAS OBRAS')");
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion) values ('60000000', 'COMPRAS OBRAS')");
    const QString t = Listado();
    if (t.isEmpty()) GTEST_SKIP() << "pdftotext no está";
    const std::string s = t.toStdString();
    EXPECT_TRUE(t.contains("LISTADO COSTE REFERENCIA")) << s;
    EXPECT_TRUE(t.contains("Referencia: OBRA NORTE")) << s;
    EXPECT_TRUE(Linea(t, "Beneficio").contains("Beneficio : 700,00")) << s;
    EXPECT_TRUE(Linea(t, "VENTAS OBRAS").contains("1.000,00")) << s;
    EXPECT_TRUE(Linea(t, "COMPRAS OBRAS").contains("-300,00")) << s;
    EXPECT_FALSE(t.contains("Benef:")) << s;
}

TEST_F(EmpresaCostesReferenciasListado, ProduccionYMontajeListanTodasLasFilas) {
    struct Caso {
        const char *montaje, *presupuesto;
        QStringList familias;
        const char* beneficio;
    };
    // Produccion counts the purchase and the consumption, 300 + 20 = 320, so Benef is 1000 - 320 =
    // 680; Montaje shows costs of 620, so 1000 - 620 = 380.
    const Caso casos[] = {
        {"No", "Si", {"Ventas: 1.000,00", "Produccion: -320,00"}, "Benef: 680,00"},
        {"Si", "No", {"Ventas: 1.000,00", "Costes: -620,00"}, "Benef: 380,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.beneficio);
        Opciones(c.montaje, "No", c.presupuesto);
        const QString t = Listado();
        if (t.isEmpty()) GTEST_SKIP() << "pdftotext no está";
        const std::string s = t.toStdString();
        EXPECT_TRUE(t.contains("C: 5 CLIENTE 5")) << s;
        // section takes the label before the colon, which finds the line; the whole expected text
        // must then be on that line.
        for (const QString& f : c.familias) EXPECT_TRUE(Linea(t, f.section(':', 0, 0) + ":").contains(f)) << s;
        EXPECT_TRUE(Linea(t, "Benef:").contains(QString::fromLatin1(c.beneficio))) << s;
        // Unlike the reference analysis, both of these analyses list the zero line and the
        // consumption.
        EXPECT_TRUE(t.contains("LINEA CERO")) << s;
        EXPECT_TRUE(t.contains("CONSUMO")) << s;
    }
}

TEST_F(EmpresaCostesReferenciasListado, SinReferenciaYFechasDelFormulario) {
    // With no references at all, opening the cost page is refused with a message and the list page
    // stays.
    empresa.ejecuta("delete from ReferenciasClientes");
    THREFERENCIASCLIENTES& v = Ventana();
    v.SPCostesReferenciasClick();
    EXPECT_EQ(mensajes->textos(), QStringList{" Referencia Cliente NO VALIDA ..."});
    EXPECT_EQ(v.PReferencias->currentWidget(), v.TReferenciasClientes);

    // A date that is none is told and nothing runs.
    mensajes->limpia();
    bool elegida = false;
    v.EligeSalida = [&](IBQReportGet&) { return elegida = true; };
    // 31/02/26 is not a date, so processing reports the format and stops before EligeSalida is
    // called.
    v.EFechaD->setText("310226");
    v.EFechaH->setText("311226");
    v.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
    EXPECT_FALSE(elegida);
    mensajes->limpia();

    // Enter on the empty fields opens the window at both ends; Ctrl+B writes the picked date.
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) "
        "values( 7, 5, 'OBRA NORTE' )");
    THREFERENCIASCLIENTES& w = Ventana();
    w.SPCostesReferenciasClick();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.EFechaD->clear();
    w.EFechaH->clear();
    w.EFechaD->setFocus();
    // Enter on an empty field fills it with the open end of the window; slashes are removed before
    // comparing, so the check holds whether or not the field shows them.
    QTest::keyClick(w.EFechaD, Qt::Key_Return);
    EXPECT_EQ(w.EFechaD->text().remove('/'), "010101");
    w.EFechaH->setFocus();
    QTest::keyClick(w.EFechaH, Qt::Key_Return);
    EXPECT_EQ(w.EFechaH->text().remove('/'), "311250");
    // AbreFecha replaces the date picker: it leaves the picked date in
    // Entorno().FechaCompletaBusqueda and returns true, and Ctrl+B then writes that date into the
    // focused field.
    w.AbreFecha = [] {
        Entorno().FechaCompletaBusqueda = QStringLiteral("150326");
        return true;
    };
    w.EFechaH->setFocus();
    QTest::keyClick(w.EFechaH, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w.EFechaH->text().remove('/'), "150326");
    pruebas::Captura(w, "THREFERENCIASCLIENTESCostes");
    // Escape takes the close button: back to the list.
    QTest::keyClick(w.EFechaH, Qt::Key_Escape);
    EXPECT_EQ(w.PReferencias->currentWidget(), w.TReferenciasClientes);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

}  // namespace
