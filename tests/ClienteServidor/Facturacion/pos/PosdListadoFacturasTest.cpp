// The counter invoice list and the after-sale commands that use it, on a company copy: the list by
// till with the latest invoice chosen, the payment-method page, the card button's change and split
// of a ticket's payment, and the conversion of a ticket into invoices with its question and the
// buyer's data. Screenshots of both pages go to the captures folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/pos/CambioCobroTicket.h"
#include "ClienteServidor/Facturacion/pos/ConversionTicketFactura.h"
#include "ClienteServidor/Facturacion/pos/THLISTADOFACTURASTPV.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/PosdVentasMostradorPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// Fixture on the counter-sale company copy: three invoiced sales, one uninvoiced ticket, and four
// payment methods whose codes run from 91 to 94.
class EmpresaPosdListadoFacturas : public pruebas::VentasMostradorPrueba {
protected:
    void SetUp() override {
        VentasMostradorPrueba::SetUp();
        // Invoices 1 and 3 are built with 3 as their last argument and invoice 2 with 1; the till
        // filter in the first test relies on this, since combo index 3 leaves only F00001 and
        // F00003.
        Cabecera(1, "", "F00001", 3);
        Linea(1, 1, "A1", 1, 10);
        Cabecera(2, "", "F00002", 1);
        Linea(2, 2, "A1", 2, 10);
        Cabecera(3, "", "F00003", 3);
        Linea(3, 3, "A2", 3, 10);
        // Document 4 is ticket T00004 with no invoice number, the ticket that the payment-change
        // and conversion tests work on; the split test treats its single line as a 30.00 ticket.
        Cabecera(4, "T00004");
        Linea(4, 4, "A1", 1, 24.79);
        // Each method's text is stored both as its name and as its medium, and codes are 91 plus
        // the index, so "Talón" becomes 94, the row the keyboard test picks, and "Mixto" becomes
        // 93, which must not appear on the payment page.
        const char* medios[] = {"Efectivo Mostrador", "Tarjeta Crédito", "Mixto", "Talón"};
        for (int i = 0; i < 4; ++i)
            empresa.ejecuta(QString("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago) values (%1, '%2', '%2')")
                                .arg(i + 91)
                                .arg(medios[i]));
    }
    // Reads column c of every row; it assumes each cell has an item, because item() returns null
    // for an empty cell.
    static QStringList Columna(QTableWidget* t, int c) {
        QStringList l;
        for (int i = 0; i < t->rowCount(); ++i) l << t->item(i, c)->text();
        return l;
    }
};

TEST_F(EmpresaPosdListadoFacturas, FacturasPorCajaYReimpresion) {
    THLISTADOFACTURASTPV f;
    QString impresa;
    // The print hook is replaced by a lambda that records the invoice number, and it is set back
    // to nullptr at the end so the lambda's captured local does not outlive the test.
    THLISTADOFACTURASTPV::ImprimeFactura() = [&](const QString& factura) { impresa = factura; };
    f.MuestraFacturas();
    EXPECT_EQ(f.PFacturasTPV->currentWidget(), f.TabFacturas);
    EXPECT_EQ(Columna(f.BFacturas, 1), (QStringList{"F00001", "F00002", "F00003"}));
    // After listing, the current row is the last invoice, F00003.
    EXPECT_EQ(f.FacturaActual(), "F00003");
    EXPECT_EQ(f.BFacturas->item(2, 4)->text(), "36,30");
    EXPECT_EQ(f.BFacturas->item(2, 2)->text(), "04/03");
    EXPECT_FALSE(pruebas::Captura(f, "posd_facturas_tpv").isEmpty());

    // The up button moves one row, then the Up key moves the table's own selection, so both paths
    // are checked to stay in step with FacturaActual().
    QTest::mouseClick(f.SBFacturaArriba, Qt::LeftButton);
    EXPECT_EQ(f.FacturaActual(), "F00002");
    QTest::keyClick(f.BFacturas, Qt::Key_Up);
    EXPECT_EQ(f.FacturaActual(), "F00001");
    QTest::keyClick(f.BFacturas, Qt::Key_Return);  // Enter presses no button
    EXPECT_TRUE(impresa.isEmpty());
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.SBFacturaAbajo, Qt::LeftButton);
    EXPECT_EQ(f.FacturaActual(), "F00002");
    // Printing sends the current invoice, F00002, after the down button moves back one row.
    QTest::mouseClick(f.SBFacturaImprimir, Qt::LeftButton);
    EXPECT_EQ(impresa, "F00002");
    f.CCaja->setCurrentIndex(3);
    EXPECT_EQ(Columna(f.BFacturas, 1), (QStringList{"F00001", "F00003"}));
    // A till index with no invoices empties the grid, and printing then has no current invoice, so
    // impresa must still hold F00002.
    f.CCaja->setCurrentIndex(9);
    EXPECT_EQ(f.BFacturas->rowCount(), 0);
    QTest::mouseClick(f.SBFacturaImprimir, Qt::LeftButton);  // nothing to print, nothing happens
    EXPECT_EQ(impresa, "F00002");
    THLISTADOFACTURASTPV::ImprimeFactura() = nullptr;
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPosdListadoFacturas, CambioDeFormaDePagoDesdeLaLista) {
    // An invoiced row only warns; a row without ticket does nothing.
    EXPECT_EQ(CambioCobroTicket(nullptr, {"T00004", "F00009", false, nullptr, nullptr}), TCambioCobro::Nada);
    // The second field is the invoice number, so a ticket that already has one gets only the
    // "already invoiced" warning and returns Nada.
    EXPECT_EQ(mensajes->textos(), QStringList{"Ticket YA FACTURADO ..."});
    mensajes->limpia();
    // With an empty ticket the result is Nada even though the Ejecuta callback would return 1,
    // which shows that the form is never run.
    EXPECT_EQ(CambioCobroTicket(nullptr, {"", "", false, nullptr, [](THLISTADOFACTURASTPV&) { return 1; }}),
              TCambioCobro::Nada);

    TCambioCobroTicket d;
    d.Ticket = "T00004";
    // Ejecuta stands in for the modal run of the list form: it gets the form already on the
    // payment-method page and returns the form's result.
    d.Ejecuta = [&](THLISTADOFACTURASTPV& f) {
        EXPECT_EQ(f.PFacturasTPV->currentWidget(), f.TabFormasPago);
        EXPECT_EQ(f.ETicket->text(), "T00004");
        QStringList medios = Columna(f.BFormasPago, 2);
        EXPECT_FALSE(medios.contains("Mixto"));
        EXPECT_FALSE(pruebas::Captura(f, "posd_formas_pago_tpv").isEmpty());
        // Down to the cheque method and Enter, as a keyboard user would.
        const int fila = int(Columna(f.BFormasPago, 0).indexOf("94"));
        for (int i = 0; i < fila; ++i) QTest::keyClick(f.BFormasPago, Qt::Key_Down);
        EXPECT_EQ(f.BFormasPago->currentRow(), fila);
        QTest::keyClick(f.BFormasPago, Qt::Key_Return);
        return f.result();
    };
    // Enter on the chosen row counts as a change; the header then holds code 94 and one success
    // message is shown.
    EXPECT_EQ(CambioCobroTicket(nullptr, d), TCambioCobro::Cambiado);
    EXPECT_EQ(empresa.texto("select FormaPago from CabVentas where Documento = 4"), "94");
    EXPECT_EQ(mensajes->textos(), QStringList{"Cambio de Cobro Realizado Satisfactoriamente ..."});
    mensajes->limpia();

    // A split of 10.00 of the 30.00: the ticket keeps 20.00 on account and the screen opens 10.00.
    double abierto = 0;
    // The split-off amount is passed here instead of opening a new ticket on the screen.
    d.AbreTicketDesdoblado = [&](double importe) { abierto = importe; };
    double pedido = 45;
    d.Ejecuta = [&](THLISTADOFACTURASTPV& f) {
        f.BSeleccionaFormasPagoClick();
        // The amount prompt reads pedido on each call, so changing pedido between the two clicks
        // changes the answer.
        f.PideImporte = [&](double& importe) {
            importe = pedido;
            return true;
        };
        // 45 is more than the 30.00 ticket, so the first split is refused and the form is not
        // accepted.
        f.SBDesdoblarTicketClick();  // more than the ticket: the form stays
        EXPECT_NE(f.result(), QDialog::Accepted);
        pedido = 10;
        f.SBDesdoblarTicketClick();
        return f.result();
    };
    // The 10 that was split off is opened, and the 20 left over is stored as ACuenta, within half
    // a cent.
    EXPECT_EQ(CambioCobroTicket(nullptr, d), TCambioCobro::Desdoblado);
    EXPECT_DOUBLE_EQ(abierto, 10);
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Documento = 4"), 20, 0.005);
    // With a ticket open on the screen nothing is split.
    d.TicketAbierto = true;
    abierto = 0;
    pedido = 45;
    EXPECT_EQ(CambioCobroTicket(nullptr, d), TCambioCobro::Nada);
    EXPECT_EQ(abierto, 0);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaPosdListadoFacturas, TicketAFacturaPreguntaYPideCliente) {
    TConversionTicketFactura c;
    c.Datos.Ticket = "T00004";
    c.Datos.SerieAbono = "R";
    c.Datos.SerieFactura = "F";
    c.Datos.FechaTicket = QDate(2026, 3, 4);
    c.PantallaTactil = true;
    QString impresa;
    double documento = 0;
    // PideCliente records the document it is asked about and supplies the buyer's name, which must
    // end up as the new invoice's Denominacion.
    c.PideCliente = [&](double d, const QString&, QString& nombre) {
        documento = d;
        nombre = "Ana Ruiz";
        return true;
    };
    c.ImprimeFactura = [&](const QString& f) { impresa = f; };
    // Cancelling the confirmation returns an empty number and writes no credit note, R00001, from
    // series R.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_TRUE(ConvierteTicketFactura(nullptr, c).isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Factura = 'R00001'"), 0);

    mensajes->limpia();
    // Confirming produces F00004, prints it through the hook and shows exactly the one question.
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_EQ(ConvierteTicketFactura(nullptr, c), "F00004");
    EXPECT_EQ(impresa, "F00004");
    EXPECT_GT(documento, 0);
    EXPECT_EQ(empresa.texto("select Denominacion from CabVentas where Factura = 'F00004'"), "Ana Ruiz");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Convertir el Ticket T00004 en Factura"});

    // A second confirmed conversion of the same ticket adds the "already invoiced" warning,
    // returns empty and prints nothing.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    impresa.clear();
    EXPECT_TRUE(ConvierteTicketFactura(nullptr, c).isEmpty());
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Esta Ud. Seguro de Convertir el Ticket T00004 en Factura", "Ticket YA FACTURADO ..."}));
    EXPECT_TRUE(impresa.isEmpty());
}

}  // namespace

namespace {

// The touch station's "Facturas" button and the menus call these by name.
TEST(THLISTADOFACTURASTPVMetodos, LosModosSeInvocanPorSuNombre) {
    // indexOfMethod finds only slots, signals and invokable methods, so both entry points must
    // stay declared that way for callers that invoke them by name.
    const QMetaObject& m = THLISTADOFACTURASTPV::staticMetaObject;
    EXPECT_GE(m.indexOfMethod("MuestraFacturas()"), 0);
    EXPECT_GE(m.indexOfMethod("MuestraFacturasCambioCobro()"), 0);
}

}  // namespace
