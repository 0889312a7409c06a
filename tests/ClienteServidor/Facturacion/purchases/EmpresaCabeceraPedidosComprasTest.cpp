// The purchase-order screen's frame and header entry on a company copy: an order typed with the
// keys reaches the table, bad values are refused with nothing written, the search and the filter
// position the list, and Escape steps back as the screen's sequence says.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy with its data modules: the purchase forms are registered and one
// supplier is inserted that every test relies on. Its account is 400000001 with Codigo 1, payment
// method 3, discount 5 and contact 'Sr. Pla', so typing supplier code 1 reaches it.
class EmpresaCabeceraPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs first, since the inserts below write through its empresa.
        ConModulosEmpresa::SetUp();
        RegistraFormasCompras();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago, DtoComercial,"
                        " Contacto ) values( '400000001', 1, 'PRO', 'Ceramicas Levante SA', 3, 5, 'Sr. Pla' )");
        // Payment method 3 exists so the supplier's default "3" passes the payment-method check,
        // where "8" is refused in the first test.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 3, 'Contado' )");
    }

    // Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
        // Focus and the current cell come first so the first character lands in that cell and
        // opens its editor. Only that character goes to the table; the rest is typed into the
        // visible QLineEdit found in the viewport, and Return commits it. A one-character text
        // such as " " opens the editor, adds nothing and commits just the space.
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets events queued by the Enter run before the caller checks cells or messages.
        QCoreApplication::processEvents();
    }
    void Pedido(int documento, const QString& pedido, const QString& presupuesto, int pendiente = 0) {
        // Writes a header straight to the table, bypassing the screen. An empty order or quote
        // number becomes SQL null, any other value is quoted. For example, Pedido(900003, "",
        // "P00002") inserts values( 900003, null, 'P00002', 1, 'Ceramicas Levante SA', 0 ).
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Presupuesto, Codigo, Denominacion,"
                                " Pendiente ) values( %1, %2, %3, 1, 'Ceramicas Levante SA', %4 )")
                            .arg(documento)
                            .arg(pedido.isEmpty() ? "null" : "'" + pedido + "'",
                                 presupuesto.isEmpty() ? "null" : "'" + presupuesto + "'")
                            .arg(pendiente));
    }
    // Every row's text in one header column, joined by commas. The empty row for a new order, when
    // present, adds a trailing comma, as in "A00001,".
    static QString Columna(THPEDIDOSCOMPRAS& f, const char* campo) {
        QStringList l;
        for (int r = 0; r < f.BCabPedidosCompras->rowCount(); ++r)
            l << f.BCabPedidosCompras->item(r, f.ColumnaCabecera(campo))->text();
        return l.join(',');
    }
};

TEST_F(EmpresaCabeceraPedidosCompras, UnPedidoTecleadoSeGrabaYLosDatosMalosNoGrabanNada) {
    // With FormaPagoCC at "Si", the supplier's payment method is expected in the FORMAPAGO column
    // below.
    OpCompras().FormaPagoCC = QString("Si");
    THPEDIDOSCOMPRAS f;
    f.show();
    QTableWidget* cab = f.BCabPedidosCompras;
    ASSERT_EQ(cab->rowCount(), 1);  // only the row to type a new one
    EXPECT_EQ(cab->horizontalHeaderItem(f.ColumnaCabecera("PRESUPUESTO"))->text(), "Presup.");
    // A single warehouse: no warehouse column; the currency columns never show.
    EXPECT_TRUE(cab->isColumnHidden(f.ColumnaCabecera("ALMACEN")));
    EXPECT_TRUE(cab->isColumnHidden(f.ColumnaCabecera("DIVISA")));
    EXPECT_TRUE(cab->isColumnHidden(f.ColumnaCabecera("CAMBIO")));

    // Neither number: refused at the order column.
    Teclea(cab, 0, f.ColumnaCabecera("PEDIDO"), " ");
    EXPECT_EQ(mensajes->textos(), QStringList{"Datos Erroneos ..."});
    mensajes->limpia();

    // An impossible date and an unknown supplier are refused, and nothing is written.
    Teclea(cab, 0, f.ColumnaCabecera("PEDIDO"), "A");
    // A single letter is completed to a full number; with no orders in the table it is A00001.
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("PEDIDO"))->text(), "A00001");
    // Dates are typed as DDMM, like the 0503 accepted next for 5 March; 3102 would be 31 February
    // and is refused.
    Teclea(cab, 0, f.ColumnaCabecera("FECHA"), "3102");
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Incorrecta ..."});
    mensajes->limpia();
    Teclea(cab, 0, f.ColumnaCabecera("FECHA"), "0503");
    // Cancel answers the offer to create supplier 99, so no account is added.
    mensajes->respuestas = {core::Respuesta::Cancel};
    Teclea(cab, 0, f.ColumnaCabecera("CODIGO"), "99");
    EXPECT_EQ(mensajes->textos(), QStringList{"Proveedor No Existe, Desea Ud. darlo de Alta ..."});
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Cancel};
    // Return on the row asks again, and Cancel again leaves the table empty.
    QTest::keyClick(cab, Qt::Key_Return);
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 0);
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("CODIGO"))->text(), "99");  // the typing stays
    mensajes->limpia();

    // Supplier 0 opens the supplier search; cancelled, the column is emptied and refused.
    int busquedas = 0;
    // The search callback replaces the dialog; returning an empty optional is what the screen gets
    // on a cancel. Supplier searches are expected to carry type 3.
    f.BuscaDocumento = [&](const PeticionBusqueda& p) {
        EXPECT_EQ(p.TipoBusqueda, 3);
        ++busquedas;
        return std::optional<ResultadoBusqueda>();
    };
    Teclea(cab, 0, f.ColumnaCabecera("CODIGO"), "0");
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("CODIGO"))->text(), "");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // The supplier brings its name and the defaults of the columns shown.
    Teclea(cab, 0, f.ColumnaCabecera("CODIGO"), "1");
    // Name and payment method come from the account inserted in SetUp.
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("DENOMINACION"))->text(), "Ceramicas Levante SA");
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("FORMAPAGO"))->text(), "3");
    Teclea(cab, 0, f.ColumnaCabecera("FORMAPAGO"), "8");
    EXPECT_EQ(mensajes->textos(), QStringList{"Forma de Pago No Valida"});
    mensajes->limpia();
    Teclea(cab, 0, f.ColumnaCabecera("FORMAPAGO"), "3");
    // Return on the complete row saves it. FechaPedido's month is 3, matching the 0503 typed.
    QTest::keyClick(cab, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select Pedido || '|' || Codigo || '|' || Proveedor || '|' || Denominacion || '|' ||"
                            " FormaPago || '|' || Fecha || '|' || extract( month from FechaPedido ) from CabPedidosCompras"),
              "A00001|1|400000001|Ceramicas Levante SA|3|0503|3");
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001,");
    // After saving, focus moves to the lines grid on its lines page.
    EXPECT_EQ(f.focusWidget(), f.BLinPedidosCompras);  // the lines are typed next
    EXPECT_EQ(f.PLineas->currentWidget(), f.TLineas);

    // An edit to a number another order has is refused against the number it had.
    Pedido(900001, "A00005", "");
    // The cleared locator lets CargaPedidos re-read the table, which now also holds A00005 written
    // directly.
    f.PedidoLocalizar.clear();
    f.CargaPedidos();
    ASSERT_EQ(Columna(f, "PEDIDO"), "A00001,A00005,");
    // Row 0 is renamed to A00005, a number another order already has, and is refused.
    Teclea(cab, 0, f.ColumnaCabecera("PEDIDO"), "A00005");
    EXPECT_EQ(mensajes->textos(), QStringList{"Pedido ya Existe ..."});
    mensajes->limpia();
    // Escape asks as the close does; No drops the header typed.
    mensajes->respuestas = {core::Respuesta::No};
    cab->setFocus();
    // With No answered to the exit question, the typed header is dropped and the list stays as
    // loaded.
    QTest::keyClick(cab, Qt::Key_Escape);
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001,A00005,");
    EXPECT_FALSE(f.CabeceraPendiente());
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
}

TEST_F(EmpresaCabeceraPedidosCompras, BuscarFiltrarYElEstadoDelDocumento) {
    Pedido(900001, "A00001", "");
    // Pendiente 1 shows as "Si" in the state combo and 0 as "No"; 900003 has only a quote number,
    // so the order list leaves it out.
    Pedido(900002, "A00002", "P00001", 1);
    Pedido(900003, "", "P00002");
    THPEDIDOSCOMPRAS f;
    f.show();
    // The orders only, on the last; the quote without an order number is not there.
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001,A00002,");
    EXPECT_EQ(f.DocumentoActual(), 900002);
    EXPECT_EQ(f.CEstadoDocumento->itemData(1).toString(), "Si");  // served

    // The search: a quote found lists the quotes from it; a cancel changes nothing.
    std::optional<ResultadoBusqueda> respuesta;
    int busquedas = 0;
    f.BuscaDocumento = [&](const PeticionBusqueda& p) {
        ++busquedas;
        EXPECT_EQ(p.TipoBusqueda, 28);
        return respuesta;
    };
    f.BCabPedidosCompras->setFocus();
    // Row 0 is made current before the search, so a cancelled search leaves document 900001
    // current.
    f.BCabPedidosCompras->setCurrentCell(0, 1);
    f.NDocumentosAlBuscar();
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(f.DocumentoActual(), 900001);
    ResultadoBusqueda r;
    // Class 21 with a quote number lists the quotes from P00002; class 11 with an order number
    // lists the orders from A00002.
    r.ClaseDocumentoBusqueda = 21;
    r.PresupuestoComprasBusqueda = QString("P00002");
    respuesta = r;
    f.NDocumentosAlBuscar();
    EXPECT_EQ(Columna(f, "PRESUPUESTO"), "P00002,");
    EXPECT_EQ(f.DocumentoActual(), 900003);
    EXPECT_EQ(f.CEstadoDocumento->itemData(1).toString(), "No");
    r.ClaseDocumentoBusqueda = 11;
    r.PedidoComprasBusqueda = QString("A00002");
    respuesta = r;
    f.NDocumentosAlBuscar();
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00002,");

    // The filter's documents, read-only; undoing it lists from the current order again.
    f.FiltraPedidos = [](QString&) { return std::optional<std::vector<double>>(std::vector<double>{900001}); };
    f.NDocumentosAlFiltrar();
    EXPECT_TRUE(f.Filtrado());
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001");  // no row for a new one
    EXPECT_EQ(f.BCabPedidosCompras->editTriggers(), QAbstractItemView::NoEditTriggers);
    f.NDocumentosAlDesHacerFiltro();
    EXPECT_FALSE(f.Filtrado());
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001,A00002,");
    // Closed with "Cerrar": the normal list from the number it handed back.
    f.FiltraPedidos = [](QString& localizar) {
        localizar = "A00002";
        return std::optional<std::vector<double>>();
    };
    f.NDocumentosAlFiltrar();
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00002,");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaCabeceraPedidosCompras, LaTarifaEsLaDelProveedorDeLaCabeceraMostrada) {
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa, FormatoFactura )"
                    " values( '400000002', 2, 'PRO', 'Azulejos Norte', 3, 2 )");
    Pedido(900001, "A00001", "");
    // Order 900002 has supplier 2 with tariff 3 and invoice format 2. Being the last order it is
    // current when the screen opens.
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo ) values( 900002, 'A00002', 2 )");
    THPEDIDOSCOMPRAS f;
    EXPECT_EQ(f.DocumentoActual(), 900002);
    EXPECT_EQ(f.TarifaProveedor, 3);
    EXPECT_EQ(f.FormatoProveedor, 2);
    // Moving to row 0 shows order 900001, whose supplier has no tariff or format, so the values
    // drop to 0 and 1.
    f.BCabPedidosCompras->setCurrentCell(0, 1);
    EXPECT_EQ(f.TarifaProveedor, 0);
    EXPECT_EQ(f.FormatoProveedor, 1);  // none: format 1
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaCabeceraPedidosCompras, ConVariosAlmacenesElNuevoEmpiezaEnElDelUsuario) {
    // With two warehouses the warehouse column is shown. Each loop builds a new screen, so each
    // one reads the user's warehouse set just before.
    TAp().NumeroAlmacenes = 2;
    struct Caso {
        const char* almacen;
        bool editable;
    } casos[] = {{"1", true}, {"2", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.almacen);
        TAp().AlmacenUsuario = QString::fromLatin1(k.almacen);
        THPEDIDOSCOMPRAS f;
        const int c = f.ColumnaCabecera("ALMACEN");
        EXPECT_FALSE(f.BCabPedidosCompras->isColumnHidden(c));
        QTableWidgetItem* nueva = f.BCabPedidosCompras->item(f.BCabPedidosCompras->rowCount() - 1, c);
        EXPECT_EQ(nueva->text(), k.almacen);
        // The new row starts at the user's warehouse; it is editable for warehouse 1 and locked
        // for warehouse 2.
        EXPECT_EQ(bool(nueva->flags() & Qt::ItemIsEditable), k.editable);
    }
}

TEST_F(EmpresaCabeceraPedidosCompras, ElMenuLasPaginasYLaSecuenciaDeEscape) {
    Pedido(900001, "A00001", "");
    // QPointer turns null once the screen is deleted. WA_DeleteOnClose makes closing post that
    // deletion, which sendPostedEvents runs below.
    QPointer<THPEDIDOSCOMPRAS> f = new THPEDIDOSCOMPRAS;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    EXPECT_EQ(THPEDIDOSCOMPRAS::EntradasMenu().size(), 10);
    EXPECT_EQ(f->MCPedidosCompras->Items.first(), "Ver Lineas");
    EXPECT_EQ(f->MCPedidosCompras->Items.last(), "Recogida");

    f->MCPedidosCompras->EjecutaAccion("Ver Lineas");
    EXPECT_EQ(f->focusWidget(), f->BLinPedidosCompras);
    // From the extra page Escape goes back to the lines; from the lines to the headers (the
    // document printed on the way); from the headers it closes the screen.
    f->PLineas->setCurrentWidget(f->TExtra);
    // FormKeyDown returns true when it handles the key itself.
    EXPECT_TRUE(f->FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(f->PLineas->currentWidget(), f->TLineas);
    f->BLinPedidosCompras->setFocus();
    QTest::keyClick(f->BLinPedidosCompras, Qt::Key_Escape);
    EXPECT_EQ(f->focusWidget(), f->BCabPedidosCompras);
    QTest::keyClick(f->BCabPedidosCompras, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(EmpresaCabeceraPedidosCompras, SuprimirBorraLaCabeceraConSusLineasTrasPreguntar) {
    Pedido(900001, "A00001", "");
    Pedido(900002, "A00002", "");
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Unidades ) values( 800001, 900002, 3 )");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setFocus();
    f.BCabPedidosCompras->setCurrentCell(1, 1);
    // The first Delete is answered with Cancel, so both headers remain.
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(f.BCabPedidosCompras, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. seguro de Eliminar el Registro Seleccionado ... "});
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 2);
    mensajes->limpia();
    QTest::keyClick(f.BCabPedidosCompras, Qt::Key_Delete);
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras"), 0);
    EXPECT_EQ(Columna(f, "PEDIDO"), "A00001,");
    EXPECT_EQ(f.DocumentoActual(), 900001);
}

TEST_F(EmpresaCabeceraPedidosCompras, LaPaginaDePedidosDelFiltro) {
    Pedido(900001, "A00001", "");
    Pedido(900002, "A00002", "", 1);
    Pedido(900003, "A00003", "", 1);
    // Order 900001 has Pendiente 0; 900002 and 900003 are served.
    Pedido(900004, "", "P00001", 1);  // a quote only: never in the orders' filter
    THENTRADASFILTRO d;
    TResultadoFiltroEntradas r;
    d.PreparaPedidos(TAp().Periodo, "A00003", &r);
    EXPECT_EQ(d.PDocumentosFiltro->currentWidget(), d.TPedidos);
    pruebas::Captura(d, "THENTRADASFILTRO_PaginaPedidos");
    d.CEstadoPedido->setCurrentText("Servidos");
    d.EPedidoH->setText("A00002");
    // Servidos leaves out 900001, and A00002 in EPedidoH leaves out 900003, so only 900002 comes
    // back.
    ASSERT_TRUE(d.FBProcesarPedidosClick());
    EXPECT_EQ(r.Documentos, std::vector<double>{900002});
    // The extract: Enter on a row hands back its order.
    d.EPedidoH->clear();
    // With EPedidoH cleared, the extract lists the two served orders; row 1 is A00003, handed back
    // as both number and document.
    ASSERT_TRUE(d.FBExtractoPedidosClick());
    EXPECT_EQ(d.PDocumentosFiltro->currentWidget(), d.TFiltroPedidos);
    ASSERT_EQ(d.BFiltroPedidos->rowCount(), 2);
    pruebas::Captura(d, "THENTRADASFILTRO_Pedidos");
    d.BFiltroPedidos->setCurrentCell(1, 0);
    QTest::keyClick(d.BFiltroPedidos, Qt::Key_Return);
    EXPECT_EQ(r.PedidoLocalizar, "A00003");
    EXPECT_EQ(r.Elegido, 900003);
    // "Cerrar" hands back the screen's current order.
    TResultadoFiltroEntradas c;
    THENTRADASFILTRO e;
    e.PreparaPedidos(TAp().Periodo, "A00001", &c);
    // FBVolverPedidosClick sets Localiza and returns the order the dialog was prepared with.
    e.FBVolverPedidosClick();
    EXPECT_TRUE(c.Localiza);
    EXPECT_EQ(c.PedidoLocalizar, "A00001");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaCabeceraPedidosCompras, CapturaDeLaPantallaConUnPedidoYUnaLinea) {
    // These two options are on so the header's AtencionDe and PlazoEntrega values appear in the
    // capture. The line is 5 units at 2, an Importe of 10.
    OpCompras().AtencionDeCC = QString("Si");
    OpCompras().PlazoEntregaCC = QString("Si");
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion, Fecha,"
                    " FechaEntrega, AtencionDe, PlazoEntrega ) values( 900001, 'A00001', 1, '400000001',"
                    " 'Ceramicas Levante SA', '0503', '200326', 'Sr. Pla', '15 dias' )");
    empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                            " values( 'A1', 'Tornillo', 'Si', '%1' )")
                        .arg(TAp().Periodo));
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades,"
                    " TotalUnidades, Precio, Importe, Iva ) values( 800001, 900001, 'A1', 'Tornillo', 5, 5, 2, 10, 21 )");
    THPEDIDOSCOMPRAS f;
    f.resize(1100, 640);
    EXPECT_FALSE(pruebas::Captura(f, "THPEDIDOSCOMPRAS").isEmpty());
}

}  // namespace
