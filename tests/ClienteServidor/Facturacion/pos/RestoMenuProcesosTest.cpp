// The counter's process menu: its entries in order, the reopened lines of the till thrown away
// (other tills' and ordinary lines kept), the diners of every table cleared, and a return voucher
// made from the month's last ticket, compensated and applied through the ticket-number answer.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture with VAT-inclusive prices, default VAT class 2, a single article CANA and the clock
// fixed at 15 March of the period.
class RestoMenuProcesos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonVendedoraMostrador(empresa);
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
                        "'TarifaActivaTPV', '1')");
        pruebas::PonContadoMostrador(empresa);
        empresa.ejecuta(QString::fromUtf8("insert into Articulos (CodigoArticulos, Denominacion, Periodo) values "
                                          "('CANA', 'Caña', '%1')")
                            .arg(periodo));
        TAp().CajaUsuario = 1;
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        TAp().IvaDefecto = 2;
        pruebas::PonSeriesMostrador();
        OpVentas().IvaIncluidoLV = "Si";
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 15), QTime(11, 0)));
    }
    // IvaIncluidoLV is set back so the VAT-inclusive mode does not carry into other tests.
    void TearDown() override {
        core::Reloj::libera();
        OpVentas().IvaIncluidoLV = "No";
        ConModulosEmpresa::TearDown();
    }
    // A written ticket of 15 March with one line of the given VAT-inclusive total.
    void Escrito(int doc, const QString& ticket, double total) {
        // Builds a header in till 1 paid with method 1, plus one line whose units are ±1 by the
        // sign of total. For -30: units -1, Precio 27.27, Importe -27.27, CuotaIva -2.73, Total
        // and TotalIvaIncluido -30, PrecioIvaIncluido 30.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Codigo, Cliente, "
                                "Denominacion, FormaPago, Caja) values (%1, '%2', '%3', '%2-03-15', 9999, "
                                "'430009999', 'Contado', 1, 1)")
                            .arg(doc)
                            .arg(periodo, ticket));
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                                "TotalUnidades, Precio, Importe, CuotaIva, Total, PrecioIvaIncluido, TotalIvaIncluido, "
                                "TipoIva, Iva) values (%1, %1, '%2', 'CANA', 'CANA', %3, %3, %4, %5, %6, %7, %8, %7, "
                                "'2', 10)")
                            .arg(doc)
                            .arg(periodo)
                            .arg(total < 0 ? -1 : 1)
                            .arg(qAbs(total) / 1.1)
                            .arg(total / 1.1)
                            .arg(total - total / 1.1)
                            .arg(total)
                            .arg(qAbs(total)));
    }
    QString periodo;
};

TEST_F(RestoMenuProcesos, EntradasDelMenuEnSuOrden) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    QStringList entradas;
    // Separators are recorded as "-" so the expected list also fixes where they fall.
    for (QAction* a : m.MCMostrador->menu()->actions()) entradas << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(entradas, (QStringList{"Tickets", "Tabla de Tickets", QString::fromUtf8("Resumén Ventas Diario"),
                                     QString::fromUtf8("Abrir Cajón"), "Borrar todos los Tickets RECUPERADOS", "-",
                                     QString::fromUtf8("Nuevo Vale Devolución"),
                                     QString::fromUtf8("Nuevo Recupera Vale Devolución"), "-", "Articulos Precios",
                                     "Buscar General", "-", QString::fromUtf8("Estadística Comensales"),
                                     "Borrar Comensales de Todas las Mesas", "-",
                                     QString::fromUtf8("Aplicar Vale Devolución"), "Orden Articulos"}));
    // "Orden Articulos" only in table mode.
    emit m.MCMostrador->menu()->aboutToShow();
    // The menu's aboutToShow hides the entry outside table mode, and it must be emitted for that
    // check to run.
    EXPECT_FALSE(m.OrdenArticulos->isVisible());
}

TEST_F(RestoMenuProcesos, RecuperadosDeLaCajaYComensalesDeTodasLasMesas) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    const double doc = double(m.Identidad.DocumentoActual);
    // Three lines: a plain one and a to-be-recovered one on the current document in till 1, and
    // one on the next document in till 2.
    pruebas::PonLinea(empresa, doc, {"CANA", "Caña", 1, 1.5}, 1);
    const double recuperada = pruebas::PonLinea(empresa, doc, {"CANA", "Caña", 2, 1.5}, 1);
    const double otraCaja = pruebas::PonLinea(empresa, doc + 1, {"CANA", "Caña", 3, 1.5}, 2, 5);
    // The Primario values are doubles, so they are printed with no decimals to match the integer
    // key.
    empresa.ejecuta(QString("update Tickets set Recuperado = 77, Comensales = 4 where Primario in (%1, %2)")
                        .arg(recuperada, 0, 'f', 0)
                        .arg(otraCaja, 0, 'f', 0));
    // Only till 1's recovered line is deleted; the plain line and the other till's recovered line
    // stay, which leaves 2.
    m.BorrartodoslosTicketsRecuperados->trigger();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 2);
    EXPECT_EQ(empresa.numero(QString("select count(*) from Tickets where Primario = %1").arg(recuperada, 0, 'f', 0)), 0);
    // A new open ticket at the bar.
    EXPECT_NE(double(m.Identidad.DocumentoActual), doc);
    EXPECT_EQ(m.Identidad.MesaActual, 0);

    // Diners are cleared on every line, including the other till's.
    m.BorrarComensalesdeTodaslasMesas->trigger();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Z( Comensales ) <> 0"), 0);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(RestoMenuProcesos, ValeDelUltimoTicketCompensadoYAplicado) {
    Escrito(1, "T00001", 12);
    Escrito(2, "T00002", -30);  // the return: the month's last ticket
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    // A new voucher is taken from the month's last ticket, T00002 at -30, and gives one "VALE
    // DEVOLUCION" line at 30.
    m.MNuevoValeDevolucion->trigger();
    ASSERT_EQ(m.Lineas.size(), 1u) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(m.Lineas[0].Denominacion, "VALE DEVOLUCION");
    EXPECT_NEAR(m.Lineas[0].PrecioIvaIncluido, 30, 0.01);

    // Compensated by the amount of the first line of the ticket answered.
    m.PideTicketVale = [&](QString& t, QString& p) {
        t = "T00001";
        p = periodo;
        return true;
    };
    // Compensation adds a second line of -1 unit.
    m.MRecuperaValeDevolucion->trigger();
    ASSERT_EQ(m.Lineas.size(), 2u);
    EXPECT_EQ(m.Lineas[1].Denominacion, "COMPENSA VALE DEVOLUCION");
    EXPECT_NEAR(m.Lineas[1].Unidades, -1, 1e-9);

    // Applied: its lines come with the opposite sign and the voucher waits to be spent.
    m.AplicarValeDevolucion->trigger();
    ASSERT_EQ(m.Lineas.size(), 3u);
    EXPECT_NEAR(m.Lineas[2].Unidades, -1, 1e-9);
    EXPECT_EQ(m.TicketValeDevolucion, "T00001");

    // With the open ticket empty there is nothing to compensate; "Volver" applies nothing.
    empresa.ejecuta("delete from Tickets");
    mensajes->limpia();
    m.MRecuperaValeDevolucion->trigger();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(mensajes->textos().first(), ValesAnticipos::kTicketNoValido);
    m.PideTicketVale = [](QString&, QString&) { return false; };
    m.AplicarValeDevolucion->trigger();
    EXPECT_TRUE(m.Lineas.empty());
}

}  // namespace
