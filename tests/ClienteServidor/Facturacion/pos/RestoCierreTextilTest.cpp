// The counter's charge in a textile shop and with the cancelling payment methods, through the
// scripted end-of-ticket window: a ticket whose returns exceed its sales is refused before the
// window; a card read at the prompt discounts the lines that may be discounted; a sale paid with a
// voucher gets its credit ticket and one given away its negative twins, written with the sale.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture for the textile charge: three payment methods (1 cash, 5 voucher, 6 invitation), four
// articles with differing Promocion values, the clock fixed at 15 March of the period, and the
// end-of-ticket window replaced by the scripted FinTicketsGuion.
class RestoCierreTextil : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonVendedoraMostrador(empresa);
        // Sets the counter's active tariff to 1 for user SYSDBA.
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
                        "'TarifaActivaTPV', '1')");
        // Existing methods are deleted so that only codes 1, 5 and 6 can be chosen.
        empresa.ejecuta("delete from FormasPago");
        for (const char* f : {"1, 'Contado', 'Efectivo'", "5, 'Vale', 'Vale'", "6, 'Invita', 'Invitación'"})
            empresa.ejecuta(QString::fromUtf8("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) "
                                              "values( %1 )")
                                .arg(QString::fromUtf8(f)));
        pruebas::PonClienteContadoMostrador(empresa);
        // CANA and ABONO have a null Promocion, TAPA has 'Si' and VINO has 'No'; the discount test
        // expects only CANA to take the card discount. %1 fills the first three values and %2 the
        // period.
        for (const char* a : {"'CANA', 'Caña', null", "'TAPA', 'Tapa', 'Si'", "'VINO', 'Vino', 'No'",
                              "'ABONO', 'Abono Cliente', null"})
            empresa.ejecuta(QString::fromUtf8("insert into Articulos (CodigoArticulos, Denominacion, Promocion, Periodo) "
                                              "values (%1, '%2')")
                                .arg(QString::fromUtf8(a), periodo));
        TAp().CajaUsuario = 1;
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        pruebas::PonSeriesMostrador();
        // ABONO is the credit article, used for the voucher's cancelling ticket.
        OpVentas().ArticuloAbonoLV = "ABONO";
        OpModulos().TextilTX = "Si";
        OpModulos().ValesTX = "No";
        OpModulos().DescuentoTarjetaClienteTX = 0;
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 15), QTime(11, 0)));
        // The static script hooks are cleared here and again in TearDown, so a lambda from one
        // test, with captures that no longer exist, never runs in another.
        pruebas::FinTicketsGuion::guion = nullptr;
        pruebas::FinTicketsGuion::tarjeta = nullptr;
    }
    // TearDown puts back the module and sales options that the tests change, so later tests start
    // from the same state.
    void TearDown() override {
        core::Reloj::libera();
        pruebas::FinTicketsGuion::guion = nullptr;
        pruebas::FinTicketsGuion::tarjeta = nullptr;
        OpModulos().TextilTX = "No";
        OpModulos().ValesTX = "No";
        OpModulos().DescuentoTarjetaClienteTX = 0;
        OpVentas().ArticuloAbonoLV = "";
        ConModulosEmpresa::TearDown();
    }
    // The order matters: the configuration check and PreparaTicket create the current document,
    // the work lines are written into Tickets for it with till 1, and only then are they loaded
    // and totalled.
    void Prepara(THMOSTRADOR& m, std::initializer_list<pruebas::LineaTrabajoPrueba> lineas) {
        ASSERT_TRUE(m.CompruebaConfiguracion());
        m.PreparaTicket();
        for (const auto& l : lineas) pruebas::PonLinea(empresa, double(m.Identidad.DocumentoActual), l, 1);
        m.CargaLineasTicket();
        m.CalculaTotalesTicket();
    }
    // A charge the window accepts with the method given.
    void Cobra(qint32 forma) {
        // Script for a window that accepts the charge: state 0, the given method, 100 handed over,
        // and change equal to 100 minus the amount offered.
        pruebas::FinTicketsGuion::guion = [forma](const TPreparacionFin& p, TCobroTicket& c) {
            c.EstadoCobro = 0;
            c.FormaPagoCobro = forma;
            c.EntregaCobro = 100;
            c.DevueltaCobro = 100 - p.EImporte;
        };
    }
    // Returns "Article:Discount:Units" for each line written for the ticket, in Primario order and
    // joined with commas; a null discount reads as 0.
    QString LineasEscritas(const QString& ticket) {
        return empresa.texto("select list( TrimM( L.Articulo ) || ':' || cast( coalesce( L.Descuento, 0 ) as integer ) "
                             "|| ':' || cast( L.TotalUnidades as integer ), ',' ) from ( select L.* from LinVentas L "
                             "join CabVentas C on C.Documento = L.Documento where C.Ticket = '" +
                             ticket + "' order by L.Primario ) L");
    }

    QString periodo;
    // Every test's charge opens the scripted window registered under the end-of-tickets name.
    RegistroFormularios::Temporal ventana{CierreMostrador::kFinTickets,
                                          [](QWidget*) { return new pruebas::FinTicketsGuion; }};
};

TEST_F(RestoCierreTextil, DevolucionMayorQueLaVentaSeRechazaAntesDeLaVentana) {
    OpModulos().ValesTX = "Si";
    THMOSTRADOR m;
    // Sales of 1 × 1.5 against a return of 2 × 10 leave the returns larger than the sales.
    Prepara(m, {{"CANA", "Caña", 1, 1.5}, {"VINO", "Vino devuelto", -2, 10}});
    bool abierta = false;
    // The flag proves that the refusal comes before the window is ever built.
    pruebas::FinTicketsGuion::guion = [&](const TPreparacionFin&, TCobroTicket&) { abierta = true; };
    EXPECT_FALSE(m.CobraTicket());
    EXPECT_FALSE(abierta);
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(mensajes->textos().first(), CierreTicket::kTicketIncorrecto);
    // Nothing is written to the sale tables, and both work lines stay in Tickets.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 2);

    // A ticket of returns only, or one whose sales cover the return, goes to the window.
    pruebas::PonLinea(empresa, double(m.Identidad.DocumentoActual), {"VINO", "Vino", 3, 10}, 1);
    m.CargaLineasTicket();
    Cobra(1);
    EXPECT_TRUE(m.CobraTicket());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
}

TEST_F(RestoCierreTextil, TarjetaLeidaDescuentaLasLineasQuePuedenDescontarse) {
    OpModulos().DescuentoTarjetaClienteTX = 10;
    THMOSTRADOR m;
    Prepara(m, {{"CANA", "Caña", 2, 1.5, 10}, {"TAPA", "Tapa", 1, 4, 10}, {"VINO", "Vino", 1, 10, 10},
                {"ABONO", "Abono", -1, 2, 10}});
    empresa.ejecuta("update Tickets set Descuento = 5 where Articulo = 'VINO'");
    int preguntas = 0;
    // The card hook counts how many times it is called and reports a card read on each call.
    pruebas::FinTicketsGuion::tarjeta = [&] { return ++preguntas > 0; };
    double ofrecido = 0;
    pruebas::FinTicketsGuion::guion = [&](const TPreparacionFin& p, TCobroTicket& c) {
        ofrecido = p.EImporte;
        c.EstadoCobro = 0;
        c.FormaPagoCobro = 1;
    };
    ASSERT_TRUE(m.CobraTicket());
    EXPECT_EQ(preguntas, 1);
    // The prompt names 12 % whatever the option says.
    ASSERT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(mensajes->textos().first(), CierreTicket::kPideTarjeta);
    EXPECT_TRUE(CierreTicket::kPideTarjeta.contains("12%"));
    // Only the caña had no discount of its own, no promotion and is no return.
    const QString lineas = LineasEscritas("T00001");
    EXPECT_TRUE(lineas.startsWith("CANA:10:")) << lineas.toStdString();
    EXPECT_TRUE(lineas.contains("TAPA:0:")) << lineas.toStdString();
    EXPECT_TRUE(lineas.contains("VINO:5:")) << lineas.toStdString();
    EXPECT_TRUE(lineas.contains("ABONO:0:")) << lineas.toStdString();
    // CANA is 2 × 1.5 = 3.00, and 10 % off gives 2.70, so the rate applied is the option's 10 and
    // not the 12 named in the prompt.
    EXPECT_NEAR(empresa.numero("select L.Importe from LinVentas L where L.Articulo = 'CANA'"), 2.70, 1e-9);
    // The window was offered the discounted total.
    EXPECT_NEAR(ofrecido, empresa.numero("select Totales from TotVentas"), 0.011);

    // Without a card the lines keep their prices.
    Prepara(m, {{"CANA", "Caña", 2, 1.5, 10}});
    pruebas::FinTicketsGuion::tarjeta = [] { return false; };
    ASSERT_TRUE(m.CobraTicket());
    EXPECT_TRUE(LineasEscritas("T00002").startsWith("CANA:0:")) << LineasEscritas("T00002").toStdString();
}

TEST_F(RestoCierreTextil, ValeEscribeSuAbonoEInvitacionSusGemelasConLaVenta) {
    THMOSTRADOR m;
    Prepara(m, {{"CANA", "Caña", 2, 1.5, 10}, {"VINO", "Vino", 1, 10, 10}});
    Cobra(5);
    ASSERT_TRUE(m.CobraTicket());
    // The sale, then the credit ticket that cancels it; nothing handed over.
    const double venta = empresa.numero("select T.TotalIvaIncluido from TotVentas T join CabVentas C on "
                                        "C.Documento = T.Documento where C.Ticket = 'T00001'");
    // 14.3 is the 13.00 of the two lines times 1.1.
    EXPECT_NEAR(venta, 14.3, 0.011);
    // The voucher's credit ticket is the next number, T00002: one ABONO line of one unit, named
    // after the article, whose total is minus the sale, with nothing handed over; the work table
    // is left empty.
    EXPECT_EQ(LineasEscritas("T00002"), "ABONO:0:1") << LineasEscritas("T00002").toStdString();
    EXPECT_NEAR(empresa.numero("select TotalIvaIncluido from LinVentas where Articulo = 'ABONO'"), -venta, 0.011);
    EXPECT_EQ(empresa.texto("select TrimM( Denominacion ) from LinVentas where Articulo = 'ABONO'"), "Abono Cliente");
    EXPECT_NEAR(empresa.numero("select Entrega from CabVentas where Ticket = 'T00002'"), 0, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);

    // Given away: each line gets its negative twin in the same ticket, which comes to nothing.
    Prepara(m, {{"CANA", "Caña", 2, 1.5, 10}, {"VINO", "Vino", 1, 10, 10}});
    Cobra(6);
    ASSERT_TRUE(m.CobraTicket());
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento "
                             "where C.Ticket = 'T00003'"),
              4);
    EXPECT_NEAR(empresa.numero("select T.TotalIvaIncluido from TotVentas T join CabVentas C on "
                               "C.Documento = T.Documento where C.Ticket = 'T00003'"),
                0, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Ticket = 'T00004'"), 0);
}

}  // namespace
