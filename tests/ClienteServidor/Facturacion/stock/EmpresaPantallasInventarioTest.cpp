// The inventory, shortage-recovery and extract windows on a company copy, driven as a user would:
// the inventory run from its choices and its forced order, the recovery's refusals and its written
// transfer, and the extract's modes by caption, Enter taking a line's price and Esc nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "ClienteServidor/Facturacion/stock/THEXTRACTODOCUMENTO.h"
#include "ClienteServidor/Facturacion/stock/THRECUPERADOR.h"
#include "ClienteServidor/Facturacion/stock/TLINVENTARIO.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/negocio/stock/StockPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Fixture: on top of the company copy, registers the stock forms and sets up two warehouses and
// two articles in families FA and FB. PI01 has stock and PI02 a negative one, which the listing
// checks below use to tell shown lines from hidden ones.
class EmpresaPantallasInventario : public pruebas::ConStockEmpresa {
protected:
    void SetUp() override {
        ConStockEmpresa::SetUp();
        // Registration comes first so that the form lookup at the start of the inventory test
        // finds "TLINVENTARIO".
        RegistraFormasStock();
        Almacen(1, "Central");
        Almacen(2, "Tienda");
        Articulo("PI01", "FA");
        Articulo("PI02", "FB");
        Stock("PI01", 5, 2);
        Stock("PI02", -2, 3);
        Multi("PI01", 1, 12, 5);
        Multi("PI01", 2, 1, 4);
    }
    // Prints the listings to a text file in place of the output dialog.
    std::function<bool(IBQReportGet&)> AFichero(const QString& nombre) {
        // Used as the window's output chooser: the listing goes as dot-matrix text to a file in
        // the temporary folder, and returning true lets the run go on without the output dialog.
        return [this, nombre](IBQReportGet& l) {
            l.TipoImpresora = tiMatricial;
            l.TipoSalidaImpresora = tsFichero;
            l.NombreFichero = carpeta.filePath(nombre);
            return true;
        };
    }
    // Reads a written listing back as Latin-1. A missing file gives an empty string, so the
    // contains checks fail instead of the test stopping.
    QString Lee(const QString& nombre) {
        QFile f(carpeta.filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Removed together with the fixture, so no test sees another test's listings.
    QTemporaryDir carpeta;
};

// Runs the permanent inventory through its widgets: articles from "PI", grouped by family, only
// those with stock, written to inv.txt.
TEST_F(EmpresaPantallasInventario, InventarioDesdeSusControles) {
    ASSERT_TRUE(RegistroFormularios::instancia().Existe("TLINVENTARIO"));
    TLINVENTARIO f;
    f.EligeSalida = AFichero("inv.txt");
    EXPECT_EQ(f.CAlmacenes->count(), 3) << "Todos and the two warehouses";
    EXPECT_EQ(f.CComplejo->currentText(), "Permanente");
    f.show();
    // Typed key by key so the field gets the same events as a user's typing.
    QTest::keyClicks(f.EArticuloD, "PI");
    f.CAgrupar->setCurrentIndex(1);  // Por Familia
    f.CColumnas->setCurrentIndex(2);
    f.CUnidades->setCurrentIndex(1);  // Solo con Stock
    // A real click on the process button, unlike the later direct call of FBProcesarClick.
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    const QString t = Lee("inv.txt");
    EXPECT_TRUE(t.contains("INVENTARIO PERMANENTE")) << t.toStdString();
    EXPECT_TRUE(t.contains("FA")) << t.toStdString();
    EXPECT_FALSE(t.contains("FB ")) << "negative stock hidden: " << t.toStdString();
    // Checked after the run: choosing the family grouping has moved the order combo to "Familia".
    EXPECT_EQ(f.COrden->currentText(), "Familia") << "the grouping forces its order";
    // The run takes a non-zero user number for itself, yet the permanent kind writes no Inventario
    // row.
    EXPECT_NE(f.UsuarioInventario, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Inventario"), 0);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();

    // A bad date: the system's message, nothing written.
    f.CComplejo->setCurrentIndex(1);
    // With the second inventory kind chosen just above, this from-date is the one the check turns
    // down. Exactly one message appears and still no row is written.
    f.EFechaD->setText("3102");
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Revise las Fechas del Inventario ..."});
    EXPECT_EQ(empresa.numero("select count(*) from Inventario"), 0);
}

// The article range typed and searched from its "to" bound, the run to a PDF: the article in the
// range with its stock, the other one out.
TEST_F(EmpresaPantallasInventario, InventarioEnPdf) {
    // The check reads the PDF back as text, so the test is skipped where that tool is missing.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    TLINVENTARIO f;
    const QString pdf = carpeta.filePath("inventario.pdf");
    // Sends the listing to a PDF in the temporary folder without opening a viewer.
    f.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    // Search stub: it answers any search with the typed code plus "01", so "PI" typed in the "to"
    // field becomes "PI01" and the range closes on one article.
    f.Busca = [](const PeticionBusqueda& p) {
        ResultadoBusqueda r;
        r.CodigoBusqueda = p.CodigoBusqueda.texto() + QStringLiteral("01");
        return std::optional<ResultadoBusqueda>(r);
    };
    f.show();
    f.EArticuloD->setText("PI01");
    f.EArticuloH->setText("PI");
    // Fires the "to" field's search as its search key would; the "from" field keeps its own text.
    f.EArticuloH->AlBuscar(f.EArticuloH);
    EXPECT_EQ(f.EArticuloD->text(), "PI01");
    EXPECT_EQ(f.EArticuloH->text(), "PI01");
    f.FBProcesarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    const QString t = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(t.contains("INVENTARIO PERMANENTE")) << t.toStdString();
    EXPECT_TRUE(t.contains("PI01")) << t.toStdString();
    // PI02 sorts after PI01, so it falls outside the PI01 to PI01 range.
    EXPECT_FALSE(t.contains("PI02")) << t.toStdString();
    // A screenshot of the shown window must come out non-empty.
    EXPECT_FALSE(pruebas::Captura(f, "TLINVENTARIO").isEmpty());
}

// The recovery refuses twice before it goes through: first the same warehouse at both ends, then
// missing data, and at last a written transfer and its listing.
TEST_F(EmpresaPantallasInventario, RecuperadorRechazaYEscribeElTraspase) {
    THRECUPERADOR f;
    f.EligeSalida = AFichero("traspase.txt");
    // The origin combo lists just the two warehouses, with no "all" entry as the inventory combo
    // has.
    ASSERT_EQ(f.COrigen->count(), 2);
    // Both combos start on the same warehouse, hence the first refusal.
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Numero de Almacen Iguales ..."});
    // Cleared so that each check sees only the messages of its own attempt.
    mensajes->limpia();
    f.CDestino->setCurrentIndex(1);
    f.FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Revise datos ..."});
    mensajes->limpia();
    EXPECT_EQ(f.EArticuloH->text(), "ZZZZZZZZZZZZZZZ");
    // The series is typed only when its field is enabled; otherwise the window's own series
    // stands.
    if (f.ESerieTraspase->isEnabled()) f.ESerieTraspase->setText("R");
    f.EFechaTraspase->setText("1503");
    // Only the transfer date, and perhaps the series, changed since the second refusal, and now
    // the run passes.
    f.FBProcesarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.NumeroTraspase.isEmpty());
    // The 3 units follow from the stock set up in SetUp and move as one transfer, whose number is
    // kept in NumeroTraspase.
    EXPECT_EQ(empresa.numero("select sum( Unidades ) from Traspases"), 3);
    EXPECT_TRUE(Lee("traspase.txt").contains("LISTADO TRASPASES"));
}

// The process menu "&Recuperador": its one entry brings the page back and goes to the first
// field, whatever had the focus; the menu is what the shell drops with F9.
TEST_F(EmpresaPantallasInventario, MenuRecuperadorVuelveAlPrimerCampo) {
    THRECUPERADOR f;
    // Leaving the empty required date opens the date picker: none here.
    f.AbreFecha = [] { return false; };
    f.show();
    f.activateWindow();
    // Focus only moves in an active window; without this wait the focus check below could find no
    // focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.MCRecuperador->Etiqueta, "&Recuperador");
    EXPECT_EQ(f.MCRecuperador->Lista()->count(), 1);
    EXPECT_EQ(f.MCRecuperador->Lista()->itemText(0), "Recuperador");
    // Focus is put on a field other than the first so that the menu's move back to the first field
    // can be seen.
    f.EReferenciaH->setFocus();
    QCoreApplication::processEvents();
    // Runs the entry by its lower-case action key, not by its shown text.
    f.MCRecuperador->EjecutaAccion(QStringLiteral("recuperador"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.PRecuperador->currentWidget(), f.TObligatorios);
    EXPECT_EQ(QApplication::focusWidget(), f.EArticuloD);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaPantallasInventario, ExtractoPorTituloIntroYEscape) {
    // Sales document 71 for customer 4 with one PI01 line at 3.25 and a discount of 10: the single
    // row the extract must show.
    empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, Denominacion ) values( 71, "
                            "'%1', 'B00071', 4, 'Cliente 4' )")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, TotalUnidades, "
                            "Precio, Descuento ) values( 71, 71, '%1', 'PI01', 2, 2, 3.25, 10 )")
                        .arg(periodo));
    TDMFactu& dm = modulos->DMFactu();
    // The extract takes its customer and article from the data module, so they are set before the
    // window is built.
    dm.ClienteBusqueda = 4;
    dm.ArticuloBusqueda = QStringLiteral("PI01");
    {
        THEXTRACTODOCUMENTO f;
        // The caption picks the mode, so it is set before FormActivate reads it.
        f.setWindowTitle("Extracto Ventas Cliente y Articulo");
        f.FormActivate();
        EXPECT_EQ(f.ModoActual(), ExtractoDocumento::Modo::VentasClienteArticulo);
        EXPECT_EQ(f.PExtracto->currentWidget(), f.TDocumentoVenta);
        EXPECT_EQ(f.Filas(), 1);
        // Enter on the lines grid accepts the dialog and copies that line's price and discount
        // into the data module.
        QTest::keyClick(f.BLinVenta, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dm.PrecioElegido, 3.25);
        EXPECT_DOUBLE_EQ(dm.DescuentoBusqueda, 10);
    }
    {
        // Reset so that the Esc case can show that no price was copied.
        dm.PrecioElegido = 0;
        THEXTRACTODOCUMENTO f;
        f.setWindowTitle("Extracto Ventas Cliente");
        f.show();
        // The window is shown first so that it gets the key; Esc rejects it without taking a
        // price.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_DOUBLE_EQ(dm.PrecioElegido, 0);
    }
    {
        // The article mode reads its code from CodigoBusqueda, not from ArticuloBusqueda.
        dm.CodigoBusqueda = QStringLiteral("PI01");
        THEXTRACTODOCUMENTO f;
        f.setWindowTitle("Extracto Articulo");
        f.FormActivate();
        EXPECT_EQ(f.PExtracto->currentWidget(), f.TabExtractoArticulo);
        // The warehouse combo holds an "all" entry plus the two warehouses.
        EXPECT_EQ(f.CAlmacenes->count(), 3);
        EXPECT_EQ(f.LDenominacion->text(), "Articulo PI01");
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    }
}

}  // namespace
