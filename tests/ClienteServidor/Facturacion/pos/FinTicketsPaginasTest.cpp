// The end-of-ticket window's small dialogs: the keypad (the telesales telephone, the till opening
// and the ticket discount), the waiters, a hairdresser line, the treatments and the other
// operations, each driven through its keys and buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts from the shared end-of-ticket data plus two representatives: Luis with code 4,
// and a code-5 one marked Visible 'No'. The waiter and operator lists below expect only Ana and
// Luis, so the hidden one never shows.
class EmpresaFinTicketsPaginas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::PonDatosFinTickets(empresa);
        empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 4, 'Luis' )");
        empresa.ejecuta(
            "insert into Representantes( CodigoRepresentantes, Denominacion, Visible ) values( 5, 'Baja', 'No' )");
        // The recorded touch-message texts are static and outlive a test, so they are emptied
        // here; otherwise exact checks such as the one after the refused discount would see
        // earlier texts.
        pruebas::MensajeTactilRespondido::textos.clear();
    }
    // Finds a keypad button by its object name and clicks it. A missing name fails with that name
    // in the message, but the fatal assertion only leaves this helper, so the calling test goes
    // on.
    static void Pulsa(THFINTICKETS& w, const QString& nombre) {
        auto* b = w.findChild<QPushButton*>(nombre);
        ASSERT_TRUE(b) << nombre.toStdString();
        b->click();
    }
    // The item texts in row order, so that a whole list can be compared at once.
    static QStringList Elementos(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }

    // Windows that ask the registry for THMENSAJETACTIL get the test double, which records each
    // text instead of waiting for a touch.
    RegistroFormularios::Temporal tactil{"THMENSAJETACTIL",
                                         [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); }};
};

TEST_F(EmpresaFinTicketsPaginas, ElTecladoNumericoDevuelveLoTecleado) {
    THFINTICKETS w;
    // The keypad is driven through the TContratoNumerico interface, the same way a caller that
    // only knows the contract would use it.
    TContratoNumerico& contrato = w;
    contrato.ModoNumerico("Teléfono");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.PFinTickets->currentWidget(), w.TabNumerico);
    EXPECT_EQ(w.LNumerico->text(), "Teléfono");
    // Traced: 9,5 gives "95"; B clears it; 6,1 gives "61"; the point shows as a comma, "61,"; 2,5
    // gives "61,25"; <- drops the 5; 0 ends with "61,20".
    for (const char* t : {"9", "5", "B", "6", "1", ".", "2", "5", "<-", "0"})
        Pulsa(w, QStringLiteral("TeclaNumerico") + t);
    EXPECT_EQ(w.ENumerico->text(), "61,20");
    // R accepts the entry: the dialog ends with result 1, and the typed text and its value (61.2)
    // become readable through the contract and DMFactu.
    Pulsa(w, "TeclaNumericoR");
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(contrato.NumeroTecleado(), "61,20");
    EXPECT_NEAR(DMFactu().ImporteTecleado, 61.2, 1e-9);
    // Not opened for a discount: the ticket discount is left alone.
    EXPECT_EQ(DMFactu().SacaItemCache("ImporteDescuentoTicket"), "");

    // The till opening invokes the keypad by name, with no caption.
    THFINTICKETS apertura;
    // invokeMethod by name only succeeds if ModoNumerico is invokable with no arguments, so this
    // also checks that the no-argument form is reachable through the meta-object system.
    ASSERT_TRUE(QMetaObject::invokeMethod(&apertura, "ModoNumerico", Qt::DirectConnection));
    EXPECT_EQ(apertura.PFinTickets->currentWidget(), apertura.TabNumerico);
}

// The same steps run with and without a discount article, on a new window each time.
TEST_F(EmpresaFinTicketsPaginas, ElDescuentoDeOtrasOperacionesPasaPorElTeclado) {
    // Without a discount article the button does nothing.
    for (const char* articulo : {"", "DTO"}) {
        OpVentas().ArticuloDescuentoLV = articulo;
        THFINTICKETS w;
        ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ModoOtros", Qt::DirectConnection));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.BAplicarDescuento->click();
        // With no discount article, the button leaves the window on the other-operations page and
        // the keypad is never opened.
        if (QByteArray(articulo).isEmpty()) {
            EXPECT_EQ(w.PFinTickets->currentWidget(), w.TabOtros);
            continue;
        }
        ASSERT_EQ(w.PFinTickets->currentWidget(), w.TabNumerico);
        // Typing 1 and 5 and accepting with R leaves "15" in the ImporteDescuentoTicket cache
        // item, unlike the telephone keypad, which left it empty.
        for (const char* t : {"1", "5"}) Pulsa(w, QStringLiteral("TeclaNumerico") + t);
        Pulsa(w, "TeclaNumericoR");
        EXPECT_EQ(DMFactu().SacaItemCache("ImporteDescuentoTicket"), "15");
    }
}

TEST_F(EmpresaFinTicketsPaginas, ElCamareroElegidoQuedaEnLaListaDeValores) {
    THFINTICKETS w;
    // ModoCamareros fills the list before the window is shown; Ana and Luis appear and the hidden
    // representative does not.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ModoCamareros", Qt::DirectConnection));
    EXPECT_EQ(w.PFinTickets->currentWidget(), w.TabCamareros);
    EXPECT_EQ(Elementos(w.LVCamareros), (QStringList{"Ana", "Luis"}));
    w.show();
    // Clicking Luis closes the window with result 1 and caches his code, "4", not his name.
    emit w.LVCamareros->itemClicked(w.LVCamareros->item(1));
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(DMFactu().SacaItemCache("CAMARERO"), "4");
}

TEST_F(EmpresaFinTicketsPaginas, UnaLineaDePeluqueriaPideOperarioYDescuentoValido) {
    THFINTICKETS w;
    w.ModoPeluqueria();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(Elementos(w.LVOperarios), (QStringList{"Ana", "Luis"}));
    // A discount above 100 is refused and the entry cleared.
    for (const char* t : {"1", "5", "0"}) Pulsa(w, QStringLiteral("TeclaPQ") + t);
    w.BDescuentoPQ->click();
    EXPECT_EQ(pruebas::MensajeTactilRespondido::textos, QStringList{"Error en Descuento ..."});
    EXPECT_EQ(w.EResultadoPQ->text(), "");
    EXPECT_EQ(w.EDescuentoPQ->text(), "");
    // Saving without an operator is refused.
    w.BGrabarPQ->click();
    EXPECT_EQ(pruebas::MensajeTactilRespondido::textos.last(), "Aplique Operario ...");
    EXPECT_TRUE(w.isVisible());

    for (const char* t : {"1", "2", ",", "5"}) Pulsa(w, QStringLiteral("TeclaPQ") + t);
    w.BDescuentoPQ->click();
    EXPECT_EQ(w.EDescuentoPQ->text(), "12,5");
    // The dye text goes through the same keypad entry and is moved into its own field by the dye
    // button.
    for (const char* t : {"7", "/", "1"}) Pulsa(w, QStringLiteral("TeclaPQ") + t);
    w.BTintePQ->click();
    EXPECT_EQ(w.ETintePQ->text(), "7/1");
    // The field shows the operator's name, while the cache below keeps his code 4.
    emit w.LVOperarios->itemClicked(w.LVOperarios->item(1));
    EXPECT_EQ(w.EOperarioPQ->text(), "Luis");
    w.BGrabarPQ->click();
    EXPECT_EQ(w.result(), 1);
    EXPECT_EQ(DMFactu().SacaItemCache("TintePQ"), "7/1");
    EXPECT_EQ(DMFactu().SacaItemCache("OperarioPQ"), "4");
    EXPECT_EQ(DMFactu().SacaItemCache("DescuentoPQ"), "12,5");
}

TEST_F(EmpresaFinTicketsPaginas, LosTratamientosSonLasLineasDeLaReferencia) {
    const QString periodo = TAp().Periodo;
    // Two sales for different customer references, 12 and 13; only the first should count as a
    // treatment of customer 12.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, FechaTic, ReferenciaCliente ) values( 700, '" + periodo +
                    "', '" + periodo + "-02-03', 12 )");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, FechaTic, ReferenciaCliente ) values( 701, '" + periodo +
                    "', '" + periodo + "-02-04', 13 )");
    for (const char* a : {"'MECHAS', 'Mechas'", "'CORTE', 'Corte'"})
        empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( %1, '%2' )")
                            .arg(QLatin1String(a), periodo));
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Articulo, Denominacion, Texto ) values( 1, 700, 'MECHAS', "
        "'Mechas', 'Rubio 7' )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Articulo, Denominacion, Texto ) values( 2, 701, 'CORTE', "
        "'Corte', '' )");
    // The customer whose treatments are listed is taken from DMFactu().ClienteBusqueda.
    DMFactu().ClienteBusqueda = 12;
    THFINTICKETS w;
    w.ModoTratamientos();
    ASSERT_EQ(w.GTratamientos->rowCount(), 1);
    // Each row shows the sale date as dd/MM/yy, the line's description and its text, here the dye
    // "Rubio 7".
    EXPECT_EQ(w.GTratamientos->item(0, 0)->text(), "03/02/" + periodo.right(2));
    EXPECT_EQ(w.GTratamientos->item(0, 1)->text(), "Mechas");
    EXPECT_EQ(w.GTratamientos->item(0, 2)->text(), "Rubio 7");
    w.show();
    w.BCerrarTratamientos->click();
    EXPECT_EQ(w.result(), 1);
}

TEST_F(EmpresaFinTicketsPaginas, LasVentanasDeOtrasOperacionesSinRegistrarSeAvisan) {
    // With the manual-tickets window taken out of the registry, its button reports that it is
    // unavailable through the message service instead of opening anything.
    RegistroFormularios::instancia().Quita("THTICKETSMANUALES");
    THFINTICKETS w;
    w.ModoOtros();
    w.BTicketsManuales->click();
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("Tickets Manuales")});
}

}  // namespace
