// Loyalty cards on the company: a card registered with the generator's code and changed with all
// its data; points earned on a charge, redeemed on the next one, the history with its balance;
// a charge left unpaid gives no points twice.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Fidelizacion.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaFidelizacion : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( 'CANA', 'Caña', "
            "'21', '" +
            periodo + "' )");
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( '$', "
            "'Varios', '10', '" +
            periodo + "' ) matching( CodigoArticulos )");
        tasas.Iva[0] = 21;
        tasas.Iva[1] = 10;
        TTarjetaFidelizacion t;
        t.Barras = "2000000000017";
        t.Nombre = "Carmen";
        tarjeta = Fidelizacion::GrabaTarjeta(empresa.db(), t);
    }

    // Charges the open ticket Documento through the closing with the loyalty step: the card is
    // chosen when Elige, the window charges when Paga. The points the form was given.
    double Cobra(double Documento, bool Elige, bool Paga, bool Canjea, TCobroTicket& cobro, TResultadoCierre& r) {
        TPuestoTicket puesto = pruebas::PuestoPrueba(periodo);
        puesto.Fideliza = true;
        CierreTicket c(empresa.db(), puesto, {}, tasas);
        double dados = -1;
        c.PonFidelizacion({[&](double puntos) {
                               dados = puntos;
                               return Elige ? tarjeta : 0;
                           },
                           {0.1, 0.05, 3},
                           [Canjea] { return Canjea; }});
        c.PonVentanaFin([Paga](const TPreparacionFin& p, TCobroTicket& k) {
            k.EstadoCobro = Paga ? 0 : 1;
            k.FormaPagoCobro = 1;
            k.EntregaCobro = p.EImporte;
        });
        TSituacionCierre s;
        s.Ticket.DocumentoActual = Documento;
        s.Ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
        s.Totales = c.TotalesTrabajo(s.Ticket);
        r = c.CierraTicket(s, cobro, false);
        return dados;
    }

    QString periodo;
    TTasasIva tasas;
    qint32 tarjeta = 0;
};

TEST_F(EmpresaFidelizacion, AltaConElGeneradorYCambioDeDatos) {
    const double siguiente = empresa.numero("select gen_id( GeFideliza, 0 ) from rdb$database") + 1;
    TTarjetaFidelizacion t;
    t.Barras = "2000000000024";
    t.Nombre = "Luis";
    t.Direccion = "C/ Real 3";
    t.Postal = "04001";
    t.Poblacion = "Almería";
    t.Provincia = "Almería";
    t.Telefono = "950000000";
    t.Movil = "600000000";
    t.EMail = "luis@example.com";
    EXPECT_EQ(Fidelizacion::GrabaTarjeta(empresa.db(), t), siguiente);
    EXPECT_FALSE(Fidelizacion::LeeTarjeta(empresa.db(), "999"));
    // The data page saved again over the same bar code: a change, every field kept.
    t.Direccion = "Plaza Nueva 1";
    t.Nombre = "Luis Pérez";
    EXPECT_EQ(Fidelizacion::GrabaTarjeta(empresa.db(), t), siguiente);
    const std::optional<TTarjetaFidelizacion> l = Fidelizacion::LeeTarjeta(empresa.db(), "2000000000024");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->CodigoFideliza, siguiente);
    EXPECT_EQ(l->Nombre, "Luis Pérez");
    EXPECT_EQ(l->Direccion, "Plaza Nueva 1");
    EXPECT_EQ(l->Postal + "|" + l->Poblacion + "|" + l->Provincia, "04001|Almería|Almería");
    EXPECT_EQ(l->Telefono + "|" + l->Movil + "|" + l->EMail, "950000000|600000000|luis@example.com");
    EXPECT_EQ(empresa.numero("select count(*) from Fideliza where Barras = '2000000000024'"), 1);
}

TEST_F(EmpresaFidelizacion, PuntosGanadosCanjeadosEHistorico) {
    // 50.00 net earns 5 points at 0.1 a euro; 0 + 5 is above the minimum of 3, but the cashier
    // does not redeem.
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 10, 5});
    TCobroTicket cobro;
    TResultadoCierre r;
    EXPECT_NEAR(Cobra(900, true, true, false, cobro, r), 5, 1e-9);
    ASSERT_TRUE(r.Escrito);
    EXPECT_EQ(empresa.numero("select Fideliza from CabVentas where Ticket = 'T00001'"), tarjeta);
    EXPECT_NEAR(Fidelizacion::PuntosAcumulados(empresa.db(), tarjeta), 5, 1e-9);

    // The next ticket of 20.00 earns 2 and redeems all 7 at 0.05 each: 0.35 off the ticket.
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 4, 5});
    TCobroTicket otro;
    EXPECT_NEAR(Cobra(901, true, true, true, otro, r), 2, 1e-9);
    ASSERT_TRUE(r.Escrito);
    const QString w =
        " from LinVentas l join CabVentas c on c.Documento = l.Documento"
        " where c.Ticket = 'T00002' and l.Denominacion = 'Puntos_Ticket'";
    EXPECT_EQ(empresa.numero("select count(*)" + w), 2);
    EXPECT_NEAR(empresa.numero("select sum( l.TotalUnidades )" + w), -5, 1e-9);
    EXPECT_NEAR(empresa.numero("select sum( l.Importe )" + w), -0.35, 1e-9);
    EXPECT_NEAR(empresa.numero("select TV.Importes from TotVentas TV join CabVentas CV on CV.Documento = "
                               "TV.Documento where CV.Ticket = 'T00002'"),
                19.65, 0.001);
    EXPECT_NEAR(Fidelizacion::PuntosAcumulados(empresa.db(), tarjeta), 0, 1e-9);

    const std::vector<TPuntosHistorico> h = Fidelizacion::Historico(empresa.db(), tarjeta);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].Ticket, "T00001");
    EXPECT_NEAR(h[0].Saldo, 5, 1e-9);
    EXPECT_NEAR(h.back().Saldo, 0, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

TEST_F(EmpresaFidelizacion, SinCobrarNoQuedanPuntosNiTarjeta) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 10, 5});
    TCobroTicket cobro;
    TResultadoCierre r;
    Cobra(900, true, false, false, cobro, r);
    EXPECT_FALSE(r.Escrito);
    EXPECT_EQ(cobro.ClienteBusqueda, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Articulo = '$'"), 0);
    // Charged afterwards the ticket earns its points once; without a card it earns none.
    Cobra(900, true, true, false, cobro, r);
    EXPECT_NEAR(Fidelizacion::PuntosAcumulados(empresa.db(), tarjeta), 5, 1e-9);
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 10, 5});
    TCobroTicket sin;
    Cobra(901, false, true, false, sin, r);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Fideliza = " + QString::number(tarjeta)), 1);
    EXPECT_NEAR(Fidelizacion::PuntosAcumulados(empresa.db(), tarjeta), 5, 1e-9);
}

}  // namespace
