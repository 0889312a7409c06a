// A written ticket printed on the counter's raw ticket printer with the shipped matrix design:
// the bytes that reach the device file (drawer kick of the charge, the ticket through the
// printer's code page, the paper cut) equal a file written by hand; the ticket is marked printed;
// copies and a missing design.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketeraPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class ImpresionTicketEmpresaTest : public pruebas::ConTicketera {
protected:
    void SetUp() override {
        ConTicketera::SetUp();
        if (HasFatalFailure()) return;
        TAp().NombreEmpresa = QString::fromUtf8("Bar La Peña");
        TAp().NifEmpresa = "B12345674";
        TAp().EdicionCompleta = 0;  // a shop, not the laboratory edition
        periodo = TAp().Periodo;
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('430000099', 99, 'CLI', 'Clientes Contado')");
        empresa.ejecuta(QString::fromUtf8("insert into Articulos (CodigoArticulos, Denominacion) values ('CANA', 'Caña')"));
        EscribeTicket("T00042", 2, 1.5);
    }

    // A written ticket as the counter leaves it: header, one line of "Caña", totals by trigger.
    void EscribeTicket(const QString& ticket, double unidades, double precio) {
        ++documento;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FechaDocumento, Cliente, "
                                "Codigo, Denominacion, FormaPago, Caja, Almacen, Entrega, Devuelta) values (%1, '%2', '%3', "
                                "'%2-05-14', '1405', '430000099', 99, 'Contado', 0, 1, 1, 5, 2)")
                            .arg(documento)
                            .arg(periodo, ticket));
        empresa.ejecuta(QString::fromUtf8("insert into LinVentas (Primario, Documento, Periodo, Articulo, "
                                          "Denominacion, Unidades, TotalUnidades, Precio, Importe, TipoIva, Iva, Visible) "
                                          "values (%1, %1, '%2', 'CANA', 'Caña', %3, %3, %4, %5, '2', 10, 'Si')")
                            .arg(documento)
                            .arg(periodo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio));
    }

    QString Listado(const QString& ticket) {
        return empresa.texto(QString("select T.ListadoTicket from TotVentas T, CabVentas C where C.Documento = "
                                     "T.Documento and C.Ticket = '%1'")
                                 .arg(ticket));
    }

    QString periodo;
    int documento = 0;
};

TEST_F(ImpresionTicketEmpresaTest, LosBytesDeLaTicketeraSonLosDelFicheroEscritoAMano) {
    DMProcesos().AbreCajon("LPT1", "27|112|0|10|100");  // the charge's drawer
    ImpresionTicket impresion;
    impresion.Opciones.TicketComprimido = true;
    impresion.Opciones.CortePapel = true;
    const ResultadoImpresionTicket r =
        impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, "T00042", periodo, true);

    EXPECT_TRUE(r.Impreso);
    EXPECT_EQ(r.Copias, 1);
    EXPECT_EQ(r.Cortes, 1);
    const QByteArray esperado =
        pruebas::LeeFichero(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketCana.prn");
    const QByteArray impreso = pruebas::LeeFichero(ticketera);
    EXPECT_EQ(impreso.toHex(' '), esperado.toHex(' '));
    if (impreso != esperado) {  // what came out, for a look
        QDir().mkpath(pruebas::CarpetaCapturas());
        QFile f(pruebas::CarpetaCapturas() + "/posc_ticket_impreso.prn");
        if (f.open(QIODevice::WriteOnly)) f.write(impreso);
    }
    EXPECT_EQ(Listado("T00042"), "Si");
    // The printer of the station is the one it was.
    EXPECT_EQ(impresoras->Actual(), 0);
}

TEST_F(ImpresionTicketEmpresaTest, CopiasDialogoForzadoYSinDisenoNadaSeImprime) {
    ImpresionTicket impresion;
    impresion.Opciones.Copias = 3;
    impresion.Opciones.FuerzaImpresion = true;
    impresion.Opciones.CortePapel = true;
    const ResultadoImpresionTicket r =
        impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, "T00042", periodo, true);
    EXPECT_EQ(r.Copias, 2);  // never three
    EXPECT_EQ(r.Cortes, 2);
    EXPECT_EQ(impresoras->Envios.size(), 2u);  // two tickets; the cuts go straight to the printer

    // A ticket that does not exist prints nothing and marks nothing.
    EXPECT_FALSE(impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, "T99999", periodo, true).Impreso);

    // Without a design of the format nothing is printed and nothing is marked.
    EscribeTicket("T00043", 1, 2);
    empresa.ejecuta("delete from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Ticket'");
    const auto envios = impresoras->Envios.size();
    EXPECT_FALSE(impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, "T00043", periodo, true).Impreso);
    EXPECT_EQ(impresoras->Envios.size(), envios);
    EXPECT_NE(Listado("T00043"), "Si");
}

}  // namespace
