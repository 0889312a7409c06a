// The periodic invoicing screen on a company copy: pages and presets, the series options, the
// refusals of "Procesar", typing the range with the keys, and the three actions (the listing
// printed to a PDF and read back).
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/ConfiguracionPrueba.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

class EmpresaFacturacionPeriodicaPantallaTest : public pruebas::PeriodicosPrueba {
protected:
    void Datos() {
        Cliente("430000001", 1, "CLIENTE UNO");
        Cliente("430000002", 2, "CLIENTE DOS");
        Articulo("CUOTA", "CUOTA MANTENIMIENTO");
        Periodico(1, 1, "CUOTA", "P1", "001000000000", "Mensual", 2, 15, 0, 0, "01-01");
        Periodico(2, 2, "CUOTA", "P2", "001000000000", "Trimestral", 1, 1000, 0, 0, "01-01");
        Periodico(3, 2, "CUOTA", "P3", "010000000000", "Mensual", 1, 500);
    }

    // Types into a field as a user would, then leaves it with Tab.
    static void Teclea(QWidget* w, const QString& texto) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
    }
};

TEST_F(EmpresaFacturacionPeriodicaPantallaTest, PaginasYPresets) {
    {
        THFACTURACIONPERIODICA f;
        EXPECT_EQ(f.windowTitle(), "Facturación Periodica");
        EXPECT_TRUE(f.PFacturacionPeriodica->tabBar()->isHidden());
        EXPECT_EQ(f.PFacturacionPeriodica->count(), 5);
        f.show();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TFacturacionPeriodica);
        // "Fin Contratos" shows the projection page with the cursor in its from-customer.
        f.FinContratos->trigger();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabProyeccionRepresentantes);
        // A search dialog closing reactivates the screen: the page stays.
        f.hide();
        f.show();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabProyeccionRepresentantes);
        pruebas::Captura(f, "THFACTURACIONPERIODICA_Proyeccion");
    }
    {
        // The main menu's projection entry presets the page; the options do not move it.
        OpVentas().PeriodicosB = QString("Si");
        THFACTURACIONPERIODICA f;
        f.PFacturacionPeriodica->setCurrentWidget(f.TabProyeccionRepresentantes);
        f.show();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabProyeccionRepresentantes);
    }
    {
        THFACTURACIONPERIODICA f;
        f.show();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabFacturacionPeriodicaB);
    }
    pruebas::GrabaItem("Agenda", "Si");
    {
        THFACTURACIONPERIODICA f;
        f.show();
        EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabAgenda);
    }
}

TEST_F(EmpresaFacturacionPeriodicaPantallaTest, SeriesConfiguradas) {
    {
        THFACTURACIONPERIODICA f;
        EXPECT_TRUE(f.ESerieDocumento->isEnabled());
        EXPECT_FALSE(f.CSubCoste->isEnabled());
        // Without configured series leaving "Documento " keeps what was typed.
        f.ESerieDocumento->setText("K");
        f.CTipoDocumento->setCurrentIndex(1);
        f.CTipoDocumentoExit();
        EXPECT_EQ(f.ESerieDocumento->text(), "K");
    }
    pruebas::GrabaItem("SerieFacturaPeriodicaCV", "G");
    pruebas::GrabaItem("SerieAlbaranPeriodicaCV", "H");
    THFACTURACIONPERIODICA f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_FALSE(f.ESerieDocumento->isEnabled());
    EXPECT_EQ(f.ESerieDocumento->text(), "G");
    f.CTipoDocumento->setFocus(Qt::OtherFocusReason);
    f.CTipoDocumento->setCurrentIndex(1);
    QTest::keyClick(f.CTipoDocumento, Qt::Key_Tab);
    EXPECT_EQ(f.ESerieDocumento->text(), "H");
    f.CTipoDocumento->setCurrentIndex(0);
    f.CTipoDocumentoExit();
    EXPECT_EQ(f.ESerieDocumento->text(), "G");
}

TEST_F(EmpresaFacturacionPeriodicaPantallaTest, ProcesarConLasTeclas) {
    Datos();
    THFACTURACIONPERIODICA f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Leaving the empty ranges fills their ends.
    Teclea(f.EClienteD, "");
    Teclea(f.EClienteH, "");
    Teclea(f.EArticuloH, "");
    EXPECT_EQ(f.EClienteD->text().trimmed(), "1");
    EXPECT_EQ(f.EClienteH->text().trimmed(), "99999");
    EXPECT_EQ(f.EArticuloH->text(), "ZZZZZZZZZZZZZZZZZZZZ");

    // No date, then no series: refused, the cursor on the field.
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos().last(), "Formato Fecha Incorrecto ... ");
    EXPECT_TRUE(f.EFechaDocumento->hasFocus());
    Teclea(f.EFechaDocumento, "1503");
    EXPECT_EQ(f.EFechaDocumento->text(), "15/03");
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos().last(), "Obligatorio Serie Factura ... ");
    EXPECT_TRUE(f.ESerieDocumento->hasFocus());
    Teclea(f.ESerieDocumento, "F");
    Teclea(f.EObservaciones, "MARZO");
    f.CMesesFacturacion->setCurrentIndex(3);

    // "Simular" enables the agents on Enter; the cursor stays in "Opción".
    f.CAccion->setFocus(Qt::OtherFocusReason);
    f.CAccion->setCurrentIndex(1);
    QTest::keyClick(f.CAccion, Qt::Key_Return);
    EXPECT_TRUE(f.CRepresentantes->isEnabled());
    EXPECT_TRUE(f.CAccion->hasFocus());
    mensajes->limpia();
    f.FBProcesarClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(mensajes->textos().first(), "Total Facturación Seleccionada: 1.030");

    // "Facturar": two invoices, the observation on the lines.
    f.CAccion->setCurrentIndex(2);
    QTest::keyClick(f.CAccion, Qt::Key_Return);
    EXPECT_FALSE(f.CRepresentantes->isEnabled());
    mensajes->limpia();
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"2 Creados Satisfactoriamente ..."});
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Factura starting with 'F'"), 2);
    EXPECT_EQ(empresa.texto("select Texto from LinVentas where Articulo = 'CUOTA' and Unidades = 2"), "P1 MARZO");
    pruebas::Captura(f, "THFACTURACIONPERIODICA");
}

TEST_F(EmpresaFacturacionPeriodicaPantallaTest, ListadoEnPdf) {
    Datos();
    // A printer installed, as on a desk: without one the listing warns before printing.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    const auto sinImpresoras = qScopeGuard([] { EntornoImpresion::reinicia(); });
    QTemporaryDir dir;
    const QString pdf = dir.filePath("periodicos.pdf");
    THFACTURACIONPERIODICA f;
    f.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    f.EClienteD->setText("1");
    f.EClienteH->setText("99999");
    f.EArticuloH->setText("ZZZZZZZZZZZZZZZZZZZZ");
    f.EFechaDocumento->setText("15/03");
    f.ESerieDocumento->setText("F");
    f.CMesesFacturacion->setCurrentIndex(3);
    f.CAccion->setCurrentIndex(0);
    f.FBProcesarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Listing writes nothing.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    const auto contiene = [&texto](const QString& t) { return texto.contains(t); };
    EXPECT_TRUE(contiene("LISTADO FACTURACION PERIODICA")) << texto.toStdString();
    // Label and value are separate fields of the heading: any spacing between them.
    EXPECT_TRUE(texto.contains(QRegularExpression("Fecha Facturación: +15/03/" + periodo.right(2)))) << texto.toStdString();
    EXPECT_TRUE(contiene("CLIENTE UNO")) << texto.toStdString();
    EXPECT_TRUE(contiene("CLIENTE DOS")) << texto.toStdString();
    EXPECT_FALSE(contiene("P3")) << texto.toStdString();  // not in March
    EXPECT_TRUE(contiene("1.030,00")) << texto.toStdString();
    // The second item: its price of thousands beside its amount (the clip of a narrow column is
    // graphic only, so the page image was looked at for it).
    EXPECT_TRUE(texto.contains(QRegularExpression(" 1\\.000,00 +1\\.000,00\\n"))) << texto.toStdString();
}

}  // namespace
