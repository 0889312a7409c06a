// The counter opens the discount screen before it charges a ticket when the till offers one: the
// screen gets the ticket's work document and amount, and the charge sees the total after the
// discount line.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THPANTALLADESCUENTOTPV.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The clerk leaves a total of 3 on the keyboard page.
class DescuentoTecleado : public THPANTALLADESCUENTOTPV {
public:
    // These are static because the counter builds the window itself, so the test can only read
    // what the screen saw after the charge ends.
    static inline QString Importe;
    static inline double Documento = 0;
    static inline int Vistas = 0;
    using THPANTALLADESCUENTOTPV::THPANTALLADESCUENTOTPV;
    // Runs the screen without a modal loop. FormActivate fills the amount, the screen's amount and
    // Documento property are recorded, 3 is typed as the new total, and OK is pressed. The result
    // that OK leaves is returned.
    int exec() override {
        ++Vistas;
        FormActivate();
        Importe = EImporte->text();
        Documento = property("Documento").toDouble();
        EResultado->setText("3");
        BOk->click();
        return result();
    }
};

// Fixture for the discount screen: CANA at 1.5 with VAT 10, a DTO article with no tariff named as
// the sales discount article, tariff 1 for the till, and the till's VAT rates and series.
class EmpresaPantallaDescuentoMostrador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        const QString periodo = TAp().Periodo;
        pruebas::PonVendedoraMostrador(empresa);
        pruebas::PonContadoMostrador(empresa);
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Iva, Periodo) "
                        "values ('CANA', 'Caña', 1.5, 10, '" + periodo + "')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Iva) values ('DTO', 'Descuento', 21)");
        empresa.ejecuta(
            "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'TarifaActivaTPV', '1')");
        TAp().CajaUsuario = 1;
        pruebas::PonCajaMostrador();
        OpVentas().ArticuloDescuentoLV = "DTO";
        pruebas::FinTicketsGuion::guion = nullptr;
        // The count lives across tests, so it starts at zero each time.
        DescuentoTecleado::Vistas = 0;
    }
    void TearDown() override {
        pruebas::FinTicketsGuion::guion = nullptr;
        ConModulosEmpresa::TearDown();
    }
};

TEST_F(EmpresaPantallaDescuentoMostrador, ElMostradorAbreLaPantallaAntesDeCobrar) {
    // Within this test the end-of-ticket window is the script and the discount screen is
    // DescuentoTecleado.
    RegistroFormularios::Temporal fin(CierreMostrador::kFinTickets,
                                      [](QWidget*) { return new pruebas::FinTicketsGuion; });
    RegistroFormularios::Temporal descuento("THPANTALLADESCUENTOTPV",
                                            [](QWidget* p) { return new DescuentoTecleado(p); });
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    m.EArticulo->setFocus();
    QTest::keyClicks(m.EArticulo, "CANA");
    QTest::keyClick(m.EArticulo, Qt::Key_Return);
    QTest::keyClicks(m.EArticulo, "CANA");
    QTest::keyClick(m.EArticulo, Qt::Key_Return);
    // Read before any charge, so the screen can be checked against the work document of these two
    // lines.
    const double documento = double(m.Identidad.DocumentoActual);
    double importe = 0;
    // The script only records the amount it is offered. It sets no payment, so neither charge
    // writes a ticket and the same lines are charged twice.
    pruebas::FinTicketsGuion::guion = [&](const TPreparacionFin& p, TCobroTicket&) { importe = p.EImporte; };

    // Without the option the screen is not shown.
    m.Configuracion.Opciones.PantallaDescuentoTPV = "No";
    // Two CANA at 1.5 plus 10 % VAT give 3.30, and the screen stays closed.
    m.CobraTicket();
    EXPECT_EQ(DescuentoTecleado::Vistas, 0);
    EXPECT_NEAR(importe, 3.30, 1e-9);

    m.Configuracion.Opciones.PantallaDescuentoTPV = "Si";
    m.CobraTicket();
    EXPECT_EQ(DescuentoTecleado::Vistas, 1);
    EXPECT_EQ(DescuentoTecleado::Importe, "3,30");
    EXPECT_EQ(DescuentoTecleado::Documento, documento);
    // The discount line is the gap from 3.30 down to the typed 3, which is 0.30 including VAT.
    EXPECT_NEAR(empresa.numero("select PrecioIvaIncluido from Tickets where Articulo = 'DTO'"), 0.30, 1e-9);
    EXPECT_NEAR(importe, 3.00, 1e-9);  // the charge sees the discounted total
}

}  // namespace
