// Page "Facturacion Periodica B" of the periodic invoicing screen on a company copy: it opens on
// the option, its fields typed with the keys, the refusals of "Procesar", the series on leaving
// "Documento ", simulation, invoicing, and the listing printed to a PDF and read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/PaginaFacturacionPeriodicaB.h"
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
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaBPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Every test gets a fresh company copy from PeriodicosBPrueba, so rows and configured items from
// one test never reach another.
class EmpresaFacturacionPeriodicaBPantallaTest : public pruebas::PeriodicosBPrueba {
protected:
    void SetUp() override {
        PeriodicosBPrueba::SetUp();
        // Set after the base SetUp so it overrides whatever the base left, and before any test
        // builds a screen.
        OpVentas().PeriodicosB = QString("Si");
    }

    // Simular's total comes from these rows: HOSTING 2 × 15 = 30 and DOMINIO 1 × 20 = 20 for
    // customer 1, and SOPORTE 1 × 1000 for customer 2, so 1.050 in all.
    void Datos() {
        Cliente("430000001", 1, "CLIENTE UNO");
        Cliente("430000002", 2, "CLIENTE DOS");
        Articulo("CUOTA", "CUOTA MANTENIMIENTO");
        PeriodicoB(1, 1, "CUOTA", "HOSTING", 1, "03-01", 2, 15);
        PeriodicoB(2, 1, "CUOTA", "DOMINIO", 12, "02-10", 1, 20);
        PeriodicoB(3, 2, "CUOTA", "SOPORTE", 3, "03-15", 1, 1000);
        PeriodicoB(4, 2, "CUOTA", "FUTURO", 1, "04-01", 1, 500);
        // FUTURO starts after the 15/03 limit and PARADO carries "No". Neither counts in the
        // total, and neither appears in the listing.
        PeriodicoB(5, 2, "CUOTA", "PARADO", 1, "03-01", 1, 700, 0, "No");
    }

    // The page; leaving an empty date field opens the date picker, which the tests answer with
    // nothing chosen.
    static PaginaFacturacionPeriodicaB& Pagina(THFACTURACIONPERIODICA& f) {
        // Answering false leaves the field empty instead of blocking on a modal dialog. That is
        // what lets Procesar reach its date refusal.
        f.AbreFecha = [] { return false; };
        auto* b = f.findChild<PaginaFacturacionPeriodicaB*>();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void.
        EXPECT_NE(b, nullptr);
        return *b;
    }

    // Types into a field as a user would, then leaves it with Tab.
    static void Teclea(QWidget* w, const QString& texto) {
        // Focus first, so the keys reach this field and the Tab runs its leave handling, such as
        // "1503" becoming "15/03".
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Tab to "Procesar" and press it with the space bar.
    static void Procesa(PaginaFacturacionPeriodicaB& b) {
        // Moving focus here also leaves the previous field, so its exit logic runs before the
        // click, as with a real user.
        b.BProcesarB->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b.BProcesarB, Qt::Key_Space);
    }
};

TEST_F(EmpresaFacturacionPeriodicaBPantallaTest, ProcesarConLasTeclas) {
    Datos();
    THFACTURACIONPERIODICA f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    PaginaFacturacionPeriodicaB& b = Pagina(f);
    // "PeriodicosB" is "Si": the screen opens on this page, which replaced the placeholder.
    EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabFacturacionPeriodicaB);
    EXPECT_EQ(f.TabFacturacionPeriodicaB, b.TabFacturacionPeriodicaB);
    EXPECT_EQ(b.CTipoDocumentoB->currentText(), "Albarán");
    EXPECT_EQ(b.CAccionB->currentText(), "Listar");

    // Leaving the lower customer bound empty fills in 1.
    Teclea(b.EClienteBD, "");
    EXPECT_EQ(b.EClienteBD->text().trimmed(), "1");
    Teclea(b.EClienteBH, "99999");
    // Leaving the upper article bound empty fills the highest code, so the range covers every
    // article.
    Teclea(b.EArticuloBH, "");
    EXPECT_EQ(b.EArticuloBH->text(), "ZZZZZZZZZZZZZZZZZZZZ");

    // No date, no series, no limit: refused one by one, the cursor on the field.
    Procesa(b);
    // Only the last message is checked here. The list is cleared at 428, before the exact
    // comparisons.
    EXPECT_EQ(mensajes->textos().last(), "Formato Fecha Incorrecto ... ");
    EXPECT_TRUE(b.EFechaDocumentoB->hasFocus());
    Teclea(b.EFechaDocumentoB, "1503");
    EXPECT_EQ(b.EFechaDocumentoB->text(), "15/03");
    Procesa(b);
    EXPECT_EQ(mensajes->textos().last(), "Obligatorio Serie Factura ... ");
    EXPECT_TRUE(b.ESerieDocumentoB->hasFocus());
    Teclea(b.ESerieDocumentoB, "A");
    mensajes->limpia();
    Procesa(b);
    // The limit field shares the date message with the document date, so the focused field is what
    // tells the two refusals apart.
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha Incorrecto ... "});
    EXPECT_TRUE(b.EFacturarBH->hasFocus());
    // Two-digit year of the period: with period 2024 the keys are "150324", shown as "15/03/24".
    Teclea(b.EFacturarBH, "1503" + periodo.right(2));
    EXPECT_EQ(b.EFacturarBH->text(), "15/03/" + periodo.right(2));
    Teclea(b.EObservacionesB, "SIN USO");
    EXPECT_EQ(b.EObservacionesB->text(), "SIN USO");

    // "Simular": 30 + 20 + 1000.
    b.CAccionB->setFocus(Qt::OtherFocusReason);
    // The combo order is Listar, Simular, Facturar, so each Down steps one action on.
    QTest::keyClick(b.CAccionB, Qt::Key_Down);
    EXPECT_EQ(b.CAccionB->currentText(), "Simular");
    mensajes->limpia();
    Procesa(b);
    EXPECT_EQ(mensajes->textos(), QStringList{"Total Facturación Seleccionada: 1.050"});
    // Simulating only reports a total and writes no notes.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);

    // "Facturar": one delivery note per customer, the dates moved on.
    b.CAccionB->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(b.CAccionB, Qt::Key_Down);
    EXPECT_EQ(b.CAccionB->currentText(), "Facturar");
    mensajes->limpia();
    Procesa(b);
    EXPECT_EQ(mensajes->textos(), QStringList{"2 Creados Satisfactoriamente ..."});
    // One note per due customer, numbered in order: A00001 for customer 1 and A00002 for customer
    // 2.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Albaran in ('A00001', 'A00002')"), 2);
    EXPECT_EQ(empresa.texto("select Codigo from CabVentas where Albaran = 'A00002'"), "2");
    // Three lines: HOSTING and DOMINIO on customer 1's note, SOPORTE on customer 2's.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 3);
    // DOMINIO was due 02-10 with 12 in its fifth field, and its next charge lands on 10/02 of the
    // following year.
    EXPECT_EQ(FechaItem(2, "FechaSigCargo"), "10/02/" + QString::number(periodo.toInt() + 1));
    // Pressed again: nothing is due any more.
    mensajes->limpia();
    Procesa(b);
    // Every next-charge date has moved past 15/03, so a second run creates nothing.
    EXPECT_EQ(mensajes->textos(), QStringList{"0 Creados Satisfactoriamente ..."});
    pruebas::Captura(f, "THFACTURACIONPERIODICA_B");
}

// In the first block the form is never shown, so the exit handler is called directly.
TEST_F(EmpresaFacturacionPeriodicaBPantallaTest, SerieAlDejarDocumento) {
    {
        // Without configured series leaving "Documento " keeps what was typed.
        THFACTURACIONPERIODICA f;
        PaginaFacturacionPeriodicaB& b = Pagina(f);
        b.ESerieDocumentoB->setText("K");
        // Index 1 is the invoice type; index 0 is "Albarán", as the first test shows.
        b.CTipoDocumentoB->setCurrentIndex(1);
        b.CTipoDocumentoBExit();
        EXPECT_EQ(b.ESerieDocumentoB->text(), "K");
    }
    // G for invoices and H for delivery notes, so the series written shows which type was active
    // on leaving.
    pruebas::GrabaItem("SerieFacturaPeriodicaCV", "G");
    pruebas::GrabaItem("SerieAlbaranPeriodicaCV", "H");
    THFACTURACIONPERIODICA f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    PaginaFacturacionPeriodicaB& b = Pagina(f);
    b.CTipoDocumentoB->setFocus(Qt::OtherFocusReason);
    // Tab leaves the combo and runs its exit, which writes the configured series for the type
    // selected.
    QTest::keyClick(b.CTipoDocumentoB, Qt::Key_Tab);
    EXPECT_EQ(b.ESerieDocumentoB->text(), "H");
    b.CTipoDocumentoB->setFocus(Qt::OtherFocusReason);
    b.CTipoDocumentoB->setCurrentIndex(1);
    QTest::keyClick(b.CTipoDocumentoB, Qt::Key_Tab);
    EXPECT_EQ(b.ESerieDocumentoB->text(), "G");
}

TEST_F(EmpresaFacturacionPeriodicaBPantallaTest, ListadoEnPdf) {
    Datos();
    // Test printers replace the system ones. The guard restores the default even when an ASSERT
    // below returns early.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    const auto sinImpresoras = qScopeGuard([] { EntornoImpresion::reinicia(); });
    QTemporaryDir dir;
    const QString pdf = dir.filePath("periodicosb.pdf");
    THFACTURACIONPERIODICA f;
    // The output choice is answered with a PDF at the temporary path, not launched, so no viewer
    // opens.
    f.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    PaginaFacturacionPeriodicaB& b = Pagina(f);
    // setText runs no exit handlers, so the values are given already formatted. The action stays
    // at its default, Listar.
    b.EClienteBD->setText("1");
    b.EClienteBH->setText("99999");
    b.EArticuloBH->setText("ZZZZZZZZZZZZZZZZZZZZ");
    b.EFechaDocumentoB->setText("15/03");
    b.ESerieDocumentoB->setText("A");
    b.EFacturarBH->setText("15/03/" + periodo.right(2));
    b.BProcesarBClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // Listing only prints; no delivery notes are created.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    // The PDF's existence is already checked; only the reading of its text needs the external
    // tool.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    const auto contiene = [&texto](const QString& t) { return texto.contains(t); };
    for (const char* t : {"LISTADO FACTURACION PERIODICA", "Clientes:", "Articulos:", "Nombre Cliente", "PM",
                          "Primer", "Último", "Sig. Cargo", "CLIENTE UNO", "CLIENTE DOS", "HOSTING", "DOMINIO",
                          "SOPORTE"})
        EXPECT_TRUE(contiene(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // " +" allows for however many spaces the text extraction puts between the label and the date.
    EXPECT_TRUE(texto.contains(QRegularExpression("Fecha Facturación: +15/03/" + periodo.right(2)))) << texto.toStdString();
    EXPECT_FALSE(contiene("FUTURO"));
    EXPECT_FALSE(contiene("PARADO"));
    // The next charge date of an item, and the subtotals of each customer and the total.
    EXPECT_TRUE(contiene("10/02/" + periodo.right(2))) << texto.toStdString();
    // Customer 1's subtotal, 30 + 20. The leading space and line end keep it from matching inside
    // "1.050,00".
    EXPECT_TRUE(texto.contains(QRegularExpression(" 50,00\\n"))) << texto.toStdString();
    // Customer 2's subtotal, SOPORTE's 1000 with a thousands dot.
    EXPECT_TRUE(texto.contains(QRegularExpression(" 1\\.000,00\\n"))) << texto.toStdString();
    EXPECT_TRUE(contiene("1.050,00")) << texto.toStdString();
}

}  // namespace
