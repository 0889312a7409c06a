// The serving window on a purchase order: the serving page filled from the purchase-order screen's
// current order, "Genera" making the receipt, a failure shown and the window cancelled, and the
// line-to-line page worked with the keys a user presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/RecepcionCompraPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaTHALBARANARPEDIDOSCompras : public pruebas::ConPedidoCompra {
protected:
    void SetUp() override {
        ConPedidoCompra::SetUp();
        // Payment method 3 must exist for the combo to show "Transferencia" and for the generated
        // receipt to carry FormaPago 3.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 3, 'Transferencia' )");
        // With this option at "Si" the first test expects the payment combo to be enabled.
        OpCompras().FormaPagoCC = QStringLiteral("Si");
        OpCompras().SeriePedidoAutomatico = QStringLiteral("C");
        // Builds the working date from day 15, month 03 and the last two characters of the period:
        // a period ending in "26" gives "15/03/26", which the first test reads back as "1503" once
        // the slashes are removed.
        TAp().FechaTrabajo = QStringLiteral("15/03/") + TAp().Periodo.right(2);
        // Closing before changing selectSql and reopening makes the dataset hold only document
        // 700001, so that order is the current one.
        fb::DataSet& c = DMPedidos().FCabPedidosCompras;
        c.close();
        c.selectSql = {QStringLiteral("select * from CabPedidosCompras where Documento = 700001")};
        c.open();
        fb::DataSet& l = DMPedidos().FLinPedidosCompras;
        l.close();
        // This line is the one the line-to-line tests expect: article AZ02, 5 pieces, price 3.
        l.selectSql = {QStringLiteral("select * from LinPedidosCompras where Primario = 700102")};
        l.open();
    }
    // Return moves focus from field to field, and on a focused button it presses it; the keyboard
    // test relies on both.
    static void Intro(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_F(EmpresaTHALBARANARPEDIDOSCompras, ServirPaginaSeRellenaYGeneraLaRecepcion) {
    THALBARANARPEDIDOS w;
    // Calling through the meta-object asserts that PreparaPedidoCompra can be invoked by name as
    // well as directly.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "PreparaPedidoCompra"));
    EXPECT_EQ(w.OrigenVentas, 0);
    EXPECT_EQ(w.PAlbaranarPedidos->currentWidget(), w.TPedidoToAlbaran);
    EXPECT_EQ(w.EPedido->text(), "C00001");
    EXPECT_EQ(w.ECodigo->text(), "1");
    EXPECT_EQ(w.EDenominacion->text(), "Ceramicas Levante SA");
    EXPECT_EQ(w.CFormasPago->currentText(), "Transferencia");
    // The date, series and enabled states are checked only after show().
    w.show();
    // A purchase order: the working day and the automatic series preset, the supplier's note open.
    EXPECT_EQ(w.EFechaAlbaran->text().remove('/'), "1503");
    EXPECT_EQ(w.ESerieAlbaran->text(), "C");
    EXPECT_TRUE(w.ESuAlbaran->isEnabled());
    EXPECT_TRUE(w.CFormasPago->isEnabled());
    EXPECT_FALSE(w.AAlbaran->isEnabled());
    w.ESuAlbaran->setFocus();
    QTest::keyClicks(w.ESuAlbaran, "PROV-88-LARGO-DE-MAS");
    EXPECT_EQ(w.ESuAlbaran->text(), "PROV-88-LA");  // as wide as the column: what is seen is what is kept
    w.CCompleto->setCurrentIndex(w.CCompleto->findText("Parcial"));
    pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_recibir"));

    QTest::mouseClick(w.BGenerar, Qt::LeftButton);
    // The streamed join prints any unexpected messages when the expectation fails.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Excluding document 600001, the receipt the line-to-line tests write into, leaves only the
    // header that Genera just made.
    EXPECT_EQ(Texto("select Albaran || ' ' || SuAlbaran || ' ' || FormaPago from CabCompras where Documento <> 600001"),
              "C00001 PROV-88-LA 3");
    EXPECT_EQ(Numero("select count(*) from LinCompras"), 2);
    // After a successful run AlbaranBusqueda holds the new receipt's number; the failure test
    // expects it empty.
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), "C00001");
}

// "3102" is day 31 of month 02. Validation refuses it with a single message, the window stays
// open, and the database snapshot is unchanged.
TEST_F(EmpresaTHALBARANARPEDIDOSCompras, FechaMalaSigueAbiertaSinEscribir) {
    THALBARANARPEDIDOS w;
    w.PreparaPedidoCompra();
    w.show();
    // The snapshot is taken after preparing and showing, so the comparison covers only what Genera
    // would write.
    const QString antes = Foto();
    w.EFechaAlbaran->setText("3102");
    w.BGenerarClick();
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8("Revise Condiciones de Validación ..."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(Foto(), antes);
}

TEST_F(EmpresaTHALBARANARPEDIDOSCompras, FalloSeMuestraYLaVentanaSeCancela) {
    // Receiving article CJ03 is made to fail. The message is shown, the dialog ends Rejected and
    // hidden, and nothing written remains.
    RechazaLineaDe("CJ03");
    THALBARANARPEDIDOS w;
    w.PreparaPedidoCompra();
    w.show();
    const QString antes = Foto();
    w.BGenerarClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().contains("Fallo de prueba al recibir"));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
}

TEST_F(EmpresaTHALBARANARPEDIDOSCompras, PorUbicacionesAvisaDeUbicarLasLineas) {
    THALBARANARPEDIDOS w;
    w.PreparaPedidoCompra();
    // Adds the option only when the combo lacks it, so findText below always finds an index.
    if (w.CCompleto->findText("Por Ubicaciones") < 0) w.CCompleto->addItem("Por Ubicaciones");
    w.CCompleto->setCurrentIndex(w.CCompleto->findText("Por Ubicaciones"));
    w.show();
    w.BGenerarClick();
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8("Generado Albarán C00001 Ubique Lineas ..."));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // In this mode the header is generated, but no receipt lines are written and the message asks
    // for the lines to be located.
    EXPECT_EQ(Numero("select count(*) from LinCompras"), 0);
}

TEST_F(EmpresaTHALBARANARPEDIDOSCompras, LineaALineaConElTeclado) {
    THALBARANARPEDIDOS w;
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "PreparaLineaCompra"));
    EXPECT_EQ(w.PAlbaranarPedidos->currentWidget(), w.TLineaToLinea);
    EXPECT_EQ(w.EArticulo->text(), "AZ02");
    EXPECT_EQ(w.EFactor->text(), "Pzs.");
    EXPECT_DOUBLE_EQ(w.EPiezas->Valor(), 5);
    EXPECT_DOUBLE_EQ(w.EPrecio->Valor(), 3);
    w.show();
    // The window is made active so that hasFocus() reports the keyboard focus the dialog sets.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.EAlbaran->hasFocus());
    EXPECT_FALSE(w.ESuAlbaran->isEnabled());
    QTest::keyClicks(w.EAlbaran, "R00001");
    Intro(w.EAlbaran);
    ASSERT_TRUE(w.EMetros->hasFocus());
    Intro(w.EMetros);
    ASSERT_TRUE(w.EPiezas->hasFocus());
    // Selecting first makes "4" replace the preset 5 instead of being appended to it.
    w.EPiezas->selectAll();
    QTest::keyClicks(w.EPiezas, "4");
    Intro(w.EPiezas);
    ASSERT_TRUE(w.EUbicacion->hasFocus());
    pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_linea"));
    // Through to "Genera" without a location: told, nothing written, back to the location.
    Intro(w.EUbicacion);
    // Return on price and then on discount brings focus to the button; Return on the button runs
    // it.
    Intro(w.EPrecio);
    Intro(w.EDescuento);
    ASSERT_TRUE(w.BLineaToLinea->hasFocus());
    Intro(w.BLineaToLinea);
    EXPECT_EQ(mensajes->textos().join('|'), QString::fromUtf8("Introduzca Ubicación ..."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.EUbicacion->hasFocus());
    EXPECT_EQ(Numero("select count(*) from LinCompras"), 0);

    // Cleared so that the next join sees only the success text.
    mensajes->limpia();
    QTest::keyClicks(w.EUbicacion, "A-12");
    Intro(w.EUbicacion);
    Intro(w.EPrecio);
    Intro(w.EDescuento);
    Intro(w.BLineaToLinea);
    EXPECT_EQ(mensajes->textos().join('|'), "Linea Generada Satisfactoriamente ...");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Importe 12 comes from 4 units at price 3, written into receipt 600001 with location A-12.
    EXPECT_EQ(Texto("select cast( Unidades as integer ) || ' ' || Ubicacion || ' ' || cast( Importe as integer )"
                    " from LinCompras where Documento = 600001"),
              "4 A-12 12");
    // The order line of 5 units keeps 1 once the opener takes what was handed back.
    EXPECT_DOUBLE_EQ(w.UnidadesServidas, 4);
    EXPECT_DOUBLE_EQ(w.PiezasServidas, 4);
    EXPECT_DOUBLE_EQ(w.MetrosServidos, 0);
}

// An unknown receipt number is refused with "Documento no Valido ...", the window stays open and
// no units count as served.
TEST_F(EmpresaTHALBARANARPEDIDOSCompras, LineaARecepcionDesconocidaSigueAbierta) {
    THALBARANARPEDIDOS w;
    w.PreparaLineaCompra();
    w.show();
    w.EAlbaran->setText("R00099");
    w.EUbicacion->setText("A-12");
    w.BLineaToLineaClick();
    EXPECT_EQ(mensajes->textos().join('|'), "Documento no Valido ...");
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.UnidadesServidas, 0);
}

TEST_F(EmpresaTHALBARANARPEDIDOSCompras, LineaQueFallaCancelaSinDevolverNada) {
    // Receiving article AZ02 fails, so the dialog is rejected with the served counters still at 0
    // and no receipt line written.
    RechazaLineaDe("AZ02");
    THALBARANARPEDIDOS w;
    w.PreparaLineaCompra();
    w.show();
    w.EAlbaran->setText("R00001");
    w.EUbicacion->setText("A-12");
    w.BLineaToLineaClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().contains("Fallo de prueba al recibir"));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(w.UnidadesServidas, 0);
    EXPECT_EQ(Numero("select count(*) from LinCompras"), 0);
}

// The note chosen in the search stays in the field though nothing was typed in it.
TEST_F(EmpresaTHALBARANARPEDIDOSCompras, BusquedaDelAlbaranLoTraeYPasaAlSiguiente) {
    // Records the search type the window asks for.
    quint8 tipo = 0;
    THALBARANARPEDIDOS w;
    // Replaces the general search with a lambda that returns receipt R00001, so no search window
    // opens.
    w.BuscaGeneral = [&tipo](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.AlbaranBusqueda = QStringLiteral("R00001");
        return r;
    };
    w.PreparaLineaCompra();
    w.show();
    QApplication::setActiveWindow(&w);
    w.EAlbaran->setFocus();
    // Ctrl+B on the receipt field starts the search; type 14 is what the window passes for it.
    QTest::keyClick(w.EAlbaran, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(tipo, 14);
    EXPECT_EQ(w.EAlbaran->text(), "R00001");
    // The window's focus, taken up again once the search has gone.
    EXPECT_EQ(w.focusWidget(), w.EMetros);
}

}  // namespace
