// The five small pages of the utilities window on a copy of the template company, driven as the
// openers drive them: the document number and due date handed back, the bill's explanation, the
// purchase order's collection data saved or dropped, the texts used before in purchase-order
// lines (with and without a filter, picked with Enter), and the period's issued receipts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaObservaciones.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRecibos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRecogida.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaTextosLineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaVariosPestanas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = "2026";
        // The window's listings want a printer.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // The window shown on a page, active, as after the opener's modal call began.
    void Abre(THVARIOSFACTURACION& v, PestanaVarios* pagina) {
        if (pagina) v.Muestra(pagina);
        v.show();
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
    }

    void Pedido(int documento, const char* pedido, const char* fecha) {
        empresa.ejecuta(QStringLiteral("insert into CabPedidosCompras (Documento, Pedido, FechaPedido) "
                                       "values (%1, '%2', '%3')")
                            .arg(documento)
                            .arg(pedido, fecha));
    }
    void Articulo(const char* codigo) {
        empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion) values ('%1', '%1')")
                            .arg(QLatin1String(codigo)));
    }
    void Linea(int primario, int documento, const char* articulo, const char* texto, const char* precio,
               const char* descuento) {
        empresa.ejecuta(QStringLiteral("insert into LinPedidosCompras (Primario, Documento, Articulo, Texto, Precio, "
                                       "Descuento) values (%1, %2, '%3', '%4', %5, %6)")
                            .arg(primario)
                            .arg(documento)
                            .arg(articulo, texto, precio, descuento));
    }
    // The rows listed, sorted: with DISTINCT the server does not keep the order of the orders.
    QStringList Textos(TIBDataGet& d) {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName("Texto").asString() + "|" + d.fieldByName("Precio").displayText() + "|" +
                     d.fieldByName("Descuento").displayText();
        d.first();
        r.sort();
        return r;
    }
};

}  // namespace

// The treasury opener's promissory note: the number and the due date typed come back on OK.
TEST_F(EmpresaVariosPestanas, ElDocumentoDevuelveNumeroYVencimiento) {
    THVARIOSFACTURACION v;
    v.resize(386, 250);
    PestanaDocumento& p = *v.TabDocumento;
    p.EDocumento->setText("PAGARE 14");
    p.EVencimiento->setText("150426");
    Abre(v, &p);
    p.EVencimiento->setFocus();
    QTest::keyClick(p.EVencimiento, Qt::Key_Return);  // the date takes its slashes
    EXPECT_EQ(p.EVencimiento->text(), "15/04/26");
    pruebas::Captura(v, "VariosDocumento");
    p.BOk->click();
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(QString(DMFactu().TextoBusqueda), "PAGARE 14");
    EXPECT_EQ(QString(DMFactu().VencimientoBusqueda), "15/04/26");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// A due date that is no date is refused with the field's warning; nothing goes back.
TEST_F(EmpresaVariosPestanas, UnVencimientoQueNoEsFechaNoSeDevuelve) {
    THVARIOSFACTURACION v;
    PestanaDocumento& p = *v.TabDocumento;
    Abre(v, &p);
    DMFactu().VencimientoBusqueda = "01/01/26";
    p.EDocumento->setText("PAGARE 15");
    p.EVencimiento->setText("31/02/26");
    p.BOkClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(QString(DMFactu().VencimientoBusqueda), "01/01/26");
    // Left empty, there is no due date to give.
    p.EVencimiento->clear();
    p.BOkClick();
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_EQ(QString(DMFactu().VencimientoBusqueda), "");
    EXPECT_EQ(QString(DMFactu().TextoBusqueda), "PAGARE 15");
}

// The bill's explanation: "Grabar" hands what was typed to the row, which the opener saves;
// "Volver" leaves the row as it was.
TEST_F(EmpresaVariosPestanas, LasObservacionesPasanALaFilaSoloConGrabar) {
    empresa.ejecuta("insert into Tesoreria (Primario, Factura, Explicacion) values (501, 'F00001', 'antes')");
    TIBDataGet& t = DMTeso().FTesoreria;
    t.selectSql = QStringList{"select * from Tesoreria where Primario = 501"};
    t.Abre();
    ASSERT_FALSE(t.isEmpty());
    {
        THVARIOSFACTURACION v;
        Abre(v, v.TabObservaciones);
        EXPECT_EQ(v.TabObservaciones->EExplicacion->toPlainText(), "antes");
        QTest::keyClicks(v.TabObservaciones->EExplicacion, " y nada");
        v.TabObservaciones->BVolver->click();
        EXPECT_EQ(v.result(), int(QDialog::Rejected));
        EXPECT_EQ(t.fieldByName("Explicacion").asString(), "antes");
    }
    THVARIOSFACTURACION v;
    Abre(v, v.TabObservaciones);
    v.TabObservaciones->EExplicacion->moveCursor(QTextCursor::End);
    QTest::keyClicks(v.TabObservaciones->EExplicacion, " y despues");
    pruebas::Captura(v, "VariosObservaciones");
    v.TabObservaciones->BGrabar->click();
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    ASSERT_EQ(t.state(), fb::DataSetState::Edit);
    t.Graba();  // the opener saves
    EXPECT_EQ(empresa.texto("select Explicacion from Tesoreria where Primario = 501"), "antes y despues");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The collection data of the order on screen: "Ok" saves them on the order, "Volver" (or Esc)
// drops what was typed; with no order there is nothing to edit and no row is made.
TEST_F(EmpresaVariosPestanas, LaRecogidaSeGrabaEnElPedidoOSeDescarta) {
    Pedido(801, "P00801", "02/10/2026");
    TIBDataGet& c = DMPedidos().FCabPedidosCompras;
    c.selectSql = QStringList{"select * from CabPedidosCompras where Documento = 801"};
    c.Abre();
    ASSERT_FALSE(c.isEmpty());
    {
        THVARIOSFACTURACION v;
        v.MuestraRecogida();
        Abre(v, nullptr);
        EXPECT_EQ(v.PVariosFacturacion->currentWidget(), v.TabRecogida);
        EXPECT_EQ(v.MCVariosFacturacion->Lista()->currentText(), "Recogida");
        EXPECT_EQ(c.state(), fb::DataSetState::Edit);
        PestanaRecogida& p = *v.TabRecogida;
        p.ELugar->setFocus();
        QTest::keyClicks(p.ELugar, "NAVE 3");
        QTest::keyClick(p.ELugar, Qt::Key_Escape);
        EXPECT_EQ(v.result(), int(QDialog::Rejected));
        EXPECT_EQ(c.state(), fb::DataSetState::Browse);
    }
    EXPECT_EQ(empresa.texto("select LugarRecogida from CabPedidosCompras where Documento = 801"), "");

    THVARIOSFACTURACION v;
    v.MuestraRecogida();
    Abre(v, nullptr);
    PestanaRecogida& p = *v.TabRecogida;
    p.ELugar->setFocus();
    QTest::keyClicks(p.ELugar, "NAVE 3");
    QTest::keyClick(p.ELugar, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "CALLE MAYOR 1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "VALENCIA");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "961234567");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p.EFecha);
    QTest::keyClicks(p.EFecha, "200326");
    QTest::keyClick(p.EFecha, Qt::Key_Return);
    pruebas::Captura(v, "VariosRecogida");
    p.BOk->click();
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select LugarRecogida, DireccionRecogida, PoblacionRecogida, TelefonoRecogida, "
                              "FechaRecogidaPedido from CabPedidosCompras where Documento = 801"),
              pruebas::FilasTexto{"NAVE 3|CALLE MAYOR 1|VALENCIA|961234567|20/03/26"});
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // No order on screen: no row is made up to hold the data.
    c.close();
    c.selectSql = QStringList{"select * from CabPedidosCompras where Documento = -1"};
    c.Abre();
    THVARIOSFACTURACION otra;
    otra.MuestraRecogida();
    EXPECT_EQ(c.state(), fb::DataSetState::Browse);
    otra.TabRecogida->BOk->click();
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 1);
}

// The texts used before for an article, each text, price and discount once, in the order the
// orders were placed; Ctrl+B keeps only those containing a text; Enter hands the row back.
TEST_F(EmpresaVariosPestanas, LosTextosDeLasLineasDeUnArticuloSeFiltranYSeEligen) {
    Articulo("TORNILLO");
    Articulo("TUERCA");
    Pedido(901, "P00901", "01/15/2026");
    Pedido(902, "P00902", "02/20/2026");
    Linea(9101, 901, "TORNILLO", "TORNILLO INOX 8MM", "0.35", "5");
    Linea(9102, 901, "TORNILLO", "TORNILLO ZINCADO", "0.2", "null");
    Linea(9103, 902, "TORNILLO", "TORNILLO INOX 8MM", "0.35", "5");  // the same again: listed once
    Linea(9104, 902, "TUERCA", "TUERCA INOX", "0.1", "0");
    DMFactu().CodigoBusqueda = "TORNILLO";

    THVARIOSFACTURACION v;
    QStringList preguntas;
    QString respuesta = "INOX";
    v.PideTexto = [&](const QString& titulo, const QString& pregunta, QString& valor) {
        preguntas << titulo + "|" + pregunta + "|" + valor;
        valor = respuesta;
        return true;
    };
    v.MuestraTextosPedidosCompras();
    Abre(v, nullptr);
    PestanaTextosLineasPedidosCompras& p = *v.TabTextosLineasPedidosCompras;
    EXPECT_EQ(v.PVariosFacturacion->currentWidget(), &p);
    EXPECT_EQ(v.MCVariosFacturacion->Lista()->currentText(), "Pedidos Compras");
    EXPECT_EQ(Textos(*p.FTextos), (QStringList{"TORNILLO INOX 8MM|0,35|5,00", "TORNILLO ZINCADO|0,20|"}));
    pruebas::Captura(v, "VariosTextosPedidosCompras");

    ASSERT_EQ(QApplication::focusWidget(), p.BTextos);
    QTest::keyClick(p.BTextos, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(preguntas, QStringList{"Selección de Importes|Introduzca Texto ...|"});
    EXPECT_EQ(v.TextoFiltroTextos, "INOX");
    EXPECT_EQ(Textos(*p.FTextos), QStringList{"TORNILLO INOX 8MM|0,35|5,00"});
    // An empty answer keeps the filter and the list.
    respuesta.clear();
    QTest::keyClick(p.BTextos, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(preguntas.last(), "Selección de Importes|Introduzca Texto ...|INOX");
    EXPECT_EQ(v.TextoFiltroTextos, "INOX");
    EXPECT_EQ(p.FTextos->recordCount(), 1);

    QTest::keyClick(p.BTextos, Qt::Key_Return);
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_DOUBLE_EQ(DMFactu().PrecioBusqueda, 0.35);
    EXPECT_DOUBLE_EQ(DMFactu().DescuentoBusqueda, 5);
    EXPECT_EQ(QString(DMFactu().TextoBusqueda), "TORNILLO INOX 8MM");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// An empty discount counts 0; with no row Enter hands nothing back and the window stays.
TEST_F(EmpresaVariosPestanas, UnDescuentoVacioCuentaCeroYSinFilasEnterNoHaceNada) {
    Articulo("TORNILLO");
    Pedido(901, "P00901", "01/15/2026");
    Linea(9102, 901, "TORNILLO", "TORNILLO ZINCADO", "0.2", "null");
    DMFactu().CodigoBusqueda = "TORNILLO";
    DMFactu().DescuentoBusqueda = 7;
    {
        THVARIOSFACTURACION v;
        v.MuestraTextosPedidosCompras();
        Abre(v, nullptr);
        QTest::keyClick(v.TabTextosLineasPedidosCompras->BTextos, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(v.result(), int(QDialog::Accepted));
        EXPECT_DOUBLE_EQ(DMFactu().DescuentoBusqueda, 0);
    }
    DMFactu().CodigoBusqueda = "NINGUNO";
    DMFactu().TextoBusqueda = "sin tocar";
    THVARIOSFACTURACION v;
    v.MuestraTextosPedidosCompras();
    Abre(v, nullptr);
    EXPECT_EQ(v.TabTextosLineasPedidosCompras->FTextos->recordCount(), 0);
    QTest::keyClick(v.TabTextosLineasPedidosCompras->BTextos, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(QString(DMFactu().TextoBusqueda), "sin tocar");
    QTest::keyClick(v.TabTextosLineasPedidosCompras->BTextos, Qt::Key_Escape);
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
}

// The period's issued receipts from the first of January, by due date, never the received ones;
// the customer's name follows the cursor.
TEST_F(EmpresaVariosPestanas, LosRecibosEmitidosDelPeriodoConElNombreDelCliente) {
    TAp().Periodo = "2014";
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Codigo) values ('430000077', 'FERRETERIA GARCIA', 77)");
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Codigo) values ('430000078', 'DROGUERIA PEREZ', 78)");
    const auto recibo = [this](int primario, const char* tipo, int tercero, const char* vencimiento,
                               const char* factura, const char* listado) {
        empresa.ejecuta(QStringLiteral("insert into RecibosTesoreria (Primario, EmitidoRecibido, Tercero, Vencimiento, "
                                       "Importe, Factura, NumeroRecibo, MedioPago, Listado, Periodo) values "
                                       "(%1, '%2', %3, '%4', 100.5, '%5', 1, 'GIRO', '%6', '2014')")
                            .arg(primario)
                            .arg(QLatin1String(tipo))
                            .arg(tercero)
                            .arg(QLatin1String(vencimiento), QLatin1String(factura), QLatin1String(listado)));
    };
    recibo(1, "Emitido", 77, "12/20/2013", "F00001", "No");  // before the period
    recibo(2, "Emitido", 78, "03/01/2014", "F00003", "Si");
    recibo(3, "Emitido", 77, "01/01/2014", "F00002", "No");
    recibo(4, "Recibido", 77, "02/01/2014", "E00001", "No");

    EXPECT_EQ(PestanaRecibos::InicioPeriodo("2014"), QDate(2014, 1, 1));
    THVARIOSFACTURACION v;
    v.MuestraRecibos();
    Abre(v, nullptr);
    PestanaRecibos& p = *v.TabRecibos;
    EXPECT_EQ(v.PVariosFacturacion->currentWidget(), &p);
    TIBDataGet& r = DMFactu().FRecibosTesoreria;
    QStringList vistos;
    for (r.first(); !r.eof(); r.next()) vistos << r.fieldByName("Factura").asString();
    EXPECT_EQ(vistos, (QStringList{"F00002", "F00003"}));
    r.first();
    EXPECT_EQ(p.ENombreRecibos->text(), "FERRETERIA GARCIA");
    QTest::keyClick(p.BRecibos, Qt::Key_Down);
    EXPECT_EQ(r.fieldByName("Factura").asString(), "F00003");
    EXPECT_EQ(p.ENombreRecibos->text(), "DROGUERIA PEREZ");
    pruebas::Captura(v, "VariosRecibos");
    QTest::keyClick(p.BRecibos, Qt::Key_Escape);
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}
