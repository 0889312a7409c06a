// The table map on the counter screen of a table station: refused while the bar ticket has lines,
// shown otherwise, and a touched table becomes the open ticket with its lines.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture for a table station: the clerk, cash payment, one article CANA at 1.5 with VAT 10, one
// touch-table entry in Configuracion, till 1, the series, and MesasTactilCV set to "Si".
class EmpresaMesasMostrador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::PonVendedoraMostrador(empresa);
        pruebas::PonContadoMostrador(empresa);
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Iva) values ('CANA', 'Caña', "
                        "1.5, 10)");
        // The map the test later opens is built from this entry; the test expects it to hold a
        // table 3.
        empresa.ejecuta(QString::fromUtf8("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', "
                                          "'MESATACTIL03', 'Sala  Nº  1,MESATACTIL03,20,20,60,60,03' )"));
        TAp().CajaUsuario = 1;
        pruebas::PonSeriesMostrador();
        OpVentas().MesasTactilCV = "Si";
    }
    // Writes one CANA work line of 1 unit on till 1 under the given document and table, where
    // table 0 is the bar. The document is printed with no decimals, so 77 becomes "77".
    void Linea(double documento, int mesa) {
        empresa.ejecuta(QString::fromUtf8("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, "
                                          "Caja, Mesa ) values( gen_id( GeTickets, 1 ), %1, 'CANA', 'Caña', 1, 1, %2 )")
                            .arg(documento, 0, 'f', 0)
                            .arg(mesa));
    }
};

TEST_F(EmpresaMesasMostrador, ElMapaSeAbreSinTicketDeBarraYUnaMesaTocadaEsElTicket) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    // A line on the bar ticket, which is the document the screen has open.
    Linea(double(m.Identidad.DocumentoActual), 0);
    // With that bar line present, the click is refused with the message and no map is built.
    m.SPMesasClick();
    EXPECT_EQ(mensajes->textos().last(), "Acabe Ticket Barra ...");
    EXPECT_EQ(m.TabMesas, nullptr);

    // Every line moves to table 3, so the bar ticket is empty and the map may open.
    empresa.ejecuta("update Tickets set Mesa = 3");
    // A second line for table 3 under a different document, 77.
    Linea(77, 3);
    m.SPMesasClick();
    ASSERT_NE(m.TabMesas, nullptr);
    EXPECT_EQ(m.PTickets->currentWidget(), m.TabMesas);
    auto* tres = m.TabMesas->MesaNumero(3);
    ASSERT_NE(tres, nullptr);
    EXPECT_TRUE(m.MesaOcupada(3));
    EXPECT_TRUE(m.HayTicketsAbiertos());
    // Touching table 3 makes it the current table. Its two lines load even though they sit under
    // two documents, and the stack goes back to page 0.
    m.TabMesas->EligeMesa(tres);
    EXPECT_EQ(m.Identidad.MesaActual, 3);
    EXPECT_EQ(m.Lineas.size(), 2u);  // the table's lines, whatever document they were rung up under
    EXPECT_EQ(m.PTickets->currentIndex(), 0);
}

}  // namespace
