// The agent projection and the contract-end listing on a company copy: the month ends the
// procedure projects, the user's work rows deleted after the listing (also when its output is
// cancelled), and both listings printed to a PDF and read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ProyeccionRepresentantes.h"
#include "ClienteServidor/Facturacion/orders/PaginaProyeccionRepresentantes.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Fixture on a company copy with two agents, three customers, two articles and six periodic items.
// As the projection's rows show, customers 1 and 2 belong to agent 1 and customer 3 to agent 2.
class EmpresaProyeccionRepresentantesTest : public pruebas::PeriodicosPrueba {
protected:
    void SetUp() override {
        PeriodicosPrueba::SetUp();
        // The last two characters of the period are appended to every "ddmm" date the tests type,
        // so dates always fall in the company's year.
        anio = periodo.right(2);
        empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (1, 'ANA AGENTE')");
        empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (2, 'BEA AGENTE')");
        Cliente("430000001", 1, "CLIENTE UNO", "No", 0, 1);
        Cliente("430000002", 2, "CLIENTE DOS", "No", 0, 1);
        Cliente("430000003", 3, "CLIENTE TRES", "No", 0, 2);
        Articulo("CUOTA", "CUOTA MANTENIMIENTO");
        Articulo("ALTA", "ALTA SERVICIO");
        // No dates: every month its mask marks; the discount does not count.
        Periodico(1, 1, "CUOTA", "", "111111111111", "Mensual", 2, 10, 50);
        // The mask marks February only. These 5 are the difference between January's 20 and
        // February's 125.
        Periodico(2, 1, "ALTA", "", "010000000000", "Mensual", 1, 5);
        // Both dates: in force at the end of February only.
        Periodico(3, 2, "CUOTA", "", "111111111111", "Mensual", 1, 100, 0, 0, "02-01", "02-28");
        // One date only: never.
        Periodico(4, 2, "CUOTA", "", "111111111111", "Mensual", 1, 1000, 0, 0, "01-01");
        // Only the end date is set, so it falls under the one-date rule above. Its 2000 never
        // reaches any month's amount.
        Periodico(5, 2, "ALTA", "", "111111111111", "Mensual", 1, 2000, 0, 0, "", "12-31");
        // Agent 2's only item is of December.
        Periodico(6, 3, "CUOTA", "", "000000000001", "Mensual", 1, 7, 0, 0, "01-01", "03-15");
    }

    // Turns two "ddmm" strings into full filter dates. For example, with a period ending in "24",
    // "3103" becomes "310324". The agent is left at its default, and callers set it when needed.
    TFiltroProyeccion Filtro(const QString& d, const QString& h) const {
        TFiltroProyeccion f;
        f.FechaD = d + anio;
        f.FechaH = h + anio;
        return f;
    }

    // The current user's code as text, for the where clauses that count that user's Inventario
    // rows.
    QString Usuario() const { return QString::number(TAp().CodigoUsuario); }

    // The page's output sent to a PDF of the test's folder.
    static void APdf(THFACTURACIONPERIODICA& f, const QString& pdf) {
        // Called when the page asks where to print. Returning true lets the listing go to the
        // given PDF without opening a viewer. A later test swaps in a callback that returns false
        // to cancel output.
        f.EligeSalida = [pdf](IBQReportGet& l) {
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
    }

    // Two-digit year suffix, filled in SetUp.
    QString anio;
};

TEST_F(EmpresaProyeccionRepresentantesTest, MesesProyectados) {
    struct Caso {
        const char* caso;
        QString desde, hasta;
        qint64 representante;
        QStringList filas;  // agent | amount, by agent and month end
    };
    // Expected rows, traced for January–March. January has item 1's 2×10=20, with the discount
    // ignored. February has 20 plus item 2's 5 plus item 3's 100, which gives 125. March has 20
    // again. The 3/2–20/3 range contains no month end. Agent 2's only item is in December, and a
    // one-day range on 31/1 still yields January.
    const Caso casos[] = {
        {"tres fines de mes", "0101", "3103", 0, {"1|20", "1|125", "1|20"}},
        {"sin fin de mes", "0203", "2003", 0, {}},
        {"un agente sin cargos", "0101", "3103", 2, {}},
        {"el ultimo dia cuenta", "3101", "3101", 1, {"1|20"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TFiltroProyeccion f = Filtro(c.desde, c.hasta);
        f.Representante = c.representante;
        // Writes the projection for this user, and Consulta reads it back. Each case must finish
        // with Borra, or its rows would carry into the next case.
        ProyeccionRepresentantes::Calcula(DMFactu().DataFactu, TAp().CodigoUsuario, f);
        QStringList filas;
        // The rows are read in their own transaction, which is rolled back because the reading
        // changes nothing.
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        AsignaSentencia(s, ProyeccionRepresentantes::Consulta(TAp().CodigoUsuario));
        s.execQuery();
        for (; !s.eof(); s.next())
            filas << s.field(QString("Representante")).asString() + "|" +
                         QString::number(s.field(QString("PrecioA")).asDouble());
        s.close();
        g.rollback();
        EXPECT_EQ(filas, c.filas);
        // Deletes the user's rows, which the next line checks by counting this user's Inventario
        // rows.
        ProyeccionRepresentantes::Borra(DMFactu().DataFactu, TAp().CodigoUsuario);
        EXPECT_EQ(empresa.numero("select count(*) from Inventario where Usuario = " + Usuario()), 0);
    }
}

TEST_F(EmpresaProyeccionRepresentantesTest, ListadoYFilasBorradas) {
    // Test printers replace the real ones. The scope guard restores the default environment even
    // when an ASSERT leaves the test early.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    const auto sinImpresoras = qScopeGuard([] { EntornoImpresion::reinicia(); });
    // Another user's rows are not this projection's business.
    empresa.ejecuta("insert into Inventario (Usuario, Representante, PrecioA) values (" +
                    QString::number(TAp().CodigoUsuario + 1) + ", 1, 99)");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("proyeccion.pdf");
    THFACTURACIONPERIODICA f;
    f.AbreFecha = [] { return false; };
    auto* pagina = f.findChild<PaginaProyeccionRepresentantes*>();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->CRepresentanteR->count(), 3);
    EXPECT_EQ(pagina->CRepresentanteR->itemText(0), "Todos");
    APdf(f, pdf);
    pagina->EFechaRD->setText("0101" + anio);
    pagina->EFechaRH->setText("3103" + anio);
    pagina->BProyeccionP->click();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(empresa.numero("select count(*) from Inventario where Usuario = " + Usuario()), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Inventario"), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    if (pruebas::Hay("pdftotext")) {
        const QString texto = pruebas::PdfATexto(pdf);
        // The header titles, February's 125,00 and 165,00, which is 20+125+20 for the whole range.
        for (const char* t : {"Representante", "Denominación", "Fecha Cargo", "Precioa", "125,00", "165,00"})
            EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
        // The agent and its name print once, on its first line.
        EXPECT_EQ(texto.count("ANA AGENTE"), 1) << texto.toStdString();
        EXPECT_FALSE(texto.contains("BEA AGENTE")) << texto.toStdString();
        // February's amount is dated at its month end.
        EXPECT_TRUE(texto.contains("28/02/" + anio)) << texto.toStdString();
    }

    // Output cancelled: nothing printed, the rows go all the same.
    f.EligeSalida = [](IBQReportGet&) { return false; };
    // With output cancelled, the button still deletes the user's rows.
    pagina->BProyeccionP->click();
    EXPECT_EQ(empresa.numero("select count(*) from Inventario where Usuario = " + Usuario()), 0);

    // Bad dates are refused before anything runs.
    pagina->EFechaRH->setText("3102" + anio);
    // Earlier messages are cleared so that only the refusal is compared.
    mensajes->limpia();
    pagina->BProyeccionP->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha Incorrecto ... "});
}

TEST_F(EmpresaProyeccionRepresentantesTest, VencimientosDeContratos) {
    // This test is about what the listing prints, so without pdftotext it is skipped.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    const auto sinImpresoras = qScopeGuard([] { EntornoImpresion::reinicia(); });
    QTemporaryDir dir;
    THFACTURACIONPERIODICA f;
    f.AbreFecha = [] { return false; };
    auto* pagina = f.findChild<PaginaProyeccionRepresentantes*>();
    ASSERT_NE(pagina, nullptr);
    // Each call sends output to a new PDF, sets the date range and runs the contract-end listing.
    // It expects no messages and returns the PDF's text.
    const auto lista = [&](const QString& d, const QString& h, const QString& nombre) {
        const QString pdf = dir.filePath(nombre);
        APdf(f, pdf);
        pagina->EFechaRD->setText(d + anio);
        pagina->EFechaRH->setText(h + anio);
        pagina->BFinContratos->click();
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        return pruebas::PdfATexto(pdf);
    };
    // Items with both dates and an end inside January–March are item 3, ending 28/02 for CLIENTE
    // DOS, and item 6, ending 15/03 for CLIENTE TRES.
    const QString texto = lista("0101", "3103", "fin.pdf");
    for (const char* t : {"VENCIMIENTOS DE CONTRATOS", "Fin", "Inicio", "Nombre Articulo", "Nombre Cliente",
                          "CLIENTE DOS", "CLIENTE TRES", "CUOTA MANTENIMIENTO"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    // By end date: February's contract before March's; items without an end never appear.
    EXPECT_LT(texto.indexOf("28/02/" + anio), texto.indexOf("15/03/" + anio)) << texto.toStdString();
    EXPECT_FALSE(texto.contains("CLIENTE UNO")) << texto.toStdString();
    // Item 5 ends 31/12, outside the range.
    EXPECT_FALSE(texto.contains("31/12/" + anio)) << texto.toStdString();

    // No end falls in June, so only the title and column headings print.
    const QString vacio = lista("0106", "3006", "vacio.pdf");
    EXPECT_TRUE(vacio.contains("VENCIMIENTOS DE CONTRATOS")) << vacio.toStdString();
    EXPECT_TRUE(vacio.contains("Nombre Cliente")) << vacio.toStdString();
    EXPECT_FALSE(vacio.contains("CLIENTE")) << vacio.toStdString();
}

TEST_F(EmpresaProyeccionRepresentantesTest, PaginaConLasTeclas) {
    THFACTURACIONPERIODICA f;
    f.AbreFecha = [] { return false; };
    auto* pagina = f.findChild<PaginaProyeccionRepresentantes*>();
    ASSERT_NE(pagina, nullptr);
    // The form's field and the page's field are the same widget.
    EXPECT_EQ(f.EClienteRD, pagina->EClienteRD);
    f.show();
    f.activateWindow();
    // Key clicks and focus checks need the window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The action switches to the projection tab and puts focus on the first customer field.
    f.FinContratos->trigger();
    EXPECT_EQ(f.PFacturacionPeriodica->currentWidget(), f.TabProyeccionRepresentantes);
    EXPECT_TRUE(pagina->EClienteRD->hasFocus());
    // Enter on no customer opens the range at its ends.
    QTest::keyClick(pagina->EClienteRD, Qt::Key_Return);
    EXPECT_EQ(pagina->EClienteRD->text().trimmed(), "1");
    pagina->EClienteRH->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pagina->EClienteRH, Qt::Key_Return);
    EXPECT_EQ(pagina->EClienteRH->text().trimmed(), "99.999.999");
    pagina->EArticuloRH->setFocus(Qt::OtherFocusReason);
    // Leaving the empty "to" article fills it with twenty Z's.
    QTest::keyClick(pagina->EArticuloRH, Qt::Key_Tab);
    EXPECT_EQ(pagina->EArticuloRH->text(), "ZZZZZZZZZZZZZZZZZZZZ");
    pagina->EFechaRD->setFocus(Qt::OtherFocusReason);
    // The date typed as "ddmmyy" is shown reformatted as "dd/mm/yy".
    QTest::keyClicks(pagina->EFechaRD, "0101" + anio);
    QTest::keyClick(pagina->EFechaRD, Qt::Key_Return);
    EXPECT_EQ(pagina->EFechaRD->text(), "01/01/" + anio);
    pagina->CRepresentanteR->setCurrentIndex(1);
    EXPECT_EQ(pagina->Filtro().Representante, 1);
    // The dotted text 99.999.999 reaches the filter as the number 99999999.
    EXPECT_EQ(pagina->Filtro().ClienteH, 99999999);
    pruebas::Captura(f, "THFACTURACIONPERIODICA_ProyeccionRepresentantes");
}

}  // namespace
