// The ticket list page on a company: it opens on the month's last ticket of the till, moves by
// months without wrapping, changes a number with the typed answer (a used one refused with the
// system's warning), renumbers on Ctrl+R from the current row; the ticket-number dialog offers
// the period and the one before, and "Volver" leaves the outputs as they were. Pictures of both.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THPIDETICKET.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class TablaTicketsTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        mes = core::Reloj::hoy().month();
        for (int n = 1; n <= 4; ++n)
            empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FormaPago, Caja, "
                                    "Almacen, Comensales) values (%1, '%2', 'T0000%1', '%3', 1, 1, 1, %1)")
                                .arg(n)
                                .arg(periodo, core::Reloj::hoy().toString("yyyy-MM-dd")));
        empresa.ejecuta("update TotVentas set Totales = 12.5 * Documento, ListadoTicket = 'Si'");
        OpVentas().SerieTPVCV = QStringLiteral("T");
    }
    void TearDown() override {
        ConModulosEmpresa::TearDown();
    }

    QString periodo;
    int mes = 1;
};

TEST_F(TablaTicketsTest, ListaMesesNumeroYRenumeracion) {
    THTABLATICKETS t;
    t.resize(900, 420);
    t.CajaUsuario = 1;
    QStringList respuestas;
    t.PideTexto = [&](const QString&, const QString&, QString& valor) {
        if (respuestas.isEmpty()) return false;
        valor = respuestas.takeFirst();
        return true;
    };
    t.CargaTablaTickets(QString());
    EXPECT_EQ(t.Filas(), 4);
    EXPECT_EQ(t.TicketFila(), "T00004");  // no start ticket: the last row
    t.CargaTablaTickets("T00002");
    EXPECT_EQ(t.TicketFila(), "T00002");  // a start ticket: the first row at or after it
    EXPECT_FALSE(pruebas::Captura(t, "posc_tabla_tickets").isEmpty());

    // A number the period has is refused; a free one is taken and the list reloaded.
    respuestas = {"3"};
    t.CambiaNumeroTicket();
    EXPECT_TRUE(mensajes->textos().contains("Ticket NO Posible ..."));
    respuestas = {"77"};
    t.CambiaNumeroTicket();
    EXPECT_TRUE(mensajes->textos().contains("Operación Ocurrida Satisfactoriamente ..."));
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 2"), "T00077");

    // Ctrl+R from the second row: the rows before it keep their numbers.
    t.CargaTablaTickets(QString());
    t.XTablaTickets.setRecNo(2);
    mensajes->respuestas = {core::Respuesta::Ok};
    respuestas = {"Z"};
    QTest::keyClick(t.BTablaTickets, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 1"), "T00001");
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 3"), "Z00001");
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 2"), "Z00003");

    // Months do not wrap, and the month button shows the name.
    t.MesTablaTickets = 1;
    t.BAnteriorMesClick();
    EXPECT_EQ(t.MesTablaTickets, 1);
    t.MesTablaTickets = 12;
    t.BSiguienteMesClick();
    EXPECT_EQ(t.MesTablaTickets, 12);
    t.BMesClick();
    EXPECT_EQ(t.MesTablaTickets, mes);
    EXPECT_EQ(t.BMes->text(), THTABLATICKETS::NombreMesMayusculas(mes));
    EXPECT_EQ(THTABLATICKETS::NombreMesMayusculas(5), "MAYO");
}

TEST_F(TablaTicketsTest, FacturarPasaElTicketDeLaFilaAlMostradorYRecargaDesdeEl) {
    THTABLATICKETS t;
    t.CajaUsuario = 1;
    t.CargaTablaTickets("T00002");
    // Opened without the counter screen: told, nothing done.
    t.COpcionTicket->setCurrentText("Facturar");
    t.BProcesar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Facturar Ticket NO Disponible ..."});
    QStringList pedidos;
    t.FacturaTicket = [&](const QString& ticket) { pedidos << ticket; };
    t.BProcesar->click();
    t.XTablaTickets.setRecNo(2);  // the list starts at T00002
    t.BFacturar->click();
    EXPECT_EQ(pedidos, (QStringList{"T00002", "T00003"}));
    EXPECT_EQ(t.TicketFila(), "T00003");
}

TEST_F(TablaTicketsTest, DialogoDeNumeroDeTicket) {
    EXPECT_EQ(THPIDETICKET::Periodos("2014"), (QStringList{"2014", "2013"}));
    DMFactu().TicketBusqueda = QStringLiteral("T00009");
    {
        THPIDETICKET d;
        d.ETicket->setText("T00001");
        EXPECT_EQ(d.CPeriodo->count(), 2);
        EXPECT_EQ(d.CPeriodo->currentText(), periodo);
        EXPECT_FALSE(pruebas::Captura(d, "posc_pide_ticket").isEmpty());
        d.BVolver->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(QString(DMFactu().TicketBusqueda), "T00009");
        EXPECT_TRUE(d.TicketBusqueda.isEmpty());
    }
    THPIDETICKET d;
    d.ETicket->setText("T000123");
    d.CPeriodo->setCurrentIndex(1);
    d.BOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.TicketBusqueda, "T00012");
    EXPECT_EQ(d.PeriodoBusqueda, QString::number(periodo.toInt() - 1));
    EXPECT_EQ(QString(DMFactu().TicketBusqueda), "T00012");
}

}  // namespace
