// The purchase-order screen's line entry on a company copy: an order line typed with the keys
// reaches the table and the pending-to-receive stock, bad codes, numbers and rates are refused
// with the typing kept; a quote's line typed in square metres converts and counts nothing as
// pending; a line inserted between two keeps its place.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTHPEDIDOSCOMPRASLineas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasCompras();
        periodo = TAp().Periodo;
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000001', 1, 'PRO', 'Ceramicas Levante SA' )");
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Iva, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', 21, '%1' )")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Iva, NombreUnidades,"
                                " PiezasMetro, PiezasCaja, CajasPalet, Periodo )"
                                " values( 'A2', 'Azulejo 20x20', 'Si', 21, 'Mts.', 11.11, 10, 50, '%1' )")
                            .arg(periodo));
        empresa.ejecuta("update Stocks set PrecioUltimaC = 7.5 where CodigoStocks = 'A1'");
    }

    void Cabecera(int documento, const QString& pedido, const QString& presupuesto) {
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Presupuesto, Codigo, Proveedor,"
                                " Denominacion ) values( %1, %2, %3, 1, '400000001', 'Ceramicas Levante SA' )")
                            .arg(documento)
                            .arg(pedido.isEmpty() ? "null" : "'" + pedido + "'",
                                 presupuesto.isEmpty() ? "null" : "'" + presupuesto + "'"));
    }

    // Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
        ASSERT_GE(columna, 0);
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QString Celda(THPEDIDOSCOMPRAS& f, int fila, const char* campo) {
        const QTableWidgetItem* i = f.BLinPedidosCompras->item(fila, f.ColumnaLinea(campo));
        return i ? i->text() : QStringLiteral("<sin celda>");
    }
    double PendientesRecibir(const char* articulo) {
        return empresa.numero(QString("select Z( PendientesRecibir ) from Stocks where CodigoStocks = '%1'"
                                      " and Periodo = '%2'")
                                  .arg(QString::fromLatin1(articulo), periodo));
    }
    int Lineas() { return static_cast<int>(empresa.numero("select count(*) from LinPedidosCompras")); }

    QString periodo;
};

TEST_F(EmpresaTHPEDIDOSCOMPRASLineas, LineaDePedidoTecleadaYLosValoresMalosConservanLoTecleado) {
    Cabecera(1, "A00001", "");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    ASSERT_EQ(lin->rowCount(), 1);  // the row to type a new line

    // An article found nowhere: the question, declined; the cell keeps the code, nothing is written,
    // and Enter asks again.
    mensajes->respuestas = {core::Respuesta::Cancel};
    Teclea(lin, 0, f.ColumnaLinea("ARTICULO"), "ZZ");
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(Celda(f, 0, "ARTICULO"), "ZZ");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(lin, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(Lineas(), 0);

    // The code in small letters brings the article's name, last purchase price and rate.
    mensajes->limpia();
    Teclea(lin, 0, f.ColumnaLinea("ARTICULO"), "a1");
    EXPECT_EQ(Celda(f, 0, "ARTICULO"), "A1");
    EXPECT_EQ(Celda(f, 0, "DENOMINACION"), "Tornillo");
    EXPECT_EQ(Celda(f, 0, "PRECIO"), "7,50");
    EXPECT_EQ(Celda(f, 0, "IVA"), "21,00");

    // A number that is none and a rate of no class: refused, the typing stays in its cell.
    Teclea(lin, 0, f.ColumnaLinea("UNIDADES"), "4.5");
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("'4.5' no es un número válido")});
    EXPECT_EQ(Celda(f, 0, "UNIDADES"), "4.5");
    mensajes->limpia();
    Teclea(lin, 0, f.ColumnaLinea("IVA"), "17");
    EXPECT_EQ(mensajes->textos(), QStringList{"Iva NO Definido ..."});
    EXPECT_EQ(Celda(f, 0, "IVA"), "17");
    EXPECT_EQ(Celda(f, 0, "UNIDADES"), "4.5");
    // Nor is the line saved with values other than those on screen.
    mensajes->limpia();
    QTest::keyClick(lin, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos().value(0), QString::fromUtf8("'4.5' no es un número válido"));
    EXPECT_EQ(Lineas(), 0);
    mensajes->limpia();

    Teclea(lin, 0, f.ColumnaLinea("UNIDADES"), "4");
    Teclea(lin, 0, f.ColumnaLinea("DESCUENTO"), "10");
    Teclea(lin, 0, f.ColumnaLinea("IVA"), "10");
    EXPECT_EQ(Celda(f, 0, "IMPORTE"), "27,00");
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select Articulo || '|' || Denominacion || '|' || cast( Unidades * 100 as integer ) || '|'"
                            " || cast( Pedidas * 100 as integer ) || '|' || cast( TotalUnidades * 100 as integer ) ||"
                            " '|' || cast( Precio * 100 as integer ) || '|' || cast( Importe * 100 as integer ) || '|'"
                            " || cast( CuotaIva * 100 as integer ) || '|' || TipoIva from LinPedidosCompras"),
              "A1|Tornillo|400|400|400|750|2700|270|1");
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 4);
    EXPECT_EQ(lin->rowCount(), 2);  // the saved line and the row for the next one
    EXPECT_FALSE(f.LineaPendiente);

    // Back on the saved line the panel shows what is pending.
    lin->setCurrentCell(0, 0);
    EXPECT_EQ(f.ERecibir->text(), "4,00");
    EXPECT_EQ(f.ENombreArticulo->text(), "Tornillo");
    pruebas::Captura(f, "THPEDIDOSCOMPRAS_Lineas");
    lin->scrollToItem(lin->item(0, f.ColumnaLinea("IVA")));
    pruebas::Captura(f, "THPEDIDOSCOMPRAS_LineasImportes");
    lin->setCurrentCell(0, 0);

    // A line typed and the user goes to another header: saved first; refused, the header stays
    // with the typing.
    Teclea(lin, 1, f.ColumnaLinea("ARTICULO"), "A1");
    Teclea(lin, 1, f.ColumnaLinea("UNIDADES"), "2");
    Teclea(lin, 1, f.ColumnaLinea("IVA"), "17");
    mensajes->limpia();
    f.BCabPedidosCompras->setCurrentCell(1, 0);
    EXPECT_EQ(mensajes->textos(), QStringList{"Iva NO Definido ..."});
    EXPECT_EQ(f.BCabPedidosCompras->currentRow(), 0);
    EXPECT_EQ(Celda(f, 1, "UNIDADES"), "2,00");
    EXPECT_EQ(Lineas(), 1);
    mensajes->limpia();
    Teclea(lin, 1, f.ColumnaLinea("IVA"), "21");
    f.BCabPedidosCompras->setCurrentCell(1, 0);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Lineas(), 2);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 6);
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    ASSERT_EQ(lin->rowCount(), 3);
    empresa.ejecuta("delete from LinPedidosCompras where Unidades = 2");
    f.CargaLineas();

    // An edited line moves the pending units; Delete removes it after the question.
    Teclea(lin, 0, f.ColumnaLinea("UNIDADES"), "6");
    QTest::keyClick(lin, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 6);
    EXPECT_EQ(empresa.numero("select Pedidas from LinPedidosCompras"), 4);
    lin->setCurrentCell(0, 0);
    mensajes->respuestas = {core::Respuesta::Ok};
    QTest::keyClick(lin, Qt::Key_Delete);
    EXPECT_EQ(Lineas(), 0);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 0);
}

TEST_F(EmpresaTHPEDIDOSCOMPRASLineas, LineaDePresupuestoEnMetrosNoQuedaPendiente) {
    OpcionesCompras& o = OpCompras();
    for (auto* opcion : {&o.MetrosCuadradosLC, &o.PiezasLC, &o.CajasLC, &o.PaletsLC, &o.FactorLC})
        *opcion = QString("Si");
    Cabecera(2, "", "P00001");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.CargaPresupuestos();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    ASSERT_EQ(lin->rowCount(), 1);
    EXPECT_TRUE(lin->isColumnHidden(f.ColumnaLinea("UNIDADES")));  // square metres and pieces instead

    Teclea(lin, 0, f.ColumnaLinea("ARTICULO"), "A2");
    EXPECT_EQ(Celda(f, 0, "FACTOR"), "Mts.");
    Teclea(lin, 0, f.ColumnaLinea("METROSCUADRADOS"), "10,75");
    EXPECT_EQ(Celda(f, 0, "PIEZAS"), "111,10");
    EXPECT_EQ(Celda(f, 0, "CAJAS"), "11,10");
    EXPECT_EQ(Celda(f, 0, "PALETS"), "0,22");
    Teclea(lin, 0, f.ColumnaLinea("PRECIO"), "2");
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select cast( Unidades * 100 as integer ) || '|' || cast( Z( TotalUnidades ) as integer )"
                            " || '|' || cast( UnidadesPresupuesto * 100 as integer ) || '|' ||"
                            " cast( Piezas * 100 as integer ) || '|' || cast( Importe * 100 as integer )"
                            " from LinPedidosCompras"),
              "1075|0|1075|11110|2150");
    EXPECT_DOUBLE_EQ(PendientesRecibir("A2"), 0);
    pruebas::Captura(f, "THPEDIDOSCOMPRAS_LineasPresupuesto");
}

TEST_F(EmpresaTHPEDIDOSCOMPRASLineas, ArticuloTemporalSinPrecioMuestraElTexto) {
    OpCompras().TextosLC = QString("No");
    empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Iva, Periodo )"
                            " values( 'T$1', 'Varios', 'No', 21, '%1' )")
                        .arg(periodo));
    empresa.ejecuta("update Stocks set PrecioUltimaC = 3 where CodigoStocks = 'T$1'");
    Cabecera(4, "A00004", "");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    const int texto = f.ColumnaLinea("TEXTO");
    ASSERT_TRUE(lin->isColumnHidden(texto));
    Teclea(lin, 0, f.ColumnaLinea("ARTICULO"), "T$1");
    EXPECT_FALSE(lin->isColumnHidden(texto));
    EXPECT_EQ(Celda(f, 0, "PRECIO"), "");
    // Escape asks; No drops the line and the options hide the text again.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(lin, Qt::Key_Escape);
    EXPECT_TRUE(lin->isColumnHidden(texto));
    EXPECT_EQ(Celda(f, 0, "ARTICULO"), "");
    EXPECT_EQ(Lineas(), 0);
}

TEST_F(EmpresaTHPEDIDOSCOMPRASLineas, LineaInsertadaEnMedioQuedaEnSuSitio) {
    Cabecera(3, "A00003", "");
    LineasPedidosCompras s(*modulos);
    for (const char* a : {"A1", "A2"}) {
        TLineaPedidoCompras l;
        l.Documento = 3;
        l.Articulo = a;
        l.Unidades = 1;
        s.GrabaLinea(l);
    }
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    ASSERT_EQ(lin->rowCount(), 3);
    lin->setFocus();
    lin->setCurrentCell(1, 0);
    // Escape drops the row inserted, and the row for a new line is back at the end.
    f.MCPedidosCompras->EjecutaAccion("Inserta Lineas");
    lin->setFocus();
    mensajes->respuestas = {core::Respuesta::No};  // Esc asks; No drops
    QTest::keyClick(lin, Qt::Key_Escape);
    mensajes->limpia();
    ASSERT_EQ(lin->rowCount(), 3);
    EXPECT_EQ(Celda(f, 1, "ARTICULO"), "A2");
    EXPECT_EQ(Celda(f, 2, "ARTICULO"), "");
    lin->setCurrentCell(1, 0);
    f.MCPedidosCompras->EjecutaAccion("Inserta Lineas");
    ASSERT_EQ(lin->rowCount(), 3);  // the new row before the second line, none at the end
    EXPECT_EQ(Celda(f, 1, "ARTICULO"), "");
    EXPECT_EQ(Celda(f, 2, "ARTICULO"), "A2");
    Teclea(lin, 1, f.ColumnaLinea("ARTICULO"), "A1");
    Teclea(lin, 1, f.ColumnaLinea("UNIDADES"), "5");
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    QStringList orden;
    for (const auto& l : s.Lee(3)) orden << QString("%1:%2").arg(l.Articulo).arg(l.Unidades);
    EXPECT_EQ(orden, (QStringList{"A1:1", "A1:5", "A2:1"}));
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 6);
}

}  // namespace

// Lines of an order copied with Ctrl+C and pasted with Ctrl+V into a quote: new lines of the quote
// with keys of their own, pending nothing; the order's lines and stock stay as they were. A paste
// that fails half-way writes none of the lines.
TEST_F(EmpresaTHPEDIDOSCOMPRASLineas, LineasCopiadasSePeganEnOtroDocumento) {
    Cabecera(1, "A00001", "");
    Cabecera(2, "", "P00001");
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades, Pedidas,"
                    " TotalUnidades, Precio, Iva, TipoIva, Servidas ) values( 1, 1, 'A1', 'Tornillo', 4, 4, 4, 7.5, 21,"
                    " '2', 3 )");
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades, Pedidas,"
                    " TotalUnidades, Precio, Iva, TipoIva ) values( 2, 1, 'A2', 'Azulejo 20x20', 2, 2, 2, 3, 21, '2' )");
    empresa.ejecuta("execute procedure PrNuevaLinPedidosCompras");  // the generator past the keys above
    empresa.ejecuta("execute procedure PrNuevaLinPedidosCompras");
    const double pendientes = PendientesRecibir("A1");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    ASSERT_EQ(lin->rowCount(), 3);
    lin->setFocus();
    lin->setCurrentCell(0, 0);
    lin->selectionModel()->select(lin->model()->index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(lin, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(f.LineasCopiadas.size(), 2u);

    f.CargaPresupuestos();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    ASSERT_EQ(f.DocumentoActual(), 2);
    lin->setFocus();
    QTest::keyClick(lin, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(lin->rowCount(), 3);  // the two pasted and the row for a new one
    EXPECT_EQ(empresa.texto("select list( Articulo || ':' || cast( UnidadesPresupuesto as integer ) || ':' ||"
                            " cast( TotalUnidades as integer ) || ':' || cast( Servidas as integer ), ',' ) from ("
                            " select * from LinPedidosCompras where Documento = 2 order by Primario )"),
              "A1:4:0:0,A2:2:0:0");
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras where Documento = 2 and Primario <= 2"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras where Documento = 1"), 2);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), pendientes);

    // A line that cannot be stored stops the paste: neither line is written.
    f.LineasCopiadas[1].Precio = 1e300;
    QTest::keyClick(lin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(mensajes->mensajes.empty());
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras where Documento = 2"), 2);
}
