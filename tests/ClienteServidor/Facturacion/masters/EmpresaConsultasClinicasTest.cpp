// The laboratory clinic pages of the masters hub on a copy of the template company: the pending
// lists by clinic and period, the users' marks (Space, Ctrl+Space, another user's mark, several
// rows at once, a failure half-way), the closing mark taken off, the job form opened from the
// lists, the collections and their date check, the balance, the monthly chart, the totals of the
// marked notes, the summary letter, the material visibility switch and pictures of the pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/masters/CartaResumenVentas.h"
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClinica.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/HubPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// The user code the fixture logs in with; a Space mark writes this value into Seleccion, and a
// Ctrl+Space mark is expected to write it plus 100 (3 and 103).
constexpr int kUsuario = 3;

// Each test works on a copy of the template company from the base fixture, with two laboratory
// clinics added and a single test printer installed, and builds its own hub with Hub().
class EmpresaConsultasClinicas : public pruebas::ConHubEmpresa<THCONSULTAS> {
protected:
    // The base fixture runs first so that TAp() and the company database exist before the user and
    // the clinic accounts are written.
    void SetUp() override {
        ConHubEmpresa::SetUp();
        TAp().EdicionCompleta = 1;
        TAp().CodigoUsuario = kUsuario;
        // The print environment is replaced by a test printer list so that printing the chart
        // records jobs in ImpresorasPrueba instead of reaching a real device.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0));
        Clinica("430000101", "C1", "CLINICA DENTAL NORTE");
        Clinica("430000102", "C2", "CLINICA SUR");
    }
    void TearDown() override {
        ConHubEmpresa::TearDown();
        // The print environment goes back to its default after the base fixture has torn down, so
        // the next test does not keep this fixture's test printer.
        EntornoImpresion::reinicia();
    }

    // Adds a clinic as an account of type ILC in the current working period; its CodigoP is the
    // code that VClinica is located by and that CabVentas.Clinica refers to.
    void Clinica(const char* cuenta, const char* codigo, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", cuenta},
                              {"TipoCuenta", "ILC"},
                              {"CodigoP", codigo},
                              {"Denominacion", nombre},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Periodo", TAp().Periodo}});
    }

    // One sales header with its totals. Any of albaran, factura and orden can be left empty, and
    // which ones are filled decides the list a row appears in: a header with both a note and an
    // invoice is listed among the invoices only.
    struct Doc {
        int documento = 0;
        QString clinica{}, albaran{}, factura{}, orden{}, periodo = "2026";
        // Written into all three date columns, so the date filters, the month of the chart and the
        // quarter of the summary all go by this one value.
        QString fecha = "2026-03-05";  // of the note, the invoice and the order
        double totales = 0, importes = 0;
        // The mark value, as written by the marking code: 0 for none, kUsuario for Space,
        // kUsuario+100 for Ctrl+Space, anything else for another user's mark.
        int seleccion = 0;
        // Left empty, DocumentoCerrado is written as SQL null; otherwise the text is put inside
        // quotes, so "Si" is stored as the string Si.
        QString cerrado{};
    };
    // The header goes in first because its trigger creates the TotVentas row; the update that
    // follows only fills that row and would change nothing if the trigger had not run.
    void Documento(const Doc& d) {
        pruebas::InsertaFila(empresa.db(), "CabVentas",
                             {{"Documento", d.documento},
                              {"Clinica", d.clinica},
                              {"Albaran", d.albaran},
                              {"Factura", d.factura},
                              {"Ticket", d.orden},
                              {"Periodo", d.periodo},
                              {"FechaAlb", d.fecha},
                              {"FechaFra", d.fecha},
                              {"FechaTic", d.fecha},
                              {"Seleccion", d.seleccion}});
        // The header's own trigger made its totals row.
        empresa.ejecuta(QString("update TotVentas set Totales = %1, Importes = %2, DocumentoCerrado = %3 "
                                "where Documento = %4")
                            .arg(d.totales)
                            .arg(d.importes)
                            .arg(d.cerrado.isEmpty() ? QString("null") : "'" + d.cerrado + "'")
                            .arg(d.documento));
    }

    // A collection line of a clinic (its account is the one the fixture gave it).
    void Cobro(int primario, const QString& clinica, const QString& fecha, double importe, const QString& periodo) {
        // The four-string arg() fills %2 to %5 in a single pass: the clinic's account, then the
        // clinic code into SuFactura, the period into Factura and the date. The final arg() fills
        // %6 with the amount. Any clinic other than C1 is given the C2 account.
        empresa.ejecuta(QString("insert into Bancos( Primario, Tesoreria, SuFactura, Factura, FechaEmision, "
                                "Importe, Documento ) values ( %1, '%2', '%3', '%4', '%5', %6, 'TRANSF' )")
                            .arg(primario)
                            .arg(clinica == "C1" ? "430000101" : "430000102", clinica, periodo, fecha)
                            .arg(importe));
    }

    // The hub on the clinics page, its list on the clinic given.
    THCONSULTAS& Hub(const QString& clinica = "C1") {
        // A new hub is built on every call and the earlier one is destroyed, so a test can start
        // again on a different clinic.
        hub = std::make_unique<THCONSULTAS>();
        hub->resize(1100, 700);
        hub->show();
        hub->MuestraClinicas();
        // This only records a failure when the clinic is not found, and the hub is still returned;
        // the pages then load for whichever clinic the cursor is on.
        EXPECT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value(clinica)));
        return *hub;
    }
    // The clinic pages of the hub, valid only after Hub() has been called.
    PaginasClinica& P() { return *hub->Clinica; }
    void Pagina(QWidget* p) {
        P().PKestrima->setCurrentWidget(p);
        // Switching pages triggers the page's loading through events, so these are processed
        // before the test reads the dataset.
        QCoreApplication::processEvents();
    }

    // Reads one column of every row, trimmed. The cursor is left at the end of the dataset
    // afterwards, so a test that needs a particular row has to locate it again. An inactive
    // dataset gives an empty list.
    static QStringList Columna(TIBDataGet& d, const char* campo) {
        QStringList r;
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName(campo).asString().trimmed();
        return r;
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    // Replaces the grid's multi-row selection with whole rows given by their zero-based model
    // index, in the same way a user would pick several rows before marking them or adding them up.
    void Selecciona(TIBGridGet* g, std::initializer_list<int> filas) {
        g->ClearSelectedRows();
        for (int f : filas)
            g->selectionModel()->select(g->model()->index(f, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Mensajes() { return mensajes->textos(); }
};

// Each list shows one clinic and one period only, is sorted by its own number, and is read again
// when the hub is activated or when the clinic cursor has moved.
TEST_F(EmpresaConsultasClinicas, LasListasPendientesSonDeLaClinicaYDelPeriodo) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00002"});
    // Document 2 holds note A00001, so expecting A00001 before A00002 shows that the list is
    // ordered by the note number and not by the document number.
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00001"});
    Documento({.documento = 3, .clinica = "C1", .albaran = "A00003", .periodo = "2025", .fecha = "2025-03-05"});
    Documento({.documento = 4, .clinica = "C2", .albaran = "A00004"});
    // This header has both a note and an invoice: it is expected among the invoices and absent
    // from the pending notes.
    Documento({.documento = 5, .clinica = "C1", .albaran = "A00005", .factura = "F00001"});
    Documento({.documento = 6, .clinica = "C1", .factura = "F00002"});
    Documento({.documento = 7, .clinica = "C1", .orden = "O00001"});
    Documento({.documento = 8, .clinica = "C2", .orden = "O00002"});
    // A code with a quote in it is a value like any other.
    Clinica("430000103", "C'3", "CLINICA O'NEIL");
    Documento({.documento = 9, .clinica = "C'3", .albaran = "A00009"});

    THCONSULTAS& h = Hub();
    TIBDataGet& v = DMKestrima().VAlbPendiente;
    h.CargaAlbaranesPendientes();
    // Of the C1 notes, number 3 is from 2025, number 5 is invoiced and number 9 belongs to another
    // clinic, so only the two plain 2026 notes remain.
    EXPECT_EQ(Columna(v, "Albaran"), QStringList({"A00001", "A00002"}));
    h.CargaFacturas();
    EXPECT_EQ(Columna(v, "Factura"), QStringList({"F00001", "F00002"}));
    h.CargaOrdenesPendientes();
    EXPECT_EQ(Columna(v, "Orden"), QStringList({"O00001"}));

    // The page loads as its grid takes the focus, for the clinic under the cursor.
    ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value("C2")));
    // Nothing is loaded explicitly here: only the page change and the focus given to the grid,
    // with C2 under the cursor, make the list reload for C2.
    Pagina(P().TBAlbaranesPendientes);
    P().BAlbaranPendiente->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Columna(v, "Albaran"), QStringList({"A00004"}));
    // Coming back to the hub reads the page on show again.
    Documento({.documento = 10, .clinica = "C2", .albaran = "A00010"});
    // A WindowActivate event sent straight to the hub is enough to reread the page that is
    // showing, which brings in note A00010 inserted after the first load.
    QEvent activacion(QEvent::WindowActivate);
    QApplication::sendEvent(&h, &activacion);
    EXPECT_EQ(Columna(v, "Albaran"), QStringList({"A00004", "A00010"}));
    ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value("C'3")));
    h.CargaAlbaranesPendientes();
    EXPECT_EQ(Columna(v, "Albaran"), QStringList({"A00009"}));
    // The clinic name field follows the clinic just loaded, and the apostrophe passes through
    // unchanged.
    EXPECT_EQ(P().ENombreClinica[0]->text().trimmed(), "CLINICA O'NEIL");

    // Back from the job form on the document that was opened.
    ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value("C1")));
    // A non-zero DocumentoVuelta makes the reload put the cursor on that document, here document
    // 1, whose note is A00002, and not on the first row.
    DMFactu().DocumentoVuelta = 1;
    h.CargaAlbaranesPendientes();
    EXPECT_EQ(v.fieldByName("Albaran").asString().trimmed(), "A00002");

    // The statements carry no value in their text.
    const SentenciaSQL s = clinicas::SentenciaPendientes(clinicas::ListaPendientes::Albaranes, "C'3", "2026");
    EXPECT_FALSE(s.Lineas.join(" ").contains("C'3"));
    EXPECT_FALSE(s.Lineas.join(" ").contains("2026"));
}

// The marks are written directly to CabVentas.Seleccion and the list is refreshed. A second Space
// clears the first one, and Ctrl+Space writes the other kind of mark.
TEST_F(EmpresaConsultasClinicas, EspacioYControlEspacioMarcanYLaMarcaAjenaSeQuita) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001"});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .seleccion = 7});
    Documento({.documento = 3, .clinica = "C1", .albaran = "A00003"});
    Documento({.documento = 4, .clinica = "C1", .orden = "O00001"});
    THCONSULTAS& h = Hub();
    Pagina(P().TBAlbaranesPendientes);
    TIBGridGet* g = P().BAlbaranPendiente;
    g->setFocus();
    QCoreApplication::processEvents();
    TIBDataGet& v = DMKestrima().VAlbPendiente;
    const auto seleccion = [this](int doc) {
        return Textos(QString("select Seleccion from CabVentas where Documento = %1").arg(doc)).at(0);
    };

    v.first();
    // The first row is note A00001 of document 1; Space writes kUsuario to the database and the
    // refreshed row shows the same value.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(seleccion(1), "3");
    EXPECT_EQ(v.fieldByName("Seleccion").asInteger(), kUsuario);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(seleccion(1), "0");
    // After the mark was cleared, Ctrl+Space writes 103, which is kUsuario plus 100.
    QTest::keyClick(g, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(seleccion(1), "103");

    // Another user's mark counts as a mark: Space clears it.
    v.next();
    // Document 2 starts with mark 7, which belongs to another user; Space treats any non-zero mark
    // as set, so it clears it to 0 and does not write 3.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(seleccion(2), "0");

    // Several rows marked in the grid: each one toggles, and the grid's marks go.
    Selecciona(g, {1, 2});
    // With rows 1 and 2 selected (documents 2 and 3, both at 0), mode 1 gives each of them 3.
    // Document 1 is not selected and keeps its 103, and the grid selection is cleared once the
    // marking is done.
    h.MarcaAlbaranes(1);
    EXPECT_EQ(seleccion(2), "3");
    EXPECT_EQ(seleccion(3), "3");
    EXPECT_EQ(seleccion(1), "103");
    EXPECT_TRUE(g->SelectedRows().isEmpty());

    // The orders toggle the same way.
    h.CargaOrdenesPendientes();
    // The order list has a single row, document 4, and mode 2 writes 103 to it, the same value
    // that Ctrl+Space wrote on the note.
    h.MarcaOrdenes(2);
    EXPECT_EQ(seleccion(4), "103");
    EXPECT_TRUE(Mensajes().isEmpty());

    // How each value shows.
    using clinicas::DibujoSeleccion;
    // The grid draws a row from its value and the current user: 0 is drawn as a plain row, the
    // user's own value as a checkbox, the user's value plus 100 as a radio button, and any other
    // non-zero value as a blank.
    EXPECT_EQ(clinicas::ComoSeleccion(0, kUsuario), DibujoSeleccion::Ordinario);
    EXPECT_EQ(clinicas::ComoSeleccion(3, kUsuario), DibujoSeleccion::Casilla);
    EXPECT_EQ(clinicas::ComoSeleccion(103, kUsuario), DibujoSeleccion::Radio);
    EXPECT_EQ(clinicas::ComoSeleccion(7, kUsuario), DibujoSeleccion::Blanco);
}

// The failing trigger rejects the mark on document 2 only. The expected result is that document 1,
// which was processed first, is back to 0 as well, so the marks of a multi-row call stand or fall
// together.
TEST_F(EmpresaConsultasClinicas, UnaMarcaQueFallaDejaTodasComoEstabanYLoDice) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001"});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002"});
    empresa.ejecuta("create exception ExMarcaPrueba 'Documento bloqueado'");
    empresa.ejecuta(
        "create trigger TrMarcaPrueba for CabVentas before update as begin "
        "if ( new.Documento = 2 and new.Seleccion <> 0 ) then exception ExMarcaPrueba; end");
    THCONSULTAS& h = Hub();
    h.CargaAlbaranesPendientes();
    Selecciona(P().BAlbaranPendiente, {0, 1});
    h.MarcaAlbaranes(1);
    // Both rows show 0 in the database even though document 1 was updated before document 2
    // failed.
    EXPECT_EQ(Textos("select Documento, Seleccion from CabVentas order by 1"), pruebas::FilasTexto({"1|0", "2|0"}));
    ASSERT_EQ(Mensajes().size(), 1u);
    // The single message shown carries the text of the database exception.
    EXPECT_TRUE(Mensajes().at(0).contains("Documento bloqueado")) << Mensajes().at(0).toStdString();
    // The list is read again as the database has it.
    EXPECT_EQ(Columna(DMKestrima().VAlbPendiente, "Seleccion"), QStringList({"0", "0"}));
}

// A click on the header of the DocumentoCerrado column asks for confirmation and then sets the
// current row's mark to null. A row whose mark is not Si is left alone without any question.
TEST_F(EmpresaConsultasClinicas, ElTituloDQuitaLaMarcaDeCierreTrasConfirmar) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001", .cerrado = "Si"});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .cerrado = "No"});
    THCONSULTAS& h = Hub();
    Pagina(P().TBAlbaranesPendientes);
    TIBGridGet* g = P().BAlbaranPendiente;
    // Clicks 5 pixels inside the header section of the column, at half the header's height; the
    // column is looked up by its field name so that the position does not depend on the column
    // order.
    const auto clicD = [g] {
        QHeaderView* cabecera = g->horizontalHeader();
        const int d = g->IndiceColumna("DOCUMENTOCERRADO");
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                          QPoint(cabecera->sectionViewportPosition(d) + 5, cabecera->height() / 2));
    };
    h.CargaAlbaranesPendientes();
    TIBDataGet& v = DMKestrima().VAlbPendiente;

    // The queued answer Cancel is given to the confirmation box, which must leave document 1
    // marked Si.
    mensajes->respuestas = {core::Respuesta::Cancel};
    clicD();
    EXPECT_EQ(Mensajes(), QStringList({"Esta Ud. Seguro de QUITAR MARCA del Albaran A00001"}));
    EXPECT_EQ(Textos("select DocumentoCerrado from TotVentas where Documento = 1"), pruebas::FilasTexto({"Si"}));

    mensajes->limpia();
    // With the answer Ok, the row is written to null both in TotVentas and in the dataset row
    // already loaded, with no reload needed.
    mensajes->respuestas = {core::Respuesta::Ok};
    clicD();
    EXPECT_EQ(Textos("select DocumentoCerrado from TotVentas where Documento = 1"), pruebas::FilasTexto({"null"}));
    EXPECT_TRUE(v.fieldByName("DocumentoCerrado").isNull());

    // A row that is not closed asks nothing.
    mensajes->limpia();
    // Document 2 holds No; the click has to ask nothing and leave the value as it was.
    v.next();
    clicD();
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Textos("select DocumentoCerrado from TotVentas where Documento = 2"), pruebas::FilasTexto({"No"}));
}

// Opening a list row calls the AccionProtesis action named AlbaranesFacturasKestrima, with exactly
// one of the invoice, note and order to open filled in, and sets DocumentoVuelta for the reload
// that happens on return.
TEST_F(EmpresaConsultasClinicas, ElDobleClicAbreElTrabajoYEscapeVuelveALaVistaClinicas) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001"});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .factura = "F00002"});
    Documento({.documento = 3, .clinica = "C1", .orden = "O00003"});
    QStringList acciones;
    // Each run of the action is recorded as its name followed by the invoice, note and order to
    // open, all separated by |, so an empty field shows up as ||.
    DMKestrima().AccionProtesis.AlEjecutar = [&acciones](const QString& n) {
        acciones << n + "|" + DMFactu().FacturaAbrir.texto() + "|" + DMFactu().AlbaranAbrir.texto() + "|" +
                        DMFactu().OrdenAbrir.texto();
    };
    THCONSULTAS& h = Hub();
    Pagina(P().TBAlbaranesPendientes);
    h.CargaAlbaranesPendientes();
    // The double-click is aimed at the centre of the cell in row 0, column 1, so that it lands on
    // the row's viewport and not on its header.
    const QRect celda = P().BAlbaranPendiente->visualRect(P().BAlbaranPendiente->model()->index(0, 1));
    QTest::mouseDClick(P().BAlbaranPendiente->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(acciones, QStringList({"AlbaranesFacturasKestrima||A00001|"}));
    EXPECT_EQ(int(DMFactu().DocumentoVuelta), 1);

    // An invoice: the job form closes first and opens again on it.
    acciones.clear();
    // Stale values are planted here; the expected record shows the close action still seeing them,
    // and then the open action seeing only the invoice, with the note and the order emptied.
    DMFactu().OrdenAbrir = "O99999";
    DMFactu().AlbaranAbrir = "A99999";
    h.CargaFacturas();
    h.BFacturaDblClick();
    EXPECT_EQ(acciones,
              QStringList({"CierraAlbaranesFacturasKestrima||A99999|O99999", "AlbaranesFacturasKestrima|F00002||"}));
    EXPECT_EQ(int(DMFactu().DocumentoVuelta), 2);

    acciones.clear();
    h.CargaOrdenesPendientes();
    h.BOrdenDblClick();
    EXPECT_EQ(acciones, QStringList({"AlbaranesFacturasKestrima|||O00003"}));

    // Rows read before the working period changed are not opened as notes or orders.
    acciones.clear();
    // The list was read for 2026. With the working period moved to 2027, opening the order is
    // refused with a message and no action runs; the period is restored right after so the
    // remaining steps are unaffected.
    TAp().Periodo = "2027";
    h.BOrdenDblClick();
    EXPECT_TRUE(acciones.isEmpty());
    EXPECT_EQ(Mensajes(), QStringList({"Periodo no se Corresponde ..."}));
    TAp().Periodo = "2026";

    // Escape goes back to the clinics list first; from there the hub closes, and closing it runs
    // the last action once more.
    EXPECT_EQ(h.EscapeClinicas(), 1);
    EXPECT_EQ(P().PKestrima->currentWidget(), P().TBClinicas);
    EXPECT_EQ(h.EscapeClinicas(), 0);
    // The hub is destroyed here. Before this point acciones was empty, so the single O00003 entry
    // that follows was added by the close itself, and DocumentoVuelta then goes back to 0.
    hub.reset();
    EXPECT_EQ(acciones, QStringList({"AlbaranesFacturasKestrima|||O00003"}));
    EXPECT_EQ(int(DMFactu().DocumentoVuelta), 0);
    // The recorder captures the local acciones by reference, so it is removed here before the test
    // returns.
    DMKestrima().AccionProtesis.AlEjecutar = nullptr;
}

// The collections page shows the lines of the current clinic for the period's year. A new line
// gets its account, clinic and period from the page, and a date from another year is refused at
// the cell.
TEST_F(EmpresaConsultasClinicas, LosCobrosSonDelAnoDelPeriodoYUnaFechaDeOtroAnoSeRechaza) {
    Cobro(9001, "C1", "2026-01-10", 100, "2026");
    Cobro(9002, "C1", "2025-12-30", 50, "2025");
    Cobro(9003, "C2", "2026-02-10", 70, "2026");
    Hub();
    Pagina(P().TBCobros);
    TIBDataGet& bancos = DMTeso().FBanco;
    EXPECT_EQ(Columna(bancos, "Importe"), QStringList({"100"}));
    EXPECT_EQ(P().EDenominacion->text().trimmed(), "CLINICA DENTAL NORTE");

    // A new line typed as the user does: Insert, then each cell and Enter. A date of another
    // year is refused and stays to be put right; the line takes its key, the clinic and the period.
    TIBGridGet* g = P().BCobros;
    g->setFocus();
    QCoreApplication::processEvents();
    // Types every character into the widget that has the focus and then presses Return, which
    // moves on to the next cell. The empty string just presses Return.
    const auto teclea = [this](const QString& texto) {
        QWidget* w = hub->focusWidget();
        for (QChar c : texto) QTest::keyClick(w, c.toLatin1());
        QTest::keyClick(hub->focusWidget(), Qt::Key_Return);
    };
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(bancos.state(), fb::DataSetState::Insert);
    // The date typed without bars, 15/04/25, is from 2025: a message is shown, the focus stays on
    // the FechaEmision cell and the editor keeps what was typed.
    teclea("150425");
    EXPECT_EQ(Mensajes(), QStringList({"Periodo Incorrecto ..."}));
    EXPECT_EQ(g->SelectedField()->name().toUpper(), "FECHAEMISION");
    EXPECT_EQ(g->TextoEditor().remove('/'), "150425");
    mensajes->limpia();
    // Ctrl+A selects the rejected text so that the next date typed replaces it instead of being
    // added to it.
    QTest::keyClick(hub->focusWidget(), Qt::Key_A, Qt::ControlModifier);
    teclea("150426");
    teclea("TRANSF");
    teclea("25,5");
    // The last Return posts the line; after it there must be no messages, so the corrected date
    // was accepted.
    teclea("");
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join("\n").toStdString();
    // The fixture's lines start at 9001, so Primario below 9000 selects only the line typed in
    // this test.
    const auto filas = Textos(
        "select Tesoreria, SuFactura, Factura, Documento, Importe from Bancos "
        "where Primario < 9000");
    // The account and the clinic came from C1 and the period went into Factura, with the same
    // column layout Cobro() uses; 25,5 is the comma decimal that was typed.
    EXPECT_EQ(filas, pruebas::FilasTexto({"430000101|C1|2026|TRANSF|25,5"}));

    // The empty line added after the last one goes; Delete takes the current line away once
    // confirmed.
    g->CancelaEdicion();
    ASSERT_EQ(bancos.state(), fb::DataSetState::Browse);
    ASSERT_TRUE(bancos.locate("Primario", fb::Value(9001.0)));
    mensajes->limpia();
    // Delete asks once, shown as the one message, and with the default answer the line is removed
    // from Bancos.
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(Mensajes().size(), 1u);
    EXPECT_TRUE(Textos("select Primario from Bancos where Primario = 9001").empty());

    // The date check by itself: with or without bars, a full year, nothing typed.
    for (const auto& [fecha, vale] :
         {std::pair{"15/04/26", true}, std::pair{"150426", true}, std::pair{"15/04/2026", true},
          std::pair{"15/04/25", false}, std::pair{"150425", false}, std::pair{"", false}})
        EXPECT_EQ(clinicas::FechaCobroEnPeriodo(fecha, "2026"), vale) << fecha;
}

// Balance: invoices plus notes minus collections. Only the clinic's documents and collections
// dated in the period's year are counted, and a header that has an invoice counts as an invoice
// and not as a note.
TEST_F(EmpresaConsultasClinicas, ElSaldoSumaFacturasYAlbaranesMenosCobrosDelPeriodo) {
    // A clinic with nothing: four zeros.
    Hub("C2");
    Pagina(P().TBCobros);
    // With no data, C2 is expected to show 0,00 in all four boxes and not leave them empty.
    QTest::mouseClick(P().BCalculaSaldo, Qt::LeftButton);
    for (TIBEditGet* e : {P().EAlbaranes, P().EFacturas, P().ECobros, P().ESaldo}) EXPECT_EQ(e->text(), "0,00");

    // Document 1 has both a note and an invoice and goes into invoices, 1.210,50. Document 2 gives
    // notes 300. Document 3 is from 2025 and document 4 belongs to C2, so both stay out.
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001", .factura = "F00001", .totales = 1210.5});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .totales = 300});
    Documento({.documento = 3, .clinica = "C1", .albaran = "A00003", .fecha = "2025-06-01", .totales = 999});
    Documento({.documento = 4, .clinica = "C2", .albaran = "A00004", .totales = 77});
    Cobro(9001, "C1", "2026-01-10", 500.25, "2026");
    Cobro(9002, "C1", "2025-05-10", 40, "2025");
    ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value("C1")));
    // The balance is called again after moving the cursor to C1, so it follows the clinic under
    // the cursor and not the clinic the hub was opened on.
    hub->CalculaSaldo();
    EXPECT_EQ(P().EFacturas->text(), "1.210,50");
    EXPECT_EQ(P().EAlbaranes->text(), "300,00");
    EXPECT_EQ(P().ECobros->text(), "500,25");
    // 1210,50 plus 300,00 minus 500,25 gives 1.010,25; the collection of 40 is dated 2025 and left
    // out.
    EXPECT_EQ(P().ESaldo->text(), "1.010,25");
    // The wait cursor set for the calculation must have been removed again once it finishes.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The chart adds up Importes by month of the clinic's notes and invoices in the period; orders,
// other clinics and other periods are left out.
TEST_F(EmpresaConsultasClinicas, ElGraficoSumaCadaMesYElTotal) {
    // The header's month follows its date.
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001", .fecha = "2026-01-15", .importes = 100});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .importes = 50.5});
    Documento({.documento = 3, .clinica = "C1", .factura = "F00003", .importes = 20});
    Documento({.documento = 4, .clinica = "C1", .albaran = "A00004", .fecha = "2026-12-01", .importes = 8});
    // Order O00005 in May, 1000, is expected to add nothing: May shows 0,00 below.
    Documento({.documento = 5, .clinica = "C1", .orden = "O00005", .fecha = "2026-05-01", .importes = 1000});
    Documento({.documento = 6, .clinica = "C2", .albaran = "A00006", .fecha = "2026-05-01", .importes = 2000});
    Documento({.documento = 7,
               .clinica = "C1",
               .albaran = "A00007",
               .periodo = "2025",
               .fecha = "2025-05-01",
               .importes = 3000});
    Hub();
    Pagina(P().TabGrafico);
    EXPECT_EQ(P().Diagrama->title(), "CLINICA DENTAL NORTE Periodo 2026");
    EXPECT_EQ(P().EGraficoClinica->text(), "CLINICA DENTAL NORTE");
    QStringList meses;
    for (TIBEditGet* e : P().EMeses) meses << e->text();
    // January 100 from document 1; March 50,5 plus 20 from documents 2 and 3, which keep the
    // default date 2026-03-05, giving 70,50; December 8. Every other month is 0,00.
    EXPECT_EQ(meses, QStringList({"100,00", "0,00", "70,50", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                  "0,00", "8,00"}));
    // 100 plus 70,50 plus 8 gives 178,50.
    EXPECT_EQ(P().ETotal->text(), "178,50");
    ASSERT_NE(P().Barras, nullptr);
    // The bar set has one value per month, indexed from 0 for January, so December is index 11.
    ASSERT_EQ(P().Barras->count(), 12);
    EXPECT_DOUBLE_EQ(P().Barras->at(0), 100);
    EXPECT_DOUBLE_EQ(P().Barras->at(2), 70.5);
    EXPECT_DOUBLE_EQ(P().Barras->at(11), 8);
    EXPECT_EQ(clinicas::MesesCortos().first(), "Ene");

    // Copied to the clipboard with the printed title, which then goes back.
    hub->PortapapelesGrafico();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(Mensajes(), QStringList({"Operación Ocurrida Satisfactoriamente..."}));
    EXPECT_EQ(P().Diagrama->title(), "CLINICA DENTAL NORTE Periodo 2026");

    // Printed: one page reaches the printer.
    mensajes->limpia();
    // The printer system set in SetUp is found again through EntornoImp(); the cast only succeeds
    // if no other code replaced it in between.
    auto* impresoras = dynamic_cast<ImpresorasPrueba*>(&EntornoImp().Impresoras());
    ASSERT_NE(impresoras, nullptr);
    hub->ImpresionGrafico();
    EXPECT_EQ(Mensajes(), QStringList({"Operación Ocurrida Satisfactoriamente..."}));
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    // The footer panel is visible after printing.
    EXPECT_FALSE(P().PanelPie->isHidden());
}

// Adds up Totales of the rows selected in the pending notes and shows the sum, after checking that
// the notes page is showing and that at least one row is selected.
TEST_F(EmpresaConsultasClinicas, LosTotalesDeLosAlbaranesMarcados) {
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001", .totales = 10});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .totales = 15.5});
    Documento({.documento = 3, .clinica = "C1", .albaran = "A00003", .totales = -10});
    THCONSULTAS& h = Hub();
    // The hub opens on the clinics list, so the first call only asks the user to move to the
    // pending notes page.
    h.VerTotalesAlbaranesSeleccionados();
    EXPECT_EQ(Mensajes(), QStringList({"Cambie a Albaranes Pendientes ..."}));

    Pagina(P().TBAlbaranesPendientes);
    h.CargaAlbaranesPendientes();
    mensajes->limpia();
    P().BAlbaranPendiente->ClearSelectedRows();
    h.VerTotalesAlbaranesSeleccionados();
    EXPECT_EQ(Mensajes(), QStringList({"Ningún Registro Seleccionado ..."}));

    // Chosen from the hub's pop-up menu.
    mensajes->limpia();
    // Rows 0 and 1 are notes A00001 and A00002, 10 plus 15,5, which is shown as 25,50.
    Selecciona(P().BAlbaranPendiente, {0, 1});
    // The pop-up menu is expected to hold this single action, which runs the same sum as the
    // direct call.
    ASSERT_EQ(P().PMenu->actions().size(), 1);
    EXPECT_EQ(P().PMenu->actions().at(0)->text(), "Ver Totales Albaranes Seleccionados");
    P().PMenu->actions().at(0)->trigger();
    EXPECT_EQ(Mensajes(), QStringList({"Total SELECCION = 25,50"}));

    // Adding up to nothing shows no box.
    mensajes->limpia();
    // Rows 0 and 2 give 10 plus minus 10, which is zero, and a zero sum shows no message box at
    // all.
    Selecciona(P().BAlbaranPendiente, {0, 2});
    h.VerTotalesAlbaranesSeleccionados();
    EXPECT_TRUE(Mensajes().isEmpty());
}

// The summary letter adds the clinic's invoices of the period's year by quarter of the invoice
// date and prints them with the company's name and town; it needs pdftotext to read back the PDF
// produced.
TEST_F(EmpresaConsultasClinicas, ElResumenDeVentasSumaLosTrimestresDelAnoDelPeriodo) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    TAp().NombreEmpresa = "LABORATORIO DENTAL PRUEBA";
    TAp().PoblacionEmpresa = "VALENCIA";
    Documento({.documento = 1, .clinica = "C1", .factura = "F00001", .fecha = "2026-02-10", .totales = 1210});
    Documento({.documento = 2, .clinica = "C1", .factura = "F00002", .fecha = "2026-06-30", .totales = 100.5});
    Documento({.documento = 3, .clinica = "C1", .factura = "F00003", .fecha = "2026-11-02", .totales = 40});
    // The template's fixed year and another clinic stay out.
    Documento({.documento = 4,
               .clinica = "C1",
               .factura = "F00004",
               .periodo = "2016",
               .fecha = "2016-02-10",
               .totales = 5000});
    Documento({.documento = 5, .clinica = "C2", .factura = "F00005", .fecha = "2026-02-10", .totales = 7000});

    // February gives Q1 1210, June 30 gives Q2 100,5, nothing falls in Q3, and November gives Q4
    // 40, for a total of 1350,5. The 2016 invoice and the C2 invoice are not counted.
    const clinicas::TrimestresClinica t = clinicas::LeeTrimestres(DMFactu().DataFactu, "C1", "2026");
    EXPECT_DOUBLE_EQ(t.Trimestres[0], 1210);
    EXPECT_DOUBLE_EQ(t.Trimestres[1], 100.5);
    EXPECT_DOUBLE_EQ(t.Trimestres[2], 0);
    EXPECT_DOUBLE_EQ(t.Trimestres[3], 40);
    EXPECT_DOUBLE_EQ(t.Total, 1350.5);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("resumen.pdf");
    int paginas = -1;
    // Instead of showing the preview, the hook counts its pages, saves an image of the first page
    // and writes the PDF that is checked below.
    EntornoImp().MuestraVentana = [&](QDialog& d) {
        auto* p = qobject_cast<TREPORTPANTALLA*>(&d);
        ASSERT_NE(p, nullptr);
        paginas = p->QrPrever->PageCount();
        p->QrPrever->Documento().Imagen(0, 100).save(pruebas::CarpetaCapturas() + "/clinicas-resumen-ventas.png");
        QString error;
        EXPECT_TRUE(p->QrPrever->Documento().EscribePdf(pdf, &error)) << error.toStdString();
    };
    Hub();
    Pagina(P().TabGrafico);
    QStringList menu;
    for (const QAction* a : P().MGrafico->actions()) menu << a->text();
    EXPECT_EQ(menu, QStringList({"Impresión", "Portapapeles", "Resumen Ventas"}));
    // Resumen Ventas is the third of the three actions in the chart menu, in the order checked
    // just above.
    P().MGrafico->actions().at(2)->trigger();
    EXPECT_EQ(paginas, 1);
    const QString texto = pruebas::PdfATexto(pdf, false).simplified();
    for (const char* esperado :
         {"LABORATORIO DENTAL PRUEBA", "CLINICA DENTAL NORTE", "VALENCIA, a 5 de marzo de 2026",
          "Estima Sr(s). según nuestros registros contables el volumen de operaciones que hemos mantenido con Ud. ha "
          "sido de :",
          "1er Trimestre", "2º Trimestre", "3er Trimestre", "4º Trimestre", "Total", "1.210,00", "100,50", "0,00",
          "40,00", "1.350,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // 5.000 would only appear if the 2016 invoice of 5000 had been counted.
    EXPECT_FALSE(texto.contains("5.000"));
}

// Changing a material's visibility writes its Escandallos lines and its sales lines of the current
// period; the call does nothing unless the materials page is showing.
TEST_F(EmpresaConsultasClinicas, LaVisibilidadDelMaterialCambiaEnEscandallosYLineasDelPeriodo) {
    pruebas::InsertaFila(
        empresa.db(), "Articulos",
        {{"CodigoArticulos", "M1"}, {"Denominacion", "CERAMICA"}, {"Producto", "No"}, {"Visible", "Si"}});
    pruebas::InsertaFila(
        empresa.db(), "Articulos",
        {{"CodigoArticulos", "M2"}, {"Denominacion", "RESINA"}, {"Producto", "No"}, {"Visible", "Si"}});
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Visible ) values ( 1, 'P1', 'M1', 'Si' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Visible ) values ( 2, 'P1', 'M2', 'Si' )");
    Documento({.documento = 1, .clinica = "C1", .albaran = "A00001"});
    Documento({.documento = 2, .clinica = "C1", .albaran = "A00002", .periodo = "2025"});
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Articulo, Periodo, Visible ) "
        "values ( 1, 1, 'M1', '2026', 'Si' )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Articulo, Periodo, Visible ) "
        "values ( 2, 2, 'M1', '2025', 'Si' )");
    Hub();
    // Off the materials page nothing changes.
    hub->CambiaVisibleMaterial("No");
    EXPECT_EQ(Textos("select Visible from Escandallos order by Primario"), pruebas::FilasTexto({"Si", "Si"}));

    hub->MuestraMateriales(false);
    ASSERT_TRUE(DMKestrima().VMaterial.locate("CodigoMaterial", fb::Value("M1")));
    hub->CambiaVisibleMaterial("No");
    EXPECT_EQ(Textos("select Visible from Escandallos order by Primario"), pruebas::FilasTexto({"No", "Si"}));
    EXPECT_EQ(Textos("select Visible from LinVentas order by Primario"), pruebas::FilasTexto({"No", "Si"}));
    // Si writes back over the same rows, so the Escandallos rows are Si again.
    hub->CambiaVisibleMaterial("Si");
    EXPECT_EQ(Textos("select Visible from Escandallos order by Primario"), pruebas::FilasTexto({"Si", "Si"}));
}

// The list on screen shows what an invoicing run or its undo did, at the row the user was on; a
// page that is not a list of documents reads nothing.
TEST_F(EmpresaConsultasClinicas, LosProcesosDeFacturacionSeVenEnLaListaAbierta) {
    // Customers 7 and 8, with JuntaAlbaranes No, each get their own invoice when invoiced.
    for (int codigo : {7, 8})
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, JuntaAlbaranes, "
                                "JuntaReferencias, PermitirAlbaran, TipoFacturacion) "
                                "values ('43000000%1', %1, 'CLI', 'Cliente %1', 'No', 'Si', 'Si', '0')")
                            .arg(codigo));
    // Notes of the clinic: the first of customer 7, the other two of customer 8.
    for (const auto& [documento, codigo] : {std::pair{1, 7}, std::pair{2, 8}, std::pair{3, 8}})
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                "FormaPago, Denominacion, Almacen, Clinica) "
                                "values (%1, '%2', 'A0000%1', '%2-03-01', %3, '43000000%3', 1, 'Cliente %3', 1, 'C1')")
                            .arg(documento)
                            .arg(TAp().Periodo)
                            .arg(codigo));
    // All three notes belong to clinic C1 and are dated in March of the working period, so all are
    // in the lists before any run.
    THCONSULTAS& h = Hub();
    TIBDataGet& v = DMKestrima().VAlbPendiente;
    // Runs the normal invoicing for a single customer, series F, invoice date 15/03; any exception
    // fails the step where it is thrown.
    const auto factura = [](int codigo) {
        return [codigo] {
            TFiltroFacturacion filtro;
            filtro.CodigoD = filtro.CodigoH = codigo;
            filtro.Serie = "F";
            filtro.FechaFactura = "15/03";
            ASSERT_NO_THROW(FacturacionAlbaranes::ProcesaFacturacion(filtro));
        };
    };
    // Unmarks the given document and then undoes the invoices of the period, which returns its
    // note to the pending list.
    const auto deshace = [](double documento) {
        return [documento] {
            DeshacerFacturacion::CambiaMarcas(DMFactu().DataFactu, {documento}, 1);
            DeshacerFacturacion::DeshacerFacturas(DMFactu().DataFactu, TAp().Periodo, 1);
        };
    };
    // The cases run in order against the same data, so each one starts from what the previous one
    // left: note 1 invoiced in the first case is what the second case's invoice list begins with.
    const struct {
        const char* caso;
        QWidget* pagina;
        std::function<void()> proceso;
        QStringList antes, despues;  // the notes in the list
        const char* fila;            // the note the user is on, empty: any
    } casos[] = {
        {"notas pendientes, facturar el cliente 7",
         P().TBAlbaranesPendientes,
         factura(7),
         {"A00001", "A00002", "A00003"},
         {"A00002", "A00003"},
         "A00003"},
        {"facturas, facturar el cliente 8",
         P().TBFacturas,
         factura(8),
         {"A00001"},
         {"A00001", "A00002", "A00003"},
         "A00001"},
        {"facturas, deshacer la de la nota 1",
         P().TBFacturas,
         deshace(1),
         {"A00001", "A00002", "A00003"},
         {"A00002", "A00003"},
         "A00003"},
        // The collections are no list of documents: the list read before stays as it was.
        {"cobros, facturar el cliente 7", P().TBCobros, factura(7), {"A00002", "A00003"}, {"A00002", "A00003"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Pagina(c.pagina);
        // Only the two document-list pages are loaded explicitly; the collections page loads
        // nothing, and its case checks the list left by the previous case.
        if (c.pagina == P().TBAlbaranesPendientes) h.CargaAlbaranesPendientes();
        if (c.pagina == P().TBFacturas) h.CargaFacturas();
        ASSERT_EQ(Columna(v, "Albaran"), c.antes);
        // An empty fila skips locating and checking the cursor, because locating an empty note has
        // no row to find.
        if (*c.fila) {
            ASSERT_TRUE(v.locate("Albaran", fb::Value(QString(c.fila))));
        }
        // After the run, the list on screen must already be reloaded and the cursor still on the
        // same note, with no load called by the test.
        c.proceso();
        if (*c.fila) {
            EXPECT_EQ(v.fieldByName("Albaran").asString().trimmed(), c.fila);
        }
        EXPECT_EQ(Columna(v, "Albaran"), c.despues);
    }
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join("|").toStdString();
}

// Pictures of each clinic page with data; each capture is only checked to be non-empty.
TEST_F(EmpresaConsultasClinicas, CapturasDeLasPaginasDeClinicas) {
    Documento({.documento = 1,
               .clinica = "C1",
               .albaran = "A00001",
               .fecha = "2026-01-12",
               .totales = 121,
               .importes = 100,
               .cerrado = "Si"});
    Documento(
        {.documento = 2, .clinica = "C1", .albaran = "A00002", .fecha = "2026-02-03", .totales = 60.5, .importes = 50});
    Documento(
        {.documento = 3, .clinica = "C1", .albaran = "A00003", .fecha = "2026-02-20", .totales = 242, .importes = 200});
    Documento(
        {.documento = 4, .clinica = "C1", .factura = "F00001", .fecha = "2026-04-08", .totales = 363, .importes = 300});
    Documento({.documento = 5, .clinica = "C1", .orden = "O00001", .totales = 30, .importes = 25});
    Cobro(9001, "C1", "2026-01-10", 100, "2026");
    THCONSULTAS& h = Hub();
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-vista").isEmpty());
    Pagina(P().TBAlbaranesPendientes);
    P().BAlbaranPendiente->setFocus();
    QCoreApplication::processEvents();
    DMKestrima().VAlbPendiente.first();
    // Mode 1 on the first row and mode 2 on the second give the values 3 and 103, so the picture
    // shows one checkbox mark and one radio mark.
    h.MarcaAlbaranes(1);
    DMKestrima().VAlbPendiente.next();
    h.MarcaAlbaranes(2);
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-albaranes").isEmpty());
    Pagina(P().TBFacturas);
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-facturas").isEmpty());
    Pagina(P().TBOrdenes);
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-ordenes").isEmpty());
    Pagina(P().TBCobros);
    // The balance is calculated before the picture so that the collections page shows filled boxes
    // and not empty ones.
    h.CalculaSaldo();
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-cobros").isEmpty());
    Pagina(P().TabGrafico);
    EXPECT_FALSE(pruebas::Captura(h, "clinicas-grafico").isEmpty());
}

}  // namespace
