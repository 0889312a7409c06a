// The bill of a kitchen table printed on the raw ticket printer with the shipped ticket design: the
// bytes that reach the device file at the first press equal a file written by hand; the second
// press, paid in one method, prints nothing more.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/CobroMesaCocina.h"
#include "ClienteServidor/Facturacion/negocio/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/ClienteServidor/Facturacion/negocio/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// The station's printers; the raw jobs really go to their device files.
class ImpresorasCocina : public ImpresorasPrueba {
public:
    using ImpresorasPrueba::ImpresorasPrueba;
    // Keeps the base behaviour, then writes the bytes to the device file through
    // core::ImpresoraRaw. When that fails, it returns false and passes on the device's error if a
    // pointer is given.
    bool EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) override {
        ImpresorasPrueba::EnviaRaw(destino, datos, error);
        core::ImpresoraRaw raw(destino);
        if (raw.imprime(datos)) return true;
        if (error) *error = raw.error();
        return false;
    }
};

// A missing file reads as "<no existe>" rather than empty, so it can never equal an empty print.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

class EmpresaMesasPrecuenta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Opening with WriteOnly creates the file empty before any print.
        ticketera = empresa.carpeta().fichero("Ticketera");
        QFile(ticketera).open(QIODevice::WriteOnly);
        EntornoImpresion::reinicia(std::make_unique<ImpresorasCocina>(QStringList{"Laser Oficina", ticketera}, 0));
        // The printer setup dialog is answered with OK at once, so printing never waits for input.
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
            d.PulsaOk();
            return d.result();
        };
        DMProcesos().ImpresorasInstaladas = [this] { return QStringList{"Laser Oficina", ticketera}; };
        // The shipped ticket design is imported under Ventas/Ticket/1 from the test data, and
        // SetUp stops if the import fails.
        AlmacenDisenos almacen(DMFactu().DataFactu);
        AlmacenDisenos::Importacion r;
        QString error;
        ASSERT_TRUE(almacen.Importa({"Ventas", "Ticket", 1}, pruebas::DatosPrueba() + "Ticket.for", r, &error))
            << error.toStdString();
        TAp().EdicionCompleta = 0;
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( 'MENU', "
                        "'Menu del dia', '10', '" + periodo + "' )");
    }
    void TearDown() override {
        // Closes the temporary sale datasets and commits any transaction they left active before
        // the printer environment and the company are torn down.
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        DMProcesos().ImpresorasInstaladas = {};
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    QString ticketera, periodo;
};

TEST_F(EmpresaMesasPrecuenta, LaCuentaImpresaEsLaDelFicheroEscritoAMano) {
    // Two MENU lines on ticket 900, priced 18 and 12.
    pruebas::PonLinea(empresa, 900, {"MENU", "Menu del dia", 1, 18, 0}, 3, 4);
    pruebas::PonLinea(empresa, 900, {"MENU", "Menu del dia", 1, 12, 0}, 3, 4);
    CobroMesaCocina c(empresa.db(), pruebas::PuestoPrueba(periodo), TAjustesPagos{});
    c.PonVentanaDocumento([](const TPreparacionFin&, TCobroTicket& cobro) { cobro.EstadoCobro = 0; });
    // The payment window pays with method 1 and hands over 50, which settles the bill in one
    // method.
    c.PonVentanaPago([](const TPreparacionFin&, TCobroTicket& cobro) {
        cobro.EstadoCobro = 0;
        cobro.FormaPagoCobro = 1;
        cobro.EntregaCobro = 50;
    });
    int impresos = 0;
    // Every print must be of type 5 and goes out in the narrow form; the counter shows how many
    // presses printed.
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
    // The first press reaches the invoice step and prints exactly once.
    ASSERT_EQ(c.CobraTicketMesa(s, cobro).Hecho, TResultadoMesaCocina::Paso::Factura);
    EXPECT_EQ(impresos, 1);
    const QByteArray esperado =
        Lee(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/negocio/MesasPrecuentaCocina.prn");
    const QByteArray impreso = Lee(ticketera);
    // Comparing hex with spaces shows a mismatch byte by byte. On failure the printed bytes are
    // also saved in the captures folder.
    EXPECT_EQ(impreso.toHex(' '), esperado.toHex(' '));
    if (impreso != esperado) {
        QDir().mkpath(pruebas::CarpetaCapturas());
        QFile f(pruebas::CarpetaCapturas() + "/mesas_precuenta_impresa.prn");
        if (f.open(QIODevice::WriteOnly)) f.write(impreso);
    }
    // Paid in one method: nothing more is printed and the table is free.
    ASSERT_EQ(c.CobraTicketMesa(s, cobro).Hecho, TResultadoMesaCocina::Paso::Cobro);
    // The second press only collects payment, so the count stays 1 and no row is left in Tickets.
    EXPECT_EQ(impresos, 1);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

}  // namespace
