// The purchase-order screen serving and printing its order, driven as a user does: the serve page
// marked with the keys (everything pending proposed, more than pending refused with the typing
// kept), the marked part received through the serving window, one line received into that
// receipt, a receipt that fails saying so and changing nothing, and the order printed to PDF after
// its totals are stored; plain SQL at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ServirPedidosCompras.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy with one supplier (account 400000007, code 7), two stocked articles,
// purchase order C00001 as document 800001 and quote P00001 as document 800002; the helpers read
// tables back as text so each step can be checked with plain SQL.
class EmpresaServirPedidosComprasPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The purchase forms and the serving window are registered before any screen is built,
        // since the tests open THPEDIDOSCOMPRAS and reach THALBARANARPEDIDOS through it.
        RegistraFormasCompras();
        RegistraTHALBARANARPEDIDOS();
        // The seeded lines carry TipoIva '1' with Iva 21, matching this class-1 rate; the print
        // test's Base1 and Iva1 totals depend on that match.
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        // Cabecera writes the same account and code into every header, so this row is the supplier
        // both orders and any receipt refer to.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Nif, Direccion,"
                        " Poblacion, Periodo ) values( '400000007', 7, 'PRO', 'Ceramicas Levante SA', 'B46000007',"
                        " 'Calle del Puerto 4', 'Castellon', '" +
                        TAp().Periodo + "' )");
        Articulo("A1", "Zocalo Gris");
        Articulo("A2", "Azulejo Blanco");
        Cabecera(800001, "C00001", "");
        // Order totals: 10 x 5 = 50 plus 6 x 2 = 12, so base 62, VAT 13.02 and total 75.02, as the
        // print test expects.
        Linea(800101, 800001, "A1", "Zocalo Gris", 10, 5);
        Linea(800102, 800001, "A2", "Azulejo Blanco", 6, 2);
        // A quote: it is never served from the page.
        Cabecera(800002, "", "P00001");
        // A quote line of 3 x 5, giving the stored quote total of 15 that the print test checks.
        Linea(800201, 800002, "A1", "Zocalo Gris", 3, 5, true);
    }
    void TearDown() override {
        // The printing environment is reset before the company copy is torn down.
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    void Articulo(const QString& codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo ) values( "
                                "'%1', '%2', 'Si', '%3' )")
                            .arg(codigo, nombre, TAp().Periodo));
        // The count check leaves exactly one Stocks row per article code, whether or not one
        // already exists after the article insert.
        if (empresa.numero(QString("select count(*) from Stocks where CodigoStocks = '%1'").arg(codigo)) == 0)
            empresa.ejecuta(QString("insert into Stocks( CodigoStocks, Periodo ) values( '%1', '%2' )")
                                .arg(codigo, TAp().Periodo));
    }
    void Cabecera(int documento, const QString& pedido, const QString& presupuesto) {
        // An empty order or quote number is written as SQL null and any other value is quoted, so
        // each header is either an order or a quote.
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Presupuesto, Proveedor, Codigo,"
                                " Denominacion, Almacen, Fecha, FechaPedido ) values( %1, %2, %3, '400000007', 7,"
                                " 'Ceramicas Levante SA', 1, '0203', '%4-03-02' )")
                            .arg(documento)
                            .arg(pedido.isEmpty() ? QString("null") : "'" + pedido + "'",
                                 presupuesto.isEmpty() ? QString("null") : "'" + presupuesto + "'", TAp().Periodo));
    }
    // A quote's line is not pending to receive: its units count in UnidadesPresupuesto.
    void Linea(int primario, int documento, const QString& articulo, const QString& nombre, double unidades,
               double precio, bool presupuesto = false) {
        // For 10 units at 5: importe 50, CuotaIva 10.5 and Total 60.5.
        const double importe = unidades * precio;
        // QString::arg fills the lowest placeholder left, so %5 (units) lands in Unidades, Pedidas
        // and Piezas, %10 and %11 split the units between TotalUnidades and UnidadesPresupuesto,
        // and Servidas always starts at 0.
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Factor,"
                                " Unidades, Pedidas, TotalUnidades, UnidadesPresupuesto, Servidas, Piezas, Precio,"
                                " Importe, Iva, CuotaIva, Total, TipoIva ) values( %1, %2, '%3', '%4', 'Pzs.', %5, %5,"
                                " %10, %11, 0, %5, %6, %7, 21, %8, %9, '1' )")
                            .arg(primario)
                            .arg(documento)
                            .arg(articulo, nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(importe)
                            .arg(importe * 0.21)
                            .arg(importe * 1.21)
                            .arg(presupuesto ? 0 : unidades)
                            .arg(presupuesto ? unidades : 0));
    }
    QString Lista(const QString& sql) {
        QStringList l;
        // Judging by the expected strings, each row comes back with its fields joined by '|' and
        // decimals with a point; rows are then joined by one space.
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    // The order's lines: units|to serve|total units|pieces.
    QString LineasPedido() {
        // Freshly seeded this gives "10|0|10|10 6|0|6|6".
        return Lista("select Unidades, Servidas, TotalUnidades, Piezas from LinPedidosCompras where Documento ="
                     " 800001 order by Primario");
    }
    QString LineasRecepcion() {
        return Lista("select C.Albaran, L.Articulo, L.Unidades from LinCompras L join CabCompras C on"
                     " C.Documento = L.Documento order by L.Primario");
    }
    QString PendientesRecibir() {
        return Lista("select CodigoStocks, PendientesRecibir from Stocks where CodigoStocks in ( 'A1', 'A2' )"
                     " order by CodigoStocks");
    }
    // The header row of that order or quote number made current.
    static void VeA(THPEDIDOSCOMPRAS& f, const QString& numero, const char* campo = "PEDIDO") {
        // ASSERT and FAIL here return only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        const int c = f.ColumnaCabecera(campo);
        ASSERT_GE(c, 0);
        for (int r = 0; r < f.BCabPedidosCompras->rowCount(); ++r) {
            if (f.BCabPedidosCompras->item(r, c) && f.BCabPedidosCompras->item(r, c)->text().trimmed() == numero) {
                f.BCabPedidosCompras->setCurrentCell(r, c);
                // Events are processed so the screen reacts to the new current header row before
                // the test goes on.
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "sin " << numero.toStdString();
    }
    static QLineEdit* Editor(QTableWidget* g) {
        // The visible line edit inside the viewport is the open cell editor; nullptr means no cell
        // is being edited.
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
};

TEST_F(EmpresaServirPedidosComprasPantalla, PaginaServirConLasTeclas) {
    // The tile firm's panel shows the current line's data above the grid.
    OpCompras().AzulejoCC = QString("Si");
    THPEDIDOSCOMPRAS f;
    f.resize(1000, 640);
    f.show();
    f.CargaPresupuestos();
    ASSERT_NO_FATAL_FAILURE(VeA(f, "P00001", "PRESUPUESTO"));
    // With the quote current the click does not switch to the serving page.
    f.SBServirPedidoParcialClick();
    EXPECT_NE(f.PLineas->currentWidget(), f.TServir);

    f.CargaPedidos();
    ASSERT_NO_FATAL_FAILURE(VeA(f, "C00001"));
    f.SBServirPedidoParcialClick();
    ASSERT_EQ(f.PLineas->currentWidget(), f.TServir);
    QTableWidget* g = f.BServirPedido;
    ASSERT_EQ(g->rowCount(), 2);
    const int cServir = f.ColumnaServir("SERVIDAS");
    EXPECT_EQ(g->item(0, f.ColumnaServir("ARTICULO"))->text(), "A1");
    // Quantities are shown with two decimals and a decimal comma.
    EXPECT_EQ(g->item(0, f.ColumnaServir("UNIDADES"))->text(), "10,00");
    EXPECT_EQ(g->item(0, f.ColumnaServir("PEDIDAS"))->text(), "10,00");
    EXPECT_TRUE(f.PServirAzulejo->isVisible());
    EXPECT_TRUE(f.LServirAzulejo->text().contains("Piezas 10,00")) << f.LServirAzulejo->text().toStdString();

    // Enter on the first line proposes everything pending; more than pending is refused with the
    // typing kept in the cell, which is edited again.
    g->setFocus();
    g->setCurrentCell(0, 0);
    // Enter on an unmarked line opens the editor with everything still pending, 10 here.
    QTest::keyClick(g, Qt::Key_Return);
    QLineEdit* e = Editor(g);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "10,00");
    pruebas::Captura(f, "THPEDIDOSCOMPRAS_Servir");
    // 11 is one more than the 10 pending.
    e->setText("11");
    QTest::keyClick(e, Qt::Key_Return);
    // The value is committed after the key, and the cell opened again after the box.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensajes->textos(), QStringList{ServirPedidosCompras::kMayorQuePendientes});
    // Nothing was stored: Servidas is still 0 on both lines.
    EXPECT_EQ(LineasPedido(), "10|0|10|10 6|0|6|6");
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->item(0, cServir)->text(), "11");
    ASSERT_NE(Editor(g), nullptr);

    // Four with the decimal comma pass and are stored at once.
    mensajes->limpia();
    e = Editor(g);
    // "4,0" is read with the decimal comma as 4, stored in Servidas at once and shown again as
    // "4,00".
    e->setText("4,0");
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(LineasPedido(), "10|4|10|10 6|0|6|6");
    EXPECT_EQ(g->item(0, cServir)->text(), "4,00");

    // By name the second article comes first; a line already marked is not proposed again.
    f.BServirPedidoTitleClick(f.ColumnaServir("DENOMINACION"));
    EXPECT_EQ(g->item(0, f.ColumnaServir("ARTICULO"))->text(), "A2");
    f.BServirPedidoTitleClick(f.ColumnaServir("ARTICULO"));
    EXPECT_EQ(g->item(0, f.ColumnaServir("ARTICULO"))->text(), "A1");
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_NE(Editor(g), nullptr);
    // The line already holds 4, so the editor offers those 4 and not the 10 pending; Esc then
    // leaves the table unchanged.
    EXPECT_EQ(Editor(g)->text(), "4,00");
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(LineasPedido(), "10|4|10|10 6|0|6|6");

    // Esc while browsing goes back to the lines.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(f.PLineas->currentWidget(), f.TLineas);
}

TEST_F(EmpresaServirPedidosComprasPantalla, ParcialLineaALineaYUnFalloQueLoDice) {
    // Four units of A1 are marked directly in the table, so the partial serve below receives
    // exactly those.
    empresa.ejecuta("update LinPedidosCompras set Servidas = 4 where Primario = 800101");
    THPEDIDOSCOMPRAS f;
    f.resize(1000, 640);
    f.show();
    f.CargaPedidos();
    ASSERT_NO_FATAL_FAILURE(VeA(f, "C00001"));

    // The marked part through the serving window, which the test fills as a user would.
    int ventanas = 0;
    // The hook stands in for showing the serving window: it gets the window, fills it and returns
    // its result, and the counter proves it was opened once.
    f.EjecutaServir = [&](QWidget& w) {
        ++ventanas;
        auto& d = dynamic_cast<THALBARANARPEDIDOS&>(w);
        EXPECT_EQ(d.EPedido->text(), "C00001");
        EXPECT_EQ(d.ECodigo->text(), "7");
        pruebas::Captura(d, "THPEDIDOSCOMPRAS_ConvertirAlbaran");
        d.CCompleto->setCurrentIndex(d.CCompleto->findText("Parcial"));
        d.EFechaAlbaran->setText("15/03");
        d.BGenerarClick();
        return d.result();
    };
    // The answer to the question about opening the receipts window is Cancel, so only the question
    // is recorded.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f.MCPedidosCompras->EjecutaAccion("Convertir Albarán");
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. Abrir Ventana Albaranes ..."});
    EXPECT_EQ(LineasRecepcion(), "000001|A1|4");
    // The served 4 leave A1 with 6 units, 6 total and its Servidas mark cleared, while Piezas
    // keeps 10; A2 is untouched.
    EXPECT_EQ(LineasPedido(), "6|0|6|10 6|0|6|6");
    // Pending to receive per article: A1 10 - 4 = 6, A2 still 6.
    EXPECT_EQ(PendientesRecibir(), "A1|6 A2|6");

    // Two pieces of the second line into that receipt.
    f.BLinPedidosCompras->setCurrentCell(1, 0);
    // Row 1 is the A2 line; its 2 pieces go into receipt 000001 instead of a new receipt.
    f.EjecutaServir = [&](QWidget& w) {
        auto& d = dynamic_cast<THALBARANARPEDIDOS&>(w);
        EXPECT_EQ(d.EArticulo->text(), "A2");
        d.EAlbaran->setText("000001");
        d.EPiezas->PonValor(2);
        d.EUbicacion->setText("P-1");
        d.BLineaToLineaClick();
        return d.result();
    };
    mensajes->limpia();
    f.MCPedidosCompras->EjecutaAccion("Servir Linea a Linea");
    EXPECT_EQ(LineasRecepcion(), "000001|A1|4 000001|A2|2");
    // A2 drops from 6 to 4 both on the order and in Stocks.
    EXPECT_EQ(LineasPedido(), "6|0|6|10 4|0|4|4");
    EXPECT_EQ(PendientesRecibir(), "A1|6 A2|4");
    EXPECT_EQ(empresa.numero("select coalesce( Pendiente, 0 ) from CabPedidosCompras where Documento = 800001"), 0);

    // A line with nothing pending is refused before the window.
    empresa.ejecuta("update LinPedidosCompras set TotalUnidades = 0 where Primario = 800101");
    f.CargaLineas();
    f.BLinPedidosCompras->setCurrentCell(0, 0);
    mensajes->limpia();
    ventanas = 0;
    f.EjecutaServir = [&](QWidget&) {
        ++ventanas;
        // Should the window open, it would be cancelled; the counter staying at 0 shows the
        // refusal came first.
        return int(QDialog::Rejected);
    };
    f.ServirLineaALinea();
    EXPECT_EQ(ventanas, 0);
    EXPECT_EQ(mensajes->textos(), QStringList{ServirPedidosCompras::kLineaCompletada});
    // The line is restored so the complete serve below has both lines pending again.
    empresa.ejecuta("update LinPedidosCompras set TotalUnidades = Unidades where Primario = 800101");
    f.CargaLineas();

    // The whole rest, refused by the database half-way: the failure is said, no success box
    // follows, and nothing is written.
    empresa.ejecuta("create exception EPruebaServir 'Fallo de prueba al servir'");
    // The trigger raises the exception for any receipt line of A2, so the complete serve fails on
    // that line.
    empresa.ejecuta("create trigger TPruebaServir for LinCompras before insert as begin"
                    " if (new.Articulo = 'A2') then exception EPruebaServir; end");
    // Snapshot of receipts and order lines; the same text afterwards shows that the part written
    // before the failure, if any, was undone too.
    const QString antes = LineasRecepcion() + LineasPedido();
    f.EjecutaServir = [&](QWidget& w) {
        auto& d = dynamic_cast<THALBARANARPEDIDOS&>(w);
        d.CCompleto->setCurrentIndex(d.CCompleto->findText("Completo"));
        d.EFechaAlbaran->setText("16/03");
        d.BGenerarClick();
        return d.result();
    };
    mensajes->limpia();
    f.ConvertirAlbaran();
    // Exactly one message: the database's failure, and no success box after it.
    ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(mensajes->textos().front().contains("Fallo de prueba al servir"));
    EXPECT_EQ(LineasRecepcion() + LineasPedido(), antes);
    EXPECT_EQ(empresa.numero("select coalesce( Pendiente, 0 ) from CabPedidosCompras where Documento = 800001"), 0);
}

TEST_F(EmpresaServirPedidosComprasPantalla, ImprimeElPedidoConSusTotales) {
    // The printer setup dialog is answered by ticking PDF output and accepting, so printing writes
    // a file instead of going to a printer.
    pruebas::ImpresionPrueba("PedidoComprasPantalla", [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        return int(QDialog::Accepted);
    });
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/PedidoComprasPantalla.pdf";
    // The old PDF is removed so its presence afterwards proves this run wrote it.
    QFile::remove(pdf);
    THPEDIDOSCOMPRAS f;
    f.resize(1000, 640);
    f.show();
    f.CargaPedidos();
    ASSERT_NO_FATAL_FAILURE(VeA(f, "C00001"));
    // Printing stores the header totals first; the order's total box is also recorded in the
    // messages.
    f.ImprimeDocumento();
    // 50 + 12 at 21 %.
    EXPECT_EQ(Lista("select TotalImporte, TotalIva, Base1, Iva1, Total from CabPedidosCompras where Documento ="
                    " 800001"),
              "62|13.02|62|13.02|75.02");
    EXPECT_TRUE(mensajes->textos().contains("T O T A L   P E D I D O    75,02"))
        << mensajes->textos().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();

    // A quote: its totals are stored, no total box.
    mensajes->limpia();
    // Quote 800002 gets its total of 15 stored with no message, unlike the order.
    f.CargaPresupuestos();
    ASSERT_NO_FATAL_FAILURE(VeA(f, "P00001", "PRESUPUESTO"));
    f.RecalculaTotales();
    EXPECT_EQ(Lista("select TotalImporte from CabPedidosCompras where Documento = 800002"), "15");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // Without pdftotext the text check cannot run, so the test is skipped after the file checks;
    // the extracted text is printed to help read failures.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf, true);
    std::printf("%s\n", qPrintable(texto));
    // The fragments must appear with the decimal comma, as the printed totals 62,00, 13,02 and
    // 75,02.
    for (const QString& que : {QString("PEDIDO COMPRAS"), QString("C00001"), QString("Ceramicas Levante SA"),
                               QString("Zocalo Gris"), QString("Azulejo Blanco"), QString("62,00"),
                               QString("13,02"), QString("75,02")})
        EXPECT_TRUE(texto.contains(que)) << "falta " << que.toStdString();
}

}  // namespace
