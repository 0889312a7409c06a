// The end-of-ticket window's payment page driven as a cashier would: the methods it offers and
// their buttons, cash given and change, the clerk, the close rules (short payment, refunds, no
// clerk, invitations), the month-end customers and the mixed payment.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Payment-page tests on a window built straight from a TPreparacionFin, with touch messages
// answered by the test double.
class EmpresaFinTicketsPago : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::PonDatosFinTickets(empresa);
        pruebas::MensajeTactilRespondido::textos.clear();
    }

    // A window charging the amount, shown and active so that leaving a field counts.
    std::unique_ptr<THFINTICKETS> Ventana(double Importe, double Documento = 0) {
        auto w = std::make_unique<THFINTICKETS>();
        TPreparacionFin p;
        p.EImporte = Importe;
        p.Documento = Documento;
        // The window writes the outcome of the charge (state, method, cash given, change, seller,
        // split payments) into the fixture's cobro, which the tests read after closing it.
        w->PreparaCobro(p, cobro);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static void Escribe(QLineEdit* e, const QString& texto) {
        e->setFocus();
        // Selecting everything first makes the typed text replace whatever the field held.
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    static void Elige(THFINTICKETS& w, const QString& forma) {
        // findText gives -1 for a name the combo lacks, which would leave no method selected.
        w.CFormaPago->setCurrentIndex(w.CFormaPago->findText(forma));
    }
    static QStringList Entradas(QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }

    RegistroFormularios::Temporal tactil{"THMENSAJETACTIL",
                                         [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); }};
    // Shared by every window a test opens; the case loop resets it so that no earlier case's
    // outcome carries over.
    TCobroTicket cobro;
};

TEST_F(EmpresaFinTicketsPago, OfreceLasFormasDelMostradorEnSuOrdenYNombraLosBotones) {
    auto w = Ventana(10);
    EXPECT_EQ(Entradas(w->CFormaPago), (QStringList{"Contado", "Tarjeta", "Pago Mixto", "A Fin Mes", "Devolución Vale",
                                                   "Invitación"}));
    // A mixed method is no part of a mixed payment.
    for (QComboBox* c : w->CFormaPagoMixto)
        EXPECT_EQ(Entradas(c), (QStringList{"Contado", "Tarjeta", "A Fin Mes", "Devolución Vale", "Invitación"}));
    EXPECT_EQ(w->CFormaPago->currentText(), "Contado");
    EXPECT_EQ(w->CFormaPagoMixto[0]->currentText(), "Contado");
    QStringList botones;
    for (QToolButton* b : w->SBFormaPago) botones << b->text();
    // Eight method buttons: the first five are named, "Invitación" gets none though the combo
    // offers it, and the last three stay blank.
    EXPECT_EQ(botones, (QStringList{"Contado", "Tarjeta", "Pago Mixto", "A Fin Mes", "Devolución Vale", "", "", ""}));
    EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabFinal);
    // The window opens on the final page, ready for the cash given.
    EXPECT_TRUE(w->EEntrega->hasFocus());
}

TEST_F(EmpresaFinTicketsPago, LaEntregaVaciaEsElImporteYElCambioLaDiferencia) {
    struct Caso {
        const char* entrega;
        const char* quedaEntrega;
        double cambio;
    };
    // Traced for 12,30 due: empty becomes the amount with change 0; 20 gives 7,70; 12,3 gives 0;
    // 10 gives -2,30, shown rather than refused at this point.
    for (const Caso& c : {Caso{"", "12,30", 0}, Caso{"20", "20", 7.70}, Caso{"12,3", "12,3", 0}, Caso{"10", "10", -2.30}}) {
        auto w = Ventana(12.30);
        Escribe(w->EEntrega, QString::fromUtf8(c.entrega));
        // Leaving the cash field is what fills it and works out the change, which is why Ventana
        // waits until the window is active.
        w->EDependiente->setFocus();
        EXPECT_EQ(w->EEntrega->text(), QString::fromUtf8(c.quedaEntrega)) << c.entrega;
        EXPECT_NEAR(FuncionesTexto::TextoToReal(w->ECambio->text()), c.cambio, 1e-9) << c.entrega;
    }
}

TEST_F(EmpresaFinTicketsPago, GrabarCierraSoloConElDocumentoPagadoYDependiente) {
    // Amount due, cash given, method and clerk; what the window answers.
    struct Caso {
        double importe;
        const char* entrega;
        const char* forma;
        const char* dependiente;
        bool cierra;
        QStringList tactiles, cajas;
    };
    const QString corto = "Obligatorio Pagar Documento COMPLETO ...";
    const QString devolucion = "Obligatorio Pagar Documento Completo ...";
    const QString sinDependiente = "Obligatorio Aplicar Dependiente ...";
    // Traced outcomes: 5 given on 10 due raises the touch message and keeps the window; a refund
    // of -10 with only -5 gives two message-box texts instead; over-payment closes either way;
    // Invitación and voucher close with nothing given; an empty clerk is refused; an unknown clerk
    // "99" closes.
    const Caso casos[] = {
        {10, "5", "Contado", "3", false, {corto}, {}},
        {10, "10", "Contado", "3", true, {}, {}},
        {10, "20", "Tarjeta", "3", true, {}, {}},
        {-10, "-5", "Contado", "3", false, {}, {devolucion, " Obligado Cobrar Ticket ... "}},
        {-10, "-10", "Contado", "3", true, {}, {}},
        {-10, "-20", "Contado", "3", true, {}, {}},
        {10, "0", "Invitación", "3", true, {}, {}},
        {10, "0", "Devolución Vale", "3", true, {}, {}},
        {10, "10", "Contado", "", false, {}, {sinDependiente, " Salida No valida ... "}},
        {10, "10", "Contado", "99", true, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.importe) + " " + c.entrega + " " + c.forma + " [" + c.dependiente + "]");
        pruebas::MensajeTactilRespondido::textos.clear();
        mensajes->limpia();
        cobro = {};
        // A known starting seller shows whether the typed clerk replaces it: code 3 does, "99"
        // does not.
        cobro.VendedorTicket = 1;
        auto w = Ventana(c.importe);
        Elige(*w, QString::fromUtf8(c.forma));
        Escribe(w->EEntrega, QString::fromUtf8(c.entrega));
        w->EDependiente->setFocus();
        QTest::keyClicks(w->EDependiente, QString::fromUtf8(c.dependiente));
        w->BValidar->click();
        EXPECT_EQ(pruebas::MensajeTactilRespondido::textos, c.tactiles);
        EXPECT_EQ(mensajes->textos(), c.cajas);
        EXPECT_EQ(w->isVisible(), !c.cierra);
        if (c.cierra) {
            EXPECT_EQ(w->result(), 1);
            EXPECT_EQ(cobro.EstadoCobro, 0);
            EXPECT_EQ(cobro.FormaPagoCobro, w->CFormaPago->currentData().toInt());
            EXPECT_NEAR(cobro.EntregaCobro, FuncionesTexto::TextoToReal(QString::fromUtf8(c.entrega)), 1e-9);
            // The change is cash given minus amount due: for example -20 on -10 leaves -10.
            EXPECT_NEAR(cobro.DevueltaCobro, cobro.EntregaCobro - c.importe, 1e-9);
            // "99" is taken as it is: the seller stays the one the ticket had.
            EXPECT_EQ(cobro.VendedorTicket, QByteArray(c.dependiente) == "99" ? 1 : 3);
        } else {
            // A refused close leaves the charge state at 1 and the window on the final page.
            EXPECT_EQ(cobro.EstadoCobro, 1);
            EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabFinal);
        }
    }
}

TEST_F(EmpresaFinTicketsPago, ElDependienteTecleadoSeBuscaPorSuCodigo) {
    struct Caso {
        const char* tecleado;
        const char* queda;
        bool aviso;
    };
    // "3" turns into the clerk's name; "99" stays as typed with no warning; an unknown code, a
    // name, or a code followed by other text is cleared with the warning.
    for (const Caso& c : {Caso{"3", "Ana", false}, Caso{"99", "99", false}, Caso{"7", "", true},
                          Caso{"3 or 1=1", "", true}, Caso{"Ana", "", true}}) {
        SCOPED_TRACE(c.tecleado);
        pruebas::MensajeTactilRespondido::textos.clear();
        auto w = Ventana(10);
        w->EDependiente->setFocus();
        QTest::keyClicks(w->EDependiente, QString::fromUtf8(c.tecleado));
        // Leaving the clerk field is what triggers the lookup.
        w->EEntrega->setFocus();
        EXPECT_EQ(w->EDependiente->text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(pruebas::MensajeTactilRespondido::textos,
                  c.aviso ? QStringList{"Código NO VALIDO ..."} : QStringList{});
        // Going back into the field clears it for the next code.
        w->EDependiente->setFocus();
        EXPECT_EQ(w->EDependiente->text(), "");
    }
}

TEST_F(EmpresaFinTicketsPago, VolverYEscapeCancelanSinCobrar) {
    for (bool escape : {false, true}) {
        auto w = Ventana(10);
        Escribe(w->EEntrega, "10");
        if (escape)
            QTest::keyClick(w->EEntrega, Qt::Key_Escape);
        else
            w->BVolver->click();
        EXPECT_FALSE(w->isVisible());
        // Both ways out end with result 2 and mark the window and the charge with state 1, so
        // nothing is charged.
        EXPECT_EQ(w->result(), 2);
        EXPECT_EQ(w->EstadoFinTicket, 1);
        EXPECT_EQ(cobro.EstadoCobro, 1);
    }
}

TEST_F(EmpresaFinTicketsPago, ElTecladoEscribeEnElCampoEnfocado) {
    auto w = Ventana(10);
    w->EEntrega->setFocus();
    // Traced: 1,2 gives "12"; the point gives "12,"; 5 gives "12,5"; <- gives "12,"; 7 ends with
    // "12,7".
    for (const char* t : {"Tecla1", "Tecla2", "Tecla.", "Tecla5", "Tecla<-", "Tecla7"})
        w->findChild<QPushButton*>(t)->click();
    EXPECT_EQ(w->EEntrega->text(), "12,7");
    // "R" is Enter: on to the clerk, the change counted.
    w->findChild<QPushButton*>("TeclaR")->click();
    EXPECT_TRUE(w->EDependiente->hasFocus());
    // The change is 12,7 given minus 10 due, which is 2,7.
    EXPECT_NEAR(FuncionesTexto::TextoToReal(w->ECambio->text()), 2.7, 1e-9);
}

TEST_F(EmpresaFinTicketsPago, LosBotonesDeFormaDePagoEligenYPreparanLaPagina) {
    auto w = Ventana(8.5);
    w->BFormasPago->click();
    ASSERT_EQ(w->PFinTickets->currentWidget(), w->TabFormasPago);
    w->SBFormaPago[1]->click();  // Tarjeta: paid in full, on to the clerk
    EXPECT_EQ(w->CFormaPago->currentText(), "Tarjeta");
    EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabFinal);
    EXPECT_EQ(w->EEntrega->text(), w->EImporte->text());
    EXPECT_TRUE(w->EDependiente->hasFocus());

    w->BFormasPago->click();
    w->SBFormaPago[0]->click();  // Contado: the cash is typed
    EXPECT_EQ(w->CFormaPago->currentText(), "Contado");
    EXPECT_EQ(w->EEntrega->text(), "");
    EXPECT_TRUE(w->EEntrega->hasFocus());

    // The return button of the buttons page empties cash given and change.
    Escribe(w->EEntrega, "20");
    w->EDependiente->setFocus();
    w->BFormasPago->click();
    w->BVolverFormasPago->click();
    EXPECT_EQ(w->EEntrega->text(), "");
    EXPECT_EQ(w->ECambio->text(), "");

    // A voucher refund cannot pay a sale.
    Elige(*w, "Devolución Vale");
    w->CFormaPago->setFocus();
    // On an 8,50 sale, confirming "Devolución Vale" with Return only shows the message-service
    // text.
    QTest::keyClick(w->CFormaPago, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Operación no Aplicable ..."});
}

TEST_F(EmpresaFinTicketsPago, UnClienteAFinDeMesMarcaLasLineasDelTicket) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 1, 1.5});
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 1, 1.5});
    auto w = Ventana(4.5, 900);
    w->BFormasPago->click();
    // Button 3 is "A Fin Mes", which opens the month-end customer page.
    w->SBFormaPago[3]->click();
    ASSERT_EQ(w->PFinTickets->currentWidget(), w->TabClientesMostrador);
    ASSERT_EQ(w->GClientesMostrador->rowCount(), 1);
    EXPECT_EQ(w->GClientesMostrador->item(0, 1)->text(), "Bar Los Pinos SL");
    emit w->GClientesMostrador->cellDoubleClicked(0, 1);
    EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabFinal);
    // Picking the customer marks every line of document 900 with customer 51 and Albaran 'No' (a
    // single distinct value), and the lines of document 901 stay untouched.
    EXPECT_EQ(empresa.texto("select list( distinct Cliente || Albaran ) from Tickets where Documento = 900"), "51No");
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Documento = 901 and z( Cliente ) <> 0"), 0);

    // Cancelling the customer page takes the customer off again.
    w->BFormasPago->click();
    w->SBFormaPago[3]->click();
    w->BCancelaClientesMostrador->click();
    // Cancelling the page sets the customer of document 900's lines back to 0.
    EXPECT_EQ(empresa.numero("select max( Cliente ) from Tickets where Documento = 900"), 0);
}

TEST_F(EmpresaFinTicketsPago, ElPagoMixtoSoloSeAplicaSiSumaElTotal) {
    auto w = Ventana(12.30);
    w->BFormasPago->click();
    w->BPagoMixto->click();
    ASSERT_EQ(w->PFinTickets->currentWidget(), w->TabPagoMixto);
    EXPECT_EQ(w->CFormaPago->currentText(), "Pago Mixto");
    EXPECT_EQ(w->ETotalTicket->text(), "12,30");
    // Part i starts on the i-th entry, so the five parts begin with five different methods.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->CFormaPagoMixto[i]->currentIndex(), i);

    // 10,00 + 2,29 is not 12,30: nothing is applied and the first part's method takes the focus.
    Escribe(w->EImporteMixto[0], "10");
    Escribe(w->EImporteMixto[2], "2,29");
    w->BAplicarPagoMixto->click();
    EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabPagoMixto);
    EXPECT_TRUE(w->CFormaPagoMixto[0]->hasFocus());
    EXPECT_TRUE(cobro.PagosMixtos.empty());
    // An amount left with no date takes today's.
    EXPECT_EQ(w->EFechaMixto[0]->text(), core::Reloj::hoy().toString("dd/MM/yy"));

    // The first and third parts (the second empty) make two payments, in that order.
    Escribe(w->EImporteMixto[2], "2,30");
    w->BAplicarPagoMixto->click();
    ASSERT_EQ(cobro.PagosMixtos.size(), 2u);
    // Part 0 is Contado (method 1) and part 2 is "A Fin Mes" (method 4); the empty part 1 makes no
    // payment.
    EXPECT_EQ(cobro.PagosMixtos[0].FormaPago, 1);
    EXPECT_NEAR(cobro.PagosMixtos[0].Importe, 10, 1e-9);
    EXPECT_EQ(cobro.PagosMixtos[1].FormaPago, 4);
    EXPECT_NEAR(cobro.PagosMixtos[1].Importe, 2.30, 1e-9);
    EXPECT_EQ(w->PFinTickets->currentWidget(), w->TabFinal);
    // Once applied, the cash given becomes the total, the change field is disabled, and every part
    // amount is zeroed for the next use.
    EXPECT_EQ(w->EEntrega->text(), "12,30");
    EXPECT_FALSE(w->ECambio->isEnabled());
    EXPECT_TRUE(w->EDependiente->hasFocus());
    for (QLineEdit* e : w->EImporteMixto) EXPECT_EQ(FuncionesTexto::TextoToReal(e->text()), 0);

    QTest::keyClicks(w->EDependiente, "3");
    w->BValidar->click();
    EXPECT_EQ(cobro.EstadoCobro, 0);
    // The charge is recorded under method 3, while the split stays in PagosMixtos.
    EXPECT_EQ(cobro.FormaPagoCobro, 3);
    EXPECT_EQ(cobro.PagosMixtos.size(), 2u);
}

TEST_F(EmpresaFinTicketsPago, LaFacturaMixtaEmpiezaPorSusRecibosYDejaLosCobros) {
    // An invoice's receipts: the first six are the starting split, the seventh is left out.
    const QString periodo = TAp().Periodo;
    // Receipt i has an amount of 1,5×i and a date of the i-th of March; receipt 2 is method 2,
    // receipt 3 is method 8, and the rest are method 1.
    for (int i = 1; i <= 7; ++i)
        empresa.ejecuta(QStringLiteral("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, "
                                       "Importe, FormaPago, FechaCP, FechaFra, Periodo ) values( %1, 'Emitido', "
                                       "'F00007', %1, %2, %3, '%4-03-0%1', '%4-03-01', '%4' )")
                            .arg(i)
                            .arg(i * 1.5)
                            .arg(i == 2 ? 2 : i == 3 ? 8 : 1)
                            .arg(periodo));
    empresa.ejecuta(
        "insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, FechaFra, Periodo ) "
        "values( 20, 'Recibido', 'F00007', 1, 99, '2026-03-01', '" +
        periodo + "' )");
    DMFactu().FacturaBusqueda = "F00007";
    THFINTICKETS w;
    w.EImporte->setText("31,5");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // No PreparaCobro is called here, so the outcome is read from DMFactu's fields instead of the
    // fixture's cobro.
    w.PreparaPagoMixto("F00007");
    QStringList partes;
    for (int i = 0; i < 6; ++i)
        partes << w.CFormaPagoMixto[i]->currentText() + "|" + w.EImporteMixto[i]->text() + "|" +
                      w.EFechaMixto[i]->text();
    const QString a = periodo.right(2);
    // The six parts add up to 1,5×21 = 31,50, the amount shown. Method 8 matches no combo entry,
    // so the third part shows blank, and the 99 received receipt appears in none of the parts.
    EXPECT_EQ(partes, (QStringList{"Contado|1,50|01/03/" + a, "Tarjeta|3,00|02/03/" + a, "|4,50|03/03/" + a,
                                   "Contado|6,00|04/03/" + a, "Contado|7,50|05/03/" + a, "Contado|9,00|06/03/" + a}));
    // Without a method the third part's 4,50 goes nowhere: the split is retyped to the total.
    w.CFormaPagoMixto[2]->setCurrentIndex(1);
    Escribe(w.EImporteMixto[5], "0");
    // The new split is 1,5 + 3 + 4,5 + 6 + 16,5 = 31,5, with part 5 at 0, so five collections are
    // made.
    Escribe(w.EImporteMixto[4], "16,5");
    w.BAplicarPagoMixto->click();
    ASSERT_EQ(DMFactu().ListaCobros.size(), 5u);
    // The third part, now on the second entry (Tarjeta), keeps its receipt's date.
    EXPECT_EQ(DMFactu().ListaCobros[2].FormaPago, 2);
    EXPECT_EQ(QString(DMFactu().ListaCobros[2].FechaCP), "03/03/" + a);
    w.EDependiente->setFocus();
    QTest::keyClicks(w.EDependiente, "3");
    w.BValidar->click();
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(DMFactu().FormaPagoCobro, 3);
    EXPECT_NEAR(DMFactu().EntregaCobro, 31.5, 1e-9);
    EXPECT_EQ(DMFactu().ListaCobros.size(), 5u);
}

TEST_F(EmpresaFinTicketsPago, CapturasDeLaPaginaDePagoYDelPagoMixto) {
    auto w = Ventana(12.30);
    Escribe(w->EEntrega, "20");
    w->EDependiente->setFocus();
    QTest::keyClicks(w->EDependiente, "3");
    // Going back to the cash field makes the clerk's code be looked up, so the capture shows the
    // clerk's name.
    w->EEntrega->setFocus();
    EXPECT_FALSE(pruebas::Captura(*w, "FinTicketsPago").isEmpty());
    w->BFormasPago->click();
    EXPECT_FALSE(pruebas::Captura(*w, "FinTicketsFormasPago").isEmpty());
    w->BPagoMixto->click();
    Escribe(w->EImporteMixto[0], "10");
    Escribe(w->EImporteMixto[1], "2,3");
    w->ETotalTicket->setFocus();
    EXPECT_FALSE(pruebas::Captura(*w, "FinTicketsPagoMixto").isEmpty());
}

}  // namespace
