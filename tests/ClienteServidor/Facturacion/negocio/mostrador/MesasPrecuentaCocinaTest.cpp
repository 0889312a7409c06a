// The bill of a kitchen table printed on the raw ticket printer with the shipped ticket design: the
// bytes that reach the device file at the first press equal a file written by hand; the second
// press, paid in one method, prints nothing more.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CobroMesaCocina.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketeraPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaMesasPrecuenta : public pruebas::ConTicketera {
protected:
    void SetUp() override {
        ConTicketera::SetUp();
        if (HasFatalFailure()) return;
        TAp().EdicionCompleta = 0;
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( 'MENU', "
                        "'Menu del dia', '10', '" + periodo + "' )");
    }

    QString periodo;
};

TEST_F(EmpresaMesasPrecuenta, LaCuentaImpresaEsLaDelFicheroEscritoAMano) {
    pruebas::PonLinea(empresa, 900, {"MENU", "Menu del dia", 1, 18, 0}, 3, 4);
    pruebas::PonLinea(empresa, 900, {"MENU", "Menu del dia", 1, 12, 0}, 3, 4);
    CobroMesaCocina c(empresa.db(), pruebas::PuestoPrueba(periodo), TAjustesPagos{});
    c.PonVentanaDocumento([](const TPreparacionFin&, TCobroTicket& cobro) { cobro.EstadoCobro = 0; });
    c.PonVentanaPago([](const TPreparacionFin&, TCobroTicket& cobro) {
        cobro.EstadoCobro = 0;
        cobro.FormaPagoCobro = 1;
        cobro.EntregaCobro = 50;
    });
    int impresos = 0;
    c.PonImpresion([&](quint8 tipo, const QString& numero) {
        ASSERT_EQ(tipo, 5);
        ImpresionTicket impresion;
        impresion.Opciones.TicketComprimido = true;  // the ticket printer's narrow print
        EXPECT_TRUE(impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, numero, periodo, true).Impreso);
        ++impresos;
    });
    TSituacionMesaCocina s;
    s.Ticket.DocumentoActual = 900;
    s.Ticket.Mesa = 4;
    s.Ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(21, 30));
    s.FormaPagoEfectivo = 1;
    TCobroTicket cobro;
    ASSERT_EQ(c.CobraTicketMesa(s, cobro).Hecho, TResultadoMesaCocina::Paso::Factura);
    EXPECT_EQ(impresos, 1);
    const QByteArray esperado =
        pruebas::LeeFichero(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/negocio/mostrador/MesasPrecuentaCocina.prn");
    const QByteArray impreso = pruebas::LeeFichero(ticketera);
    EXPECT_EQ(impreso.toHex(' '), esperado.toHex(' '));
    if (impreso != esperado) {
        QDir().mkpath(pruebas::CarpetaCapturas());
        QFile f(pruebas::CarpetaCapturas() + "/mesas_precuenta_impresa.prn");
        if (f.open(QIODevice::WriteOnly)) f.write(impreso);
    }
    // Paid in one method: nothing more is printed and the table is free.
    ASSERT_EQ(c.CobraTicketMesa(s, cobro).Hecho, TResultadoMesaCocina::Paso::Cobro);
    EXPECT_EQ(impresos, 1);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

}  // namespace
