// The manual ticket window on a company: amounts typed on the keypad become "Varios" lines; F9
// takes the payment and then saves, F10 saves, takes the payment and prints; the business day
// before 06:00; a save that fails half-way leaves no document and the lines, and the next save
// writes them once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THTICKETSMANUALES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Every test starts at 12:00 on 15 March 2026 on till 3, with series T, and the payment window is
// replaced by a scripted one.
class EmpresaTicketsManuales : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        // Till 3 is written to each working line and to the header's Caja.
        TAp().CajaUsuario = 3;
        // Series T gives the numbers T00001, T00002 and on.
        modulos->OpVentas().SerieTPVCV = "T";
        modulos->OpVentas().CtaTpvCV = "430000001";
        // The VentasDefecto account is what the "Varios" lines carry as ContraPartida, since the $
        // article has none.
        empresa.ejecuta("update or insert into Configuracion( CodigoItem, ValorItem ) values( 'VentasDefecto', "
                        "'700000001' ) matching( CodigoItem )");
        // The manual article exists, without a sales account of its own.
        empresa.ejecuta("update or insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '$', "
                        "'Varios', '" + periodo + "' ) matching( CodigoArticulos )");
        core::Reloj::fija(QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
        // The script is cleared so none from an earlier test answers, and the registration makes
        // kFinTickets build a FinTicketsGuion while fin holds it.
        pruebas::FinTicketsGuion::guion = nullptr;
        fin.emplace(CierreMostrador::kFinTickets, [](QWidget*) { return new pruebas::FinTicketsGuion; });
    }
    void TearDown() override {
        // Teardown reverses the setup: any armed failure off, the payment window's registration
        // dropped, the clock released and the script cleared, all before the base teardown.
        fb::FallosPrueba::desarma();
        fin.reset();
        core::Reloj::libera();
        pruebas::FinTicketsGuion::guion = nullptr;
        ConModulosEmpresa::TearDown();
    }

    // The amount typed on the keypad's buttons ("," is its decimal key) and "+".
    static void Teclea(THTICKETSMANUALES& w, const QString& importe) {
        for (const QChar c : importe) {
            if (c == u',')
                w.SpeedButton26->click();
            else
                w.Digitos[c.digitValue()]->click();
        }
        w.SBTeclaMas->click();
    }
    // The payment window answering OK with method 2, clerk 4, 10 given and that change.
    void PagoConTarjeta(double devuelta) {
        // The script records what the window was offered; EstadoCobro 0 accepts while the
        // cancelling scripts use 1, and 2 and 4 come back as FormaPago and Representante.
        pruebas::FinTicketsGuion::guion = [devuelta, this](const TPreparacionFin& p, TCobroTicket& c) {
            importeOfrecido = p.EImporte;
            formaPagoActiva = p.FormaPagoActiva;
            c.EstadoCobro = 0;
            c.FormaPagoCobro = 2;
            c.VendedorTicket = 4;
            c.EntregaCobro = 10;
            c.DevueltaCobro = devuelta;
        };
    }
    // Fields of the only header: Ticket, FechaDocumento, day of FechaTic, Cliente, FormaPago,
    // Representante, Caja, then ACuenta, Entrega and Devuelta with two decimals.
    std::string Cabecera() {
        return empresa
            .texto("select Ticket || '|' || FechaDocumento || '|' || extract( day from FechaTic ) || '|' || "
                   "TrimM( Cliente ) || '|' || FormaPago || '|' || Representante || '|' || Caja || '|' || "
                   "cast( ACuenta as numeric( 9, 2 ) ) || '|' || cast( Entrega as numeric( 9, 2 ) ) || '|' || "
                   "cast( Devuelta as numeric( 9, 2 ) ) from CabVentas")
            .toStdString();
    }
    double Cuenta(const char* tabla) { return empresa.numero(QStringLiteral("select count(*) from ") + tabla); }

    QString periodo;
    // -1 and true are values the script replaces, so a check against them shows it ran.
    double importeOfrecido = -1;
    bool formaPagoActiva = true;
    std::optional<RegistroFormularios::Temporal> fin;
};

TEST_F(EmpresaTicketsManuales, ElTecladoHaceLineasVariosYLosBotonesDeGrabarLasSiguen) {
    THTICKETSMANUALES w;
    w.ModoTickets();
    w.show();
    EXPECT_FALSE(w.SBGrabarTicket->isEnabled());
    // Nothing, 0 and a cleared amount add no line.
    w.SBTeclaMas->click();
    Teclea(w, "0");
    w.Digitos[7]->click();
    w.SpeedButton27->click();
    EXPECT_TRUE(w.ENumerico->text().isEmpty());
    w.SBTeclaMas->click();
    EXPECT_EQ(w.BTickets->rowCount(), 0);
    EXPECT_FALSE(w.SBGrabarImprimirTicket->isEnabled());

    // 1,50 + 2 + 3,25 make three lines and a total of 6,75.
    Teclea(w, "1,50");
    Teclea(w, "2");
    // The back key takes the last digit away: 3,259 becomes 3,25.
    for (const char* t : {"3", ",", "2", "5", "9"})
        t[0] == ',' ? w.SpeedButton26->click() : w.Digitos[t[0] - '0']->click();
    w.SpeedButton29->click();
    EXPECT_EQ(w.ENumerico->text(), "3,25");
    w.SBTeclaMas->click();
    ASSERT_EQ(w.BTickets->rowCount(), 3);
    EXPECT_EQ(w.BTickets->item(0, 0)->text(), "$");
    EXPECT_EQ(w.BTickets->item(1, 1)->text(), "Varios");
    EXPECT_EQ(w.BTickets->item(2, 2)->text(), "3,25");
    EXPECT_EQ(w.ETotal->text(), "6,75");
    EXPECT_TRUE(w.SBGrabarTicket->isEnabled());
    // Each line is also kept in Tickets with till 3, table 0 and one unit; the distinct list
    // collapses the three rows to one value.
    EXPECT_EQ(empresa.texto("select list( distinct Caja || '/' || Mesa || '/' || cast( Unidades as integer ) ) from Tickets"), "3/0/1");
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("tickets_manuales")).isEmpty());

    // The keyboard: Enter goes to the grid, Delete there deletes the line, Escape with lines stays.
    QTest::keyClick(w.ENumerico, Qt::Key_Return);
    // Return has moved the focus to the grid; deleting row 1, the 2,00 line, leaves 6,75 - 2 =
    // 4,75.
    w.BTickets->setCurrentCell(1, 0);
    QTest::keyClick(w.BTickets, Qt::Key_Delete);
    EXPECT_EQ(w.BTickets->rowCount(), 2);
    EXPECT_EQ(w.ETotal->text(), "4,75");
    QTest::keyClick(w.BTickets, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Two clicks delete the two remaining lines, after which the exit button closes the window.
    w.SBBorrar->click();
    w.SBBorrar->click();
    EXPECT_EQ(w.BTickets->rowCount(), 0);
    EXPECT_FALSE(w.SBGrabarTicket->isEnabled());
    EXPECT_FALSE(w.SBGrabarImprimirTicket->isEnabled());
    w.SBSalida->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(EmpresaTicketsManuales, F9CobraYGrabaUnTicketYCanceladoNoGrabaNada) {
    THTICKETSMANUALES w;
    w.ModoTickets();
    w.show();
    Teclea(w, "1,50");
    Teclea(w, "2");
    Teclea(w, "3,25");
    // Cancelled in the payment window: nothing written, the lines stay and keep the window open.
    pruebas::FinTicketsGuion::guion = [](const TPreparacionFin&, TCobroTicket& c) { c.EstadoCobro = 1; };
    // F9 only reaches the window while it is active.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(Cuenta("CabVentas"), 0);
    EXPECT_EQ(Cuenta("Tickets"), 3);
    w.SBSalida->click();
    EXPECT_TRUE(w.isVisible());

    PagoConTarjeta(3.25);
    // The window is offered 6,75 with the payment method locked; in the header trace below,
    // T00001, date 1503 and day 15 are followed by the TPV account, method 2, clerk 4, till 3,
    // 6.75 owed, 10 given and 10 - 6.75 = 3.25 change.
    w.SBGrabarTicket->click();
    EXPECT_DOUBLE_EQ(importeOfrecido, 6.75);
    EXPECT_FALSE(formaPagoActiva);
    EXPECT_EQ(w.NumeroTicket, "T00001");
    EXPECT_EQ(Cabecera(), "T00001|1503|15|430000001|2|4|3|6.75|10.00|3.25");
    // Three lines in order, each with the default sales account.
    EXPECT_EQ(empresa.texto("select list( Articulo || '/' || Denominacion || '/' || cast( TotalIvaIncluido as numeric( 9, 2 ) ) || '/' || "
                            "TrimM( ContraPartida ), ';' ) from ( select * from LinVentas order by Primario )"),
              "$/Varios/1.50/700000001;$/Varios/2.00/700000001;$/Varios/3.25/700000001");
    // After the save, the working lines, the grid and the total are emptied.
    EXPECT_EQ(Cuenta("Tickets"), 0);
    EXPECT_EQ(w.BTickets->rowCount(), 0);
    EXPECT_TRUE(w.ETotal->text().isEmpty());
    EXPECT_FALSE(w.SBGrabarTicket->isEnabled());
    // F9 with nothing to save does nothing.
    w.SBGrabarTicket->click();
    EXPECT_EQ(Cuenta("CabVentas"), 1);
    w.SBSalida->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(EmpresaTicketsManuales, F10GrabaAntesDelCobroEImprimeAunqueSeCancele) {
    THTICKETSMANUALES w;
    QStringList impresos;
    w.Impresion = [&](const QString& t) { impresos << t; };
    w.ModoTickets();
    w.show();
    // Cash left by an earlier payment window is this save's cash given and change.
    w.Cobro.EntregaCobro = 5;
    w.Cobro.DevueltaCobro = 1;
    Teclea(w, "4");
    pruebas::FinTicketsGuion::guion = [this](const TPreparacionFin&, TCobroTicket& c) {
        EXPECT_EQ(Cuenta("CabVentas"), 1);  // already written
        c.EstadoCobro = 1;
    };
    w.SBGrabarImprimirTicket->click();
    // The cancelled payment still leaves the header saved first, with method 1, clerk 1, 4.00
    // owed, the preset 5.00 given and 1.00 change, and the print follows.
    EXPECT_EQ(Cabecera(), "T00001|1503|15|430000001|1|1|3|4.00|5.00|1.00");
    EXPECT_EQ(impresos, QStringList{"T00001"});

    // Paid: the payment is recorded on the ticket, whose cash stays what it was at the save.
    Teclea(w, "2,5");
    PagoConTarjeta(7.5);
    // Owed 2.50, given 10, change 10 - 2.5 = 7.5; method 2 and clerk 4 are stored, but Entrega and
    // Devuelta stay 0.00, the cash at this save, as Cobro was emptied after the first.
    w.SBGrabarImprimirTicket->click();
    EXPECT_EQ(empresa.texto("select FormaPago || '|' || Representante || '|' || cast( ACuenta as numeric( 9, 2 ) ) || '|' "
                            "|| cast( Entrega as numeric( 9, 2 ) ) || '|' || cast( Devuelta as numeric( 9, 2 ) ) from CabVentas where Ticket = 'T00002'"),
              "2|4|2.50|0.00|0.00");
    EXPECT_EQ(impresos, (QStringList{"T00001", "T00002"}));
    EXPECT_EQ(w.Cobro.EntregaCobro, 0);
    EXPECT_EQ(Cuenta("Tickets"), 0);
}

// A time before 06:00 belongs to the previous business day: 05:59 on 15 March saves as 1403, day
// 14, and 06:00 as 1503.
TEST_F(EmpresaTicketsManuales, LaFechaDeNegocioCambiaALasSeis) {
    const struct {
        QTime hora;
        const char* fila;
    } casos[] = {{QTime(5, 59), "T00001|1403|14"}, {QTime(6, 0), "T00002|1503|15"}};
    // One window serves both saves, so numbering runs T00001 then T00002.
    THTICKETSMANUALES w;
    w.ModoTickets();
    PagoConTarjeta(0);
    for (const auto& c : casos) {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 15), c.hora));
        Teclea(w, "1");
        w.SBGrabarTicket->click();
        EXPECT_EQ(empresa
                      .texto(QStringLiteral("select Ticket || '|' || FechaDocumento || '|' || extract( day from "
                                            "FechaTic ) from CabVentas where Ticket = '%1'")
                                 .arg(w.NumeroTicket))
                      .toStdString(),
                  c.fila);
    }
}

TEST_F(EmpresaTicketsManuales, UnFalloAMitadNoDejaDocumentoYLaSiguienteGrabaUnaVez) {
    THTICKETSMANUALES w;
    w.ModoTickets();
    Teclea(w, "1");
    Teclea(w, "2");
    PagoConTarjeta(0);
    // Messages are cleared so the check below counts only the error of the failed save.
    mensajes->limpia();
    {
        // The first line goes in, the second fails.
        fb::FalloPruebaArmado fallo("into LinVentas", -1, 1);
        w.SBGrabarTicket->click();
        // The armed failure must really fire, or the checks after it would prove nothing.
        EXPECT_GT(fb::FallosPrueba::disparados(), 0);
    }
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_FALSE(mensajes->textos().front().trimmed().isEmpty());
    // The header and first line are gone with the failure, while the two working lines remain in
    // Tickets and the grid.
    EXPECT_EQ(Cuenta("CabVentas"), 0);
    EXPECT_EQ(Cuenta("LinVentas"), 0);
    EXPECT_EQ(Cuenta("Tickets"), 2);
    EXPECT_EQ(w.BTickets->rowCount(), 2);
    EXPECT_TRUE(w.SBGrabarTicket->isEnabled());

    // The retry writes one header and two lines, and the failed attempt did not use up T00001.
    w.SBGrabarTicket->click();
    EXPECT_EQ(Cuenta("CabVentas"), 1);
    EXPECT_EQ(Cuenta("LinVentas"), 2);
    EXPECT_EQ(Cuenta("Tickets"), 0);
    EXPECT_EQ(w.NumeroTicket, "T00001");
}

}  // namespace
