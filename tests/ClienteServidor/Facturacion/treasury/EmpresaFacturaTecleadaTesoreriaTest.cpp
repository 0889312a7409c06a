// An invoice typed by keys in the sales screen for a customer paying by "Recibo 30 dias", printed,
// and then followed into the treasury: the maintenance window first says which step the invoice
// waits for, and once the posting's pass has run it lists the invoice's bill, due 30 days later
// for the whole total.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PasoTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

using pruebas::FilasTexto;

// Fixture for the sales screen with one customer, one article and a test printer. The customer's
// payment form pays everything in one term at 30 days, so each bill the test expects is due 30
// days after the invoice for the whole total.
class EmpresaFacturaTecleadaTesoreria : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        DMFactu().CargaTiposIva();
        modulos->OpVentas().TarifaLV = QStringLiteral("Si");
        modulos->OpVentas().FormaPagoCV = QStringLiteral("Si");
        // Payment form 30 has a single term of 100 percent at day 30. This is why the receipt and
        // the bill checked later show `Vencimiento - FechaFra` equal to 30 and an amount equal to
        // the invoice total.
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01 )"
            " values( 30, 'Recibo 30 dias', 'Recibo', 100, 30 )");
        // Customer 501 points at payment form 30 and tariff 1. Typing 501 in the header brings
        // that form, and the test then checks it is stored on CabVentas.
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago, Tarifa )"
            " values( '430000501', 501, 'CLI', 'Reformas Ribera SL', 30, 1 )");
        // `update or insert ... matching` makes sure the sales account exists, whether or not the
        // company copy already has it.
        empresa.ejecuta(
            "update or insert into Cuentas( CodigoCuentas, Denominacion )"
            " values( '700000001', 'Ventas de mercaderias' ) matching( CodigoCuentas )");
        // The article sells at 10 under Tarifa1 with VAT type 2 at the current `Iva2` rate. Ten
        // units give the base of 100 used in the total check further down.
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva,"
                                " Tarifa1, Ventas ) values( 'AZ01', 'Azulejo blanco', '%1', 'Si', '2', '%2', 10,"
                                " '700000001' )")
                            .arg(TAp().Periodo)
                            .arg(TAp().Iva2));
        CreaFormulario();
        // Printing is captured as test jobs. The printer setup dialog is accepted with OK and its
        // result is returned, so one print click gives exactly one entry in `Trabajos`.
        impresoras = pruebas::ImpresionPrueba(QStringLiteral("DocumentoVenta"), [](TSETUPIMPRESORA& d) {
            d.PulsaOk();
            return d.result();
        });
        // A failed assert here stops the test before it runs, because the invoice cannot print
        // without the imported sales designs.
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
    }
    void TearDown() override {
        // The print environment is reset before the base teardown, which undoes the setup in
        // reverse order.
        EntornoImpresion::reinicia();
        ConPantallaVentas::TearDown();
    }

    // Along the row being edited with Enter, typing the columns given, until the grid leaves the
    // edit or the column `hasta` is passed.
    void RecorreFila(TIBGridGet& g, const std::map<QString, QString>& valores, const QString& hasta) {
        // The walk is capped at 60 Enter presses, so a grid that never leaves editing cannot hang
        // the test.
        for (int pasos = 0; pasos < 60 && g.Editando(); ++pasos) {
            const fb::Field* campo = g.SelectedField();
            const QString columna = campo ? campo->name().toUpper() : QString();
            QWidget* editor = g.EditorCelda();
            ASSERT_NE(editor, nullptr) << columna.toStdString();
            // Only the columns named in `valores` are typed into. The line editor's text is
            // selected first, so the keys replace any value it already holds rather than add to
            // it.
            if (auto v = valores.find(columna); v != valores.end()) {
                if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
                QTest::keyClicks(editor, v->second);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            // Events are processed so the grid reacts to Enter before the next selected field is
            // read.
            QApplication::processEvents();
            // The check comes after Enter, so the `hasta` column itself is confirmed. With an
            // empty `hasta`, the walk also ends on a step where no field is selected.
            if (columna == hasta) return;
        }
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // The messages are joined so they can be printed when an assertion fails.
    QString Mensajes() const { return mensajes->textos().join(" | "); }

    ImpresorasPrueba* impresoras = nullptr;
};

TEST_F(EmpresaFacturaTecleadaTesoreria, LaFacturaTecleadaLlegaATesoreria) {
    f().resize(1200, 700);
    f().show();
    TIBGridGet& cab = *f().BCabVentas;
    TIBGridGet& lin = *f().BLinVentas;
    f().AbreCabecerasFactura();
    cab.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&cab, Qt::Key_Insert);
    ASSERT_TRUE(cab.Insertando()) << Mensajes().toStdString();
    RecorreFila(cab, {{"ALBARAN", "A"}, {"FACTURA", "F"}, {"CODIGO", "501"}, {"FECHADOCUMENTO", "1002"},
                      {"FORMAPAGO", "30"}},
                QString());
    // Leaving edit mode means the header row was posted.
    ASSERT_FALSE(cab.Editando()) << Mensajes().toStdString();
    // The highest Documento is taken as the header just typed.
    const QString documento = Texto("select max( Documento ) from CabVentas");
    ASSERT_FALSE(documento.isEmpty()) << Mensajes().toStdString();
    const QString factura = Texto("select Factura from CabVentas where Documento = " + documento);
    ASSERT_TRUE(factura.startsWith('F')) << factura.toStdString() << " " << Mensajes().toStdString();
    EXPECT_EQ(Texto("select FormaPago from CabVentas where Documento = " + documento), "30");

    lin.setFocus(Qt::MouseFocusReason);
    // The lines grid may already be inserting when it gets focus. Insert is pressed only
    // otherwise, which keeps it to a single new row.
    if (!lin.Insertando()) QTest::keyClick(&lin, Qt::Key_Insert);
    ASSERT_TRUE(lin.Insertando()) << Mensajes().toStdString();
    RecorreFila(lin, {{"ARTICULO", "AZ01"}, {"UNIDADES", "10"}}, "PARADA");
    // Escape drops any row the walk left in edit mode, so only the typed line is counted.
    if (lin.Editando()) QTest::keyClick(lin.EditorCelda(), Qt::Key_Escape);
    ASSERT_EQ(empresa.numero("select count(*) from LinVentas where Documento = " + documento), 1) << Mensajes().toStdString();
    const double total = empresa.numero("select Totales from TotVentas where Documento = " + documento);
    // Ten units at 10 give a base of 100, and the VAT on 100 equals the rate itself rounded to
    // cents. A rate of 21 gives a total of 121.
    EXPECT_NEAR(total, 100 + std::round(100 * TAp().Iva2) / 100, 0.005);

    // Printed: the receipts of the invoice are made; the treasury says the posting is next.
    DMTeso().PrimarioBusqueda = 0;
    THTESORERIA t;
    t.AnchoPantalla = 1280;
    t.CargaTesoreria();
    // Before printing, the treasury reports that the invoice still has no receipts.
    EXPECT_TRUE(t.LPasos->text().contains(factura + " sin Recibos")) << t.LPasos->text().toStdString();
    // The invoice is made current in FCabVentas so the navigator's print button prints this
    // document.
    ASSERT_TRUE(DMFactu().FCabVentas.locate("Documento", fb::Value(documento.toDouble())));
    mensajes->limpia();
    QTest::mouseClick(f().NDocumentos->Boton(TIBNavegador::bnImprimir), Qt::LeftButton);
    ASSERT_EQ(impresoras->Trabajos.size(), 1u) << Mensajes().toStdString();
    // Printing made one receipt, number 1, for the whole total, due 30 days after the invoice
    // date.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select NumeroRecibo, Importe, Vencimiento - FechaFra from RecibosTesoreria "
                                      "where Factura = '" + factura + "'"),
              FilasTexto({"1|" + QString::number(total, 'g', 10).toStdString() + "|30"}));
    t.CargaTesoreria();
    // With receipts made, the next step reported is the posting.
    EXPECT_TRUE(t.LPasos->text().contains(factura + " sin Contabilizar (Enlace Contable"))
        << t.LPasos->text().toStdString();

    // The posting's pass: the bill, on the customer's account, for the whole total.
    PasoTesoreria::FacturaVentas(empresa.db(), TAp().Periodo, factura, "570000001", false);
    // After the pass, `LPasos` is hidden because no invoice waits for a step.
    t.CargaTesoreria();
    EXPECT_TRUE(t.LPasos->isHidden());
    // The bill is uncollected (`Cobrado` null), sits on the customer's account and carries payment
    // form 30.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Cobro, Cobrado, Vencimiento - FechaFra, CodigoCuenta, FormaPago "
                                      "from Tesoreria where Factura = '" + factura + "'"),
              FilasTexto({QString::number(total, 'g', 10).toStdString() + "|null|30|430000501|30"}));
    ASSERT_FALSE(t.Tesoreria().isEmpty());
    EXPECT_EQ(t.Tesoreria().fieldByName("Factura").asString().trimmed(), factura);
}

}  // namespace
