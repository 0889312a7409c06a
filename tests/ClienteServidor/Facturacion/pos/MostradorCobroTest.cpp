// The counter's main road from the keys to the books: two articles scanned, Escape charges them
// through the end-of-ticket window (a script in its place), the ticket is written with its number
// and business date, the work lines are gone, stock moved, the charge summary shown; a refused
// charge leaves the ticket as it was.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaMostradorCobro : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonVendedoraMostrador(empresa);
        pruebas::PonContadoMostrador(empresa);
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Barras, Tarifa1, Iva, Stock, Periodo) "
            "values ('CANA', 'Caña', '8412345678905', 1.5, 10, 'Si', '" +
            periodo + "')");
        empresa.ejecuta(
            "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
            "'TarifaActivaTPV', '1')");
        TAp().CajaUsuario = 1;
        pruebas::PonCajaMostrador();
        // Twenty past one at night: the sale belongs to the day before.
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 15), QTime(1, 20)));
        pruebas::FinTicketsGuion::guion = nullptr;
    }
    void TearDown() override {
        core::Reloj::libera();
        pruebas::FinTicketsGuion::guion = nullptr;
        ConModulosEmpresa::TearDown();
    }
    void Teclea(THMOSTRADOR& m, const QString& texto) {
        m.EArticulo->setFocus();
        QTest::keyClicks(m.EArticulo, texto);
        QTest::keyClick(m.EArticulo, Qt::Key_Return);
    }
    // The charge taken in cash, the exact amount given.
    static void CobraJusto() {
        pruebas::FinTicketsGuion::guion = [](const TPreparacionFin& p, TCobroTicket& c) {
            c.EstadoCobro = 0;
            c.FormaPagoCobro = 1;
            c.EntregaCobro = p.EImporte;
        };
    }
    QString periodo;
    // The end-of-ticket window is the script while the test runs.
    RegistroFormularios::Temporal ventana{CierreMostrador::kFinTickets,
                                          [](QWidget*) { return new pruebas::FinTicketsGuion; }};
};

TEST_F(EmpresaMostradorCobro, EscapeCobraEscribeElTicketYMueveElStock) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    Teclea(m, "8412345678905");
    Teclea(m, "CANA");
    ASSERT_EQ(m.Lineas.size(), 2u);
    double importe = 0;
    pruebas::FinTicketsGuion::guion = [&](const TPreparacionFin& p, TCobroTicket& c) {
        importe = p.EImporte;
        c.EstadoCobro = 0;
        c.FormaPagoCobro = 1;
        c.EntregaCobro = 5;
        c.DevueltaCobro = 5 - p.EImporte;
    };
    QTest::keyClick(m.BTickets, Qt::Key_Escape);
    EXPECT_NEAR(importe, 3.30, 1e-9);

    // One ticket of the series, dated the day before, with both lines; the work table is empty.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Ticket starting with 'T' and Periodo = '" + periodo +
                             "'"),
              1);
    EXPECT_EQ(empresa.texto("select extract(day from FechaTic) || '/' || extract(month from FechaTic) from CabVentas"
                            " where Ticket starting with 'T'"),
              "14/3");
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento"
                             " where C.Ticket starting with 'T' and L.Articulo = 'CANA'"),
              2);
    EXPECT_NEAR(empresa.numero("select sum(L.TotalUnidades) from LinVentas L join CabVentas C on C.Documento ="
                               " L.Documento where C.Ticket starting with 'T'"),
                2, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    EXPECT_NEAR(empresa.numero("select UnidadesV from Stocks where CodigoStocks = 'CANA' and Periodo = '" + periodo +
                               "'"),
                2, 1e-9);
    // The summary of the charge on the screen; a new ticket is ready.
    EXPECT_EQ(m.MEntregaResumen->text(), "5,00");
    EXPECT_EQ(m.MCambioResumen->text(), "1,70");
    EXPECT_TRUE(m.Lineas.empty());
}

TEST_F(EmpresaMostradorCobro, UnCobroAbandonadoDejaElTicketComoEstaba) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    Teclea(m, "CANA");
    pruebas::FinTicketsGuion::guion = [](const TPreparacionFin&, TCobroTicket& c) { c.EstadoCobro = 1; };
    EXPECT_FALSE(m.CobraTicket());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);
    ASSERT_EQ(m.Lineas.size(), 1u);
    EXPECT_TRUE(m.MEntregaResumen->text().isEmpty());
}

TEST_F(EmpresaMostradorCobro, ElBotonCobrarCobraLaBarraYEnCocinaLaMesaEnDosPasos) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    CobraJusto();
    // The bar: one press writes the ticket.
    Teclea(m, "CANA");
    m.SPImprimirTicketClick();
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);

    // A table in kitchen mode: the first press writes the bill and leaves its line in the table,
    // the second takes the payment and frees it. Net prices: the bill is the total with VAT.
    m.Configuracion.Opciones.CocinaTPV = "Si";
    m.Identidad.MesaActual = 3;
    Teclea(m, "CANA");
    Teclea(m, "CANA");
    m.SPImprimirTicketClick();
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 2);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3 and Denominacion starting with 'Ticket'"), 1);
    m.SPImprimirTicketClick();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 2);
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00002'"), 3.30, 1e-9);
}

TEST_F(EmpresaMostradorCobro, UnArticuloSobreLaCuentaDeCocinaRecuperaElTicketYLoVuelveAEmitir) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    CobraJusto();
    m.Configuracion.Opciones.CocinaTPV = "Si";
    m.Identidad.MesaActual = 3;
    Teclea(m, "CANA");
    m.SPImprimirTicketClick();
    ASSERT_EQ(m.Lineas.size(), 1u);
    ASSERT_TRUE(m.Lineas[0].Denominacion.startsWith("Ticket"));

    // The bill line touched: the ticket's line comes back, the bill line goes, the touch goes on.
    mensajes->respuestas = {core::Respuesta::Ok};
    m.BTickets->setCurrentCell(0, 0);
    EXPECT_FALSE(m.RecuperaCuentaCocina(0));
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3 and Articulo = 'CANA'"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3 and Denominacion starting with 'Ticket'"), 0);

    // One more article and the bill again: the same ticket written again, not a second one.
    Teclea(m, "CANA");
    m.SPImprimirTicketClick();
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_NEAR(empresa.numero("select sum(L.TotalUnidades) from LinVentas L join CabVentas C on C.Documento ="
                               " L.Documento where C.Ticket = 'T00001'"),
                2, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3 and Denominacion starting with 'Ticket'"), 1);

    // Refused: nothing comes back and the touch ends on the bill line.
    mensajes->respuestas = {core::Respuesta::Cancel};
    m.BTickets->setCurrentCell(0, 0);
    EXPECT_TRUE(m.RecuperaCuentaCocina(0));
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 3"), 1);
}

TEST_F(EmpresaMostradorCobro, CobrarUnTicketRecuperadoSinMasQueSuMarcaLoDejaCobradoOtraVez) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    CobraJusto();
    Teclea(m, "CANA");
    ASSERT_TRUE(m.CobraTicket());
    mensajes->respuestas = {core::Respuesta::Ok};
    ASSERT_TRUE(m.RecuperaTicket("T00001"));
    EXPECT_EQ(empresa.numero("select Entrega from CabVentas where Ticket = 'T00001'"), 0);

    // The cashier takes the article off again: only the marker is left, and the charge button
    // gives the written ticket back its payment instead of writing anything.
    empresa.ejecuta("delete from Tickets where Articulo = 'CANA'");
    m.CargaLineasTicket();
    ASSERT_EQ(m.Lineas.size(), 1u);
    m.BTickets->setCurrentCell(0, 0);
    m.SPImprimirTicketClick();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_NEAR(empresa.numero("select Entrega from CabVentas where Ticket = 'T00001'"), 1.65, 1e-9);
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00001'"), 1.65, 1e-9);
}

}  // namespace
