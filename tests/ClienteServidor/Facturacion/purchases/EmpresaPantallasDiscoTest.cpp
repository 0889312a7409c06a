// The record-shop screens on a company copy: the order and transfer dialog with its Enter
// proposals and its answers kept on Cancel, the review of the proposal (a minimum typed reaches
// the article, Esc, the order made through the dialog) and the goods-receipt screen's second-shop
// transfer, whose failure is said and prints nothing. Each screen is captured to be looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "ClienteServidor/Facturacion/negocio/compras/TraspasoSegundaTienda.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THDATOSPEDIDODISCO.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOBAJOMINIMOSDISCO.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts on a company copy holding supplier 7, a ROCK family tariff for that supplier at
// 9.5, and two ROCK articles: D1 with minimum 3 and 0 on hand, and D2 with minimum 6 and 2 on
// hand.
class EmpresaPantallasDiscoTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs first so that the company and TAp are ready. The period is read
        // before any insert that stamps it.
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        // User 4 is the number under which the proposal test prepares its rows and reads them back
        // with Filas(4).
        TAp().CodigoUsuario = 4;
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Contacto, "
                                "Periodo) values ('400000007', 7, 'PRO', 'Discos Norte SL', 'Marta', '%1')")
                            .arg(periodo));
        // The order test expects every line priced at this 9.5, not the article's Tarifa1 of 15 or
        // its last cost of 10.
        empresa.ejecuta(
            "insert into TarifasFamilia (CodigoTarifa, Familia, Proveedor, PrecioUC) "
            "values (1, 'ROCK', 7, 9.5)");
        Articulo("D1", "Abbey Road", 3, 0);
        Articulo("D2", "Blue Train", 6, 2);
    }
    void Articulo(const QString& codigo, const QString& nombre, int minimos, double stock) {
        // The chained args fill the placeholders in turn: the code and name go into %1 and %2, the
        // minimum into %3 and the period into %4.
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Familia, Minimos, Proveedor1, "
                                "TarifaActiva, Tarifa1, Iva, Stock, Periodo) values ('%1', '%2', 'ROCK', %3, 7, '1', "
                                "15, '21', 'Si', '%4')")
                            .arg(codigo, nombre)
                            .arg(minimos)
                            .arg(periodo));
        // The Stocks row is inserted only when it is absent, so that the update below always has
        // exactly one row to change.
        if (empresa.numero(QString("select count(*) from Stocks where CodigoStocks = '%1'").arg(codigo)) == 0)
            empresa.ejecuta(
                QString("insert into Stocks (CodigoStocks, Periodo) values ('%1', '%2')").arg(codigo, periodo));
        // QString::arg replaces the lowest-numbered placeholder first, so the code fills %1 and
        // the stock fills %2. For D2 this gives "update Stocks set UnidadesA = 2, PrecioUltimaC =
        // 10 where CodigoStocks = 'D2'".
        empresa.ejecuta(QString("update Stocks set UnidadesA = %2, PrecioUltimaC = 10 where CodigoStocks = '%1'")
                            .arg(codigo)
                            .arg(stock));
    }
    static void Intro(QWidget* w) {
        // Focus goes to the widget before the key, so the field's own Enter handling runs as it
        // would for a user.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    // The output choice answered with a PDF in the company's folder; the file's name once printed.
    std::function<bool(IBQReportGet&)> APdf(const QString& nombre, QString& fichero) {
        // The file name is captured by reference, so the caller's QString must outlive the
        // printing. The tests check it is non-empty to know that the output choice was reached.
        // Turning off AutoLaunch keeps the PDF closed so that pdftotext can read it.
        return [this, nombre, &fichero](IBQReportGet& l) {
            fichero = empresa.carpeta().fichero(nombre);
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        };
    }
    QString periodo;
};

TEST_F(EmpresaPantallasDiscoTest, ElDialogoProponeConIntroYSoloElOkCambiaLasRespuestas) {
    // The starting answers differ from every proposal, so a Cancel that wrote anything back would
    // show up.
    TDatosPedidoDisco datos{"01/01", "010126", "Z", "02/02", "Y"};
    // The expected proposals come from the same clock as the dialog. For 5 March 2026 they are
    // "0503" for the order date and "050326" for delivery, with the slashes removed.
    const QString hoy = core::Reloj::hoy().toString("ddMM");
    const QString ano = QString::number(core::Reloj::hoy().year()).right(2);
    {
        THDATOSPEDIDODISCO d(datos);
        d.MuestraPedido();
        EXPECT_EQ(d.windowTitle(), "Datos Pedido");
        EXPECT_TRUE(d.PDatos->tabBar()->isHidden());
        d.show();
        // Enter on each field puts in its proposal: today for the order date, 0 for the series,
        // and today with the year for delivery.
        Intro(d.EFechaPedido);
        Intro(d.ESeriePedido);
        Intro(d.EFechaEntrega);
        EXPECT_EQ(QString(d.EFechaPedido->text()).remove('/'), hoy);
        EXPECT_EQ(d.ESeriePedido->text(), "0");
        EXPECT_EQ(QString(d.EFechaEntrega->text()).remove('/'), hoy + ano);
        EXPECT_FALSE(pruebas::Captura(d, "THDATOSPEDIDODISCO_Pedido").isEmpty());
        d.BCancelar->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(datos.SeriePedidoDatos, "Z");  // Cancel changed nothing
    EXPECT_EQ(datos.FechaPedidoDatos, "01/01");
    {
        THDATOSPEDIDODISCO d(datos);
        d.MuestraPedido();
        d.show();
        // A blank delivery date is refused with the dialog kept open and the typing kept.
        d.ESeriePedido->setText("B");
        d.EFechaPedido->setText("05/03");
        d.BOk->click();
        EXPECT_TRUE(d.isVisible());
        // value(0) gives an empty string when nothing was said, so a missing message fails the
        // comparison instead of crashing.
        EXPECT_EQ(mensajes->textos().value(0), "Revise Condiciones de Validación ...");
        EXPECT_EQ(d.ESeriePedido->text(), "B");
        d.EFechaEntrega->setText("20/03/26");
        d.BOk->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The OK of the order page copies the untouched transfer page too: blank.
    EXPECT_EQ(datos.SeriePedidoDatos, "B");
    EXPECT_EQ(datos.FechaPedidoDatos, "05/03");
    EXPECT_EQ(datos.FechaEntregaDatos, "20/03/26");
    EXPECT_EQ(datos.FechaTraspaseDatos, "");
    EXPECT_EQ(datos.SerieTraspaseDatos, "");
    {
        THDATOSPEDIDODISCO d(datos);
        // The same answers are shown on the transfer page, whose title differs from the order
        // page's.
        d.MuestraTraspase();
        EXPECT_EQ(d.windowTitle(), "Datos Traspase");
        d.show();
        d.EFechaTraspase->setText("04/03");
        d.ESerieTraspase->setText("T");
        EXPECT_FALSE(pruebas::Captura(d, "THDATOSPEDIDODISCO_Traspase").isEmpty());
        // Escape rejects the dialog as Cancel does, so the transfer answers stay as the order's OK
        // left them.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(datos.SerieTraspaseDatos, "");
}

TEST_F(EmpresaPantallasDiscoTest, LaRevisionAjustaMinimosYHaceElPedido) {
    TFiltroPropuestaDisco f;
    f.Mes = 3;
    // Both articles are below their minimums: D1 needs 3 (3 minus 0) and D2 needs 4 (6 minus 2).
    ASSERT_EQ(PropuestaDisco(*modulos).Prepara(f, 4), 2);
    // The two rows prepared for user 5 must not appear, which is why the grid is expected to hold
    // exactly 2.
    PropuestaDisco(*modulos).Prepara(f, 5);  // another user's: not shown here

    THPEDIDOBAJOMINIMOSDISCO h;
    h.show();
    QTableWidget* g = h.BPedidosBajoMinimos;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, h.Columna("Articulo"))->text(), "D1");
    EXPECT_EQ(g->item(0, h.Columna("APedir"))->text(), "3");
    EXPECT_EQ(h.EActual->text(), "");  // 0 on hand is drawn blank
    EXPECT_EQ(h.EMinimos->text(), "3");
    EXPECT_FALSE(pruebas::Captura(h, "THPEDIDOBAJOMINIMOSDISCO").isEmpty());
    // The PDF part runs only where the pdftotext tool is present.
    if (pruebas::Hay("pdftotext")) {
        QString fichero;
        h.EligeSalida = APdf("propuesta.pdf", fichero);
        h.BImprimirClick();
        ASSERT_FALSE(fichero.isEmpty());
        const QString texto = pruebas::PdfATexto(fichero);
        for (const char* t : {"BAJO MINIMOS ALMACENES", "Abbey Road", "Blue Train", "A.PED"})
            EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    }

    // "Min." typed with the keys: 3 becomes 5 on the article, with its box.
    const int min = h.Columna("Minimos");
    g->setFocus();
    // The first key opens the cell editor already holding "5". Return then commits the edit, which
    // writes the article's minimum.
    g->setCurrentCell(0, min);
    QTest::keyClicks(g, "5");
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(empresa.numero("select Minimos from Articulos where CodigoArticulos = 'D1'"), 5);
    EXPECT_EQ(mensajes->textos(), QStringList{"Minimos Ajustados Satisfactoriamente ..."});

    // The same minimum again writes nothing and says nothing; a bad value is refused and shown back.
    mensajes->limpia();
    // A value equal to the stored one counts as accepted but produces no message.
    EXPECT_TRUE(h.GrabaCelda(0, min, "5"));
    EXPECT_TRUE(mensajes->mensajes.empty());
    // "x2" is not a number, so the call returns false and the cell shows the stored 3 again.
    EXPECT_FALSE(h.GrabaCelda(0, h.Columna("APedir"), "x2"));
    EXPECT_EQ(g->item(0, h.Columna("APedir"))->text(), "3");
    // D2's quantity goes from 4 to 7. The order below therefore totals 3 + 7 = 10 units.
    EXPECT_TRUE(h.GrabaCelda(1, h.Columna("APedir"), "7"));
    EXPECT_EQ(PropuestaDisco(*modulos).Filas(4)[1].APedir, 7);

    // Esc in an edit cancels it; Esc while browsing closes the screen.
    g->setCurrentCell(1, min);
    QTest::keyClicks(g, "9");
    // Escape during an edit is handled inside the screen and reports false. The same key while
    // browsing reports true and closes the screen.
    EXPECT_FALSE(h.FormKeyDown(Qt::Key_Escape));
    QCoreApplication::processEvents();
    EXPECT_EQ(g->item(1, min)->text(), "6");
    EXPECT_EQ(empresa.numero("select Minimos from Articulos where CodigoArticulos = 'D2'"), 6);

    // The order: the dialog answered, one header and one line per row.
    mensajes->limpia();
    // This handler stands in for the user on the order dialog: it fills the series and both dates,
    // presses OK and returns the dialog's result.
    h.EjecutaDatos = [](THDATOSPEDIDODISCO& d) {
        d.ESeriePedido->setText("P");
        d.EFechaPedido->setText("05/03");
        d.EFechaEntrega->setText("20/03/26");
        d.BOk->click();
        return d.result();
    };
    h.BProcesarClick();
    // The series "P" typed in the dialog, followed by a five-digit counter, gives the order
    // number.
    ASSERT_EQ(h.UltimoPedido.Pedido, "P00001") << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras where Codigo = 7"), 1);
    EXPECT_EQ(empresa.numero("select sum(TotalUnidades) from LinPedidosCompras"), 10);
    // Both lines take the 9.5 family tariff set up for supplier 7.
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras where Precio = 9.5"), 2);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // Cancelled, no order.
    h.EjecutaDatos = [](THDATOSPEDIDODISCO&) { return int(QDialog::Rejected); };
    h.BProcesarClick();
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 1);

    EXPECT_TRUE(h.FormKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(h.isVisible());
}

TEST_F(EmpresaPantallasDiscoTest, ElTraspaseDeLaEntradaSeEscribeYSiFallaNoSeImprime) {
    // DiscoCV turned on is what adds the transfer entry and the B column to the screen.
    OpVentas().DiscoCV = QString("Si");
    empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                            "Denominacion, Almacen) values (101, '%1', 'A00001', '%1-03-02', 7, '400000007', "
                            "'Discos Norte SL', 1)")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                            "TotalUnidades, UnidadesA, UnidadesB) values (1011, 101, '%1', 'D1', 'Abbey Road', 5, 5, "
                            "3, 2)")
                        .arg(periodo));
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.AjustaPantalla();  // a second set-up adds no second entry
    // kMenuTraspase is counted among the menu's items, where it must appear exactly once.
    EXPECT_EQ(f.MCAlbaranesEntradas->Items.count(THALBARANESENTRADAS::kMenuTraspase), 1);
    const int b = f.ColumnaLinea("UnidadesB");
    EXPECT_FALSE(f.BLinCompras->isColumnHidden(b));
    EXPECT_EQ(f.BLinCompras->horizontalHeaderItem(f.ColumnaLinea("UnidadesA"))->text(), "Mayor");
    f.show();
    // Showing the screen loads document 101 as the current one.
    ASSERT_GT(f.DocumentoActual(), 0);
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_Disco").isEmpty());

    int salidas = 0;
    f.EligeSalida = [&](IBQReportGet&) {
        ++salidas;
        return false;  // the output dialog cancelled: the transfer stays written
    };
    // Each handler built here checks that the dialog is on the transfer page, types the date and
    // series, presses OK and returns the result. The strings are captured by value, so each
    // handler keeps its own.
    const auto responde = [](const QString& fecha, const QString& serie) {
        return [=](THDATOSPEDIDODISCO& d) {
            EXPECT_EQ(d.PDatos->currentWidget(), d.TTraspase);
            d.EFechaTraspase->setText(fecha);
            d.ESerieTraspase->setText(serie);
            d.BOKTraspase->click();
            return d.result();
        };
    };

    // A failure half-way: said, nothing written, nothing printed.
    empresa.ejecuta("create exception ExPruebaTraspase 'Fallo de prueba'");
    // The trigger raises the exception before any insert into Traspases, so every transfer fails
    // part-way.
    empresa.ejecuta(
        "create trigger TrPruebaTraspase for Traspases active before insert position 0 as "
        "begin exception ExPruebaTraspase; end");
    f.EjecutaDatosTraspase = responde("04/03", "T");
    // The menu action is found by its object name and triggered, as a user choosing the entry
    // would do.
    f.findChild<QAction*>("TraspaseTienda")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{TraspasoSegundaTienda::kErrorTraspase});
    EXPECT_EQ(salidas, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
    EXPECT_EQ(f.DatosTraspase->SerieTraspaseDatos, "T");  // the answers stay for the next try

    empresa.ejecuta("drop trigger TrPruebaTraspase");
    mensajes->limpia();
    // The same 04/03 and T answers run again without the trigger and are written. The output
    // choice is reached once and cancelled.
    f.TraspaseTienda();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(salidas, 1);
    if (pruebas::Hay("pdftotext")) {
        // A second transfer, printed: its own rows under its number and date.
        QString fichero;
        f.EligeSalida = APdf("traspase.pdf", fichero);
        // A second transfer on 06/03 takes the next number. Its PDF must show only its own rows.
        f.EjecutaDatosTraspase = responde("06/03", "T");
        f.TraspaseTienda();
        ASSERT_FALSE(fichero.isEmpty());
        const QString texto = pruebas::PdfATexto(fichero);
        for (const char* t : {"LISTADO TRASPASES", "T00002", "Abbey Road", "06/03/", "STO.1"})
            EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains("T00001")) << texto.toStdString();
    }
    // Only one T00001 row exists, carrying D1's 2 B units from shop 1 to shop 2. The failed
    // attempt wrote nothing, so numbering began at T00001.
    EXPECT_EQ(empresa.numero("select count(*) from Traspases where Traspase = 'T00001' and Articulo = 'D1' and "
                             "Unidades = 2 and Origen = 1 and Destino = 2"),
              1);
}

}  // namespace
