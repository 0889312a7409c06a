// Undoing invoicing on a company copy: the undo pages of notes and tickets with their per-user
// marks, what an undo clears (receivables through the database's own rule), a failure half-way
// that changes nothing, the confirmation dialog after a run, the load list and its print, the
// laboratory's control list, the searches of the pages and the main menu's presets.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/orders/PaginasDeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/orders/THCONFIRMARFACTURACIONVENTAS.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The rows of a list by one column, and where it stands.
QStringList Filas(fb::DataSet& d, const char* columna) {
    // Returns an empty list when the data set is closed or has no rows, so callers can compare
    // against an empty QStringList without opening anything.
    QStringList l;
    if (!d.active() || d.isEmpty()) return l;
    // The bookmark is taken before walking the rows and restored after, so reading a list never
    // moves its cursor; checks such as recNo() after a Filas call see the position the form left.
    const int actual = d.bookmark();
    for (d.first(); !d.eof(); d.next()) l << d.fieldByName(columna).asString().trimmed();
    d.gotoBookmark(actual);
    return l;
}

// Walks from the first row and stops on the first whose trimmed column equals the value, leaving
// the cursor there; with no match it ends at eof and returns false. Marca and the keypad tests
// rely on that cursor being left on the row found.
bool Va(fb::DataSet& d, const char* columna, const QString& valor) {
    for (d.first(); !d.eof(); d.next())
        if (d.fieldByName(columna).asString().trimmed() == valor) return true;
    return false;
}

// Fixture on a company copy with one customer, four invoiced documents and two receivables; the
// user is 7, so a Seleccion of 7 is this user's mark and 9 is another user's.
class EmpresaDeshacerFacturacionTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The current period is kept once and used by every insert and date below, so documents
        // land in the period the forms load unless a test asks for another.
        periodo = TAp().Periodo;
        // User code 7 is what the pages compare Seleccion against to tell this user's marks from
        // others'.
        TAp().CodigoUsuario = 7;
        // The single customer account every note, ticket and receivable points to.
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                        "values ('430000001', 1, 'CLI', 'Distribuciones Norte SL')");
        // Invoice F00012 of two notes, F00013 of one marked by another user, and an invoiced ticket.
        Nota(101, "A00001", "03-05", "F00012");
        // Notes 101 and 102 share invoice F00012, so an undo of that invoice must reach both; 103
        // stands alone under F00013.
        Nota(102, "A00002", "03-20", "F00012");
        Nota(103, "A00003", "03-21", "F00013");
        Ticket(104, "T00001", "03-22", "F00014");
        // Every invoiced document gets the same invoice date and a document date of '3103' (day
        // then month of that date); the undo tests expect it rewritten to the note's own day and
        // month.
        empresa.ejecuta("update CabVentas set FechaFra = '" + periodo + "-03-31', FechaDocumento = '3103' "
                        "where Factura is not null");
        // All four documents start closed, so the tests can see which undo clears the flag and
        // which keeps it.
        empresa.ejecuta("update TotVentas set DocumentoCerrado = 'Si' where Documento in (101, 102, 103, 104)");
        // Note 103 is marked by another user (9), which this user's undo must leave alone.
        empresa.ejecuta("update CabVentas set Seleccion = 9 where Documento = 103");
        // One receivable per invoice, 100 each, so Recibos can show that removing F00012's leaves
        // F00013's.
        Recibo(1, "F00012");
        Recibo(2, "F00013");
    }

    // Inserts a note dated '<period>-<mesDia>'; an empty invoice becomes SQL null and an empty
    // enPeriodo means the fixture's period, so a note of another period is made by passing it.
    void Nota(int doc, const QString& albaran, const QString& mesDia, const QString& factura = {},
              const QString& enPeriodo = {}) {
        const QString p = enPeriodo.isEmpty() ? periodo : enPeriodo;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                "Denominacion, Factura) values (%1, '%2', '%3', '%2-%4', 1, '430000001', "
                                "'Distribuciones Norte SL', %5)")
                            .arg(doc)
                            .arg(p, albaran, mesDia, factura.isEmpty() ? "null" : "'" + factura + "'"));
    }
    // Tickets carry their date in FechaTic and are always inserted with an invoice.
    void Ticket(int doc, const QString& ticket, const QString& mesDia, const QString& factura) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente, "
                                "Denominacion, Factura) values (%1, '%2', '%3', '%2-%4', 1, '430000001', "
                                "'Distribuciones Norte SL', '%5')")
                            .arg(doc)
                            .arg(periodo, ticket, mesDia, factura));
    }
    // An issued receivable of amount 100 dated on the invoice date, in the fixture's period.
    void Recibo(int primario, const QString& factura) {
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, EmitidoRecibido, Factura, NumeroRecibo, "
                                "Importe, FechaFra, Periodo) values (%1, 'Emitido', '%2', 1, 100, '%3-03-31', '%3')")
                            .arg(primario)
                            .arg(factura, periodo));
    }
    // A sales line of a note, used by the load list to sum units per article.
    void Linea(int primario, int doc, const QString& articulo, double unidades) {
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                "TotalUnidades) values (%1, %2, '%3', '%4', 'Articulo %4', %5)")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo)
                            .arg(unidades));
    }
    // Reads one header column as text for a document.
    QString Columna(const char* columna, int doc) {
        return empresa.texto(QString("select %1 from CabVentas where Documento = %2").arg(columna).arg(doc));
    }
    // True only when the document exists and the column is null, which lets a test tell a null
    // invoice from an emptied one (see the confirmation dialog, which empties instead of nulling).
    bool Nula(const char* columna, int doc) {
        return empresa.numero(
                   QString("select count(*) from CabVentas where Documento = %2 and %1 is null").arg(columna).arg(doc)) ==
               1;
    }
    // A null closed flag reads as the text 'null', keeping it apart from an empty flag, which
    // reads as an empty string.
    QString Cerrado(int doc) {
        return empresa.texto(QString("select coalesce(DocumentoCerrado, 'null') from TotVentas where Documento = %1")
                                 .arg(doc));
    }
    // Counts the receivables still linked to an invoice.
    int Recibos(const QString& factura) {
        return int(empresa.numero("select count(*) from RecibosTesoreria where Factura = '" + factura + "'"));
    }
    // Everything an undo or a recovery may touch, to compare before and after a failure.
    QString Estado() {
        // Builds one string of every document's invoice, invoice date, document date, mark and
        // closed flag plus the receivable count, with '-' for nulls; equal strings before and
        // after prove a failed run rolled everything back.
        return empresa.texto(
                   "select list(C.Documento || ':' || coalesce(C.Factura, '-') || ':' || coalesce(cast(C.FechaFra as varchar(30)), "
                   "'-') || ':' || coalesce(C.FechaDocumento, '-') || ':' || coalesce(cast(C.Seleccion as varchar(12)), "
                   "'-') || ':' || "
                   "coalesce(T.DocumentoCerrado, '-'), ',') from CabVentas C join TotVentas T on T.Documento = "
                   "C.Documento") +
               "|" + empresa.texto("select count(*) from RecibosTesoreria");
    }
    // Creates a trigger that raises 'Fallo de prueba' when the given document is updated with an
    // empty or null invoice, so an undo fails exactly when it reaches that document, after others
    // may already be changed.
    void Falla(int doc) {
        empresa.ejecuta("create exception EPRUEBADESHACER 'Fallo de prueba'");
        empresa.ejecuta(QString("create trigger TRPRUEBADESHACER for CabVentas active before update position 99 as "
                                "begin if (new.Documento = %1 and (new.Factura is null or new.Factura = '')) then "
                                "exception EPRUEBADESHACER; end")
                            .arg(doc));
        // After Conecta() the user code is set back to 7, since the marks the tests set are
        // compared against it.
        Conecta();
        TAp().CodigoUsuario = 7;
    }
    // Places the grid's data set on the row whose column holds the value, then presses Space on
    // the grid, which flips the mark of the current row; a missing row fails the test with that
    // value.
    static void Marca(TIBGridGet* g, const char* columna, const QString& valor) {
        ASSERT_TRUE(Va(*g->DataSet(), columna, valor)) << qPrintable(valor);
        QTest::keyClick(g, Qt::Key_Space);
    }

    // Set in SetUp from TAp().Periodo; other periods are made from it as periodo.toInt() - 1.
    QString periodo;
};

TEST_F(EmpresaDeshacerFacturacionTest, DeshacerFacturacionDeAlbaranes) {
    // This user's marks left on the ticket and on a note of another period stay out of this undo.
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento = 104");
    // Note 105 has invoice F00012 and this user's mark but lies in the previous period, so undoing
    // F00012 here must not reach it.
    Nota(105, "A00005", "03-05", "F00012", QString::number(periodo.toInt() - 1));
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento = 105");
    THFACTURARALBARANESVENTAS f;
    f.PFacturarAlbaranes->setCurrentWidget(f.TabDesHacerFacturacion);
    f.CargaFacturasDesde();
    PaginasDeshacerFacturacion& p = f.Deshacer();
    TIBDataGet& d = *p.XDocumentosCab;
    // The undo page lists every invoiced document of the period by invoice, tickets included, but
    // not note 105.
    EXPECT_EQ(Filas(d, "FACTURA"), (QStringList{"F00012", "F00012", "F00013", "F00014"}));
    EXPECT_EQ(d.recNo(), 4);  // nothing searched: on the last rows

    // The two Marca calls put this user's 7 on notes 101 and 102, the two notes of F00012, which
    // the check of 101 below confirms.
    Marca(p.BDesHacerFacturacion, "ALBARAN", "A00001");
    Marca(p.BDesHacerFacturacion, "ALBARAN", "A00002");
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    f.show();
    pruebas::Captura(f, "THFACTURARALBARANESVENTASDeshacer");
    // Undoing runs silently on success: no message at all is expected.
    QTest::mouseClick(p.BTBorrarFactura, Qt::LeftButton);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    struct Caso {
        int doc;
        const char* fechaDocumento;
    };
    // The document date is rebuilt from the note's date as day then month: '03-05' gives '0503'
    // and '03-20' gives '2003'.
    for (const Caso& c : {Caso{101, "0503"}, Caso{102, "2003"}}) {
        SCOPED_TRACE(c.doc);
        EXPECT_TRUE(Nula("Factura", c.doc));
        EXPECT_TRUE(Nula("FechaFra", c.doc));
        EXPECT_EQ(Columna("FechaDocumento", c.doc), c.fechaDocumento);
        EXPECT_EQ(Columna("Seleccion", c.doc), "0");
        // An undone note's closed flag is emptied, not left at 'Si' and not set to null.
        EXPECT_EQ(Cerrado(c.doc), "");
    }
    // The database's rule took the invoice's receivables away, and only that invoice's.
    EXPECT_EQ(Recibos("F00012"), 0);
    EXPECT_EQ(Recibos("F00013"), 1);
    // Another user's mark, the ticket and the other period: untouched.
    EXPECT_EQ(Columna("Factura", 103), "F00013");
    EXPECT_EQ(Columna("Seleccion", 103), "9");
    EXPECT_EQ(Cerrado(103), "Si");
    // The ticket carried this user's mark too, yet the notes' undo left its invoice.
    EXPECT_EQ(Columna("Factura", 104), "F00014");
    EXPECT_EQ(Cerrado(104), "Si");
    EXPECT_EQ(Columna("Factura", 105), "F00012");
    // The list again, from the invoice searched.
    EXPECT_EQ(Filas(d, "FACTURA"), (QStringList{"F00013", "F00014"}));
}

TEST_F(EmpresaDeshacerFacturacionTest, DeshacerFacturacionDeTicketsSoloTickets) {
    // This user marks both a note (101) and the ticket (104); the tickets page must undo only the
    // ticket.
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento in (101, 104)");
    THFACTURARALBARANESVENTAS f;
    f.PFacturarAlbaranes->setCurrentWidget(f.TabDeshacerTickets);
    f.CargaTicketsFacturadosDesde();
    PaginasDeshacerFacturacion& p = f.Deshacer();
    // Before the undo the tickets page shows all four invoiced documents.
    EXPECT_EQ(Filas(*p.XDocumentosCab, "FACTURA").size(), 4);
    f.show();
    pruebas::Captura(f, "THFACTURARALBARANESVENTASDeshacerTickets");
    QTest::mouseClick(p.BTDesHacerTickets, Qt::LeftButton);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(Nula("Factura", 104));
    EXPECT_TRUE(Nula("FechaFra", 104));
    // The ticket's date '03-22' gives the document date '2203', the same day-then-month rule as
    // for notes.
    EXPECT_EQ(Columna("FechaDocumento", 104), "2203");
    EXPECT_EQ(Columna("Seleccion", 104), "0");
    EXPECT_EQ(Cerrado(104), "Si");  // a ticket's closed flag stays
    // The marked note is not a ticket.
    EXPECT_EQ(Columna("Factura", 101), "F00012");
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    EXPECT_EQ(Recibos("F00012"), 1);
    // Reloaded by ticket.
    EXPECT_EQ(Filas(*p.XDocumentosCab, "TICKET"), QStringList{"T00001"});
}

// A mark flips in three states: another user's mark becomes null, null becomes this user's 7, and
// the grid does not flip on Shift+Space.
TEST_F(EmpresaDeshacerFacturacionTest, MarcasDeOtroUsuarioYSeleccionMultiple) {
    THFACTURARALBARANESVENTAS f;
    f.CargaFacturasDesde();
    PaginasDeshacerFacturacion& p = f.Deshacer();
    // Another user's mark is cleared by a flip; the next flip puts this user's.
    Marca(p.BDesHacerFacturacion, "ALBARAN", "A00003");
    // The flip of another user's mark clears it rather than taking it over.
    EXPECT_TRUE(Nula("Seleccion", 103));
    QTest::keyClick(p.BDesHacerFacturacion, Qt::Key_Space);
    EXPECT_EQ(Columna("Seleccion", 103), "7");
    // Shift+Space is not a flip.
    QTest::keyClick(p.BDesHacerFacturacion, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Columna("Seleccion", 103), "7");

    // Selected rows flip together, and the selection is gone afterwards.
    auto* sel = p.BDesHacerFacturacion->selectionModel();
    auto* modelo = p.BDesHacerFacturacion->model();
    sel->clearSelection();
    // Rows 0 and 3 of the list are documents 101 and 104 in the invoice order F00012, F00012,
    // F00013, F00014.
    sel->select(modelo->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(modelo->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(p.BDesHacerFacturacion, Qt::Key_Space);
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    EXPECT_EQ(Columna("Seleccion", 104), "7");
    // Document 102, never marked, stays null: only the selected rows flipped.
    EXPECT_TRUE(Nula("Seleccion", 102));
    EXPECT_TRUE(p.BDesHacerFacturacion->SelectedRows().isEmpty());

    // "DesHacer Selección" clears this user's marks only.
    empresa.ejecuta("update CabVentas set Seleccion = 9 where Documento = 102");
    // The clear button resets this user's marks to 0, including 103's, which this user had taken,
    // while 102's mark by user 9 stays.
    QTest::mouseClick(p.BTDesHacerFacturacion, Qt::LeftButton);
    for (int doc : {101, 103, 104}) EXPECT_EQ(Columna("Seleccion", doc), "0") << doc;
    EXPECT_EQ(Columna("Seleccion", 102), "9");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaDeshacerFacturacionTest, UnFalloAMitadNoCambiaNada) {
    // The undo of F00012 will change 101 first and then fail at 102.
    Falla(102);
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento in (101, 102)");
    const QString antes = Estado();
    {
        THFACTURARALBARANESVENTAS f;
        f.CargaFacturasDesde();
        // Calling the handler directly runs the undo without a button click; the one message
        // expected is the database's error.
        f.Deshacer().BTBorrarFacturaClick();
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_TRUE(mensajes->textos().first().contains("Fallo de prueba")) << mensajes->textos().first().toStdString();
        // 101's changes were rolled back with 102's failure, so the whole state matches the
        // snapshot.
        EXPECT_EQ(Estado(), antes);
        // The list is still there to try again.
        EXPECT_EQ(Filas(*f.Deshacer().XDocumentosCab, "FACTURA").size(), 4);
        // Closes the form before the confirmation dialog is tried on the same data.
        f.reject();
    }
    // The marks are set again and a new snapshot is taken so the dialog's run is compared against
    // its own starting state.
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento in (101, 102)");
    const QString antesDialogo = Estado();
    mensajes->limpia();
    THCONFIRMARFACTURACIONVENTAS d;
    d.CargaFacturas("F00012", "F00012");
    // The dialog asks first and then shows the failure; its list of notes stays as loaded.
    d.Button1Click();
    ASSERT_EQ(mensajes->mensajes.size(), 2u);  // the question, then the error
    EXPECT_TRUE(mensajes->textos().last().contains("Fallo de prueba"));
    EXPECT_EQ(Estado(), antesDialogo);
    EXPECT_EQ(Filas(*d.FTemFacturasVentas, "ALBARAN"), (QStringList{"A00001", "A00002"}));
}

TEST_F(EmpresaDeshacerFacturacionTest, DialogoDeConfirmacion) {
    // The confirmation dialog, loaded with one invoice range, lists its notes in
    // FTemFacturasVentas.
    THCONFIRMARFACTURACIONVENTAS d;
    EXPECT_EQ(d.windowTitle(), "Confirmar Facturar Albaranes Ventas");
    EXPECT_EQ(d.Button1->text(), "Recuperar el Documento Completo");
    d.CargaFacturas("F00012", "F00012");
    TIBDataGet& t = *d.FTemFacturasVentas;
    EXPECT_EQ(Filas(t, "ALBARAN"), (QStringList{"A00001", "A00002"}));
    d.show();
    pruebas::Captura(d, "THCONFIRMARFACTURACIONVENTAS");

    // One note, from the keypad's "-": refused first, then accepted.
    ASSERT_TRUE(Va(t, "ALBARAN", "A00002"));
    // Answers are taken in order: the first question is refused and the second accepted, so the
    // same key press is tried twice.
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Ok};
    // The keypad's minus recovers the current row, which Va left on A00002.
    QTest::keyClick(d.BAlbaranesFacturados, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Columna("Factura", 102), "F00012");
    QTest::keyClick(d.BAlbaranesFacturados, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(mensajes->textos(), QStringList(2, "Esta Ud. seguro de Recuperar el Albarán A00002"));
    // Emptied, not null, and nothing else touched.
    EXPECT_FALSE(Nula("Factura", 102));
    EXPECT_EQ(Columna("Factura", 102), "");
    EXPECT_EQ(Columna("FechaDocumento", 102), "3103");
    EXPECT_EQ(Cerrado(102), "Si");
    EXPECT_EQ(Columna("Factura", 101), "F00012");
    // The recovered note leaves the dialog's list at once.
    EXPECT_EQ(Filas(t, "ALBARAN"), QStringList{"A00001"});

    // A range: every listed note of every listed invoice, and nothing outside it.
    mensajes->limpia();
    THCONFIRMARFACTURACIONVENTAS r;
    r.CargaFacturas("F00012", "F00013");
    // A00002 no longer has an invoice, so the range F00012 to F00013 lists one note per invoice:
    // A00001 and A00003.
    EXPECT_EQ(Filas(*r.FTemFacturasVentas, "ALBARAN"), (QStringList{"A00001", "A00003"}));
    QTest::mouseClick(r.Button1, Qt::LeftButton);
    // A single question, naming the first invoice, covers the whole listed range.
    EXPECT_EQ(mensajes->textos(),
              QStringList{"Esta Ud. Seguro de Recuperar todos los Albaranes del Documento F00012"});
    EXPECT_EQ(Columna("Factura", 101), "");
    EXPECT_EQ(Columna("Factura", 103), "");
    // Ticket 104's invoice F00014 is outside the range and stays.
    EXPECT_EQ(Columna("Factura", 104), "F00014");
    EXPECT_TRUE(Filas(*r.FTemFacturasVentas, "ALBARAN").isEmpty());
}

TEST_F(EmpresaDeshacerFacturacionTest, LaFacturacionAbreLaConfirmacionCargada) {
    // Only note 201, not yet invoiced, is left to invoice.
    empresa.ejecuta("delete from CabVentas");
    Nota(201, "A00011", "03-01");
    QStringList vistas;
    // While this object lives, opening the confirmation form builds this dialog; the zero timer
    // runs once the dialog's modal loop starts, records the invoices it was loaded with and
    // accepts it.
    RegistroFormularios::Temporal confirmar("THCONFIRMARFACTURACIONVENTAS", [&](QWidget* padre) -> QWidget* {
        auto* d = new THCONFIRMARFACTURACIONVENTAS(padre);
        QTimer::singleShot(0, d, [&vistas, d] {
            vistas << Filas(*d->FTemFacturasVentas, "FACTURA").join(',');
            d->accept();
        });
        return d;
    });
    THFACTURARALBARANESVENTAS f;
    // Confirming invoice by invoice makes the run open the confirmation after invoicing, with
    // series F and date '3103'.
    f.ModoConfirmacion = "Factura a Factura";
    f.Serie->setText("F");
    f.EFechaFactura->setText("3103");
    f.FBProcesarClick();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_FALSE(Columna("Factura", 201).isEmpty());
    // The dialog opened once and was loaded with exactly the invoice the run gave to note 201.
    EXPECT_EQ(vistas[0], Columna("Factura", 201));
}

// The run throws; the window's command shows its message once, opens no confirmation and leaves
// the notes as they were.
TEST_F(EmpresaDeshacerFacturacionTest, LaFacturacionQueFallaSeMuestraUnaVez) {
    empresa.ejecuta("delete from CabVentas");
    Nota(201, "A00011", "03-01");
    empresa.ejecuta("create exception EPRUEBAPANTALLA 'fallo inyectado'");
    // Any update that sets an invoice raises, so the invoicing run fails on its first note.
    empresa.ejecuta("create trigger TRPRUEBAPANTALLA for CabVentas active before update position 99 as begin "
                    "if (new.Factura is not null) then exception EPRUEBAPANTALLA; end");
    int confirmaciones = 0;
    RegistroFormularios::Temporal confirmar("THCONFIRMARFACTURACIONVENTAS", [&](QWidget* padre) -> QWidget* {
        ++confirmaciones;
        auto* d = new THCONFIRMARFACTURACIONVENTAS(padre);
        QTimer::singleShot(0, d, [d] { d->accept(); });
        return d;
    });
    THFACTURARALBARANESVENTAS f;
    f.ModoConfirmacion = "Factura a Factura";
    f.Serie->setText("F");
    f.EFechaFactura->setText("3103");
    mensajes->limpia();
    f.FBProcesarClick();
    // The failure reaches the user as one message only, and no confirmation is opened.
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Vista"});
    EXPECT_EQ(confirmaciones, 0);
    EXPECT_EQ(Columna("Factura", 201), "");
}

TEST_F(EmpresaDeshacerFacturacionTest, ListaDeCargaImpresa) {
    // Two marked notes with 3 and 2 units of A1 and -1 of A2; a note left marked in another
    // period with A3; another user's note with A1.
    Nota(201, "A00011", "03-01");
    // Notes 201 to 203 are in the period and 204 in the previous one, dated '12-30'.
    Nota(202, "A00012", "03-02");
    Nota(203, "A00013", "03-03");
    Nota(204, "A00014", "12-30", {}, QString::number(periodo.toInt() - 1));
    for (const char* a : {"A1", "A2", "A3"})
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion) values ('%1', 'Articulo %1')")
                            .arg(a));
    Linea(1, 201, "A1", 3);
    Linea(2, 202, "A1", 2);
    Linea(3, 202, "A2", -1);
    Linea(4, 203, "A1", 10);
    Linea(5, 204, "A3", 4);
    // Note 203 belongs to another user's marks, so its 10 units of A1 must not be counted.
    empresa.ejecuta("update CabVentas set Seleccion = 9 where Documento = 203");
    // Note 204 is this user's mark in the previous period; the listing below still counts its A3.
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento = 204");

    THFACTURARALBARANESVENTAS f;
    f.PFacturarAlbaranes->setCurrentWidget(f.TabAlbaranesCarga);
    f.CargaDocumentosDesde(1);
    PaginasDeshacerFacturacion& p = f.Deshacer();
    // The load page lists every note of the period by note number, invoiced or not.
    EXPECT_EQ(Filas(*p.XDocumentosCab, "ALBARAN"), (QStringList{"A00001", "A00002", "A00003", "A00011", "A00012", "A00013"}));
    Marca(p.BAlbaranesCarga, "ALBARAN", "A00011");
    Marca(p.BAlbaranesCarga, "ALBARAN", "A00012");
    f.show();
    pruebas::Captura(f, "THFACTURARALBARANESVENTASCarga");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("carga.pdf");
    int salidas = 0;
    // The printing hook is called with the listing before output: it sends it to a PDF in a
    // temporary folder without opening a viewer and returns true to go on printing.
    p.EligeSalida = [&](IBQReportGet& l) {
        ++salidas;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    QTest::mouseClick(p.BImprimirAlbaranesCarga, Qt::LeftButton);
    // One print asks for one output.
    EXPECT_EQ(salidas, 1);
    // A machine without printers is told so by the listing itself; nothing else is said.
    QStringList dichos = mensajes->textos();
    dichos.removeAll("Parece que no tiene Instalada una Impresora ....");
    EXPECT_TRUE(dichos.isEmpty()) << dichos.join('|').toStdString();
    // Without pdftotext the text of the PDF cannot be read, so the content checks are skipped.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("CARGA ALBARANES")) << texto.toStdString();
    // A1 sums the marked notes only, 3 + 2 = 5,00; with the other user's 10 it would read 15,00,
    // which the last check rules out.
    EXPECT_TRUE(texto.contains(QRegularExpression("A1\\s+Articulo A1\\s+5,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("A3\\s+Articulo A3\\s+4,00"))) << texto.toStdString();
    // The -1 unit of A2 from note 202 does not appear in the listing.
    EXPECT_FALSE(texto.contains("Articulo A2")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("15,00")) << texto.toStdString();

    // "DesHacer": this user's marks of the period go, the list restarts by note.
    QTest::mouseClick(p.BDesHacerCarga, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 201), "0");
    EXPECT_EQ(Columna("Seleccion", 203), "9");
    EXPECT_EQ(Filas(*p.XDocumentosCab, "ALBARAN").first(), "A00001");
}

TEST_F(EmpresaDeshacerFacturacionTest, ListaDeControlDeAlbaranes) {
    // A ticket without note or invoice and a note of another period stay out.
    empresa.ejecuta("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente) values "
                    "(106, '" + periodo + "', 'T00009', '" + periodo + "-03-01', 1, '430000001')");
    Nota(107, "A00000", "01-02", {}, QString::number(periodo.toInt() - 1));
    Nota(108, "A00004", "03-25");
    THFACTURARALBARANESVENTAS f;
    f.PFacturarAlbaranes->setCurrentWidget(f.TabAlbaranesBloqueados);
    f.CargaControlAlbaranes();
    TIBDataGet& v = DMKestrima().VAlbPendiente;
    // The ticket 104 comes first with an empty note number, then the notes A00001 to A00004; 106
    // and 107 are absent.
    EXPECT_EQ(Filas(v, "ALBARAN"), (QStringList{"", "A00001", "A00002", "A00003", "A00004"}));
    EXPECT_EQ(Filas(v, "FACTURA").first(), "F00014");
    // The control list is left on its fifth and last row.
    EXPECT_EQ(v.recNo(), 5);
    // The first four rows are the closed documents; note 108 was never closed.
    EXPECT_EQ(Filas(v, "DOCUMENTOCERRADO").mid(0, 4), QStringList(4, "Si"));
    f.show();
    pruebas::Captura(f, "THFACTURARALBARANESVENTASControl");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaDeshacerFacturacionTest, BusquedasDeLasPaginas) {
    THFACTURARALBARANESVENTAS f;
    PaginasDeshacerFacturacion& p = f.Deshacer();
    int busquedas = 0;
    // The search hook replaces the search dialog: each call checks the request and answers invoice
    // F00013 and note A00002 with document class 1.
    p.BuscaDocumentos = [&](const PeticionBusqueda& peticion) {
        ++busquedas;
        EXPECT_EQ(peticion.TipoBusqueda, 5);
        EXPECT_EQ(peticion.ClaseDocumentoBusqueda, 0);
        ResultadoBusqueda r;
        r.FacturaBusqueda = QString("F00013");
        r.AlbaranBusqueda = QString("A00002");
        r.ClaseDocumentoBusqueda = 1;
        return std::optional(r);
    };
    // The undo page restarts at the invoice; the load page by the kind chosen (a note here).
    f.PFacturarAlbaranes->setCurrentWidget(f.TabDesHacerFacturacion);
    f.BuscarExecute();
    // The undo page reloads starting at the invoice answered, dropping F00012's notes.
    EXPECT_EQ(Filas(*p.XDocumentosCab, "FACTURA"), (QStringList{"F00013", "F00014"}));
    f.PFacturarAlbaranes->setCurrentWidget(f.TabAlbaranesCarga);
    f.BuscarExecute();
    // On the load page the answer's note A00002 becomes the start of the list.
    EXPECT_EQ(Filas(*p.XDocumentosCab, "ALBARAN"), (QStringList{"A00002", "A00003"}));
    // The tickets page has no search of its own.
    f.PFacturarAlbaranes->setCurrentWidget(f.TabDeshacerTickets);
    f.BuscarExecute();
    // The tickets page did not call the hook, so only the two earlier searches counted.
    EXPECT_EQ(busquedas, 2);
    // Cancelled: the list stays.
    p.BuscaDocumentos = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
    f.PFacturarAlbaranes->setCurrentWidget(f.TabAlbaranesCarga);
    f.BuscarExecute();
    EXPECT_EQ(Filas(*p.XDocumentosCab, "ALBARAN"), (QStringList{"A00002", "A00003"}));
}

// What the menu opened: the page in front, the label, the process menu and the list loaded.
struct Vista {
    // pagina is the object name of the page in front, entradas the process menu's items joined by
    // '|' and filas the sorted DOCUMENTO column joined by commas.
    QString pagina, etiqueta, entradas, filas;
};

TEST_F(EmpresaDeshacerFacturacionTest, PresetsDelMenu) {
    TAp().PerfilUsuario = "Administrador";
    QWidget principal;
    // The menu dispatcher's modal display is replaced by a hook that records what the form shows
    // and returns 0 instead of running the form.
    DespachoMenu despacho(DMFactu(), &principal);
    QList<Vista> vistas;
    despacho.MuestraModal = [&](QWidget* w) {
        auto& f = *static_cast<THFACTURARALBARANESVENTAS*>(w);
        QStringList entradas;
        for (int i = 0; i < f.MCFacturarAlbaranesVentas->Lista()->count(); ++i)
            entradas << f.MCFacturarAlbaranesVentas->Lista()->itemText(i);
        // The control page shows VAlbPendiente; every other page shows XDocumentosCab.
        fb::DataSet& lista = f.PFacturarAlbaranes->currentWidget() == f.TabAlbaranesBloqueados
                                 ? static_cast<fb::DataSet&>(DMKestrima().VAlbPendiente)
                                 : *f.Deshacer().XDocumentosCab;
        // Rows of equal order keys come in any order: the set is compared.
        QStringList filas = Filas(lista, "DOCUMENTO");
        filas.sort();
        vistas << Vista{f.PFacturarAlbaranes->currentWidget()->objectName(), f.Etiqueta->text(), entradas.join('|'),
                        filas.join(',')};
        return 0;
    };
    // While this object lives, the dispatcher's requests for this form get a plain new instance.
    RegistroFormularios::Temporal forma("THFACTURARALBARANESVENTAS", [](QWidget* padre) -> QWidget* {
        return new THFACTURARALBARANESVENTAS(padre);
    });
    struct Caso {
        const char *menu, *item, *pagina, *etiqueta, *entradas, *filas;
    };
    // Five menu items from two menus: each opens the form on its own page, with its own label and
    // process menu, and loads documents 101 to 104.
    const Caso casos[] = {
        {"MMenuFacturacion", "CargadeAlbaranes1", "TabAlbaranesCarga", "Facturar Albaranes Ventas",
         "Generales|Particulares|Buscar|Renumera Albaranes", "101,102,103,104"},
        {"MMenuFacturacion", "Facturas2", "TabDesHacerFacturacion", "Deshacer Facturación", "Deshacer Facturación",
         "101,102,103,104"},
        {"MMenuFacturacion", "Tickets3", "TabDeshacerTickets", "Deshacer Facturación Tickets",
         "Deshacer Facturación Tickets", "101,102,103,104"},
        {"MMenuKestrima", "DesHacerFacturacin1", "TabDesHacerFacturacion", "Deshacer Facturación",
         "Deshacer Facturación", "101,102,103,104"},
        {"MMenuKestrima", "ControlAlbaranes1", "TabAlbaranesBloqueados", "Deshacer Facturación", "Control Albaranes",
         "101,102,103,104"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        vistas.clear();
        // Each item is handled and shows the form exactly once.
        ASSERT_TRUE(despacho.Ejecuta(c.menu, c.item));
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_EQ(vistas[0].pagina, c.pagina);
        // The labels and menu items hold accented letters, so the literals are read as UTF-8.
        EXPECT_EQ(vistas[0].etiqueta, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(vistas[0].entradas, QString::fromUtf8(c.entradas));
        EXPECT_EQ(vistas[0].filas, c.filas);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // A profile without the right: the warning, and no form.
    TAp().PerfilUsuario = "Fichaje";
    vistas.clear();
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "Facturas2"));
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

}  // namespace
