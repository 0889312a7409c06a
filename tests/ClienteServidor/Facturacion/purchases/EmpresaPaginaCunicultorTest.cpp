// The rabbit-farm page of the goods-receipt screen on a company copy, driven with the keys: a
// header typed goes on to its weighing record, the weights typed are worked out as fields are
// left, "Grabar" makes and then updates the lines, a refused save keeps the typing and writes
// nothing, leaving the document keeps what was typed, and a line typed on the rabbit grid is
// checked against its article and saved, or refused with nothing written.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/PaginaCunicultor.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaPaginaCunicultorTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        TAp().Cunicultor = QString("Si");
        // The database's totals read the company item itself.
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'CUNICULTOR'");
        empresa.ejecuta(
            "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'Cunicultor', 'Si')");
        TAp().Rendimiento = 55;
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        OpCompras().AlbaranCC = QString("Si");
        OpCompras().RetencionCunicultorLC = 2;
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000123', 7, 'PRO', 'Granja', '%1')")
                            .arg(periodo));
        //        código  denominación   tarifa iva   retención
        Articulo("C1", "Canal 1ª", 3.5, "10", "Si");
        Articulo("C2", "Canal 2ª", 1.2, "10", "No");
        Articulo("G1", "Gazapos", 2, "10", "No");
        Articulo("V1", "Abono", 0, "10", "No");
        Articulo("X1", "Pienso", 9, "10", "No");
    }
    void Articulo(const QString& c, const QString& d, double t, const QString& iva, const QString& ret) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva, Retencion, "
                                "Periodo ) values( '%1', '%2', %3, '%4', '%5', '%6' )")
                            .arg(c, d)
                            .arg(t)
                            .arg(iva, ret, periodo));
    }
    // Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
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
    // As the menu opens it; active, so that leaving a field is a real focus change.
    static void Abre(THALBARANESENTRADAS& f) {
        f.AjustaPantalla();
        f.ModoCunicultor();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // A header typed with the keys; Enter takes the user to the weighing record.
    void NuevaCabecera(THALBARANESENTRADAS& f, int fila) {
        Teclea(f.BCabCompras, fila, f.ColumnaCabecera("Albaran"), "A");
        Teclea(f.BCabCompras, fila, f.ColumnaCabecera("Codigo"), "7");
        Teclea(f.BCabCompras, fila, f.ColumnaCabecera("FechaDocumento"), "0503");
        QTest::keyClick(f.BCabCompras, Qt::Key_Return);
    }
    // Each field typed and left with Enter, as a user goes down the page.
    static void Pesa(PaginaCunicultor& p, std::initializer_list<std::pair<const char*, const char*>> campos) {
        for (const auto& [nombre, texto] : campos) {
            TIBEditGet* e = p.Campo(nombre);
            ASSERT_NE(e, nullptr) << nombre;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        }
    }
    static QString Valor(PaginaCunicultor& p, const char* campo) { return p.Campo(campo)->text().trimmed(); }
    std::string Lista(const QString& sql) {
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ').toStdString();
    }
    std::string Lineas() {
        return Lista(
            "select Articulo, Unidades, UnidadesA, Precio, TantoRetencion, Iva from LinCompras"
            " order by Articulo");
    }
    QString periodo;
};

TEST_F(EmpresaPaginaCunicultorTest, PesosTecleadosHacenYLuegoActualizanLasLineas) {
    THALBARANESENTRADAS f;
    Abre(f);
    PaginaCunicultor& p = *f.PaginaConejos();
    EXPECT_EQ(f.PLineas->currentWidget(), f.TabCunicultor);
    EXPECT_FALSE(p.isEnabled());  // no document yet

    NuevaCabecera(f, 0);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(empresa.numero("select count(*) from CabCompras"), 1);
    // The new header has its record, with the company's yield, and the user is on it.
    EXPECT_EQ(Lista("select count(*), Max( Rendimiento ) from Conejo"), "1|55");
    EXPECT_EQ(f.focusWidget(), p.Campo("EJaulas"));
    EXPECT_EQ(Valor(p, "ERendimiento"), "55,00");

    Pesa(p, {{"EJaulas", "10"},
             {"EConejos", "120"},
             {"EPesoCanal", "110"},
             {"ECanales", "100"},
             {"EConejoCunicultor", "8"},
             {"EConejoMatadero", "4"},
             {"EPesoTotal2", "12"},
             {"EKilosGazapos", "5,5"},
             {"EObservaciones", "Lote norte"}});
    EXPECT_TRUE(p.Pendiente());
    // Worked out as the fields were left.
    EXPECT_EQ(Valor(p, "ETara"), "78,00");
    EXPECT_EQ(Valor(p, "EPesoNeto1"), "200,00");
    EXPECT_EQ(Valor(p, "EPesoNeto2"), "31,82");
    EXPECT_EQ(Valor(p, "EPesoBruto"), "309,82");
    EXPECT_EQ(Valor(p, "EDecomiso"), "8");
    EXPECT_EQ(Valor(p, "EKilosCunicultor"), "8,00");
    EXPECT_EQ(Valor(p, "EKilosMatadero"), "4,00");
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);  // nothing saved yet
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_Cunicultor").isEmpty());

    p.BGrabarConejo->setFocus();
    QTest::keyClick(p.BGrabarConejo, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Lineas(), "C1|200|100|3.5|2|10 C2|31.82|12|1.2|0|10 G1|5.5|0|2|0|10");
    EXPECT_EQ(Lista("select Tara, PesoNeto1, PesoBruto, Decomiso, KilosCunicultor, Observaciones from Conejo"),
              "78|200|309.82|8|8|Lote norte");
    EXPECT_EQ(empresa.texto("select SuFactura from CabCompras"), periodo.right(2) + "123001");
    // 700 + 38.18 + 11 of goods; the farmer's withholding is 2 per 100 kg of first class.
    EXPECT_EQ(Lista("select Importes, RetencionCunicultor from TotCompras"), "749.18|4");
    EXPECT_EQ(p.BLinConejos->rowCount(), 3);
    EXPECT_EQ(f.focusWidget(), p.BLinConejos);
    EXPECT_EQ(p.CImportes->text(), "749,18");
    EXPECT_FALSE(p.Pendiente());
    EXPECT_EQ(f.BCabCompras->item(0, f.ColumnaCabecera("SuFactura"))->text(), periodo.right(2) + "123001");
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_CunicultorGrabado").isEmpty());

    // Fewer carcasses and a credit: the same lines follow, no new one is made.
    Pesa(p, {{"ECanales", "90"}, {"EAbono", "15"}});
    p.BGrabarConejo->click();
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Lineas(), "C1|200|90|3.5|2|10 C2|31.82|12|1.2|0|10 G1|5.5|0|2|0|10");
    EXPECT_EQ(Lista("select Canales, Decomiso, Abono from Conejo"), "90|18|15");
    EXPECT_EQ(empresa.numero("select count(*) from Conejo"), 1);

    // Delete on the rabbit grid: asked first; Cancel keeps the line, OK takes it and its amount.
    p.BLinConejos->setFocus();
    p.BLinConejos->setCurrentCell(2, 0);
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(p.BLinConejos, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. seguro de Eliminar el Registro Seleccionado ... "});
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 3);
    mensajes->limpia();
    QTest::keyClick(p.BLinConejos, Qt::Key_Delete);
    EXPECT_EQ(Lista("select Articulo from LinCompras order by Articulo"), "C1 C2");
    EXPECT_EQ(Lista("select Importes from TotCompras"), "738.18");
    EXPECT_EQ(p.BLinConejos->rowCount(), 2);
    EXPECT_EQ(p.CImportes->text(), "738,18");
}

TEST_F(EmpresaPaginaCunicultorTest, GrabarRechazadoNoEscribeNadaYGuardaLoTecleado) {
    THALBARANESENTRADAS f;
    Abre(f);
    PaginaCunicultor& p = *f.PaginaConejos();
    NuevaCabecera(f, 0);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'Si'");

    Pesa(p, {{"EJaulas", "10"}, {"EPesoCanal", "110"}, {"ECanales", "100"}});
    p.BGrabarConejo->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Factura Cerrada, Operacion no Aplicable ..."});
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);
    EXPECT_EQ(Lista("select Coalesce( Jaulas, 0 ), Coalesce( PesoCanal, 0 ) from Conejo"), "0|0");
    EXPECT_EQ(empresa.texto("select Coalesce( SuFactura, '' ) from CabCompras"), "");
    EXPECT_EQ(Valor(p, "EJaulas"), "10");  // the typing stays
    EXPECT_TRUE(p.Pendiente());

    // Cancel brings back what is stored.
    p.BCancelarConejo->click();
    EXPECT_EQ(Valor(p, "EJaulas"), "");
    EXPECT_EQ(f.focusWidget(), f.BCabCompras);
}

TEST_F(EmpresaPaginaCunicultorTest, CambiarDeDocumentoGuardaLoTecleado) {
    THALBARANESENTRADAS f;
    Abre(f);
    PaginaCunicultor& p = *f.PaginaConejos();
    NuevaCabecera(f, 0);
    NuevaCabecera(f, 1);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(f.BCabCompras->rowCount(), 3);

    f.BCabCompras->setCurrentCell(0, 0);
    const double primero = p.Documento();
    Pesa(p, {{"EJaulas", "4"}, {"EObservaciones", "Primera"}});
    f.BCabCompras->setCurrentCell(1, 0);
    EXPECT_NE(p.Documento(), primero);
    EXPECT_EQ(Valor(p, "EJaulas"), "");
    EXPECT_EQ(
        Lista(QString("select Jaulas, Tara, Observaciones from Conejo where Documento = %1").arg(primero, 0, 'f', 0)),
        "4|31.2|Primera");
    // Typed and the screen closed: kept too.
    Pesa(p, {{"EConejos", "33"}});
    const double segundo = p.Documento();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(empresa.numero(QString("select Conejos from Conejo where Documento = %1").arg(segundo, 0, 'f', 0)), 33);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaPaginaCunicultorTest, LineaTecleadaEnLaRejillaDeConejos) {
    OpVentas().ArticuloAbonoLV = QString("V1");
    Articulo("T1", "Varios $", 1, "10", "No");
    // A typed line takes the article's cost price, as the line grid of the screen does.
    empresa.ejecuta("update Articulos set PrecioCoste = Tarifa1 - 3 where CodigoArticulos = 'X1'");
    empresa.ejecuta("update Articulos set PrecioCoste = 1 where CodigoArticulos = 'T1'");
    THALBARANESENTRADAS f;
    Abre(f);
    PaginaCunicultor& p = *f.PaginaConejos();
    NuevaCabecera(f, 0);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    QTableWidget* g = p.BLinConejos;
    const auto celda = [g](int fila, int columna) { return g->item(fila, columna)->text(); };
    enum { Art = 0, Den = 1, Uni = 2, Pre = 3, Con = 7, Tex = 10 };

    // A bad number is refused: nothing written, the typing kept and the line still open.
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_TRUE(p.LineaTecleada());
    Teclea(g, 0, Art, "x1");
    EXPECT_EQ(celda(0, Art), "X1");
    EXPECT_EQ(celda(0, Den), "Pienso");
    EXPECT_TRUE(g->isColumnHidden(Tex));
    Teclea(g, 0, Uni, "1-2");
    Teclea(g, 0, Con, "3");
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_CunicultorLineaTecleada").isEmpty());
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Importe Incorrecto ..."});
    mensajes->limpia();
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);
    EXPECT_TRUE(p.LineaTecleada());
    EXPECT_EQ(celda(0, Uni), "1-2");
    EXPECT_EQ(celda(0, Con), "3");
    Teclea(g, 0, Uni, "4");
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(p.LineaTecleada());
    EXPECT_EQ(Lineas(), "X1|4|3|6|0|10");
    EXPECT_EQ(Lista("select Importes from TotCompras"), "24");
    EXPECT_EQ(p.CImportes->text(), "24,00");

    // An unknown article: not created when the user declines, nothing saved; Escape drops the line.
    QTest::keyClick(g, Qt::Key_Insert);
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Cancel, core::Respuesta::Cancel};
    Teclea(g, 1, Art, "ZZ");
    Teclea(g, 1, Uni, "2");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(mensajes->mensajes.empty());
    mensajes->limpia();
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 1);
    EXPECT_EQ(celda(1, Art), "ZZ");
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(p.LineaTecleada());
    EXPECT_EQ(g->rowCount(), 1);

    // The sales credit article takes -1 units; a "$" article shows and keeps its text.
    QTest::keyClick(g, Qt::Key_Insert);
    Teclea(g, 1, Art, "V1");
    EXPECT_EQ(celda(1, Uni), "-1");
    Teclea(g, 1, Pre, "15");
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(g, Qt::Key_Insert);
    Teclea(g, 2, Art, "T1");
    EXPECT_FALSE(g->isColumnHidden(Tex));
    Teclea(g, 2, Uni, "2");
    EXPECT_FALSE(g->item(1, Tex)->flags() & Qt::ItemIsEditable);  // no text for the credit line
    Teclea(g, 2, Tex, "Jaulas nuevas");
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Lineas(), "T1|2|0|1|0|10 V1|-1|0|15|0|10 X1|4|3|6|0|10");
    EXPECT_EQ(empresa.texto("select Texto from LinCompras where Articulo = 'T1'"), "Jaulas nuevas");
    EXPECT_EQ(Lista("select Importes from TotCompras"), "11");
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_CunicultorLineas").isEmpty());

    // A saved line typed over in place: Enter saves what changed, the rest stays.
    ASSERT_EQ(celda(0, Art), "X1");
    Teclea(g, 0, Uni, "5");
    EXPECT_TRUE(p.LineaTecleada());
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(p.LineaTecleada());
    EXPECT_EQ(Lista("select Unidades, UnidadesA, Precio from LinCompras where Articulo = 'X1'"), "5|3|6");
    EXPECT_EQ(celda(0, Uni), "5,00");
    // A bad price is refused with the typing kept; Escape shows the stored line again.
    Teclea(g, 0, Pre, "6,x");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Importe Incorrecto ..."});
    mensajes->limpia();
    EXPECT_EQ(celda(0, Pre), "6,x");
    EXPECT_TRUE(p.LineaTecleada());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(p.LineaTecleada());
    EXPECT_EQ(celda(0, Pre), "6,00");
    // Leaving the row saves it, as the grid posts its record; emptied carcasses are 0.
    g->setCurrentCell(0, Con);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.LineaTecleada());
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(p.LineaTecleada());
    EXPECT_EQ(Lista("select Unidades, UnidadesA, Precio from LinCompras where Articulo = 'X1'"), "5|0|6");
    EXPECT_EQ(Lista("select Importes from TotCompras"), "17");
    EXPECT_EQ(g->rowCount(), 3);

    // A line left typed when the user moves to another document is saved, not lost.
    QTest::keyClick(g, Qt::Key_Insert);
    Teclea(g, 3, Art, "G1");
    Teclea(g, 3, Uni, "2");
    f.BCabCompras->setCurrentCell(1, 0);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Lista("select Unidades from LinCompras where Articulo = 'G1'"), "2");
}

}  // namespace
