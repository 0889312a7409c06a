// The serving window on a sales order: filled from the order screen's current order, a bad date
// keeps it open with nothing made, and "Genera" with a good one makes the note and closes with OK.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/ServirPedidoPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The order gets payment form 3 and cash-sale payment forms are switched on. The order screen's
// header dataset is reopened on order 900001, so the window reads that order as the current one.
class EmpresaTHALBARANARPEDIDOS : public pruebas::ConPedidoServir {
protected:
    void SetUp() override {
        ConPedidoServir::SetUp();
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 3, 'Transferencia' )");
        empresa.ejecuta("update CabPedidosVentas set FormaPago = 3");
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        fb::DataSet& c = DMPedidos().FCabPedidosVentas;
        c.close();
        c.selectSql = {QStringLiteral("select * from CabPedidosVentas where Documento = 900001")};
        c.open();
    }
};

TEST_F(EmpresaTHALBARANARPEDIDOS, SeRellenaDelPedidoYGeneraSoloConFechaValida) {
    THALBARANARPEDIDOS w;
    // Calling the method by name through the meta-object system also shows that it can be invoked
    // that way.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "PreparaPedidoVentas"));
    EXPECT_EQ(w.OrigenVentas, 1);
    EXPECT_EQ(w.windowTitle(), "Condiciones Servir Pedido");
    EXPECT_FALSE(w.PAlbaranarPedidos->tabBar()->isVisible());
    EXPECT_EQ(w.EPedido->text(), "A00001");
    EXPECT_EQ(w.ECodigo->text(), "1");
    EXPECT_EQ(w.CFormasPago->currentText(), "Transferencia");
    // Some units marked served, not all: partial serving is offered.
    EXPECT_EQ(w.CCompleto->currentText(), "Parcial");
    // The enabled state of the fields is checked only after show.
    w.show();
    EXPECT_TRUE(w.CFormasPago->isEnabled());
    EXPECT_FALSE(w.CRepresentante->isEnabled());
    EXPECT_FALSE(w.ESuAlbaran->isEnabled());
    // The date field shows no digits once its separators are removed.
    EXPECT_TRUE(w.EFechaAlbaran->text().remove('/').trimmed().isEmpty());
    pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_servir"));

    // No date: told, nothing made, still open.
    QTest::mouseClick(w.BGenerar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8("Revise Condiciones de Validación ..."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(Numero("select count(*) from CabVentas"), 0);
    // The note series field still shows its starting "0".
    EXPECT_EQ(w.ESerieAlbaran->text(), "0");

    mensajes->limpia();
    w.EFechaAlbaran->setFocus();
    // Four digits typed into the empty date field give 15/03 and make the conditions valid.
    QTest::keyClicks(w.EFechaAlbaran, "1503");
    QTest::mouseClick(w.BGenerar, Qt::LeftButton);
    // The success message has a leading space. Unlike the service, the window itself writes the
    // new note into the search field.
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8(" Albarán Corresponde 000001"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Texto("select Albaran || ' ' || FormaPago from CabVentas"), "000001 3");
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), "000001");
}

TEST_F(EmpresaTHALBARANARPEDIDOS, FalloAlServirSeMuestraYLaVentanaSigue) {
    THALBARANARPEDIDOS w;
    // Calling the method directly, without the meta-object system, prepares the window in the same
    // way.
    w.PreparaPedidoVentas();
    w.show();
    w.EFechaAlbaran->setText("1503");
    // The fixed note B00099 does not exist, so the service's rejection reaches the message service
    // and the dialog stays open.
    w.AAlbaran->setText("B00099");
    w.BGenerarClick();
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8("Albarán Fijo No Existe ..."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(EmpresaTHALBARANARPEDIDOS, SerieConIntroVaciaElAlbaranFijo) {
    THALBARANARPEDIDOS w;
    w.show();
    w.AAlbaran->setText("B00007");
    w.ESerieAlbaran->setFocus();
    QTest::keyClicks(w.ESerieAlbaran, "B");
    // Return in the series field after typing a series empties the fixed note and takes focus away
    // from that field.
    QTest::keyClick(w.ESerieAlbaran, Qt::Key_Return);
    EXPECT_TRUE(w.AAlbaran->text().remove('/').trimmed().isEmpty());
    EXPECT_EQ(w.AAlbaran->focusPolicy(), Qt::NoFocus);
}

TEST(RegistroTHALBARANARPEDIDOS, SeAbrePorSuNombre) {
    // After registration the form can be found in the form registry by its name.
    RegistraTHALBARANARPEDIDOS();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe(QStringLiteral("THALBARANARPEDIDOS")));
}

}  // namespace
