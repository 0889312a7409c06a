// The goods-receipt screen's full grids on a company copy: quantities typed in square metres,
// pieces, boxes or pallets reach the line converted by the article's factors, the options decide
// which columns show, and the article panel follows the current line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture shared by the column, header and panel tests. Each test starts from a company copy
// holding supplier 1 and the tile T1, which has all four conversion factors, a weight, a maximum
// of 500 and 37 on hand.
class EmpresaColumnasEntradasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs before anything here reads TAp(), OpCompras() or empresa.
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // The article row below carries Iva 21, the same figure given here to Iva2.
        TAp().Iva2 = 21;
        // The Albaran and SuAlbaran header options are turned on because Cabecera types into the
        // Albaran column, and Teclea fails on a hidden column.
        OpCompras().AlbaranCC = QString("Si");
        OpCompras().SuAlbaranCC = QString("Si");
        // Supplier code 1 is the one Cabecera types into the header's Codigo column.
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Proveedor Uno', '%1')")
                            .arg(periodo));
        // A tile: 4 pieces a square metre, 1.5 square metres and 8 pieces a box, 20 boxes a pallet.
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo, NombreUnidades, "
                                "PiezasMetro, MetrosCaja, PiezasCaja, CajasPalet, Peso, Maximos, Iva ) "
                                "values( 'T1', 'Azulejo Blanco', 'Si', '%1', 'Mts.', 4, 1.5, 8, 20, 12, 500, 21 )")
                            .arg(periodo));
        // This is an update, not an insert, so the T1 row must already be in Stocks. Its 37 on
        // hand, plus the 3 the panel test receives, gives the 40,00 that test reads.
        empresa.ejecuta(QString("update Stocks set UnidadesA = 37 where CodigoStocks = 'T1' and Periodo = '%1'")
                            .arg(periodo));
    }

    // Types into a cell as a user would. The first character, sent to the grid, opens the editor.
    // The rest goes into the visible line edit, and Return commits it. An ASSERT failing in this
    // void helper ends only the helper, not the test; the test is still marked failed.
    static void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
        ASSERT_GE(columna, 0);
        // The failure message names the column by its header title, so a column hidden by the
        // options can be told apart.
        ASSERT_FALSE(t->isColumnHidden(columna)) << t->horizontalHeaderItem(columna)->text().toStdString();
        t->setFocus();
        t->setCurrentCell(fila, columna);
        QTest::keyClicks(t, texto.left(1));
        QLineEdit* editor = nullptr;
        // Several line edits can be children of the viewport, so the last visible one is taken as
        // the open editor.
        for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the commit handlers run before the caller types its next cell or presses its next
        // key.
        QCoreApplication::processEvents();
    }

    // A delivery note of supplier 1 typed and saved; the focus is then on its lines.
    static void Cabecera(THALBARANESENTRADAS& f) {
        // The last row of the header grid is the blank row for a new document, so the typing
        // creates a new delivery note, not a change to an old one.
        QTableWidget* cab = f.BCabCompras;
        const int fila = cab->rowCount() - 1;
        Teclea(cab, fila, f.ColumnaCabecera("Albaran"), "A");
        Teclea(cab, fila, f.ColumnaCabecera("Codigo"), "1");
        // End on the header grid is the key that saves it; the header test reads its refusals and
        // its saved row after the same key.
        QTest::keyClick(cab, Qt::Key_End);
    }

    // Sets nine options to "No", then sets "Si" only on those named in the list; unknown names are
    // ignored. TextosLC is reset here but never turned on, so a caller that needs it sets it
    // afterwards, as the panel test does.
    static void PonOpciones(const QStringList& Si) {
        OpcionesCompras& o = OpCompras();
        for (auto* x : {&o.MetrosCuadradosLC, &o.PiezasLC, &o.CajasLC, &o.PaletsLC, &o.PesoLC, &o.FactorLC,
                        &o.DescuentoCascadaLC, &o.MatriculaCC, &o.TextosLC})
            *x = QString("No");
        // The match is on the option's own name as a literal, for example "CajasLC".
        const auto pon = [&](const char* n, TextoLimitado<2>& x) {
            if (Si.contains(n)) x = QString("Si");
        };
        pon("MetrosCuadradosLC", o.MetrosCuadradosLC);
        pon("PiezasLC", o.PiezasLC);
        pon("CajasLC", o.CajasLC);
        pon("PaletsLC", o.PaletsLC);
        pon("PesoLC", o.PesoLC);
        pon("FactorLC", o.FactorLC);
        pon("DescuentoCascadaLC", o.DescuentoCascadaLC);
        pon("MatriculaCC", o.MatriculaCC);
    }

    // The fixture's period, copied from TAp() in SetUp and written into every row the tests
    // insert.
    QString periodo;
};

// Each case empties LinCompras, applies its options, opens a new screen, types T1 and its cells
// into the blank line row, and presses Return to save the line. It then compares the stored row
// with esperado.
TEST_F(EmpresaColumnasEntradasTest, CantidadesTecleadasSeConviertenPorLosFactoresDelArticulo) {
    struct Caso {
        const char* nombre;
        QStringList opciones;
        std::vector<std::pair<const char*, const char*>> celdas;  // after the article
        // The seven figures are multiplied by 100 so that two decimals compare as integers; for
        // example 10,7 square metres is 1070.
        const char* esperado;  // Factor|Unidades|Metros|Piezas|Cajas|Palets|Peso, all × 100
    };
    // Worked numbers. Metres: 10,7 → whole 10 × 4 = 40 pieces, 40 / 8 = 5 boxes, 5 / 20 = 0,25
    // pallets, 5 × 12 = 60 weight. Pieces: 16 → 2 boxes, 0,1 pallets, 16 × 12 = 192 weight. Boxes:
    // 2 × 1,5 = 3. Pallets: 2 × 20 × 1,5 = 60, kept in Mts.
    const Caso casos[] = {
        // Metres: pieces from whole metres, boxes from whole pieces, pallets and weight from boxes.
        {"metros",
         {"MetrosCuadradosLC", "PiezasLC", "CajasLC", "PaletsLC", "PesoLC"},
         {{"MetrosCuadrados", "10,7"}},
         "Mts.|1070|1070|4000|500|25|6000"},
        // Pieces with their unit: boxes, pallets, and the weight by piece.
        {"piezas",
         {"MetrosCuadradosLC", "PiezasLC", "CajasLC", "PaletsLC", "PesoLC"},
         {{"Factor", "Pzs."}, {"Piezas", "16"}},
         "Pzs.|1600|0|1600|200|10|19200"},
        // Boxes and pallets turn into the article's unit.
        {"cajas", {"FactorLC", "CajasLC", "PaletsLC"}, {{"Unidades", "2"}, {"Factor", "Cajas"}}, "Mts.|300|0|0|0|0|0"},
        {"palets", {"FactorLC", "CajasLC", "PaletsLC"}, {{"Unidades", "2"}, {"Factor", "Palets"}}, "Mts.|6000|0|0|0|0|0"},
        // Typed without their unit, the metres stay as typed and convert nothing.
        {"sin unidad",
         {"MetrosCuadradosLC", "PiezasLC", "CajasLC", "PaletsLC", "PesoLC"},
         {{"Factor", "Unid."}, {"MetrosCuadrados", "10"}},
         "Unid.|0|1000|0|0|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Only the lines are cleared, so the select below sees this case's line alone, and that
        // line lands on row 0.
        empresa.ejecuta("delete from LinCompras");
        PonOpciones(c.opciones);
        // A new screen is opened for each case so AjustaPantalla lays out the columns from the
        // options just set.
        THALBARANESENTRADAS f;
        f.AjustaPantalla();
        f.show();
        // CabCompras is never cleared. From the second case on, the screen opens on the document
        // saved by the first, and no header is typed.
        if (f.DocumentoActual() == 0) Cabecera(f);
        ASSERT_GT(f.DocumentoActual(), 0);
        QTableWidget* lin = f.BLinCompras;
        // The last row of the line grid is the blank row for a new line.
        const int fila = lin->rowCount() - 1;
        Teclea(lin, fila, f.ColumnaLinea("Articulo"), "T1");
        for (const auto& [campo, texto] : c.celdas) Teclea(lin, fila, f.ColumnaLinea(campo), texto);
        // Messages are cleared so the check below sees only what saving the line produced.
        mensajes->limpia();
        QTest::keyClick(lin, Qt::Key_Return);
        ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        // The numeric columns are wrapped in coalesce so an empty column reads 0. Factor is
        // compared as text.
        EXPECT_EQ(empresa
                      .texto("select Factor || '|' || cast( Unidades * 100 as integer ) || '|' || "
                             "cast( coalesce( MetrosCuadrados, 0 ) * 100 as integer ) || '|' || "
                             "cast( coalesce( Piezas, 0 ) * 100 as integer ) || '|' || "
                             "cast( coalesce( Cajas, 0 ) * 100 as integer ) || '|' || "
                             "cast( coalesce( Palets, 0 ) * 100 as integer ) || '|' || "
                             "cast( coalesce( Peso, 0 ) * 100 as integer ) from LinCompras")
                      .toStdString(),
                  c.esperado);
        // Only the metres case checks the grid cells, with a comma as the decimal sign: 5 boxes as
        // 5,00 and a quarter pallet as 0,25.
        if (QString(c.nombre) == "metros") {
            // The saved line shows its figures in their columns.
            EXPECT_EQ(lin->item(0, f.ColumnaLinea("Cajas"))->text(), "5,00");
            EXPECT_EQ(lin->item(0, f.ColumnaLinea("Palets"))->text(), "0,25");
            pruebas::Captura(f, "THALBARANESENTRADAS_Cajas");
        }
    }
}

// The screen is not shown here; AjustaPantalla alone decides which columns are hidden and how they
// are titled.
TEST_F(EmpresaColumnasEntradasTest, LasOpcionesDecidenLasColumnasVisibles) {
    struct Caso {
        const char* nombre;
        QStringList opciones;
        QStringList lineasVisibles, lineasOcultas;
        const char* tituloCajas;
        const char* tituloSuAlbaran;
    };
    // PonOpciones({}) turns all nine options off, so "por defecto" is every option off. The second
    // case turns six on; with them the Cajas column is titled "Bultos", and MatriculaCC retitles
    // SuAlbaran.
    const Caso casos[] = {
        {"por defecto",
         {},
         {"Articulo", "Unidades", "Precio", "Importe", "Iva"},
         {"Cajas", "Palets", "MetrosCuadrados", "Piezas", "Factor", "Texto", "DtoCascada1", "Peso", "Lote",
          "Denominacion"},
         "Bultos/Cajas",
         "S.Albaran"},
        {"envases y cascada",
         {"CajasLC", "PaletsLC", "DescuentoCascadaLC", "MatriculaCC", "MetrosCuadradosLC", "PiezasLC"},
         {"Cajas", "Palets", "DtoCascada1", "DtoCascada5", "PrecioUnitario", "MetrosCuadrados", "Piezas", "Factor"},
         {"Unidades", "Peso", "Texto"},
         "Bultos",
         "Matrícula"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonOpciones(c.opciones);
        THALBARANESENTRADAS f;
        f.AjustaPantalla();
        for (const QString& campo : c.lineasVisibles) {
            // Checks that the column exists before asking whether it is hidden, so a misspelt
            // field fails here and not as a hidden-column result.
            ASSERT_GE(f.ColumnaLinea(campo), 0) << campo.toStdString();
            EXPECT_FALSE(f.BLinCompras->isColumnHidden(f.ColumnaLinea(campo))) << campo.toStdString();
        }
        for (const QString& campo : c.lineasOcultas) {
            ASSERT_GE(f.ColumnaLinea(campo), 0) << campo.toStdString();
            EXPECT_TRUE(f.BLinCompras->isColumnHidden(f.ColumnaLinea(campo))) << campo.toStdString();
        }
        // The expected titles go through fromUtf8 because "Matrícula" carries an accented letter.
        EXPECT_EQ(f.BLinCompras->horizontalHeaderItem(f.ColumnaLinea("Cajas"))->text(), QString::fromUtf8(c.tituloCajas));
        EXPECT_EQ(f.BCabCompras->horizontalHeaderItem(f.ColumnaCabecera("SuAlbaran"))->text(),
                  QString::fromUtf8(c.tituloSuAlbaran));
        // Header columns of the options left off stay hidden; those of no option show.
        EXPECT_TRUE(f.BCabCompras->isColumnHidden(f.ColumnaCabecera("Gasto")));
        EXPECT_TRUE(f.BCabCompras->isColumnHidden(f.ColumnaCabecera("TantoRetencion")));
        EXPECT_FALSE(f.BCabCompras->isColumnHidden(f.ColumnaCabecera("SuFecha")));
    }
}

TEST_F(EmpresaColumnasEntradasTest, CabeceraGuardaLasColumnasTecleadas) {
    // The retention option is turned on so its header column can take the 15 typed below.
    OpCompras().TantoRetencionCC = QString("Si");
    // With several warehouses a new document starts in the user's.
    empresa.ejecuta("insert into Almacenes( CodigoAlmacenes ) values( 3 )");
    TAp().NumeroAlmacenes = 2;
    TAp().AlmacenUsuario = QString("3");
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    QTableWidget* cab = f.BCabCompras;
    Teclea(cab, 0, f.ColumnaCabecera("Albaran"), "A");
    Teclea(cab, 0, f.ColumnaCabecera("Codigo"), "1");
    // Day 32 is not a date, so the save is refused.
    Teclea(cab, 0, f.ColumnaCabecera("SuFecha"), "32/01/25");
    mensajes->limpia();
    // End tries to save the header: one "Fecha Incorrecta ..." box, no CabCompras row, and the bad
    // text left in the cell.
    QTest::keyClick(cab, Qt::Key_End);
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Incorrecta ..."});
    EXPECT_EQ(empresa.numero("select count(*) from CabCompras"), 0);
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("SuFecha"))->text(), "32/01/25");  // the typing stays

    mensajes->limpia();
    // The date is retyped over the bad one in the same row 0, so the same new document is saved
    // this time.
    Teclea(cab, 0, f.ColumnaCabecera("SuFecha"), "03/02/25");
    Teclea(cab, 0, f.ColumnaCabecera("TantoRetencion"), "15");
    QTest::keyClick(cab, Qt::Key_End);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // 03/02/25 is read as day, month, year, giving 2025-2. Almacen is 3, taken from
    // AlmacenUsuario.
    EXPECT_EQ(empresa.texto("select extract( year from SuFecha ) || '-' || extract( month from SuFecha ) || '|' || "
                            "cast( TantoRetencion as integer ) || '|' || Almacen from CabCompras"),
              "2025-2|15|3");
    EXPECT_EQ(cab->item(0, f.ColumnaCabecera("SuFecha"))->text(), "03/02/25");
}

// The line's piece number, customer reference, tone and calibre and the two free columns: shown
// under their options, typed with the keys (a bad number or an unknown reference refused with the
// typing kept), saved and read back.
TEST_F(EmpresaColumnasEntradasTest, ColumnasDePiezaReferenciaTonoYVarios) {
    // Reference 5 exists, so it is accepted below; 9 does not exist and is refused.
    empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion ) values( 5, 'Obra' )");
    OpcionesCompras& o = OpCompras();
    // Turns on the four options whose columns this test types into and later hides.
    for (auto* x : {&o.VariosALC, &o.VariosBLC, &o.TonosCalibresLC, &o.ReferenciaClienteLC}) *x = QString("Si");
    {
        // This first screen lives inside the block and is gone before the read-back screen opens
        // on the saved document.
        THALBARANESENTRADAS f;
        f.AjustaPantalla();
        f.show();
        Cabecera(f);
        QTableWidget* lin = f.BLinCompras;
        // Reads the text of a cell in row 0, the line being typed.
        const auto celda = [&](const char* campo) { return lin->item(0, f.ColumnaLinea(campo))->text(); };
        Teclea(lin, 0, f.ColumnaLinea("Articulo"), "T1");
        Teclea(lin, 0, f.ColumnaLinea("Unidades"), "2");
        // Each case types a bad value, expects a single refusal box with no line saved, then types
        // the good value before the next case. Only one cell is ever bad at a time.
        const struct {
            const char* campo;
            const char* malo;
            const char* mensaje;
            const char* bueno;
        } casos[] = {
            {"ReferenciaCliente", "9", "Referencia Cliente No Valida ..", "5"},
            {"ReferenciaCliente", "5x", "Referencia Cliente No Valida ..", "5"},
            {"PiezaNumero", "1,5", "Importe Incorrecto ...", "12"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.malo);
            Teclea(lin, 0, f.ColumnaLinea(c.campo), c.malo);
            mensajes->limpia();
            QTest::keyClick(lin, Qt::Key_Return);
            EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
            // The line is not saved while any cell is refused, so LinCompras stays empty through
            // every case.
            EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);
            EXPECT_EQ(celda(c.campo), c.malo);  // the typing stays
            EXPECT_EQ(celda("Articulo"), "T1");
            Teclea(lin, 0, f.ColumnaLinea(c.campo), c.bueno);
        }
        // These four columns take free text and are typed without any refusal case.
        for (const auto& [campo, texto] :
             {std::pair{"VariosA", "va"}, {"VariosB", "vb"}, {"Tono", "T2"}, {"Calibre", "C3"}})
            Teclea(lin, 0, f.ColumnaLinea(campo), texto);
        mensajes->limpia();
        QTest::keyClick(lin, Qt::Key_Return);
        ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        pruebas::Captura(f, "THALBARANESENTRADAS_ColumnasVarios");
    }
    // The block has closed, so this is the stored row of the first screen. Units are 2, as typed
    // before the refusals.
    EXPECT_EQ(empresa.texto("select PiezaNumero || '|' || ReferenciaCliente || '|' || Tono || '|' || Calibre || "
                            "'|' || VariosA || '|' || VariosB || '|' || cast( Unidades as integer ) from LinCompras"),
              "12|5|T2|C3|va|vb|2");

    // Read back with the document; a change to another column keeps them.
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    f.activateWindow();
    // The test waits until the window is active before checking and typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTableWidget* lin = f.BLinCompras;
    // Two rows: the saved line, and the blank row for a new line.
    ASSERT_GE(lin->rowCount(), 2);
    for (const auto& [campo, texto] :
         {std::pair{"PiezaNumero", "12"}, {"ReferenciaCliente", "5"}, {"Tono", "T2"}, {"VariosB", "vb"}})
        EXPECT_EQ(lin->item(0, f.ColumnaLinea(campo))->text(), texto) << campo;
    // Only the units change, to 3; the select below shows the other columns stored on the line are
    // kept.
    Teclea(lin, 0, f.ColumnaLinea("Unidades"), "3");
    mensajes->limpia();
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select PiezaNumero || '|' || ReferenciaCliente || '|' || Tono || '|' || VariosA || "
                            "'|' || cast( Unidades as integer ) from LinCompras"),
              "12|5|T2|va|3");

    // Without their options they go; the piece number has none and stays.
    for (auto* x : {&o.VariosALC, &o.VariosBLC, &o.TonosCalibresLC, &o.ReferenciaClienteLC}) *x = QString("No");
    // AjustaPantalla is called again on the same screen, so the options just turned off hide their
    // columns without reopening it.
    f.AjustaPantalla();
    for (const char* campo : {"VariosA", "VariosB", "Tono", "Calibre", "ReferenciaCliente"})
        EXPECT_TRUE(lin->isColumnHidden(f.ColumnaLinea(campo))) << campo;
    EXPECT_FALSE(lin->isColumnHidden(f.ColumnaLinea("PiezaNumero")));
}

TEST_F(EmpresaColumnasEntradasTest, PanelDelArticuloSigueALaLineaActual) {
    // A FactoresCC item for user SYSDBA adds Sacos and Rollos to the units offered in the Factor
    // column.
    empresa.ejecuta(
        "insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'FactoresCC', 'Sacos,Rollos' )");
    PonOpciones({"FactorLC", "TextosLC"});
    // PonOpciones never turns TextosLC on, so it is set here after the call.
    OpCompras().TextosLC = QString("Si");
    THALBARANESENTRADAS f;
    f.AjustaPantalla();
    f.show();
    Cabecera(f);
    QTableWidget* lin = f.BLinCompras;
    Teclea(lin, 0, f.ColumnaLinea("Articulo"), "T1");
    Teclea(lin, 0, f.ColumnaLinea("Texto"), "Lote de obra");
    Teclea(lin, 0, f.ColumnaLinea("Unidades"), "3");
    mensajes->limpia();
    QTest::keyClick(lin, Qt::Key_Return);
    ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(empresa.texto("select Texto from LinCompras"), "Lote de obra");

    // Row 1 is the blank new-line row, so the article panel empties.
    lin->setCurrentCell(1, f.ColumnaLinea("Articulo"));  // the empty row: nothing to show
    EXPECT_TRUE(f.EDenominacion->text().isEmpty());
    EXPECT_TRUE(f.EActuales->text().isEmpty());
    // Moving back to the saved line fills the panel from its article and its text.
    lin->setCurrentCell(0, f.ColumnaLinea("Articulo"));
    EXPECT_EQ(f.EDenominacion->text(), "Azulejo Blanco");
    EXPECT_EQ(f.ELineasTexto->text(), "Lote de obra");
    // 37 on hand + 3 received = 40,00.
    EXPECT_EQ(f.EActuales->text(), "40,00");  // the 37 on hand and the 3 just received
    EXPECT_EQ(f.EMaximos->text(), "500,00");
    EXPECT_TRUE(f.EActuales->isVisible());
    pruebas::Captura(f, "THALBARANESENTRADAS_Panel");

    // The Factor column offers the designed units and the company's.
    lin->setCurrentCell(1, f.ColumnaLinea("Factor"));
    // editItem opens the Factor cell's editor, a combo named ListaFactor inside the viewport.
    lin->editItem(lin->item(1, f.ColumnaLinea("Factor")));
    auto* lista = lin->viewport()->findChild<QComboBox*>("ListaFactor");
    ASSERT_NE(lista, nullptr);
    // Palets is one of the built-in units; Rollos comes from the configuration item above.
    EXPECT_EQ(lista->findText("Palets") >= 0, true);
    EXPECT_EQ(lista->findText("Rollos") >= 0, true);

    // With customer references the stock figures give way to the reference's name.
    OpCompras().ReferenciaClienteLC = QString("Si");
    // A second screen is opened after ReferenciaClienteLC is turned on. The stock and maximum
    // fields are hidden there, and LActuales is 280 wide.
    THALBARANESENTRADAS g;
    g.show();
    EXPECT_FALSE(g.EActuales->isVisible());
    EXPECT_FALSE(g.EMaximos->isVisible());
    EXPECT_EQ(g.LActuales->width(), 280);
}

}  // namespace
