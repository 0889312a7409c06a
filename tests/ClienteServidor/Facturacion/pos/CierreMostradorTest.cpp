// The charge command of the counter through the form registry: a scripted end-of-ticket window
// registered as THFINTICKETS fills the charge state and marks the lines for an invoice; without the
// window the user is told and nothing is written; a failing writing is shown once and keeps the
// ticket open.
#include <gtest/gtest.h>

#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture company: a cash customer, article CANA at 21 % VAT in the current period, and customer
// account 430000051 with code 51. No account with code 77 is created, and the failing test relies
// on that.
class CierreMostradorEmpresa : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Periodo ) values( 'CANA', 'Caña', '21', "
            "'Si', '" +
            periodo + "' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) values( '430000051', 51, 'CLI', "
            "'Bar Los Pinos SL' )");
        // Till 3, with series T for tickets and F for invoices. The first test expects invoice
        // F00001, so invoices are numbered on series F.
        TAp().CajaUsuario = 3;
        modulos->OpVentas().SerieTPVCV = "T";
        modulos->OpVentas().SerieTPVFraCV = "F";
        // Ticket 900 is the document that PonLinea(empresa, 900, ...) puts the lines under.
        situacion.Ticket.DocumentoActual = 900;
        situacion.Ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
        // The script is a static member, so it is cleared here to keep one test's script from
        // running in the next.
        pruebas::FinTicketsGuion::guion = nullptr;
    }

    QString periodo;
    TSituacionCierre situacion;
};

TEST_F(CierreMostradorEmpresa, LaVentanaRegistradaCobraYMarcaFactura) {
    // Temporal registers the factory under kFinTickets only while this object lives, so the
    // end-of-ticket window Cobra opens is the scripted one.
    RegistroFormularios::Temporal ventana(CierreMostrador::kFinTickets,
                                          [](QWidget*) { return new pruebas::FinTicketsGuion; });
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
    pruebas::FinTicketsGuion::guion = [this](const TPreparacionFin& p, TCobroTicket& c) {
        // 2 units at 1.5 make a base of 3.00, and 21 % VAT brings it to 3.63, the same figures as
        // Totales below.
        EXPECT_NEAR(p.EImporte, 3.63, 1e-9);
        c.EstadoCobro = 0;
        c.FormaPagoCobro = 2;
        c.EntregaCobro = 3.63;
        // The invoice button marks the lines for customer 51.
        empresa.ejecuta("update Tickets set Factura = 'Si', Cliente = 51");
    };
    situacion.Totales = {3, 3.63, 3.63};
    TCobroTicket cobro;
    const TResultadoCierre r = CierreMostrador::Cobra(nullptr, situacion, cobro, false, {});
    // If nothing is written, the collected messages are printed to show why.
    ASSERT_TRUE(r.Escrito) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(r.Documentos.front().TipoUltimoDocumento, 0);
    EXPECT_EQ(
        empresa.texto(
            "select Factura || '|' || Codigo || '|' || FormaPago || '|' || coalesce( Ticket, '-' ) from CabVentas"),
        "F00001|51|2|-");
    // Once the invoice is written, no working lines are left in Tickets.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

TEST_F(CierreMostradorEmpresa, SinVentanaSeAvisaYNadaSeEscribe) {
    // With the form unregistered, Cobra finds no end-of-ticket window.
    RegistroFormularios::instancia().Quita(CierreMostrador::kFinTickets);
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
    situacion.Totales = {3, 3.63, 3.63};
    TCobroTicket cobro;
    EXPECT_FALSE(CierreMostrador::Cobra(nullptr, situacion, cobro, true, {}).Escrito);
    // Exactly one message: the registry's own text for that missing form.
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible(CierreMostrador::kFinTickets)});
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    // Ticket 900's line stays as it was.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);
}

TEST_F(CierreMostradorEmpresa, UnaEscrituraFallidaSeMuestraUnaVezYElTicketSigueAbierto) {
    RegistroFormularios::Temporal ventana(CierreMostrador::kFinTickets,
                                          [](QWidget*) { return new pruebas::FinTicketsGuion; });
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
    // An invoice for a customer that does not exist.
    pruebas::FinTicketsGuion::guion = [this](const TPreparacionFin&, TCobroTicket& c) {
        c.EstadoCobro = 0;
        // Customer 77 has no account, so writing the invoice fails.
        empresa.ejecuta("update Tickets set Factura = 'Si', Cliente = 77");
    };
    situacion.Totales = {3, 3.63, 3.63};
    TCobroTicket cobro;
    int impresos = 0;
    // The callback runs for each written ticket, so a count of 0 shows nothing was printed.
    EXPECT_FALSE(CierreMostrador::Cobra(nullptr, situacion, cobro, true, {}, [&](const TTicketGrabado&) {
                     ++impresos;
                 }).Escrito);
    // The failure reaches the user as a single message.
    EXPECT_EQ(mensajes->textos(), QStringList{"Cliente 77 No Encontrado ..."});
    EXPECT_EQ(impresos, 0);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);
}

}  // namespace
