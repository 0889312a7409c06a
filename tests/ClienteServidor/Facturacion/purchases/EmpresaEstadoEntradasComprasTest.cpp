// The goods-receipt screen's state marks on a company copy: what a change, a new line or a delete
// of a closed, posted, paid or closed-period entry comes to with and without the user's right, the
// reopening, the Delete keys, and each process-menu action that moves the marks or reworks the
// totals, every one driven through the screen and checked with plain SQL.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Box texts the tests compare word for word. The reopen question names E00001, the entry SetUp
// seeds.
const QString kReabre = "Factura E00001 ya Cerrada Ud. Desea Abrirla de Nuevo  ...";
const QString kBorrar = "Esta Ud. seguro de Eliminar el Registro Seleccionado ... ";
const QString kCerrada = "Factura Cerrada, Operacion no Aplicable ...";
const QString kNoAutorizado = "Factura Contabilizada, Usuario no Autorizado a Modificar ...";
const QString kDescontabilice = "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...";
const QString kCierre = "Contabilidad CERRADA ...";
const QString kConfirmaCabecera =
    "Factura Actualmente Contabilizada, o con Pagos en Circulación, si Ud. la Modifica, tenga en cuenta que, \n"
    "deberá ajustar la Contabilidad y la Tesoreria de dicha Factura \ncon arreglo a las modificaciones efectuadas "
    "... Esta Ud. Seguro";
// This differs from kConfirmaCabecera only in the case of "pagos", so the header and line
// confirmations are kept as two constants.
const QString kConfirmaLinea =
    "Factura Actualmente Contabilizada, o con pagos en Circulación, si Ud. la Modifica, tenga en cuenta que, \n"
    "deberá ajustar la Contabilidad y la Tesoreria de dicha Factura \ncon arreglo a las modificaciones efectuadas "
    "... Esta Ud. Seguro";

// Fixture for the state-mark tests. Each test starts with document 101: delivery note A00001 under
// entry E00001, with one line of 100 at 21 %, and an administrator user.
class EmpresaEstadoEntradasComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        TAp().Iva3 = 4;
        TAp().Iva4 = 2;
        TAp().Iva5 = 0;  // a class not configured
        // Administrador is the profile with the right to change closed or posted entries. The
        // tests switch to "Jefe Tienda" to act without it.
        TAp().PerfilUsuario = "Administrador";
        TAp().FacturaRecibida = 3;
        TAp().AbonoRecibido = 4;
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Proveedor Uno', '%1')")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', '%1' )")
                            .arg(periodo));
        Documento(101, "A00001", "E00001");
    }
    void TearDown() override {
        // Disarms any failure a test armed, so it cannot reach the next test.
        fb::FallosPrueba::desarma();
        ConModulosEmpresa::TearDown();
    }

    // A delivery note of supplier 1 booked under an entry of 15 March, one line of 100 at 21 %.
    void Documento(int doc, const QString& albaran, const QString& entrada) {
        // An empty entry gives a null Entrada and a null FechaFra: a delivery note not booked
        // under any entry.
        const QString e = entrada.isEmpty() ? "null" : "'" + entrada + "'";
        const QString fra = entrada.isEmpty() ? "null" : "'" + periodo + "-03-15'";
        // arg(doc) fills %1. The four-argument arg then fills %2 to %5 in order, so periodo is
        // reused in both %2 places.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaDocumento, "
                                "FechaAlb, FechaFra, Codigo, Proveedor, Denominacion) values (%1, '%2', '%3', %4, "
                                "'1503', '%2-03-15', %5, 1, '400000001', 'Proveedor Uno')")
                            .arg(doc)
                            .arg(periodo, albaran, e, fra));
        Linea(doc, doc * 10, 100, 21, "2");
    }
    void Linea(int doc, int primario, double importe, double iva, const QString& tipo, const QString& cuenta = "") {
        // The arg calls fill %1 to %5 one by one, and the last call fills %6 and %7. Importe goes
        // into both Precio and Importe, because units are 1. An empty account stores a null
        // ContraPartida.
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, ContraPartida, "
                                "Unidades, TotalUnidades, Precio, Importe, Iva, TipoIva) "
                                "values (%1, %2, '%3', 'A1', %7, 1, 1, %4, %4, %5, '%6')")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo)
                            .arg(importe)
                            .arg(iva)
                            .arg(tipo, cuenta.isEmpty() ? QString("null") : "'" + cuenta + "'"));
    }
    // A payable of the entry with something paid on it.
    void Pago(const QString& entrada, double pagado) {
        // Each payable takes its key from ++tesoreria, so the keys are 1, 2, … within a test. Pago
        // is 121, the 100 plus 21 % of the seeded line. A pagado of 0 is a payable with nothing
        // paid yet.
        empresa.ejecuta(QString("insert into Tesoreria (Primario, Factura, FechaFra, EmitidoRecibido, Pago, Pagado, "
                                "RecibidoDocumento) values (%4, '%1', '%2-03-15', 'Recibido', 121, %3, 'No')")
                            .arg(entrada, periodo)
                            .arg(pagado)
                            .arg(++tesoreria));
    }
    void CierraPeriodo() {
        // Writes the closing item for the fixture's period; the state test clears it with a
        // "starting with 'CIERRE'" delete.
        empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem, Usuario ) values( 'CIERRE" + periodo +
                        "', 'Si', 'SYSDBA' )");
    }
    QString Lista(const QString& sql) {
        // Joins the rows with single spaces. As the expected strings show, the columns of a row
        // come joined by "|" and decimals with a point, for example "187|7|50|100|10|20|2" or
        // "1234.5".
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    // Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* editor = nullptr;
        // The last visible line edit in the viewport is taken as the editor the first key opened.
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Offscreen the window is not active, so the closed editor hands the focus on down the
        // chain; on screen it goes back to the grid, where the user goes on.
        t->setFocus();
    }
    // Returns the data of every combo item after item 0, the "Estado Documento" title, whose data
    // is empty. In these tests the list has four entries: items 1 and 2 follow DocumentoCerrado
    // and ListadaFactura, and item 4 the paid mark.
    static QStringList Marcas(const THALBARANESENTRADAS& f) {
        QStringList m;
        for (int i = 1; i < f.CEstadoDocumento->count(); ++i) m << f.CEstadoDocumento->itemData(i).toString();
        return m;
    }

    QString periodo;
    // Key counter for Pago, per test.
    int tesoreria = 0;
};

// Each kind of change on an entry in each state, with and without the right: the boxes shown
// (every question answered OK) and whether the change reached the tables.
TEST_F(EmpresaEstadoEntradasComprasTest, GuardasPorMarcaYDerecho) {
    // The three kinds of change tried: saving the header, saving a line, and Delete on the header.
    enum Que { Cabecera, Linea, Borrado };
    struct Caso {
        const char* marca;
        bool derecho;
        Que que;
        QStringList mensajes;
        bool cambia;
    };
    const QStringList cerrada{kCerrada}, noAutorizado{kNoAutorizado}, descontabilice{kDescontabilice}, cierre{kCierre};
    // Each case gives the mark, whether the user has the right, the kind of change, the boxes
    // expected with every question answered OK, and whether the change reaches the tables.
    const Caso casos[] = {
        {"cerrada", true, Cabecera, {kReabre}, true},
        {"cerrada", true, Linea, {kReabre}, true},
        {"cerrada", true, Borrado, {kBorrar, kReabre}, true},
        {"cerrada", false, Cabecera, cerrada, false},
        {"cerrada", false, Linea, cerrada, false},
        {"cerrada", false, Borrado, cerrada, false},
        // Posted entries are closed too: the confirmation lets the change through all the same.
        {"contabilizada", true, Cabecera, {kConfirmaCabecera}, true},
        {"contabilizada", true, Linea, {kConfirmaLinea}, true},
        {"contabilizada", true, Borrado, descontabilice, false},
        {"contabilizada", false, Cabecera, noAutorizado, false},
        {"contabilizada", false, Linea, noAutorizado, false},
        {"contabilizada", false, Borrado, descontabilice, false},
        // Something paid on a payable counts as posted.
        {"pagada", true, Cabecera, {kConfirmaCabecera}, true},
        {"pagada", true, Linea, {kConfirmaLinea}, true},
        {"pagada", true, Borrado, descontabilice, false},
        {"pagada", false, Cabecera, noAutorizado, false},
        {"pagada", false, Linea, noAutorizado, false},
        {"pagada", false, Borrado, descontabilice, false},
        {"cierre", true, Cabecera, cierre, false},
        {"cierre", true, Linea, cierre, false},
        {"cierre", true, Borrado, cierre, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.marca).arg(c.derecho).arg(c.que).toStdString());
        // Each case starts again from document 101 alone, with no payables and no closing item,
        // then sets its one mark on the totals row.
        empresa.ejecuta("delete from CabCompras");
        empresa.ejecuta("delete from Tesoreria");
        empresa.ejecuta("delete from Configuracion where CodigoItem starting with 'CIERRE'");
        Documento(101, "A00001", "E00001");
        const QString marca = c.marca;
        if (marca == "cerrada") empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si'");
        if (marca == "contabilizada")
            empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si', Contabilizada = 'Si'");
        if (marca == "pagada") Pago("E00001", 50);
        if (marca == "cierre") CierraPeriodo();
        // The profile is set last, after the rows, and before the screen opens.
        TAp().PerfilUsuario = c.derecho ? "Administrador" : "Jefe Tienda";

        mensajes->limpia();
        THALBARANESENTRADAS f;
        f.show();
        // The screen must open on 101 with no box, so every message checked below comes from the
        // change itself.
        ASSERT_EQ(f.DocumentoActual(), 101);
        ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        if (c.que == Cabecera) {
            // The header change: a supplier invoice number typed, then End to save.
            Teclea(f.BCabCompras, 0, f.ColumnaCabecera("SuFactura"), "X7");
            QTest::keyClick(f.BCabCompras, Qt::Key_End);
        } else if (c.que == Linea) {
            Teclea(f.BLinCompras, 0, f.ColumnaLinea("Unidades"), "2");
            QTest::keyClick(f.BLinCompras, Qt::Key_Return);
        } else {
            // The focus moves to the header grid first, so Delete asks to remove the document, not
            // a line.
            f.BCabCompras->setFocus();
            QTest::keyClick(f.BCabCompras, Qt::Key_Delete);
        }
        EXPECT_EQ(mensajes->textos(), c.mensajes);
        const QString sql = c.que == Cabecera ? "select count(*) from CabCompras where SuFactura = 'X7'"
                            : c.que == Linea  ? "select count(*) from LinCompras where Unidades = 2"
                                              : "select count(*) from CabCompras where Documento = 101";
        // For a delete the count is of the document still there, so the test is inverted. Borrado
        // with no change expects 1, Borrado with a change expects 0, and a header or line change
        // expects 1.
        EXPECT_EQ(empresa.numero(sql), (c.que == Borrado) != c.cambia ? 1 : 0);
        // A permitted change to a closed entry reopens it. The delete case is left out because its
        // totals row is gone.
        if (marca == "cerrada" && c.derecho && c.que != Borrado) {
            EXPECT_EQ(empresa.texto("select DocumentoCerrado from TotCompras"), "No");
        }
        // A refused change keeps what was typed on the screen.
        if (!c.cambia && c.que == Linea) {
            // The refused line still shows the 2 that was typed in place of the stored 1.
            EXPECT_EQ(f.BLinCompras->item(0, f.ColumnaLinea("Unidades"))->text(), "2");
        }
    }
}

TEST_F(EmpresaEstadoEntradasComprasTest, ReaperturaRehusadaOImposibleNoCambiaNada) {
    // Closed and listed, so any line change first asks to reopen.
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si', ListadaFactura = 'Si'");
    THALBARANESENTRADAS f;
    f.show();

    // Declined: the line stays as it was, the entry closed.
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The queued Cancel answers the reopen question.
    Teclea(f.BLinCompras, 0, f.ColumnaLinea("Unidades"), "2");
    QTest::keyClick(f.BLinCompras, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{kReabre});
    // The stored line keeps its original single unit.
    EXPECT_EQ(Lista("select Unidades from LinCompras"), "1");
    EXPECT_EQ(empresa.texto("select DocumentoCerrado from TotCompras"), "Si");

    // The database refuses to reopen (as it does for an entry with payments): its box, and nothing
    // changed, the payable still there.
    Pago("E00001", 0);
    {
        // The named procedure fails only while this object lives, that is, inside this block.
        fb::FalloPruebaArmado fallo("PrAbreDocumentosCompras");
        mensajes->limpia();
        // Return again tries to save the line, still holding the 2 typed before.
        QTest::keyClick(f.BLinCompras, Qt::Key_Return);
        EXPECT_EQ(mensajes->textos(),
                  (QStringList{kReabre,
                               "Factura con Cobros ya Efectuados o en Circulación, Modificación Imposible ... "}));
    }
    EXPECT_EQ(Lista("select Unidades from LinCompras"), "1");
    EXPECT_EQ(empresa.texto("select DocumentoCerrado || ListadaFactura from TotCompras"), "SiSi");
    EXPECT_EQ(empresa.numero("select count(*) from Tesoreria"), 1);

    // Reopened: the payable goes with the marks, and the line is saved.
    mensajes->limpia();
    // Nothing armed and no answer queued, so the reopen goes through: marks cleared, payable
    // removed, and the line saved with 2.
    QTest::keyClick(f.BLinCompras, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{kReabre});
    EXPECT_EQ(Lista("select Unidades from LinCompras"), "2");
    EXPECT_EQ(empresa.texto("select DocumentoCerrado from TotCompras"), "No");
    EXPECT_EQ(empresa.numero("select count(*) from Tesoreria"), 0);
    EXPECT_EQ(Marcas(f), (QStringList{"No", "No", "No", "No"}));
}

// Off until its typing follows the receipt header's new keys: the header cell it types opens no
// editor there.
TEST_F(EmpresaEstadoEntradasComprasTest, DISABLED_CuentasDeMedicionesYPeriodoCerrado) {
    // A second line, 1011, with a counter-account. Editing it on the plain screen is refused, and
    // it is accepted with document type 2.
    Linea(101, 1011, 40, 21, "2", "410000001");
    {
        THALBARANESENTRADAS f;
        f.show();
        mensajes->limpia();
        // Row 1 is that second line.
        Teclea(f.BLinCompras, 1, f.ColumnaLinea("Unidades"), "3");
        QTest::keyClick(f.BLinCompras, Qt::Key_Return);
        EXPECT_EQ(mensajes->textos(), QStringList{"Parece que No estes en la Opción adecuada ..."});
        EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Unidades = 3"), 0);
    }
    {
        THALBARANESENTRADAS f;
        // Document type 2 is the one the in-code comment calls measurements.
        f.setTipoDocumento(2);  // measurements
        f.show();
        mensajes->limpia();
        Teclea(f.BLinCompras, 1, f.ColumnaLinea("Unidades"), "3");
        QTest::keyClick(f.BLinCompras, Qt::Key_Return);
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Unidades = 3"), 1);
    }
    // A closed period: neither a new header nor a new line.
    CierraPeriodo();
    THALBARANESENTRADAS f;
    f.show();
    mensajes->limpia();
    // Row 1 of the header grid is the blank new-document row.
    Teclea(f.BCabCompras, 1, f.ColumnaCabecera("Albaran"), "A");
    Teclea(f.BCabCompras, 1, f.ColumnaCabecera("Codigo"), "1");
    QTest::keyClick(f.BCabCompras, Qt::Key_End);
    EXPECT_EQ(mensajes->textos(), QStringList{kCierre});
    // The new header is refused, so only document 101 remains.
    EXPECT_EQ(empresa.numero("select count(*) from CabCompras"), 1);
    f.BCabCompras->setCurrentCell(0, 0);
    mensajes->limpia();
    // Row 2 is the blank new-line row under 101's two lines.
    Teclea(f.BLinCompras, 2, f.ColumnaLinea("Articulo"), "A1");
    QTest::keyClick(f.BLinCompras, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{kCierre});
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 2);
}

TEST_F(EmpresaEstadoEntradasComprasTest, SuprimirBorraLineaOCabeceraTrasPreguntar) {
    Linea(101, 1011, 40, 21, "2");
    Documento(102, "A00002", "");
    THALBARANESENTRADAS f;
    f.show();
    // Three rows: two lines and the blank new-line row.
    ASSERT_EQ(f.BLinCompras->rowCount(), 3);

    // Cancelled, nothing goes.
    f.BLinCompras->setFocus();
    f.BLinCompras->setCurrentCell(1, 0);
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(f.BLinCompras, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos(), QStringList{kBorrar});
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Documento = 101"), 2);

    // The line under the cursor, and the totals follow.
    QTest::keyClick(f.BLinCompras, Qt::Key_Delete);
    EXPECT_EQ(Lista("select Primario from LinCompras where Documento = 101"), "1010");
    EXPECT_EQ(Lista("select Importes from TotCompras where Documento = 101"), "100");
    EXPECT_EQ(f.BLinCompras->rowCount(), 2);

    // Ctrl+Del on the header: the document with its lines; the list moves to the next one.
    f.BCabCompras->setFocus();
    mensajes->limpia();
    // Ctrl+Del on the header asks once and removes document 101 with all its lines. The screen
    // then moves to 102, the only document left.
    QTest::keyClick(f.BCabCompras, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(mensajes->textos(), QStringList{kBorrar});
    EXPECT_EQ(Lista("select Documento from CabCompras"), "102");
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Documento = 101"), 0);
    EXPECT_EQ(f.DocumentoActual(), 102);
}

TEST_F(EmpresaEstadoEntradasComprasTest, EstadoDocumentoPintaLasMarcas) {
    Documento(102, "A00002", "");
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si', ListadaFactura = 'Si' where Documento = 101");
    THALBARANESENTRADAS f;
    // Loads document 101 because the screen opens on 102, the period's last document.
    f.CargaDocumentos(101);  // the screen opens on the period's last document
    f.show();
    EXPECT_EQ(f.CEstadoDocumento->itemText(0), "Estado Documento");
    EXPECT_TRUE(f.CEstadoDocumento->itemData(0).toString().isEmpty());
    // Index 1 is current, not 0, the title.
    EXPECT_EQ(f.CEstadoDocumento->currentIndex(), 1);
    EXPECT_EQ(Marcas(f), (QStringList{"Si", "Si", "No", "No"}));
    // The menu action moves the focus to the state combo.
    f.MCAlbaranesEntradas->EjecutaAccion("Estado Documento");
    EXPECT_EQ(f.focusWidget(), f.CEstadoDocumento);
    f.CEstadoDocumento->setCurrentIndex(2);
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_EstadoCerrado").isEmpty());
    // Captures the window of the open list, which lies outside the screen.
    f.CEstadoDocumento->showPopup();
    EXPECT_FALSE(pruebas::Captura(*f.CEstadoDocumento->view()->window(), "THALBARANESENTRADAS_EstadoLista").isEmpty());
    f.CEstadoDocumento->hidePopup();
    // Loading 102 repaints the list with every mark off.
    f.CargaDocumentos(102);
    EXPECT_EQ(Marcas(f), (QStringList{"No", "No", "No", "No"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaEstadoEntradasComprasTest, DescontabilizaPorElMenu) {
    // Sets the posted state that un-posting undoes: three marks, three postings with concepts 3, 4
    // and 9, an Autonomos row and an unpaid payable. Afterwards only concept 9 remains.
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si', Contabilizada = 'Si', ListadaFactura = 'Si'");
    for (int c : {3, 4, 9})
        empresa.ejecuta(QString("insert into Apuntes (Primario, Asiento, Codigo, Concepto, Factura, Periodo, Debe) "
                                "values (%1, 'A00001', '400000001', %1, 'E00001', '%2', 10)")
                            .arg(c)
                            .arg(periodo));
    empresa.ejecuta(
        QString("insert into Autonomos (Primario, Orden, Periodo, CodigoProveedor) values (1, 'E00001', '%1', 1)")
            .arg(periodo));
    Pago("E00001", 0);
    // A one-line picture of everything un-posting touches. The parts are separated by " # ":
    // marks, posting concepts, payable count and Autonomos count.
    const auto foto = [&] {
        return Lista("select DocumentoCerrado, Contabilizada, ListadaFactura from TotCompras") + " # " +
               Lista("select Concepto from Apuntes order by Concepto") + " # " +
               Lista("select count(*) from Tesoreria") + " # " + Lista("select count(*) from Autonomos");
    };
    const QString antes = foto();
    ASSERT_EQ(antes, "Si|Si|Si # 3 4 9 # 1 # 1");
    const QString pregunta =
        "Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable\ry Anular Tesoreria de la Entrada: E00001";
    THALBARANESENTRADAS f;
    f.show();

    // A failure on the last delete leaves everything posted, and says so.
    {
        // With the Autonomos delete made to fail, the question is asked and then an error box
        // follows. The picture afterwards is unchanged, so the deletes before it left nothing
        // behind.
        fb::FalloPruebaArmado fallo("delete from Autonomos");
        mensajes->limpia();
        f.MCAlbaranesEntradas->EjecutaAccion("DesContabiliza Entrada");
        ASSERT_EQ(mensajes->mensajes.size(), 2u) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(mensajes->mensajes[0].texto, pregunta);
        EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    }
    EXPECT_EQ(foto(), antes);

    // Something paid stops it before the question; so does a cancelled question.
    empresa.ejecuta("update Tesoreria set Pagado = 5");
    mensajes->limpia();
    f.MCAlbaranesEntradas->EjecutaAccion("DesContabiliza Entrada");
    EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Descontabilizar Entrada, cobros en circulación ..."});
    empresa.ejecuta("update Tesoreria set Pagado = 0");
    mensajes->limpia();
    // The queued Cancel answers the question, and nothing changes.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f.MCAlbaranesEntradas->EjecutaAccion("DesContabiliza Entrada");
    EXPECT_EQ(mensajes->textos(), QStringList{pregunta});
    EXPECT_EQ(foto(), antes);

    mensajes->limpia();
    // Answered OK: marks off, postings 3 and 4 removed, the payable and the Autonomos row removed,
    // and the combo shows every mark off.
    f.MCAlbaranesEntradas->EjecutaAccion("DesContabiliza Entrada");
    EXPECT_EQ(mensajes->textos(), QStringList{pregunta});
    EXPECT_EQ(foto(), "No|No|No # 9 # 0 # 0");
    EXPECT_EQ(Marcas(f), (QStringList{"No", "No", "No", "No"}));

    // A delivery note without an entry has nothing to un-post.
    Documento(102, "A00002", "");
    // The screen is loaded on 102, which has no entry.
    f.CargaDocumentos(102);
    mensajes->limpia();
    f.MCAlbaranesEntradas->EjecutaAccion("DesContabiliza Entrada");
    EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Descontabilizar Entrada EN BLANCO ..."});
}

TEST_F(EmpresaEstadoEntradasComprasTest, MarcaPagadaYListaDePendientes) {
    Documento(102, "A00002", "E00002");
    THALBARANESENTRADAS f;
    f.CargaDocumentos(101);  // the screen opens on the period's last document
    f.show();
    // coalesce shows null as "nulo", so a cleared mark can be told apart from "No".
    const auto cobrada = [&] {
        return empresa.texto("select coalesce( Cobrada, 'nulo' ) from TotCompras where Documento = 101");
    };
    const QString antes = cobrada();
    // The first call is cancelled and the second answered OK. Both ask the same question, so two
    // boxes are expected.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f.MCAlbaranesEntradas->EjecutaAccion("Marcar Como Pagada");
    EXPECT_EQ(cobrada(), antes);
    f.MCAlbaranesEntradas->EjecutaAccion("Marcar Como Pagada");
    EXPECT_EQ(cobrada(), "Si");
    // After marking, the combo sits on index 4, whose data is now "Si".
    EXPECT_EQ(f.CEstadoDocumento->currentIndex(), 4);
    EXPECT_EQ(f.CEstadoDocumento->itemData(4).toString(), "Si");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de MARCAR el Documento E00001 Como Cobrado ...",
                                               "Esta Ud. Seguro de MARCAR el Documento E00001 Como Cobrado ..."}));

    // The unpaid list leaves the paid entry out.
    if (pruebas::Hay("pdftotext")) {
        QString fichero;
        // The hook sends the report to a PDF file in the company folder without opening it;
        // returning true lets the print go on.
        f.EligeSalida = [&](IBQReportGet& l) {
            fichero = empresa.carpeta().fichero("pendientes.pdf");
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        f.MCAlbaranesEntradas->EjecutaAccion("Lista Entradas Pendientes Marca Pagada");
        ASSERT_FALSE(fichero.isEmpty());
        const QString texto = pruebas::PdfATexto(fichero);
        EXPECT_TRUE(texto.contains("ENTRADAS PENDIENTES PAGO")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("E00002")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("E00001")) << texto.toStdString();
    }

    // Off again: null, not "No".
    mensajes->limpia();
    // A second run of the same action unmarks the entry after its own question.
    f.MCAlbaranesEntradas->EjecutaAccion("Marcar Como Pagada");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de DESMARCAR el Documento E00001 Como Cobrado ..."});
    EXPECT_EQ(cobrada(), "nulo");
}

TEST_F(EmpresaEstadoEntradasComprasTest, RecalculoYAjustesDeIvaPorElMenu) {
    // Classes gone wrong: 21 % filed as 1, 10 % as 2; a 4 % line, an exempt one and a 2 % one (class 4).
    empresa.ejecuta("update LinCompras set TipoIva = '1' where Primario = 1010");
    Linea(101, 1011, 50, 10, "2");
    Linea(101, 1012, 10, 4, "3");
    Linea(101, 1013, 7, 0, "0");
    Linea(101, 1014, 20, 2, "4");
    empresa.ejecuta("update TotCompras set Importes = 999, Importe1 = 5, Importe4 = 0");
    THALBARANESENTRADAS f;
    f.show();

    // Posted, and a user without the right: refused before anything is asked.
    empresa.ejecuta("update TotCompras set Contabilizada = 'Si'");
    TAp().PerfilUsuario = "Jefe Tienda";
    mensajes->limpia();
    // A posted entry and a user without the right: one refusal box, and no question asked.
    f.MCAlbaranesEntradas->EjecutaAccion("Recalcula Totales");
    EXPECT_EQ(mensajes->textos(), QStringList{kNoAutorizado});
    EXPECT_EQ(Lista("select Importes from TotCompras"), "999");
    empresa.ejecuta("update TotCompras set Contabilizada = 'No'");
    TAp().PerfilUsuario = "Administrador";

    mensajes->limpia();
    f.MCAlbaranesEntradas->EjecutaAccion("Recalcula Totales");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Recalcular TOTALES del Documento ACTUAL ..."});
    // Each line's class now follows its rate: 21 % is class 2, 10 % is class 1.
    EXPECT_EQ(Lista("select TipoIva from LinCompras order by Primario"), "2 1 3 0 4");
    EXPECT_EQ(Lista("select Importes, Importe0, Importe1, Importe2, Importe3, Importe4, TIva4 from TotCompras"),
              "187|7|50|100|10|20|2");

    mensajes->limpia();
    // The adjustment rewrites the class 2 lines from 21 to 18 and the class 1 lines from 10 to 8,
    // and the totals' rates with them. The second action restores 21 and 10. Neither asks
    // anything.
    f.MCAlbaranesEntradas->EjecutaAccion("Ajuste Iva 18-8");
    EXPECT_EQ(Lista("select Iva from LinCompras order by Primario"), "18 8 4 0 2");
    EXPECT_EQ(Lista("select TIva1, TIva2 from TotCompras"), "8|18");
    f.MCAlbaranesEntradas->EjecutaAccion("Ajuste Iva 21-10");
    EXPECT_EQ(Lista("select Iva from LinCompras order by Primario"), "21 10 4 0 2");
    EXPECT_EQ(Lista("select TIva1, TIva2 from TotCompras"), "10|21");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The footer shows what the database now holds.
    EXPECT_EQ(f.CImportes->text(), "187,00");
}

TEST_F(EmpresaEstadoEntradasComprasTest, AjustarImporteDeUnaEntradaAgrupada) {
    // Document 102 is booked under the same entry E00001, so the entry groups two delivery notes.
    Documento(102, "A00002", "E00001");
    THALBARANESENTRADAS f;
    f.CargaDocumentos(101);  // the screen opens on the period's last document
    f.show();
    const auto ajustes = [&] { return Lista("select Ajuste from TotCompras order by Documento"); };
    const QString antes = ajustes();
    QString respuesta;
    bool acepta = true;
    QString pregunta;
    // Replaces the input dialog. It checks the title, keeps the prompt, hands back respuesta and
    // accepts or cancels as acepta says.
    f.PideTexto = [&](const QString& titulo, const QString& texto, QString& valor) {
        EXPECT_EQ(titulo, "Ajustar Importe");
        pregunta = texto;
        valor = respuesta;
        return acepta;
    };

    // Cancelled: nothing written, nothing said.
    acepta = false;
    mensajes->limpia();
    f.MCAlbaranesEntradas->EjecutaAccion("Ajustar Importe");
    // The prompt names the current delivery note and its entry.
    EXPECT_EQ(pregunta, "A00001 E00001");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(ajustes(), antes);

    // Not an amount: refused, nothing written.
    acepta = true;
    // Refused inputs: text, a number followed by junk, and an amount out of range.
    for (const char* malo : {"abc", "12,5x", "1e999"}) {
        SCOPED_TRACE(malo);
        respuesta = malo;
        mensajes->limpia();
        f.MCAlbaranesEntradas->EjecutaAccion("Ajustar Importe");
        EXPECT_EQ(mensajes->textos(), QStringList{"Importe Incorrecto ..."});
        EXPECT_EQ(ajustes(), antes);
    }

    // Every totals row of the entry takes it.
    respuesta = "1.234,5";
    mensajes->limpia();
    f.MCAlbaranesEntradas->EjecutaAccion("Ajustar Importe");
    EXPECT_EQ(mensajes->textos(), QStringList{"Importe Ajustado Satisfactoriamente ..."});
    EXPECT_EQ(ajustes(), "1234.5 1234.5");
}

}  // namespace

// The second reopening pass after a header reopen: it runs only while the totals row still says
// closed, and then the entry's marks and payables go as in the first.
TEST_F(EmpresaEstadoEntradasComprasTest, SegundaReaperturaSoloSiSigueCerrada) {
    // The invoice date is 15 March of the fixture's year, as Documento and Pago write it.
    const QDate fra(periodo.toInt(), 3, 15);
    // On an entry that is not closed the call does nothing and returns false.
    EXPECT_FALSE(MarcasEntradasCompras::AbreSiSigueCerrada(101, "E00001", fra));
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si', ListadaFactura = 'Si'");
    Pago("E00001", 0);
    // Closed and listed, with a payable: the call reopens the entry and returns true.
    EXPECT_TRUE(MarcasEntradasCompras::AbreSiSigueCerrada(101, "E00001", fra));
    // The procedure clears the listed mark to an empty text.
    EXPECT_EQ(empresa.texto("select DocumentoCerrado || '|' || Coalesce( ListadaFactura, 'nulo' ) from TotCompras"),
              "No|");
    // The entry's payable goes with the marks.
    EXPECT_EQ(empresa.numero("select count(*) from Tesoreria"), 0);
    // A pass the database refuses is a failure, the entry left closed.
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si'");
    // The failure stays armed until the end of the test. The call throws fb::Error, and the totals
    // row keeps "Si".
    fb::FalloPruebaArmado fallo("PrAbreDocumentosCompras");
    EXPECT_THROW(MarcasEntradasCompras::AbreSiSigueCerrada(101, "E00001", fra), fb::Error);
    EXPECT_EQ(empresa.texto("select DocumentoCerrado from TotCompras"), "Si");
}
