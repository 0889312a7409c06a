// The purchase-order line grid's own keys on a company copy: a digit typed on a new line's code
// completes it from the articles, entering the text keeps the text already there, an empty code
// or Ctrl+B opens the compound or the article search, text lines are painted in the options'
// colour, and entering a grid reads the supplier and the pending quantities again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTeclasLineasPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasCompras();
        const QString periodo = TAp().Periodo;
        TAp().Iva1 = 21;
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000001', 1, 'PRO', 'Ceramicas Levante SA' )");
        for (const char* a : {"A1', 'Tornillo", "1001', 'Baldosa gris", "1002', 'Baldosa roja"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Iva, Periodo )"
                                    " values( '%1', 'Si', 21, '%2' )")
                                .arg(QString::fromLatin1(a), periodo));
        empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion )"
                        " values( 1, 'A00001', 1, '400000001', 'Ceramicas Levante SA' )");
    }

    static QLineEdit* Editor(QTableWidget* t) {
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // The keys typed one by one on a cell, as a user does; the editor left open.
    static QLineEdit* Abre(QTableWidget* t, int fila, int columna, const QString& texto) {
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* e = Editor(t);
        if (e) QTest::keyClicks(e, texto.mid(1));
        return e;
    }
    static QString Celda(THPEDIDOSCOMPRAS& f, int fila, const char* campo) {
        const QTableWidgetItem* i = f.BLinPedidosCompras->item(fila, f.ColumnaLinea(campo));
        return i ? i->text() : QStringLiteral("<sin celda>");
    }
};

TEST_F(EmpresaTeclasLineasPedidosCompras, CodigoCompletadoAlTeclearYTextoSeguidoTrasElNombre) {
    OpCompras().BuscaCodigosLC = QString("Si");
    OpCompras().TextosLC = QString("Si");
    TAp().Denominaciones = QString("Si");
    THPEDIDOSCOMPRAS f;
    f.show();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    const int articulo = f.ColumnaLinea("ARTICULO");

    // Each digit completes from the first code at or after what is typed up to the caret, the rest
    // selected so that the next digit replaces it.
    QLineEdit* e = Abre(lin, 0, articulo, "1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "1001");
    EXPECT_EQ(e->selectedText(), "001");
    EXPECT_EQ(Celda(f, 0, "DENOMINACION"), "Baldosa gris");
    QTest::keyClicks(e, "002");
    EXPECT_EQ(e->text(), "1002");
    EXPECT_EQ(e->selectedText(), "");
    EXPECT_EQ(Celda(f, 0, "DENOMINACION"), "Baldosa roja");
    // A digit no code begins with is typed as it is.
    QTest::keyClick(e, Qt::Key_9);
    EXPECT_EQ(e->text(), "10029");
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Celda(f, 0, "ARTICULO"), "1002");
    EXPECT_EQ(Celda(f, 0, "TEXTO"), "Baldosa roja");  // the name, with "Denominaciones"
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // Entering the text: what is typed goes after the text and a blank, nothing of it is lost.
    e = Abre(lin, 0, f.ColumnaLinea("TEXTO"), "brillo");
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Celda(f, 0, "TEXTO"), "Baldosa roja brillo");
    EXPECT_EQ(Celda(f, 0, "DENOMINACION"), "Baldosa roja brillo");
    Abre(lin, 0, f.ColumnaLinea("UNIDADES"), "2");
    QTest::keyClick(Editor(lin), Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select Articulo || '|' || Texto from LinPedidosCompras"), "1002|Baldosa roja brillo");

    // A saved line's code, and any code with the option off, are typed as they are.
    e = Abre(lin, 0, articulo, "1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "1");
    QTest::keyClick(e, Qt::Key_Escape);
    OpCompras().BuscaCodigosLC = QString("No");
    e = Abre(lin, 1, articulo, "10");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "10");
    // The screen closed with the editor open: what it held is not checked on the way out.
}

TEST_F(EmpresaTeclasLineasPedidosCompras, CodigoVacioYCtrlBAbrenLaBusquedaDeLaEmpresa) {
    struct Caso {
        const char* Azulejo;
        bool PorTeclas;  // Ctrl+B on the code, else the code left empty
        bool Elige;
        const char* Esperado;
    };
    const Caso casos[] = {
        {"Si", false, true, "compuesta"}, {"No", false, true, "articulos"}, {"Si", true, true, "compuesta"},
        {"No", true, true, "articulos"},  {"Si", false, false, "compuesta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.Azulejo) + (c.PorTeclas ? " Ctrl+B" : " vacio") + (c.Elige ? "" : " cancelada"));
        OpCompras().AzulejoCC = QString::fromLatin1(c.Azulejo);
        THPEDIDOSCOMPRAS f;
        f.show();
        f.BCabPedidosCompras->setCurrentCell(0, 0);
        QTableWidget* lin = f.BLinPedidosCompras;
        QStringList abiertas;
        f.BuscaCompuesto = [&] {
            abiertas << "compuesta";
            if (c.Elige) DMFactu().CodigoBusqueda = QString("A1");
            return c.Elige;
        };
        f.BuscaLinea = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            abiertas << (p.TipoBusqueda == 2 ? "articulos" : "otra");
            if (!c.Elige) return std::nullopt;
            ResultadoBusqueda r;
            r.CodigoBusqueda = QString("A1");
            return r;
        };
        // A code of an earlier search is not taken for this one's choice.
        DMFactu().CodigoBusqueda = QString("1001");
        bool aceptada = false;
        if (c.PorTeclas) {
            lin->setFocus();
            lin->setCurrentCell(0, f.ColumnaLinea("ARTICULO"));
            QTest::keyClick(lin, Qt::Key_B, Qt::ControlModifier);
            aceptada = Celda(f, 0, "ARTICULO") == "A1";
        } else {
            aceptada = f.ValidaCampoLinea(0, "ARTICULO");
        }
        EXPECT_EQ(abiertas, QStringList{c.Esperado});
        EXPECT_EQ(aceptada, c.Elige);
        EXPECT_EQ(f.LineaDeFila(0)->Articulo, c.Elige ? "A1" : "");
        EXPECT_EQ(f.LineaDeFila(0)->Denominacion, c.Elige ? "Tornillo" : "");
        EXPECT_EQ(Celda(f, 0, "DENOMINACION"), c.Elige ? "Tornillo" : "");
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    }
}

TEST_F(EmpresaTeclasLineasPedidosCompras, LineasDeTextoEnElColorYLasRejillasLeenAlEntrar) {
    OpCompras().ColorLC = QString("65535");  // red and green: yellow
    LineasPedidosCompras s(*modulos);
    TLineaPedidoCompras nota;
    nota.Documento = 1;
    nota.Texto = "Entregar por la tarde";
    s.GrabaLinea(nota);
    TLineaPedidoCompras l;
    l.Documento = 1;
    l.Articulo = "A1";
    l.Denominacion = "Tornillo";
    l.Unidades = 2;
    s.GrabaLinea(l);

    THPEDIDOSCOMPRAS f;
    f.resize(1000, 600);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.BCabPedidosCompras->setFocus();
    f.BCabPedidosCompras->setCurrentCell(0, 0);
    QTableWidget* lin = f.BLinPedidosCompras;
    ASSERT_EQ(lin->rowCount(), 3);
    const int precio = f.ColumnaLinea("PRECIO");
    EXPECT_EQ(lin->item(0, precio)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(lin->item(0, precio)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(lin->item(1, precio)->background().style(), Qt::NoBrush);  // units: as the grid draws
    EXPECT_EQ(lin->item(2, precio)->background().style(), Qt::NoBrush);  // the row for a new line

    // A line's units typed to 0 turn it into a text line at once.
    lin->setFocus();
    lin->setCurrentCell(1, f.ColumnaLinea("UNIDADES"));
    QTest::keyClicks(lin, "0");
    QTest::keyClick(Editor(lin), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(lin->item(1, precio)->background().color(), QColor(255, 255, 0));
    mensajes->respuestas = {core::Respuesta::No};  // Esc asks; No drops
    QTest::keyClick(lin, Qt::Key_Escape);
    mensajes->limpia();
    EXPECT_EQ(lin->item(1, precio)->background().style(), Qt::NoBrush);
    lin->setCurrentCell(0, 0);
    pruebas::Captura(f, "THPEDIDOSCOMPRAS_LineaTextoColor");

    // Entering the lines reads the header's supplier again; the header, the pending quantities.
    f.BCabPedidosCompras->setFocus();
    empresa.ejecuta("update Cuentas set Tarifa = 3 where Codigo = 1");
    ASSERT_EQ(f.TarifaProveedor, 0);
    lin->setFocus();
    EXPECT_EQ(f.TarifaProveedor, 3);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "");  // the text line's article
    lin->setCurrentCell(1, 0);
    f.ERecibir->clear();
    f.BCabPedidosCompras->setFocus();
    EXPECT_FALSE(f.ERecibir->text().isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

}  // namespace
