// The lot listings form: each mode shows its page, the Enter defaults of its "to" fields, and a
// run from the keys a user presses reaching the listing with what was typed.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/PaginasPreciosColaboradores.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "ClienteServidor/Facturacion/stock/TLCONTROLLOTES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/stock/ListadosStockPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// Fixture that builds the lot listings form and replaces its search, calendar and output-choice
// hooks, so no run opens a dialog.
class EmpresaTLCONTROLLOTES : public pruebas::ListadosStock {
protected:
    void SetUp() override {
        ListadosStock::SetUp();
        f = std::make_unique<TLCONTROLLOTES>();
        // Every search returns no result, and the calendar is declined.
        f->Ventanas.AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        f->Ventanas.AbreFecha = [] { return false; };
        // The listing's rows and title instead of an output dialog.
        f->Ventanas.EligeSalida = [this](IBQReportGet& r) {
            // The title, conditions and row count of the listing are kept for the checks;
            // returning false prints nothing.
            titulo = r.TituloListado;
            condiciones = r.CondicionesA;
            // The count restarts on each run that reaches the listing.
            filas = 0;
            fb::DataSet* d = r.Consulta;
            d->open();
            for (d->first(); !d->eof(); d->next()) ++filas;
            d->close();
            return false;
        };
    }
    void TearDown() override {
        f.reset();
        ListadosStock::TearDown();
    }
    // Sends the key to whichever widget has focus, then processes events so that focus moves and
    // slots run before the next check.
    void Tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // Types the whole string into the focused widget.
    void Teclas(const QString& t) {
        QTest::keyClicks(QApplication::focusWidget(), t);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TLCONTROLLOTES> f;
    QString titulo;
    QStringList condiciones;
    // Stays at -1 until a run reaches EligeSalida, so a run that stops earlier can be told apart.
    int filas = -1;
};

TEST_F(EmpresaTLCONTROLLOTES, CadaModoMuestraSuPagina) {
    // The comma operator registers the form only when it is missing, then checks again.
    EXPECT_TRUE(RegistroFormularios::instancia().Existe(QStringLiteral("TLCONTROLLOTES")) ||
                (RegistraTLCONTROLLOTES(), RegistroFormularios::instancia().Existe(QStringLiteral("TLCONTROLLOTES"))));
    // A mode method, the page it must show as member pointers, and the expected window title,
    // label text and combo entry.
    struct Caso {
        void (TLCONTROLLOTES::*modo)();
        QWidget* TLCONTROLLOTES::*pagina;
        const char* titulo;
        const char* rotulo;
        const char* entrada;
    };
    // The expiry label reads "Fechas caducidad", unlike its title. Both yield modes share the
    // combo entry "Rendimiento".
    const Caso casos[] = {
        {&TLCONTROLLOTES::ModoControlLotes, &TLCONTROLLOTES::TabControlLotes, "Listado Control Lotes",
         "Listado Control Lotes", "Control Lotes"},
        {&TLCONTROLLOTES::ModoRendimiento, &TLCONTROLLOTES::TabRendimiento, "Listado Rendimiento",
         "Listado Rendimiento", "Rendimiento"},
        {&TLCONTROLLOTES::ModoRendimientoCafeteria, &TLCONTROLLOTES::TabRendimientoCafeteria,
         "Listado Rendimiento Cafeteria", "Listado Rendimiento Cafeteria", "Rendimiento"},
        {&TLCONTROLLOTES::ModoCaducidad, &TLCONTROLLOTES::TabCaducidad, "Listado Fechas de Caducidad",
         "Listado Fechas caducidad", "Fechas Caducidad"},
        {&TLCONTROLLOTES::ModoResumenLotes, &TLCONTROLLOTES::TabResumenLotes, "Resumen Lotes", "Resumen Lotes",
         "Números de Serie"},
    };
    f->show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        (f.get()->*c.modo)();
        EXPECT_EQ(f->PListadoControlLotes->currentWidget(), f.get()->*c.pagina);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->Etiqueta->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(f->MCListadoControlLotes->Lista()->currentText(), QString::fromUtf8(c.entrada));
        // A picture of each page is saved under the page's objectName and must not come back
        // empty.
        EXPECT_FALSE(
            pruebas::Captura(*f, QStringLiteral("TLCONTROLLOTES_") + (f.get()->*c.pagina)->objectName()).isEmpty());
    }
    // The tab bar stays hidden, so pages change only through the modes.
    EXPECT_FALSE(f->PListadoControlLotes->tabBar()->isVisible());
    EXPECT_EQ(f->COrden->count(), 4);
    EXPECT_EQ(f->COrigen->currentText(), "Compras");
}

// Enter on an empty "to" field writes its letters; one that holds text keeps it.
TEST_F(EmpresaTLCONTROLLOTES, IntroEnLosCamposHasta) {
    // The window must be active so that key clicks reach the focused field.
    f->ModoRendimiento();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->RFamiliaH->setFocus();
    QCoreApplication::processEvents();
    Tecla(Qt::Key_Return);
    // An empty family "to" field gets 18 'Z's.
    EXPECT_EQ(f->RFamiliaH->text(), QString(18, QLatin1Char('Z')));
    f->RArticuloH->setText(QStringLiteral("B"));
    f->RArticuloH->setFocus();
    QCoreApplication::processEvents();
    Tecla(Qt::Key_Return);
    // A field already holding "B" keeps it.
    EXPECT_EQ(f->RArticuloH->text(), "B");
    f->ModoControlLotes();
    f->ECodigoClienteH->setFocus();
    QCoreApplication::processEvents();
    Tecla(Qt::Key_Return);
    // In lot control mode, the customer "to" field gets ten 9s.
    EXPECT_EQ(f->ECodigoClienteH->text(), "9999999999");
}

// The expiry run from the keys: the dates typed reach the listing, which counts the rows.
TEST_F(EmpresaTLCONTROLLOTES, CaducidadDesdeElTeclado) {
    Articulo("P1");
    // One expiry row for P1, with 5 bought and 2 sold.
    empresa.ejecuta(QStringLiteral("insert into Caducidad( Primario, CodigoArticulos, FechaCaducidad, Compras, Ventas "
                                   ") values( 1, 'P1', %1, 5, 2 )")
                        .arg(F("06-30")));
    f->ModoCaducidad();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // The expiry page opens with focus on the "from" article.
    ASSERT_EQ(QApplication::focusWidget(), f->FArticuloD);
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Return);  // an empty "to" article: the letters
    ASSERT_EQ(QApplication::focusWidget(), f->FFEchaD);
    // Dates are typed as ddMMyy from the period's last two digits: 1 June to 30 June.
    Teclas("0106" + periodo.right(2));
    Tecla(Qt::Key_Tab);
    Teclas("3006" + periodo.right(2));
    Tecla(Qt::Key_Tab);
    // Two tabs from the "to" date reach the family "to" field that the check below reads.
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Return);  // an empty "to" family
    EXPECT_EQ(f->FFamiliaH->text(), QString(18, QLatin1Char('Z')));
    // The click runs the listing through EligeSalida, which keeps the title and counts the rows.
    QTest::mouseClick(f->BProcesarCaducidad, Qt::LeftButton);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(titulo, "CONTROL FECHAS CADUCIDAD");
    // The one expiry row falls inside the typed range.
    EXPECT_EQ(filas, 1);
    // A typed date the calendar has no day for never reaches the server.
    f->FFEchaD->setText(QStringLiteral("31/02/") + periodo.right(2));
    f->BProcesarCaducidadClick();
    // Only the date warning is shown, a single message.
    EXPECT_EQ(mensajes->textos().size(), 1);
}

// The lot control run to a PDF from the ranges filled: the sales line of the lot bought is there,
// the one of another lot is not.
TEST_F(EmpresaTLCONTROLLOTES, ControlLotesEnPdf) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    Articulo("P1");
    // Lot LCP1 is bought from supplier 7; customer 5 buys 4 units from LCP1 and 2 from lot OTRO.
    CabCompra(1, 7, "03-01");
    LinCompra(1, 1, "P1", 10, "LCP1");
    CabVenta(1, 5, "03-05");
    LinVenta(1, 1, "P1", 4, "LCP1");
    CabVenta(2, 5, "03-06");
    LinVenta(2, 2, "P1", 2, "OTRO");
    QString texto;
    // This hook keeps the listing's PDF text instead of counting rows; false still stops any
    // print.
    f->Ventanas.EligeSalida = [this, &texto](IBQReportGet& r) {
        texto = Pdf(r, "control");
        return false;
    };
    f->ModoControlLotes();
    f->show();
    f->EArticuloD->setText("P1");
    f->EArticuloH->setText("P1");
    f->ECodigoClienteD->setText("1");
    f->ECodigoClienteH->setText("9999999999");
    // Dates take the dd/MM/yy form, with the year from the period.
    f->EFechaVentasD->setText("01/01/" + periodo.right(2));
    f->EFechaVentasH->setText("31/12/" + periodo.right(2));
    f->ELoteD->setText("LCP1");
    f->ELoteH->setText("LCP1");
    f->ECodigoProveedorD->setText("1");
    f->ECodigoProveedorH->setText("999999");
    f->ELoteProveedorH->setText("ZZZZ");
    f->EFechaComprasD->setText("01/01/" + periodo.right(2));
    f->EFechaComprasH->setText("31/12/" + periodo.right(2));
    f->FBProcesarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // Exactly one printed line mentions customer 5, and it carries lot LCP1.
    const QStringList ventas = Lineas(texto, "Cliente 5");
    ASSERT_EQ(ventas.size(), 1) << texto.toStdString();
    EXPECT_TRUE(ventas[0].contains("LCP1")) << ventas[0].toStdString();
    // The sale from lot OTRO never reaches the listing.
    EXPECT_TRUE(Lineas(texto, "OTRO").isEmpty()) << texto.toStdString();
}

TEST_F(EmpresaTLCONTROLLOTES, PaginasDePreciosYColaboradores) {
    empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 2, 'Agente Dos' )");
    QDialog formulario;
    // The page is owned by formulario through its parent, so it is deleted with it.
    auto* p = new PaginasPreciosColaboradores(&formulario);
    p->LlenaColaboradores();
    // One representative inserted gives two entries; the first is not a representative.
    EXPECT_EQ(p->CColaboradores->count(), 2);
    EXPECT_EQ(p->CColaboradores->itemText(1), "Agente Dos");
    p->CColaboradores->setCurrentIndex(1);
    // Choosing index 1 puts representative code 2 into the filter.
    EXPECT_EQ(p->FiltroColaboradores().Colaborador, 2);
    for (QWidget* w : {p->TabPreciosArticulos, p->TabColaboradores}) {
        // Each page is given a fixed size before its picture is taken.
        w->resize(620, 380);
        EXPECT_FALSE(pruebas::Captura(*w, w->objectName()).isEmpty());
    }
}

}  // namespace
