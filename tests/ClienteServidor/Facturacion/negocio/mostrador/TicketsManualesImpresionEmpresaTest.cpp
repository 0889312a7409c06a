// A ticket saved by hand printed on the counter's raw ticket printer with the shipped design: two
// copies, each cut, reach the device file as a file written by hand says; the manual article's
// code is not printed; the ticket is marked printed and the station's printer is current again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketManual.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsManuales.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketeraPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Builds on ConTicketera with its default of two station printers, "Laser Oficina" first and the
// "Ticketera" device file second. The shipped Ticket design is imported before the body of SetUp
// here runs.
class EmpresaTicketsManualesImpresion : public pruebas::ConTicketera {
protected:
    void SetUp() override {
        ConTicketera::SetUp();
        // A failed ASSERT inside the base SetUp only returns from that function, so this check
        // stops the fixture when the design import failed.
        if (HasFatalFailure()) return;
        TAp().NombreEmpresa = QString::fromUtf8("Bar La Peña");
        TAp().EdicionCompleta = 0;
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        // The upsert keyed on CodigoArticulos leaves exactly one '$' row for this period, whether
        // or not the company already had that article.
        empresa.ejecuta("update or insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '$', "
                        "'Varios', '" + periodo + "' ) matching( CodigoArticulos )");

        // Two amounts typed by hand, saved at noon of 14 May with 10 given and 3,50 back.
        const double iva[5] = {};
        TicketsManuales servicio(empresa.db(), pruebas::PuestoPrueba(periodo), 2, iva);
        const qint64 documento = servicio.NuevoDocumento();
        servicio.AnadeLinea(documento, 4);
        servicio.AnadeLinea(documento, 2.5);
        TCobroTicket cobro;
        cobro.EntregaCobro = 10;
        cobro.DevueltaCobro = 3.5;
        // This is the first ticket saved in series "T" of PuestoPrueba, so both tests rely on this
        // number being "T00001".
        numero = servicio.GrabaTicket(documento, QDateTime(QDate(2026, 5, 14), QTime(12, 0)), cobro).TicketActual;
    }

    QString periodo, numero;
};

TEST_F(EmpresaTicketsManualesImpresion, DosCopiasCortadasSonLasDelFicheroEscritoAMano) {
    // ASSERT rather than EXPECT, because every later check reads the ticket by this number.
    ASSERT_EQ(numero, "T00001");
    ImpresionTicketManual impresion;
    impresion.Opciones.Copias = 2;
    impresion.Opciones.CortePapel = true;
    const ResultadoImpresionTicket r = impresion.ImprimeTicket(numero, periodo);
    EXPECT_TRUE(r.Impreso);
    EXPECT_EQ(r.Copias, 2);
    // With CortePapel set, each of the two copies ends in a cut, so Cortes equals Copias.
    EXPECT_EQ(r.Cortes, 2);
    const QByteArray esperado = pruebas::LeeFichero(
        pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsManualesDosCopias.prn");
    const QByteArray impreso = pruebas::LeeFichero(ticketera);
    // Comparing hex with spaces makes a failure print the differing bytes one by one, instead of
    // unreadable binary.
    EXPECT_EQ(impreso.toHex(' '), esperado.toHex(' '));
    // On a mismatch the real output is written to the captures folder, so it can be inspected or
    // compared with the expected file.
    if (impreso != esperado) {
        QDir().mkpath(pruebas::CarpetaCapturas());
        QFile f(pruebas::CarpetaCapturas() + "/tickets_manuales_impreso.prn");
        if (f.open(QIODevice::WriteOnly)) f.write(impreso);
    }
    // Only one ticket exists, so the join on Documento yields a single TotVentas row, and its
    // ListadoTicket must read "Si".
    EXPECT_EQ(empresa.texto("select T.ListadoTicket from TotVentas T, CabVentas C where C.Documento = T.Documento"),
              "Si");
    // Index 0 is "Laser Oficina", so the station's first printer must be current again after the
    // job went to the Ticketera.
    EXPECT_EQ(impresoras->Actual(), 0);
}

TEST_F(EmpresaTicketsManualesImpresion, LasCopiasPedidasSonLasQueSalen) {
    const struct {
        int copias;
        bool albaran;
        int veces;
    } casos[] = {{0, false, 1}, {1, false, 1}, {3, false, 3}, {1, true, 2}, {3, true, 3}};
    for (const auto& c : casos)
        EXPECT_EQ(ImpresionTicketManual::Impresiones(c.albaran, c.copias), c.veces) << c.copias << c.albaran;

    ImpresionTicketManual impresion;
    impresion.Opciones.Copias = 3;
    const ResultadoImpresionTicket r = impresion.ImprimeTicket(numero, periodo);
    EXPECT_EQ(r.Copias, 3);
    EXPECT_EQ(r.Cortes, 0);
    // Three copies give three raw jobs, and none of them is cut because CortePapel stays unset.
    EXPECT_EQ(impresoras->Envios.size(), 3u);
    // No ticket, or no design: nothing goes out.
    EXPECT_FALSE(impresion.ImprimeTicket("T99999", periodo).Impreso);
    empresa.ejecuta("delete from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Ticket'");
    EXPECT_FALSE(impresion.ImprimeTicket(numero, periodo).Impreso);
    // The count still at 3 shows that neither the unknown number nor the missing design sent
    // anything to a printer.
    EXPECT_EQ(impresoras->Envios.size(), 3u);
    EXPECT_EQ(impresoras->Actual(), 0);
}

}  // namespace
