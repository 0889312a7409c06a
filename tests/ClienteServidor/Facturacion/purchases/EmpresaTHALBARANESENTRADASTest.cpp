// The goods-receipt screen on a company copy: the main menu's items open it in their modes with
// their columns, a delivery note typed with the keys reaches the tables, a bad supplier or article
// is refused with nothing written, and a close with typing asks first.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTHALBARANESENTRADASTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Proveedor Uno', '%1')")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', '%1' )")
                            .arg(periodo));
    }

    // Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
        t->setFocus();
        t->setCurrentCell(fila, columna);
        // The first key opens the editor over the old text; the rest go to the editor.
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell takes the text
    }
    int Filas(const char* tabla) { return empresa.numero(QString("select count(*) from %1").arg(tabla)); }

    QString periodo;
};

TEST_F(EmpresaTHALBARANESENTRADASTest, CadaOpcionDelMenuAbreSuModoConSusColumnas) {
    TAp().PerfilUsuario = "Administrador";
    QWidget principal;
    DespachoMenu despacho(DMFactu(), &principal);
    QPointer<QWidget> mostrada;
    despacho.MuestraHija = [&](QWidget* w) {
        mostrada = w;
        w->show();
    };
    struct Caso {
        const char* item;
        int modo;
        const char* titulo;
        const char* etiqueta;
        bool articulo;
        const char* contrapartida;  // nullptr: hidden
    };
    const Caso casos[] = {
        {"AlbaranesEntradas", 0, "Introducción Albaranes y Facturas Compras", "Documentos Compras", true, nullptr},
        {"Gastos1", 1, "Introducción Documentos Gastos", "Documentos Gastos", false, "ContraPartida"},
        {"Introducciones4", 2, "Introducción Mediciones", "Mediciones", true, "Operario"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", c.item));
        auto* f = qobject_cast<THALBARANESENTRADAS*>(mostrada.data());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TipoDocumento(), c.modo);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->Etiqueta->text(), QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(!f->BLinCompras->isColumnHidden(f->ColumnaLinea("Articulo")), c.articulo);
        const int cp = f->ColumnaLinea("ContraPartida");
        EXPECT_EQ(!f->BLinCompras->isColumnHidden(cp), c.contrapartida != nullptr);
        if (c.contrapartida) {
            EXPECT_EQ(f->BLinCompras->horizontalHeaderItem(cp)->text(), QString::fromLatin1(c.contrapartida));
        }
        EXPECT_EQ(f->BCabCompras->horizontalHeaderItem(f->ColumnaCabecera("Parada"))->text(), "*");
        EXPECT_FALSE(pruebas::Captura(*f, QString("THALBARANESENTRADAS_%1").arg(c.modo)).isEmpty());
        // A second click brings the same form; closing it lets the next item create its own.
        ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", c.item));
        EXPECT_EQ(mostrada.data(), f);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(mostrada.isNull());
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaTHALBARANESENTRADASTest, AlbaranTecleadoSeGrabaYLosCodigosMalosNoGrabanNada) {
    TAp().Iva1 = 10;
    TAp().Iva2 = 21;
    OpCompras().AlbaranCC = QString("Si");  // the delivery-note column shows only with its option
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    QTableWidget* cab = f.BCabCompras;
    ASSERT_FALSE(cab->isColumnHidden(f.ColumnaCabecera("Albaran")));
    ASSERT_EQ(cab->rowCount(), 1);  // only the row to type a new one

    // A supplier that does not exist: the system's question, refused, and no header.
    Teclea(cab, 0, f.ColumnaCabecera("Albaran"), "A");
    Teclea(cab, 0, f.ColumnaCabecera("Codigo"), "99");
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(cab, Qt::Key_End);
    EXPECT_EQ(mensajes->textos(), QStringList{"Proveedor No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(Filas("CabCompras"), 0);
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("Codigo"))->text(), "99");  // the typing stays

    mensajes->limpia();
    Teclea(cab, 0, f.ColumnaCabecera("Codigo"), "1");
    Teclea(cab, 0, f.ColumnaCabecera("FechaDocumento"), "0503");
    QTest::keyClick(cab, Qt::Key_End);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select Albaran || '|' || Codigo || '|' || Proveedor || '|' || Denominacion"
                            " from CabCompras"),
              "A00001|1|400000001|Proveedor Uno");
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("Albaran"))->text(), "A00001");
    EXPECT_EQ(f.focusWidget(), f.BLinCompras);  // the lines are typed next

    // A bad article code: refused, nothing written.
    QTableWidget* lin = f.BLinCompras;
    ASSERT_EQ(lin->rowCount(), 1);
    Teclea(lin, 0, f.ColumnaLinea("Articulo"), "ZZ");
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(lin, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(Filas("LinCompras"), 0);

    // The article by its code, units and price typed with the decimal comma; a rate of no class
    // is refused first.
    mensajes->limpia();
    Teclea(lin, 0, f.ColumnaLinea("Articulo"), "a1");
    Teclea(lin, 0, f.ColumnaLinea("Unidades"), "3");
    Teclea(lin, 0, f.ColumnaLinea("Precio"), "10,5");
    Teclea(lin, 0, f.ColumnaLinea("Iva"), "17");
    QTest::keyClick(lin, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Iva NO Definido ..."});
    EXPECT_EQ(Filas("LinCompras"), 0);
    mensajes->limpia();
    Teclea(lin, 0, f.ColumnaLinea("Iva"), "21");
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(Filas("LinCompras"), 1);
    EXPECT_EQ(
        empresa
            .texto(
                "select Articulo || '|' || coalesce( Denominacion, '' ) || '|' || cast( Unidades * 100 as integer ) || "
                "'|' || cast( Precio * 100 as integer ) || '|' || cast( Importe * 100 as integer ) || "
                "'|' || coalesce( TipoIva, '' ) from LinCompras")
            .toStdString(),
        "A1|Tornillo|300|1050|3150|2");
    EXPECT_EQ(empresa.numero("select cast( Importes * 100 as integer ) from TotCompras"), 3150);
    EXPECT_EQ(lin->rowCount(), 2);  // the saved line and the row for the next one
    EXPECT_EQ(f.CImportes->text(), "31,50");
    EXPECT_EQ(f.CBase[2]->text(), "31,50");  // the footer by VAT class
    EXPECT_EQ(f.CIva[1]->text(), "6,62");
    EXPECT_EQ(f.CTIva[2]->text(), QString::fromUtf8("21ó18"));
    EXPECT_EQ(f.CTIva[1]->text(), QString::fromUtf8("10ó8"));
    EXPECT_EQ(f.CTIva[0]->text(), "Iva Exento");
    EXPECT_FALSE(f.CTotalDocumento->text().isEmpty());
    EXPECT_FALSE(f.TrabajoPendiente());
    pruebas::Captura(f, "THALBARANESENTRADAS_Albaran");

    // A line typed and the user goes to another header: it is saved first; refused, the screen
    // stays on its header with the typing.
    Teclea(lin, 1, f.ColumnaLinea("Articulo"), "ZZ");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Cancel};
    cab->setCurrentCell(1, 0);
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_EQ(cab->currentRow(), 0);
    EXPECT_EQ(lin->item(1, f.ColumnaLinea("Articulo"))->text(), "ZZ");
    EXPECT_EQ(Filas("LinCompras"), 1);
}

TEST_F(EmpresaTHALBARANESENTRADASTest, CerrarConTecleoPreguntaAntes) {
    QPointer<THALBARANESENTRADAS> f = new THALBARANESENTRADAS;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    Teclea(f->BCabCompras, 0, f->ColumnaCabecera("Albaran"), "A");
    Teclea(f->BCabCompras, 0, f->ColumnaCabecera("Codigo"), "1");
    ASSERT_TRUE(f->TrabajoPendiente());

    // Cancelar stays with the typing; Si saves it and closes.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f->close();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->BCabCompras->item(0, f->ColumnaCabecera("Codigo"))->text(), "1");
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});

    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Si};
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(empresa.texto("select Albaran || '|' || Codigo from CabCompras"), "A00001|1");

    THALBARANESENTRADAS g;
    g.show();
    ASSERT_EQ(g.BCabCompras->rowCount(), 2);
    Teclea(g.BCabCompras, 1, g.ColumnaCabecera("Albaran"), "A");
    // Esc on a typed header asks as the close does; No drops it and the screen stays.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::No};
    g.BCabCompras->setFocus();
    QTest::keyClick(g.BCabCompras, Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_FALSE(g.TrabajoPendiente());
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(Filas("CabCompras"), 1);
}

}  // namespace
