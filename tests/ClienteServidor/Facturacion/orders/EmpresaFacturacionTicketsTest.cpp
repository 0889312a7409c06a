// Invoicing a customer's tickets on a company copy: the tickets the customer's code names, marks
// by Space that are the acting user's, the credit document and the invoice with their numbers,
// lines and the copied header, the tickets detached; the refusals, nothing marked, and a failure
// half-way that changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturacionTickets.h"
#include "ClienteServidor/Facturacion/orders/PaginasTicketsPeriodo.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/CamposFacturacionPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Teclea;

// Fixture over ConModulosEmpresa that, before each test, seeds customers, articles, an earlier
// invoice and four tickets with their lines; Cliente, Ticket and Linea write rows straight into
// the company copy.
class EmpresaFacturacionTicketsTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        Datos();
    }

    void Datos() {
        // periodo is read from TAp before any insert, since every Periodo value and date below is
        // built from it; user 7 is the value the tests expect in Seleccion after a mark.
        periodo = TAp().Periodo;
        TAp().CodigoUsuario = 7;
        // Customer 1 pays by form 3, which the invoice header must take over; customer 99 is the
        // counter-sale account the tickets are written on.
        Cliente(1, "Distribuciones Norte SL", 3);
        Cliente(2, "Almacenes Sur SA", 1);
        Cliente(99, "Ventas Mostrador", 1);
        // The "$" article is the one the credit document's lines carry.
        for (const char* a : {"$", "A1", "A2"})
            empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion) values ('%1', 'Art %1')").arg(a));
        // An earlier invoice of the series.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Factura, Codigo, Cliente) "
                                "values (100, '%1', 'A00001', 'F00007', 2, '430000002')")
                            .arg(periodo));
        // Tickets 200, 201 and 203 name customer 1 and ticket 202 names customer 2; 203 falls in
        // April and 202 has no lines. The earlier F00007 makes the next invoice F00008.
        Ticket(200, "T00001", "03-10", 1);
        Ticket(201, "T00002", "03-15", 1);
        Ticket(202, "T00003", "03-16", 2);
        Ticket(203, "T00004", "04-02", 1);
        // Ticket 200 has 2 × 10 + 1 × 5 = 25 before VAT and 30.25 with it; ticket 201 has 3 × 10 =
        // 30 and 36.30; the 20 of ticket 203 belongs to the April ticket that stays unmarked.
        Linea(300, 200, "A1", 2, 10);
        Linea(301, 200, "A2", 1, 5);
        Linea(302, 201, "A1", 3, 10);
        Linea(303, 203, "A2", 4, 5);
    }

    void Cliente(int codigo, const QString& nombre, int formaPago) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, "
                                "NombreComercial, FormaPago) values ('%1', %2, 'CLI', '%3', 'Comercial %2', %4)")
                            .arg(Cuenta(codigo))
                            .arg(codigo)
                            .arg(nombre)
                            .arg(formaPago));
    }
    // 43 followed by the code padded to seven digits: Cuenta(1) gives 430000001 and Cuenta(99)
    // gives 430000099.
    static QString Cuenta(int codigo) { return QString("43%1").arg(codigo, 7, 10, QChar('0')); }
    // A counter-sale ticket that names a customer to invoice later.
    void Ticket(int doc, const QString& ticket, const QString& mesDia, int referencia) {
        // The ticket sits on counter customer 99 as CONTADO, with ReferenciaCliente naming the
        // customer to invoice; Caja 2, Almacen 1, Comensales 4 and ACuenta 7 let the test see
        // which header fields the new documents keep and which they reset. FechaTic is built as
        // period-month-day.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente, "
                                "Denominacion, ReferenciaCliente, Caja, Almacen, Comensales, ACuenta, FormaPago) "
                                "values (%1, '%2', '%3', '%2-%4', 99, '%5', 'CONTADO', %6, 2, 1, 4, 7, 1)")
                            .arg(doc)
                            .arg(periodo, ticket, mesDia, Cuenta(99))
                            .arg(referencia));
    }
    void Linea(int primario, int doc, const QString& articulo, double unidades, double precio) {
        // Importe, CuotaIva at 21 % and both totals are computed here, so 2 units at 10 store 20,
        // 4.2 and 24.2.
        const double importe = unidades * precio;
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, TotalUnidades, Precio, Iva, TipoIva, Importe, CuotaIva, Total, "
                                "TotalIvaIncluido) values (%1, %2, '%3', '%4', 'Art %4', %5, %5, %6, 21, '1', %7, "
                                "%8, %9, %9)")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(importe)
                            .arg(importe * 0.21)
                            .arg(importe * 1.21));
    }
    QString Columna(const QString& columna, const QString& donde) {
        // Returns one CabVentas value as text; callers pass a whole SQL condition, and any
        // expression, such as a count or a concatenation, can stand as the column.
        return empresa.texto(QString("select %1 from CabVentas where %2").arg(columna, donde));
    }
    QString Columna(const char* columna, int doc) { return Columna(columna, QString("Documento = %1").arg(doc)); }
    // Article, description and units of a document's lines, in order.
    QStringList Lineas(const QString& factura) {
        QStringList l;
        // The document is looked up by invoice number, then rows 1 to 3 in Primario order are read
        // one at a time with ROWS n TO n; units and amount are cast to integer so the text holds
        // no decimals.
        const QString doc = Columna("Documento", QString("Factura = '%1'").arg(factura));
        for (int i = 1; i <= 3; ++i)
            l << empresa.texto(QString("select Articulo || '|' || Denominacion || '|' || cast(Unidades as integer) || '|' || "
                                       "cast(Importe as integer) from LinVentas where Documento = %1 order by Primario "
                                       "rows %2 to %2")
                                   .arg(doc)
                                   .arg(i));
        return l;
    }
    // The ticket numbers the page's grid shows, in grid order.
    static QStringList Lista(PaginasTicketsPeriodo& p) { return pruebas::ValoresColumna(*p.XTickets, "TICKET"); }
    // The form in the tickets preset, on customer 1's tickets, opened with Enter.
    void AbreTickets(THFACTURARALBARANESVENTAS& f) {
        // The window must be active for key clicks to reach the focused widget. The preset slot is
        // called by name through the meta-object system, customer 1 is located in the customer
        // grid, and Enter on it must move to the tickets page with focus on the tickets grid.
        f.resize(1000, 640);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(QMetaObject::invokeMethod(&f, "ModoFacturarTicketsCliente"));
        ASSERT_EQ(f.PParticular->currentWidget(), f.TClientes);
        ASSERT_TRUE(f.XClientes->locate("CODIGO", fb::Value(qint64(1))));
        QTest::keyClick(f.BClientes, Qt::Key_Return);
        ASSERT_EQ(f.PParticular->currentWidget(), f.TabTickets);
        ASSERT_EQ(QApplication::focusWidget(), f.TicketsPeriodo().BTickets);
    }
    // The first two tickets marked with Space, as a user does.
    void MarcaDos(PaginasTicketsPeriodo& p) {
        // Marks the first and second rows of the grid and leaves the second one current.
        p.XTickets->first();
        QTest::keyClick(p.BTickets, Qt::Key_Space);
        p.XTickets->next();
        QTest::keyClick(p.BTickets, Qt::Key_Space);
    }
    // Counts every header of the copy, tickets and the seeded invoice included, so any document
    // written shows as a difference.
    int Documentos() { return empresa.numero("select count(*) from CabVentas"); }

    QString periodo;
};

TEST_F(EmpresaFacturacionTicketsTest, AbonoYFacturaDeLosTicketsMarcados) {
    // The clock is fixed at 20 March of the period's year, so the dates the form fills in are
    // known.
    core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 20), QTime(10, 0)));
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreTickets(f));
    PaginasTicketsPeriodo& p = f.TicketsPeriodo();
    // Only the tickets that name customer 1, with his name beside them.
    EXPECT_EQ(Lista(p), (QStringList{"T00001", "T00002", "T00004"}));
    EXPECT_EQ(p.IBGet3->text(), "Distribuciones Norte SL");
    // The amount column shows each ticket's total with VAT.
    const QHash<double, double> totales = FacturacionTickets::TotalesTickets(1, periodo);
    EXPECT_NEAR(totales.value(200), 30.25, 1e-6);
    EXPECT_NEAR(totales.value(201), 36.30, 1e-6);

    // Space flips; Space twice leaves a ticket as it was; "Selecciona 1" flips the current one.
    MarcaDos(p);
    // After MarcaDos the second ticket is current, so this Space unmarks 201 and the button marks
    // it again; 203 was never marked, so its null Seleccion reads empty.
    QTest::keyClick(p.BTickets, Qt::Key_Space);
    QTest::mouseClick(p.BSeleccionar, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 200), "7");
    EXPECT_EQ(Columna("Seleccion", 201), "7");
    EXPECT_TRUE(Columna("Seleccion", 203).isEmpty());
    pruebas::Captura(f, "THFACTURARALBARANESVENTASTickets");
    // Enter leaves the list for the fields below it.
    QTest::keyClick(p.BTickets, Qt::Key_Return);
    // Focus moves off the grid, and the mark on 201 is unchanged.
    EXPECT_NE(QApplication::focusWidget(), p.BTickets);
    EXPECT_EQ(Columna("Seleccion", 201), "7");

    // The credit series is typed in lower case and still yields R00001; the date 2003 is day 20 of
    // month 3.
    Teclea(p.ESerieAbono, "r");
    Teclea(p.ESerieFactura, "F");
    Teclea(p.EFechaFra, "2003");
    QTest::mouseClick(p.BFacturarTickets, Qt::LeftButton);
    // The run raised no message of any kind.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // The credit document cancels the three lines, with the ticket and its date as description.
    const QString yy = periodo.right(2);
    const QString abono = QString("Factura = 'R00001' and Periodo = '%1'").arg(periodo);
    EXPECT_EQ(Columna("count(*)", abono), "1");
    // yy is the period's last two digits, since the credit lines print each ticket's date as
    // dd/mm/yy. Each ticket line becomes a "$" line with negative units and amount: 2 units making
    // 20 become -2 and -20.
    EXPECT_EQ(Lineas("R00001"), (QStringList{"$|T00001 de Fecha 10/03/" + yy + "|-2|-20",
                                             "$|T00001 de Fecha 10/03/" + yy + "|-1|-5",
                                             "$|T00002 de Fecha 15/03/" + yy + "|-3|-30"}));
    // The invoice repeats them to the customer.
    const QString factura = QString("Factura = 'F00008' and Periodo = '%1'").arg(periodo);
    // F00008 follows F00007, the last invoice of the series; the lines keep the tickets' articles,
    // descriptions and units in Primario order.
    EXPECT_EQ(Lineas("F00008"), (QStringList{"A1|Art A1|2|20", "A2|Art A2|1|5", "A1|Art A1|3|30"}));
    // The invoice goes to customer 1 with his payment form 3, not the ticket's 1, while the credit
    // document stays on counter customer 99 as CONTADO.
    EXPECT_EQ(Columna("Codigo || '|' || Cliente || '|' || Denominacion || '|' || FormaPago", factura),
              "1|" + Cuenta(1) + "|Distribuciones Norte SL|3");
    EXPECT_EQ(Columna("Codigo || '|' || Cliente || '|' || Denominacion", abono), "99|" + Cuenta(99) + "|CONTADO");
    // Both dated with the typed day in the period's year; the rest of the first ticket's header copied.
    for (const QString& donde : {abono, factura}) {
        SCOPED_TRACE(donde.toStdString());
        // FechaDocumento keeps the typed 2003 and FechaFra gets 20 March of the period's year.
        EXPECT_EQ(Columna("FechaDocumento || '|' || extract(year from FechaFra) || '-' || extract(month from FechaFra) "
                          "|| '-' || extract(day from FechaFra)",
                          donde),
                  "2003|" + periodo + "-3-20");
        // Ticket, ACuenta and Comensales are cleared and Seleccion is null, read as -1 through
        // coalesce, while Caja 2, Almacen 1, the first ticket's day 10 in FechaTic and reference 1
        // are copied.
        EXPECT_EQ(Columna("coalesce(Ticket, '') || '|' || cast(ACuenta as integer) || '|' || Comensales || '|' || Caja || '|' || "
                          "Almacen || '|' || extract(day from FechaTic) || '|' || coalesce(Seleccion, -1) || '|' || "
                          "ReferenciaCliente",
                          donde),
                  "|0|0|2|1|10|-1|1");
    }
    // (20 + 5 + 30) × 1.21 = 66.55, read as 6655 hundredths so no decimal text is compared.
    EXPECT_EQ(empresa.numero("select cast(Totales * 100 as integer) from TotVentas where Documento = (select "
                             "Documento from CabVentas where " + factura + ")"),
              6655);

    // The tickets invoiced leave the customer; the unmarked one stays.
    for (int doc : {200, 201}) {
        SCOPED_TRACE(doc);
        // An invoiced ticket has its reference and its mark both set to 0.
        EXPECT_EQ(Columna("ReferenciaCliente || '|' || Seleccion", doc), "0|0");
    }
    // Ticket 203 was not marked and keeps naming customer 1, so the reloaded list shows only
    // T00004 and focus returns to the grid.
    EXPECT_EQ(Columna("ReferenciaCliente", 203), "1");
    EXPECT_EQ(Lista(p), QStringList{"T00004"});
    EXPECT_EQ(QApplication::focusWidget(), p.BTickets);
    // The print stood on the new invoice.
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("FACTURA").asString().trimmed(), "F00008");

    // Nothing marked: no document, nothing said, the list reloaded.
    const int antes = Documentos();
    // A second run with nothing marked writes nothing, raises no message and leaves the list as it
    // was.
    QTest::mouseClick(p.BFacturarTickets, Qt::LeftButton);
    EXPECT_EQ(Documentos(), antes);
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(Lista(p), QStringList{"T00004"});
}

// Each case leaves one field wrong and expects one message, focus on that field, no new document,
// and ticket 200 still naming customer 1 and marked by user 7.
TEST_F(EmpresaFacturacionTicketsTest, RechazosSinEscribirNada) {
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreTickets(f));
    PaginasTicketsPeriodo& p = f.TicketsPeriodo();
    MarcaDos(p);
    const int antes = Documentos();
    struct Caso {
        const char *abono, *factura, *fecha, *mensaje;
        // Pointer to the PaginasTicketsPeriodo member that must hold focus after the refusal.
        TIBEditGet* PaginasTicketsPeriodo::*foco;
    };
    for (const Caso& c : {Caso{"", "F", "2003", "Serie o Factura No Correcta ...", &PaginasTicketsPeriodo::ESerieAbono},
                          Caso{"R", "", "2003", "Serie o Factura No Correcta ...", &PaginasTicketsPeriodo::ESerieFactura},
                          Caso{"R", "F", "3102", "Fecha No Correcta ...", &PaginasTicketsPeriodo::EFechaFra}}) {
        SCOPED_TRACE(c.mensaje);
        // Messages are cleared so only this case's message is compared.
        mensajes->limpia();
        Teclea(p.ESerieAbono, c.abono);
        Teclea(p.ESerieFactura, c.factura);
        // The date field refuses an impossible day itself when it is left: the page's own check
        // is tried with the field still in hand.
        Teclea(p.EFechaFra, c.fecha);
        p.BFacturarTicketsClick();
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje}) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), p.*c.foco)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(Documentos(), antes);
        // Ticket 200 keeps reference 1 and the mark of user 7 after every refusal.
        EXPECT_EQ(Columna("ReferenciaCliente || '|' || Seleccion", 200), "1|7");
    }
}

// The trigger lets the R credit document through and refuses any header whose Factura starts with
// F, so the run fails after the credit document is written.
TEST_F(EmpresaFacturacionTicketsTest, UnFalloAMitadNoDejaNada) {
    // The database refuses the invoice after the credit document is written.
    empresa.ejecuta("create exception EPRUEBATICKETS 'Fallo de prueba'");
    empresa.ejecuta("create trigger TRPRUEBATICKETS for CabVentas active before insert position 99 as begin "
                    "if (new.Factura starting with 'F') then exception EPRUEBATICKETS; end");
    // Conecta is called after the exception and trigger exist, and the acting user is set to 7
    // again after it, matching the Seleccion the checks expect.
    Conecta();
    TAp().CodigoUsuario = 7;
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreTickets(f));
    PaginasTicketsPeriodo& p = f.TicketsPeriodo();
    MarcaDos(p);
    const int documentos = Documentos();
    const int lineas = empresa.numero("select count(*) from LinVentas");
    p.ESerieAbono->setText("R");
    p.ESerieFactura->setText("F");
    p.EFechaFra->setText("2003");
    p.BFacturarTicketsClick();
    // The only message is FacturacionParticular::kCancelada; the unchanged counts of headers and
    // lines, the absent VFR and VFF rows, the tickets' marks and the list all show the credit
    // document undone along with the invoice.
    EXPECT_EQ(mensajes->textos(), QStringList{FacturacionParticular::kCancelada});
    EXPECT_EQ(Documentos(), documentos);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), lineas);
    EXPECT_EQ(empresa.numero("select count(*) from NumerosCuentas where Clase in ('VFR', 'VFF')"), 0);
    for (int doc : {200, 201}) {
        SCOPED_TRACE(doc);
        EXPECT_EQ(Columna("ReferenciaCliente || '|' || Seleccion", doc), "1|7");
    }
    EXPECT_EQ(Lista(p), (QStringList{"T00001", "T00002", "T00004"}));
}

// The clock is fixed at 25 March, which the date field shows as 2503 once its slashes are removed.
TEST_F(EmpresaFacturacionTicketsTest, EleccionTicketsDelPuestoTactil) {
    core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 25), QTime(10, 0)));
    DMFactu().ClienteBusqueda = 2;
    THFACTURARALBARANESVENTAS f;
    f.show();
    // The touch preset is invoked by name; JvXPButton3 then opens the customer page and resets
    // ClienteBusqueda from 2 to 0.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "ModoTicketAlbaran"));
    QTest::mouseClick(f.JvXPButton3, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TClientes);
    EXPECT_EQ(DMFactu().ClienteBusqueda, 0);
    EXPECT_EQ(f.TicketsPeriodo().EFechaFra->text().remove('/'), "2503");
    EXPECT_TRUE(f.PanelFlechas->isVisible());
    // Only the tickets tab is offered; both pending delivery-note tabs are hidden.
    EXPECT_TRUE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TabTickets)));
    EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TAlbaranesPendientes)));
    EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TabAlbaranesPendientesTactil)));
    // The customers that tickets name, from the first.
    f.XClientes->fetchAllRows();
    // All rows are fetched before counting, so recordCount is complete: customers 1 and 2, the
    // ones tickets name, with 1 first; counter customer 99 is not listed.
    EXPECT_EQ(f.XClientes->recordCount(), 2);
    EXPECT_EQ(f.XClientes->fieldByName("CODIGO").asInteger(), 1);
    // The big button opens the tickets page.
    QTest::mouseClick(f.BSelectCliente, Qt::LeftButton);
    // BSelectCliente opens the tickets of the current customer, 1, listing his three tickets.
    EXPECT_EQ(f.PParticular->currentWidget(), f.TabTickets);
    EXPECT_EQ(Lista(f.TicketsPeriodo()), (QStringList{"T00001", "T00002", "T00004"}));
    // "Selecciona Mes" marks the tickets of the current one's month; "Volver" to the customers.
    f.TicketsPeriodo().XTickets->first();
    // With T00001 current, BSeleccion marks both March tickets, 200 and 201, and leaves April's
    // 203 unmarked.
    QTest::mouseClick(f.TicketsPeriodo().BSeleccion, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 200), "7");
    EXPECT_EQ(Columna("Seleccion", 201), "7");
    EXPECT_TRUE(Columna("Seleccion", 203).isEmpty());
    // SpeedButton3 returns to the customer page.
    QTest::mouseClick(f.TicketsPeriodo().SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TClientes);
}

}  // namespace
