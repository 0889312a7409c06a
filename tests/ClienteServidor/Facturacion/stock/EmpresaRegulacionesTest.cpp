// Stock counts on a company copy, typed through the screen's methods: the stock shown on entering
// the count, the adjustment and what the triggers do with it in one- and two-warehouse companies,
// the lines that moved nothing, the cell refusals, copy and paste, the spare-part list and the
// listing of a count.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/negocio/stock/RegulacionesStock.h"
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"
#include "ClienteServidor/Facturacion/stock/THREGULASTOCKS.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/stock/EmpresaStockPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Fixture: A1, which also carries the code 8400001 typed in the refusal test, has stock 10 in
// warehouse 1, 4 in warehouse 2 and a global stock of 10; B1 has 0 in warehouse 1.
class EmpresaRegulacionesTest : public pruebas::EmpresaStock {
protected:
    void SetUp() override {
        EmpresaStock::SetUp();
        Articulo("A1", "8400001");
        Articulo("B1");
        Almacen("A1", 1, 10);
        Almacen("A1", 2, 4);
        Almacen("B1", 1, 0);
        Global("A1", 10);  // after the warehouse rows, whose triggers may touch the stock row
    }
    // A count typed as the user does: the article, entering "Objetivo" (the stock shows), the count.
    bool Cuenta(THREGULASTOCKS& f, const QString& documento, const QString& articulo, const QString& almacen,
                const QString& contado) {
        // Fills the cells in the order a user would: a new row, then document, date, article, and
        // the warehouse only when one is given. Entering RESULTADO then fills ACTUALES with the
        // stock before the count is typed. The first refused cell returns false and nothing is
        // saved.
        f.BRegulaStocks->InsertaLinea();
        const int fila = f.BRegulaStocks->rowCount() - 1;
        if (!f.BRegulaStocks->Teclea(fila, "DOCUMENTO", documento)) return false;
        if (!f.BRegulaStocks->Teclea(fila, "FECHAREGULASTOCKS", "0503")) return false;
        if (!f.BRegulaStocks->Teclea(fila, "ARTICULO", articulo)) return false;
        if (!almacen.isEmpty() && !f.BRegulaStocks->Teclea(fila, "ALMACEN", almacen)) return false;
        f.CogeColumna(fila, "RESULTADO");
        if (!f.BRegulaStocks->Teclea(fila, "RESULTADO", contado)) return false;
        // The row is saved only here, and the triggers then apply its movement to the stock.
        return f.BRegulaStocks->GrabaLinea();
    }
};

TEST_F(EmpresaRegulacionesTest, UnaCuentaDeUnAlmacenBajaElStockGlobalYElDelAlmacen) {
    // Zero warehouses makes a one-warehouse company: the warehouse column is hidden and the global
    // stock is the one counted.
    TAp().NumeroAlmacenes = 0;
    THREGULASTOCKS f;
    f.OcultaColumnaAlmacen();
    EXPECT_TRUE(f.BRegulaStocks->isColumnHidden(f.BRegulaStocks->Columna("ALMACEN")));
    f.BRegulaStocks->InsertaLinea();
    ASSERT_TRUE(f.BRegulaStocks->Teclea(0, "DOCUMENTO", "R"));
    // Typing only the series takes the next number of that series.
    EXPECT_EQ(f.BRegulaStocks->Texto(0, "DOCUMENTO"), "R00001");
    ASSERT_TRUE(f.BRegulaStocks->Teclea(0, "ARTICULO", "A1"));
    f.CogeColumna(0, "RESULTADO");
    // Entering the result column has shown the current stock, 10.
    EXPECT_EQ(f.BRegulaStocks->Texto(0, "ACTUALES"), "10");
    ASSERT_TRUE(f.BRegulaStocks->Teclea(0, "RESULTADO", "7"));
    // The movement is the count minus the stock: 7 - 10 = -3.
    EXPECT_EQ(f.BRegulaStocks->Texto(0, "MOVIMIENTO"), "-3");
    ASSERT_TRUE(f.BRegulaStocks->GrabaLinea());
    EXPECT_EQ(UnidadesA("A1"), 7);
    EXPECT_EQ(empresa.texto("select Documento || '|' || Articulo || '|' || Denominacion from RegulaStocks"),
              "R00001|A1|Nombre A1");
    EXPECT_EQ(empresa.numero("select Movimiento from RegulaStocks"), -3);
    // Changing the line takes the old adjustment back and applies the new one.
    ASSERT_TRUE(f.BRegulaStocks->Teclea(0, "RESULTADO", "12"));
    ASSERT_TRUE(f.BRegulaStocks->GrabaLinea());
    // Undoing -3 brings the stock back to 10, then the new movement 12 - 10 = +2 leaves 12.
    EXPECT_EQ(UnidadesA("A1"), 12);
    // Deleting it takes it back.
    mensajes->respuestas = {core::Respuesta::Ok};
    f.BorraFilas({0});
    EXPECT_EQ(UnidadesA("A1"), 10);
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 0);
}

TEST_F(EmpresaRegulacionesTest, ConVariosAlmacenesElStockEsElDelAlmacenDeLaLinea) {
    // With two warehouses, the line's warehouse decides which stock is shown.
    TAp().NumeroAlmacenes = 2;
    THREGULASTOCKS f;
    ASSERT_TRUE(Cuenta(f, "R00007", "A1", "2", "1"));
    EXPECT_EQ(empresa.texto("select Documento from RegulaStocks"), "R00007");
    // Warehouse 2 holds 4, so a count of 1 gives 1 - 4 = -3. Warehouse 1 stays at 10 and the
    // global stock drops from 10 to 7.
    EXPECT_EQ(empresa.numero("select Actuales from RegulaStocks"), 4);
    EXPECT_EQ(empresa.numero("select Movimiento from RegulaStocks"), -3);
    EXPECT_EQ(Actuales("A1", 2), 1);
    EXPECT_EQ(Actuales("A1", 1), 10);
    EXPECT_EQ(UnidadesA("A1"), 7);
    // Lines of a warehouse that does not exist are not listed with several warehouses.
    empresa.ejecuta(QString("insert into RegulaStocks( Primario, Documento, Articulo, Almacen, Movimiento, Periodo ) "
                            "values( 999, 'R00007', 'B1', 9, 1, '%1' )")
                        .arg(periodo));
    // Cleared so that the reload is not bound to a searched document. The row for warehouse 9 is
    // still left out, and only the counted line remains.
    f.RegulacionBusqueda.clear();
    f.CargaRegulaciones();
    EXPECT_EQ(f.Lineas().size(), 1u);
}

TEST_F(EmpresaRegulacionesTest, UnaCuentaIgualAlStockNoSeListaAlRecargar) {
    TAp().NumeroAlmacenes = 0;
    THREGULASTOCKS f;
    // A1 counted at its stock of 10 moves 0, while B1 counted at 2 from 0 moves +2. Both go into
    // R00001.
    ASSERT_TRUE(Cuenta(f, "R", "A1", "", "10"));
    ASSERT_TRUE(Cuenta(f, "R00001", "B1", "", "2"));
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 2);
    f.CargaRegulaciones();
    // The reload keeps only the line whose movement is not zero.
    ASSERT_EQ(f.Lineas().size(), 1u);
    EXPECT_EQ(f.Lineas()[0].Articulo, "B1");
}

TEST_F(EmpresaRegulacionesTest, LasCeldasMalasSeRechazanConSuMensaje) {
    THREGULASTOCKS f;
    // The search never offers a result, so a bad code ends in its message instead of in a pick.
    f.Buscador = [](const PeticionBusqueda&) { return std::nullopt; };
    const struct {
        const char *campo, *texto, *mensaje;
    } casos[] = {{"ARTICULO", "8400001", "Codigo No Existe"},  // bar codes are not taken here
                 {"ARTICULO", "NOEXISTE", "Codigo No Existe"},
                 {"ARTICULO", "", ""},
                 {"FECHAREGULASTOCKS", "3102", "Fecha Incorrecta ..."},
                 {"FECHAREGULASTOCKS", "0013", "Fecha Incorrecta ..."},
                 {"UPUSUARIO", "4711", "Usuario No Existe"}};
    // Each case types one cell into a fresh row and expects it refused with just its own message;
    // the empty article gives none.
    for (const auto& c : casos) {
        mensajes->limpia();
        f.BRegulaStocks->InsertaLinea();
        EXPECT_FALSE(f.BRegulaStocks->Teclea(f.BRegulaStocks->rowCount() - 1, c.campo, c.texto)) << c.campo << c.texto;
        EXPECT_EQ(mensajes->textos(), QString(c.mensaje).isEmpty() ? QStringList{} : QStringList{c.mensaje});
        // Drops the refused row so the next case starts clean, and no rows are left at the end.
        f.BRegulaStocks->CancelaEdicion();
    }
    EXPECT_EQ(f.BRegulaStocks->rowCount(), 0);
}

TEST_F(EmpresaRegulacionesTest, PegarDosLineasLasVuelveAAplicarConClavesNuevas) {
    TAp().NumeroAlmacenes = 0;
    THREGULASTOCKS f;
    // A1 counted at 8 moves -2 and B1 counted at 3 moves +3, both in R00001.
    ASSERT_TRUE(Cuenta(f, "R", "A1", "", "8"));
    ASSERT_TRUE(Cuenta(f, "R00001", "B1", "", "3"));
    f.BRegulaStocks->selectAll();
    // Copying puts the two selected rows on the application's clipboard as text rows.
    f.CopiaLineas();
    ASSERT_EQ(TAp().PortapapelesFilas.size(), 2);
    f.PegaLineas();
    // The paste writes two new lines with fresh keys into the same document, making four distinct
    // keys.
    EXPECT_EQ(empresa.numero("select count(distinct Primario) from RegulaStocks where Documento = 'R00001'"), 4);
    // The adjustments are applied a second time: 10 - 2 - 2.
    EXPECT_EQ(UnidadesA("A1"), 6);
    EXPECT_EQ(f.Lineas().size(), 4u);
    // Rows of another grid are refused whole.
    TAp().PortapapelesFilas = QStringList{"1|2|3"};
    mensajes->limpia();
    f.PegaLineas();
    EXPECT_EQ(mensajes->textos(), QStringList{RegulacionesStock::kLineasNoValidas});
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks"), 4);
}

TEST_F(EmpresaRegulacionesTest, LaListaDeRepuestosSoloLlevaLaSerieDelPeriodo) {
    // Spare-part series "X". Of the four delivery notes, all in warehouse 1 and each with one A1
    // line of -1 units, only X00001 and then X00002 come back.
    OpCompras().SerieRepuestosCC = QStringLiteral("X");
    TAp().NumeroAlmacenes = 0;
    int doc = 501;
    for (const char* albaran : {"X00001", "X00002", "Y00001", "W99999"}) {
        empresa.ejecuta(QString("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb, Almacen ) values( %1, "
                                "'%2', '%3', '%2-03-01', 1 )")
                            .arg(doc)
                            .arg(periodo, albaran));
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, "
                                "TotalUnidades ) values( %1, %1, '%2', 'A1', 'Sale A1', -1 )")
                            .arg(doc)
                            .arg(periodo));
        ++doc;
    }
    const auto r = RegulacionesStock(*modulos).LeeRepuestos("X", periodo, 0, 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Albaran, "X00001");
    EXPECT_EQ(r[0].Repuesto, "A1");
    EXPECT_EQ(r[1].Albaran, "X00002");
    // With several warehouses only the user's.
    EXPECT_TRUE(RegulacionesStock(*modulos).LeeRepuestos("X", periodo, 2, 2).empty());
}

TEST_F(EmpresaRegulacionesTest, ElListadoValoraCadaLineaAlUltimoPrecioDeCompra) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    TAp().NumeroAlmacenes = 0;
    // Two A1 purchases: 2 units for 5 in January and 4 units for 6 in February.
    empresa.ejecuta(QString("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb ) values( 601, '%1', "
                            "'A00001', '%1-01-10' )")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb ) values( 602, '%1', "
                            "'A00002', '%1-02-10' )")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, TotalUnidades, Importe ) "
                            "values( 601, 601, '%1', 'A1', 2, 5 )")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, TotalUnidades, Importe ) "
                            "values( 602, 602, '%1', 'A1', 4, 6 )")
                        .arg(periodo));
    THREGULASTOCKS f;
    // A count of 7 against the stock of 10 gives -3, so the listing should show -3 × 1,50 = -4,50.
    ASSERT_TRUE(Cuenta(f, "R", "A1", "", "7"));
    const QString pdf = empresa.carpeta().fichero("regula.pdf");
    ASSERT_TRUE(RegulacionesStock(*modulos).Imprime("R00001", "05/03/26", [&](IBQReportGet& r) {
        r.TipoSalidaImpresora = tsPDF;
        r.Pdf().FileName = pdf;
        r.Pdf().AutoLaunch = false;
        return true;
    }));
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO REGULARIZACIONES STOCK")) << texto.toStdString();
    // The latest purchase (February) values each unit at 1,50 (6 / 4), not the January one (5 / 2).
    const double movimiento = empresa.numero("select sum( Movimiento ) from RegulaStocks");
    ASSERT_NE(movimiento, 0);
    // Formatted with two decimals and a decimal comma, as the listing prints amounts.
    const QString importe = QString::number(movimiento * 1.5, 'f', 2).replace('.', ',');
    EXPECT_TRUE(texto.contains(importe)) << importe.toStdString() << "\n" << texto.toStdString();
}

TEST_F(EmpresaRegulacionesTest, LaBusquedaColocaEnLaLineaElegida) {
    TAp().NumeroAlmacenes = 0;
    THREGULASTOCKS f;
    ASSERT_TRUE(Cuenta(f, "R", "A1", "", "8"));
    // Series S starts a second document, so the two lines belong to different counts.
    ASSERT_TRUE(Cuenta(f, "S", "B1", "", "3"));
    const qint64 clave = f.Lineas()[0].Primario;
    // The picker answers with a pipe-separated row whose first field is the key of the A1 line.
    // The search takes the document from that row and moves the grid onto that line.
    f.EligeRegulacion = [clave] { return QString("%1|R00001|05/03/26|A1|Nombre A1|8").arg(clave); };
    f.BuscaRegulacion();
    EXPECT_EQ(f.RegulacionBusqueda, "R00001");
    EXPECT_EQ(f.BRegulaStocks->currentRow(), 0);
    // Both lines stay listed after the search.
    EXPECT_EQ(f.Lineas().size(), 2u);
    // The statement of the search binds the typed text and nothing else.
    const QStringList s = RegulacionesStock::SentenciaBusqueda("2026' or '1'='1");
    // The quoted text passed in does not show up in the statement; the period condition found
    // there is a fixed one.
    EXPECT_TRUE(s.join(' ').contains("RS.Periodo = '----'"));
    EXPECT_EQ(f.BRegulaStocks->rowCount(), 2);
    // A cell is selected before the screenshot, which must come out non-empty.
    f.BRegulaStocks->setCurrentCell(1, 2);
    EXPECT_FALSE(pruebas::Captura(f, "THREGULASTOCKS").isEmpty());
}

}  // namespace
