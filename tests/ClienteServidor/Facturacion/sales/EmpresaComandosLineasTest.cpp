// The line grid commands of the sales screen on a company copy, driven with the keys a user
// presses: code completion, a line inserted between two others, cut and paste into another
// document, a value with "|" and a line with a cost surviving the paste, a failure half-way
// changing nothing, the discount for all lines, the article's lines selected, the key pairs, the
// stock panel and the bill-of-materials expansion.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/ClienteServidor/Facturacion/sales/TecleoRejillaPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaComandosLineas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        for (const char* a : {"A10", "A11", "A12"}) InsertaArticulo(a, QString("Articulo %1").arg(a), 10);
        InsertaCabecera(3001, "A00001", "F00001", 7);
        InsertaCabecera(3002, "A00002", "F00002", 7);
        InsertaLinea(3001, 10, "A10", 2, 10);
        InsertaLinea(3001, 11, "A11", 3, 20);
        InsertaLinea(3001, 12, "A12", 1, 5);
        // The next line key from the generator is 57, as the expected keys below assume.
        empresa.ejecuta("set generator GeLinVentas to 56");
        CreaFormulario();
        f().resize(1100, 700);
        // Shown and active so the key clicks reach the grid.
        f().show();
        QApplication::setActiveWindow(&f());
        f().activateWindow();
        Abre("F00001");
        comandos = f().findChild<ComandosLineasVentas*>();
        ASSERT_NE(comandos, nullptr);
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    TIBGridGet& g() { return *f().BLinVentas; }
    void Abre(const char* factura) {
        // FacturaActual is set before the headers are opened, and the grid then takes focus so
        // later keys go to it.
        m().FacturaActual = QString::fromLatin1(factura);
        f().AbreCabecerasFactura();
        ASSERT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), QLatin1String(factura));
        g().setFocus();
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    // "key article price" of the document's lines in key order.
    QStringList Lineas(int documento) {
        QStringList r;
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(QString("select Primario, Articulo, Precio from LinVentas where Documento = %1 order by Primario")
                     .arg(documento));
        for (s.execQuery(); !s.eof(); s.next())
            r << QString("%1 %2 %3")
                     .arg(QString::number(s.field(0).asDouble()), s.field(1).asString().trimmed(),
                          QString::number(s.field(2).asDouble()));
        s.close();
        t.rollback();
        return r;
    }
    double Importes(int documento) {
        return Numero(QString("select Importes from TotVentas where Documento = %1").arg(documento));
    }
    void Selecciona(const QList<int>& filas) {
        // Earlier selections are cleared; each row index then selects its whole row.
        g().ClearSelectedRows();
        for (int fila : filas)
            g().selectionModel()->select(g().model()->index(fila, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void VaALinea(double primario) {
        ASSERT_TRUE(m().FLinVentas.locate("PRIMARIO", fb::Value(primario))) << primario;
    }
    // A Ctrl key on the line grid, its confirmation answered OK.
    void Control(Qt::Key tecla) {
        // The Ok answer is queued before the key, for the confirmation the command may ask.
        mensajes->respuestas = {core::Respuesta::Ok};
        QTest::keyClick(&g(), tecla, Qt::ControlModifier);
    }
    QAction* Accion(const QString& caption) {
        // Matched on the action's caption; returns nullptr when no action has it.
        for (QAction* a : f().actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    void Falla(const char* sql) {
        // Creates the exception, so it runs once per test; later triggers in the same test are
        // created directly.
        empresa.ejecuta("create exception ExPruebaLineas 'Fallo de prueba en lineas'");
        empresa.ejecuta(sql);
    }

    ComandosLineasVentas* comandos = nullptr;
};

TEST_F(EmpresaComandosLineas, CompletaElCodigoMientrasSeTeclea) {
    // Two codes starting with "1", to check how the typed prefix picks one.
    InsertaArticulo("1200", "Tornillo largo", 1);
    InsertaArticulo("125", "Tuerca", 1);
    OpVentas().BuscaCodigosLV = QStringLiteral("Si");
    QTest::keyClick(&g(), Qt::Key_Insert);
    ASSERT_TRUE(g().Insertando()) << mensajes->textos().join(" | ").toStdString();
    g().SetSelectedIndex(g().IndiceColumna("Articulo"));
    auto* editor = qobject_cast<QLineEdit*>(g().EditorCelda());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    const fb::Field& articulo = m().FLinVentas.fieldByName("ARTICULO");

    // "1" completes to the first matching code, 1200, and selects the added "200" so the next
    // digit replaces it; the field and the name follow at once.
    QTest::keyClick(editor, Qt::Key_1);
    EXPECT_EQ(editor->text(), "1200");
    EXPECT_EQ(editor->selectedText(), "200");
    EXPECT_EQ(articulo.asString().trimmed(), "1200");
    EXPECT_EQ(m().FLinVentas.fieldByName("DENOMINACION").asString().trimmed(), "Tornillo largo");
    QTest::keyClick(editor, Qt::Key_2);
    EXPECT_EQ(editor->text(), "1200");
    EXPECT_EQ(editor->selectedText(), "00");
    // "125" is itself a code, so completion switches to it.
    QTest::keyClick(editor, Qt::Key_5);
    EXPECT_EQ(editor->text(), "125");
    EXPECT_EQ(articulo.asString().trimmed(), "125");
    // No code goes on from "1259": the digit is typed as it is.
    QTest::keyClick(editor, Qt::Key_9);
    EXPECT_EQ(editor->text(), "1259");
}

TEST_F(EmpresaComandosLineas, InsertaEntreLineasConSuClave) {
    // Ctrl+Insert belongs to "Insertar Enmedio".
    ASSERT_NE(Accion("Insertar Enmedio"), nullptr);
    EXPECT_EQ(Accion("Insertar Enmedio")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    VaALinea(11);
    QTest::keyClick(&g(), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(g().Insertando()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Lineas(3001), (QStringList{"10 A10 10", "12 A11 20", "57 A12 5"}));
    ASSERT_TRUE(pruebas::TecleaEnEditor(g(), m().FLinVentas, "Articulo", "A10", *mensajes));
    ASSERT_TRUE(pruebas::TecleaEnEditor(g(), m().FLinVentas, "Unidades", "4", *mensajes));
    g().GrabaRegistro();
    EXPECT_EQ(Lineas(3001), (QStringList{"10 A10 10", "11 A10 10", "12 A11 20", "57 A12 5"}));
    // The new line is 4 units of A10 at 10, giving 40, added to 20, 60 and 5.
    EXPECT_DOUBLE_EQ(Importes(3001), 20 + 40 + 60 + 5);
    EXPECT_FALSE(g().Insertando());

    // The key pairs from the current line on.
    VaALinea(12);
    mensajes->limpia();
    Accion("Entre Lineas")->trigger();
    // "Entre Lineas" reports the current key and the next one.
    EXPECT_EQ(mensajes->textos(), QStringList{"12 57"});
}

TEST_F(EmpresaComandosLineas, DocumentoBloqueadoNoCambiaSusLineas) {
    const QStringList antes = Lineas(3001);
    // An empty clipboard, to show that a refused cut copies nothing.
    TAp().PortapapelesFilas = QStringList{};
    // Closed accounting of the period: the button and the key refuse.
    empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'CIERRE%1', "
                            "'Si' )")
                        .arg(TAp().Periodo));
    VaALinea(11);
    // The insert button is refused with a message, and no insertion starts.
    f().SBInsertar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Contabilidad CERRADA ..."});
    EXPECT_FALSE(g().Insertando());
    Selecciona({0, 1});
    mensajes->limpia();
    Control(Qt::Key_X);
    EXPECT_TRUE(mensajes->textos().contains("Contabilidad CERRADA ...")) << mensajes->textos().join("|").toStdString();
    EXPECT_TRUE(TAp().PortapapelesFilas.isEmpty());
    EXPECT_EQ(Lineas(3001), antes);

    // A posted invoice: neither paste nor the discount for all lines.
    empresa.ejecuta(QString("delete from Configuracion where CodigoItem = 'CIERRE%1'").arg(TAp().Periodo));
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 3001");
    // One row on the clipboard, so the paste has something to refuse.
    TAp().PortapapelesFilas = QStringList{ventas::FilasLineas(m().FLinVentas, {0})};
    mensajes->limpia();
    Control(Qt::Key_V);
    comandos->PideTexto = [](const QString&, const QString&, QString& v) {
        v = "5";
        return true;
    };
    comandos->BLinVentasTitleClick(g().IndiceColumna("Descuento"));
    // Both the paste and the discount are refused with the same message, hence a count of 2.
    EXPECT_EQ(mensajes->textos().count("Factura Contabilizada, Usuario no Autorizado a Modificar ..."), 2)
        << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(Lineas(3001), antes);
    EXPECT_DOUBLE_EQ(Numero("select max(Descuento) from LinVentas where Documento = 3001"), 0);
}

TEST_F(EmpresaComandosLineas, CortarYPegarEnOtroDocumento) {
    // A name with "|" and a line with a cost: both come back as they were copied.
    empresa.ejecuta("update LinVentas set Denominacion = 'Caja | grande', UltimaCompra = 3 where Primario = 11");
    // Refreshed so the grid's rows carry the new values before they are copied.
    m().FLinVentas.refresh();
    const double total = Importes(3001);
    ASSERT_GT(total, 0);
    Selecciona({0, 1, 2});
    // Cutting all three lines removes them and brings the totals to 0; three rows are held.
    Control(Qt::Key_X);
    EXPECT_TRUE(Lineas(3001).isEmpty());
    EXPECT_DOUBLE_EQ(Importes(3001), 0);
    ASSERT_EQ(TAp().PortapapelesFilas.size(), 3);

    Abre("F00002");
    Control(Qt::Key_V);
    // The pasted lines take new keys 57, 58 and 59 in order, and the current period.
    EXPECT_EQ(Lineas(3002), (QStringList{"57 A10 10", "58 A11 20", "59 A12 5"}));
    EXPECT_DOUBLE_EQ(Importes(3002), total);
    EXPECT_EQ(Texto("select Denominacion from LinVentas where Primario = 58"), "Caja | grande");
    EXPECT_DOUBLE_EQ(Numero("select UltimaCompra from LinVentas where Primario = 58"), 3);
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 3002 and Periodo = '" + TAp().Periodo + "'"), 3);
    EXPECT_EQ(m().FLinVentas.recordCount(), 3);
    EXPECT_FALSE(pruebas::Captura(f(), "VentasLineasPegadas").isEmpty());

    // Ctrl+C copies without removing; another paste appends the copies again.
    Selecciona({1});
    Control(Qt::Key_C);
    ASSERT_EQ(TAp().PortapapelesFilas.size(), 1);
    Control(Qt::Key_V);
    EXPECT_EQ(Lineas(3002).last(), "60 A11 20");
    EXPECT_EQ(Texto("select Denominacion from LinVentas where Primario = 60"), "Caja | grande");
}

TEST_F(EmpresaComandosLineas, FalloAMitadNoDejaNada) {
    // The paste fails at the second of three rows, A11; none of the rows stays, and the error text
    // is shown.
    Falla("create trigger TrPruebaLineas for LinVentas before insert as begin"
          " if (new.Articulo = 'A11') then exception ExPruebaLineas; end");
    Selecciona({0, 1, 2});
    Control(Qt::Key_C);
    Abre("F00002");
    Control(Qt::Key_V);
    EXPECT_TRUE(Lineas(3002).isEmpty());
    EXPECT_DOUBLE_EQ(Importes(3002), 0);
    EXPECT_TRUE(mensajes->textos().join("|").contains("Fallo de prueba en lineas")) << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(m().FLinVentas.recordCount(), 0);

    // A deletion refused half-way: every line stays and the clipboard holds what it held.
    Abre("F00001");
    // The cut fails when deleting A10: all three lines stay, and the clipboard keeps its earlier
    // content, here "otra".
    empresa.ejecuta("create trigger TrPruebaBorrado for LinVentas before delete as begin"
                    " if (old.Articulo = 'A10') then exception ExPruebaLineas; end");
    const QStringList portapapeles = TAp().PortapapelesFilas;
    TAp().PortapapelesFilas = QStringList{"otra"};
    Selecciona({0, 1, 2});
    Control(Qt::Key_X);
    EXPECT_EQ(Lineas(3001), (QStringList{"10 A10 10", "11 A11 20", "12 A12 5"}));
    EXPECT_EQ(TAp().PortapapelesFilas, QStringList{"otra"});
    EXPECT_EQ(m().FLinVentas.recordCount(), 3);

    // Rows of another layout are refused whole.
    TAp().PortapapelesFilas = QStringList{"1|2|3"};
    mensajes->limpia();
    Control(Qt::Key_V);
    EXPECT_EQ(Lineas(3001).size(), 3);
    EXPECT_TRUE(mensajes->textos().join("|").contains("no corresponden a esta Tabla"));
}

TEST_F(EmpresaComandosLineas, DescuentoParaTodasLasLineas) {
    const QString columna = "Descuento";
    // The column is shown so its header can be clicked.
    g().MuestraColumna(columna);
    const int i = g().IndiceColumna(columna);
    ASSERT_EQ(g().Columns[i]->Title.Caption, "Dto.");
    struct Caso {
        const char* tecleado;
        double esperado;
    };
    // Dot, comma and padded input are all read as numbers. The total follows from the lines' 85:
    // 7.5 gives 85 × 0.925 = 78.625.
    for (const Caso c : {Caso{"7.5", 7.5}, Caso{"7,5", 7.5}, Caso{" 12 ", 12}}) {
        QStringList preguntas;
        comandos->PideTexto = [&](const QString& titulo, const QString& pregunta, QString& v) {
            preguntas << titulo + "|" + pregunta;
            v = QString::fromLatin1(c.tecleado);
            return true;
        };
        QHeaderView* cabecera = g().horizontalHeader();
        // A left click on the Descuento header, 5 pixels into the section.
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                          QPoint(cabecera->sectionViewportPosition(i) + 5, cabecera->height() / 2));
        EXPECT_EQ(preguntas, QStringList{"Intoducción|Descuento para todas las Lineas ..."}) << c.tecleado;
        EXPECT_DOUBLE_EQ(Numero("select min(Descuento) from LinVentas where Documento = 3001"), c.esperado);
        EXPECT_DOUBLE_EQ(Numero("select max(Descuento) from LinVentas where Documento = 3001"), c.esperado);
        EXPECT_NEAR(Importes(3001), 85 * (1 - c.esperado / 100), 0.01) << c.tecleado;
    }
    // Not a number: told, and the lines keep their discount.
    comandos->PideTexto = [](const QString&, const QString&, QString& v) {
        // "7x" is refused with a message, and the lines keep the 12 of the last case.
        v = "7x";
        return true;
    };
    comandos->BLinVentasTitleClick(i);
    EXPECT_TRUE(mensajes->textos().contains("Descuento Incorrecto ..."));
    EXPECT_DOUBLE_EQ(Numero("select max(Descuento) from LinVentas where Documento = 3001"), 12);
    // Another column's title asks nothing.
    comandos->PideTexto = [](const QString&, const QString&, QString&) -> bool {
        ADD_FAILURE() << "preguntado";
        return false;
    };
    comandos->BLinVentasTitleClick(g().IndiceColumna("Articulo"));
}

TEST_F(EmpresaComandosLineas, SeleccionaLasLineasDelArticulo) {
    empresa.ejecuta("update LinVentas set Articulo = 'A10' where Primario = 12");
    m().FLinVentas.refresh();
    VaALinea(12);
    Accion("Seleccionar Filas Articulo")->trigger();
    QList<int> filas = g().SelectedRows();
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, (QList<int>{0, 2}));
    // The current line stays 12 after the selection.
    EXPECT_DOUBLE_EQ(m().FLinVentas.fieldByName("PRIMARIO").asFloat(), 12);
}

TEST_F(EmpresaComandosLineas, PanelDeStockPorAlmacen) {
    empresa.ejecuta("update Articulos set Minimos = 4 where CodigoArticulos = 'A11'");
    // The stock row works its units out from the initial ones and the movements.
    const QString stock = QString(" from Stocks where CodigoStocks = 'A11' and Periodo = '%1'").arg(TAp().Periodo);
    // Ensures a stock row for A11 in the period, with UnidadesI 0.
    empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( 'A11', '%1', 0 )"
                            " matching( CodigoStocks, Periodo )")
                        .arg(TAp().Periodo));
    // The row works out UnidadesA itself, so UnidadesI is set to 1234.5 minus the current
    // UnidadesA to make it read 1234.5. stock.mid(12) drops " from Stocks" (12 characters),
    // leaving the where clause.
    empresa.ejecuta(QString("update Stocks set UnidadesI = %1").arg(1234.5 - Numero("select UnidadesA" + stock)) + stock.mid(12));
    ASSERT_DOUBLE_EQ(Numero("select UnidadesA" + stock), 1234.5);
    empresa.ejecuta("update or insert into MultiAlmacen( Articulo, Almacen, Actuales, Minimos ) values( 'A11', 1, 7, 2 )"
                    " matching( Articulo, Almacen )");
    VaALinea(10);
    VaALinea(11);
    // Shown with a thousands dot and a decimal comma.
    EXPECT_EQ(f().EActuales->text(), "1.234,5");
    EXPECT_EQ(f().EMinimos->text(), "4");
    EXPECT_EQ(QString(m().CodigoBusqueda).trimmed(), "A11");
    // With two warehouses the panel shows the MultiAlmacen row, 7 and 2, instead of the stock row.
    TAp().NumeroAlmacenes = 2;
    VaALinea(10);
    VaALinea(11);
    EXPECT_EQ(f().EActuales->text(), "7");
    EXPECT_EQ(f().EMinimos->text(), "2");
    // Reset so that later tests see no warehouses.
    TAp().NumeroAlmacenes = 0;
}

// ---------------------------------------------------------------------------------------------
// Bill of materials

class EmpresaEscandalloVentas : public EmpresaComandosLineas {
protected:
    void SetUp() override {
        EmpresaComandosLineas::SetUp();
        // KIT is a product made of 2 GRIFO and 0.5 TUBO; GRIFO and TUBO have Tarifa2 prices of 40
        // and 3.
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Producto ) values( 'KIT', 'Kit', '21', 'Si' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2 ) values( 'GRIFO', 'Grifo', '21', 40 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2 ) values( 'TUBO', 'Tubo', '21', 3 )");
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Visible )"
                        " values( 1, 'KIT', 'GRIFO', 'Grifo', 2, 'Si' )");
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Visible )"
                        " values( 2, 'KIT', 'TUBO', 'Tubo', 0.5, 'Si' )");
    }
    // "article units price" of the component lines.
    QStringList Componentes() {
        QStringList r;
        // Units are summed and the price maxed per component over note 3002.
        for (const char* a : {"GRIFO", "TUBO"})
            r << QString("%1 %2 %3")
                     .arg(QLatin1String(a))
                     .arg(Numero(QString("select sum(Unidades) from LinVentas where Documento = 3002 and Articulo = '%1'").arg(a)))
                     .arg(Numero(QString("select max(Precio) from LinVentas where Documento = 3002 and Articulo = '%1'").arg(a)));
        return r;
    }
};

TEST_F(EmpresaEscandalloVentas, ComponentesPorLasUnidadesYLaTarifaDelProducto) {
    struct Caso {
        double unidades;
        const char* tarifa;
        double precio;
        QStringList esperado;
    };
    // Units scale with the kit's: 3 kits give 6 GRIFO and 1.5 TUBO, and 2.5 give 5 and 1.25.
    // Tariff "2" prices them at Tarifa2; tariff "9", or a kit line with its own price of 15,
    // leaves them at 0.
    const Caso casos[] = {
        {3, "2", 0, {"GRIFO 6 40", "TUBO 1.5 3"}},
        {2.5, "2", 0, {"GRIFO 5 40", "TUBO 1.25 3"}},
        {3, "9", 0, {"GRIFO 6 0", "TUBO 1.5 0"}},
        {3, "2", 15, {"GRIFO 6 0", "TUBO 1.5 0"}},
    };
    int clave = 100;
    for (const Caso& c : casos) {
        // Each case starts from an empty note 3002 and a new kit line key, 101 onward.
        empresa.ejecuta("delete from LinVentas where Documento = 3002");
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades,"
                                " TotalUnidades, Tarifa, Precio, Iva, TipoIva ) values( %1, 3002, '%2', 'KIT', 'Kit', %3,"
                                " %3, '%4', %5, 21, '2' )")
                            .arg(++clave)
                            .arg(TAp().Periodo)
                            .arg(c.unidades)
                            .arg(QLatin1String(c.tarifa))
                            .arg(c.precio));
        // Reopened so the grid holds the inserted kit line.
        Abre("F00002");
        VaALinea(clave);
        f().Lineas().DesarrollaEscandallo();
        // Committed with retaining so that Componentes, reading in its own transaction, sees the
        // expanded lines.
        if (fb::Transaction* t = m().FLinVentas.transaction(); t && t->active()) t->commitRetaining();
        EXPECT_EQ(Componentes(), c.esperado) << c.unidades << " " << c.tarifa << " " << c.precio;
    }
}

TEST_F(EmpresaEscandalloVentas, SinPreguntaConEscandalloVentasNo) {
    // With "No", saving a product line neither asks to expand it nor adds components: one line
    // stays.
    OpModulos().EscandalloVentasFa = QStringLiteral("No");
    Abre("F00002");
    QTest::keyClick(&g(), Qt::Key_Insert);
    ASSERT_TRUE(g().Insertando());
    ASSERT_TRUE(pruebas::TecleaEnEditor(g(), m().FLinVentas, "Articulo", "KIT", *mensajes));
    ASSERT_TRUE(pruebas::TecleaEnEditor(g(), m().FLinVentas, "Unidades", "3", *mensajes));
    g().GrabaRegistro();
    EXPECT_FALSE(mensajes->textos().contains("Articulo Detectado como Producto, Confirma el Desarrollo ..."));
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 3002"), 1);
}

}  // namespace
