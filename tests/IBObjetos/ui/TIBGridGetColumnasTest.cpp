// The line grid's column operations by field name, its cell painting, its fitting into the
// parent, its buffer of copied lines and its frozen picture: the plain rules on their own, then
// on a grid showing a real table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

using fb::FieldType;

// ---------------------------------------------------------------------------------------------
// The rules alone

TEST(GridColumnasReglas, DecisionDePintadoPorTipoYTexto) {
    // Each case pairs a field type, the cell text and the red-for-negatives flag with the paint
    // decision expected from DecisionPintaCelda.
    struct Caso {
        FieldType tipo;
        const char* texto;
        bool rojo;
        TPintadoCelda esperado;
    };
    // Blanking ignores the red flag and the spaces around the text, as " 0,00 " shows. A negative
    // Float turns Rojo and a negative Integer or SmallInt turns RojoDerecha, but only while the
    // flag is set. An empty integer text stays Normal.
    const Caso casos[] = {
        {FieldType::Float, "0", false, TPintadoCelda::Vacia},
        {FieldType::Float, " 0,00 ", true, TPintadoCelda::Vacia},
        {FieldType::Float, "0,000000", false, TPintadoCelda::Vacia},
        {FieldType::Integer, "0", true, TPintadoCelda::Vacia},
        // Only the listed zero forms are blanked.
        {FieldType::Float, "0,0000000", false, TPintadoCelda::Normal},
        {FieldType::Float, "-3,5", true, TPintadoCelda::Rojo},
        {FieldType::Float, "-1.234,50", true, TPintadoCelda::Rojo},
        {FieldType::Float, "-3,5", false, TPintadoCelda::Normal},
        {FieldType::Integer, "-12", true, TPintadoCelda::RojoDerecha},
        {FieldType::SmallInt, "-1", true, TPintadoCelda::RojoDerecha},
        {FieldType::Integer, "12", true, TPintadoCelda::Normal},
        {FieldType::Integer, "", true, TPintadoCelda::Normal},
        // Texts are values, not amounts: neither blanked nor red.
        {FieldType::String, "0", true, TPintadoCelda::Normal},
        {FieldType::String, "-5", true, TPintadoCelda::Normal},
    };
    // The text, the numeric type and the flag are streamed on failure, so a failing row of the
    // table can be told from the others.
    for (const Caso& c : casos)
        EXPECT_EQ(DecisionPintaCelda(c.tipo, c.texto, c.rojo), c.esperado)
            << c.texto << " tipo " << static_cast<int>(c.tipo) << " rojo " << c.rojo;
}

// The numbers follow from the data built below. The visible columns need 169 pixels and the hidden
// 300-wide one adds nothing. The grid starts at left 7, width 10 and height 300 on a 1920-wide
// screen.
TEST(GridColumnasReglas, AjusteAlPadre) {
    // Two columns 100 and 50 wide take 15 + 102 + 52 = 169 pixels.
    auto datos = [](const QString& ajuste, int anchoPadre, int altoPadre, int altoOtros) {
        TDatosAjuste d;
        // Only visible columns count toward the width, so the hidden "Oculta" column is left out
        // of the 169.
        d.columnas = {{"Codigo", 100, true}, {"Importe", 50, true}, {"Oculta", 300, false}};
        d.columnaAjuste = ajuste;
        d.anchoPadre = anchoPadre;
        d.altoPadre = altoPadre;
        d.altoOtros = altoOtros;
        d.anchoPantalla = 1920;
        d.izquierda = 7;
        d.ancho = 10;
        d.alto = 300;
        return d;
    };
    // The expected left, width and height of the grid, the index of the widened column (-1 for
    // none) and that column's new width.
    struct Caso {
        const char* nombre;
        TDatosAjuste d;
        int izquierda, ancho, alto, columna, anchoColumna;
    };
    // 15 + 502 + 402 = 919 pixels of columns, wider than the 800 parent.
    TDatosAjuste anchas = datos("", 800, 400, 0);
    anchas.columnas = {{"A", 500, true}, {"B", 400, true}};
    // On a 200-wide screen the centred left, 100 - 84 - 20, is negative, so the grid goes to 2 as
    // when it fills the parent.
    TDatosAjuste izquierdaNegativa = datos("", 800, 400, 0);
    izquierdaNegativa.anchoPantalla = 200;
    // A 150 parent is narrower than the 169 the columns need, so the named column gets no extra
    // width and the grid takes 150 - 2.
    TDatosAjuste sinHueco = datos("importe", 150, 400, 0);
    const Caso casos[] = {
        // Centred on the screen: 960 - 84 - 20.
        {"sin columna", datos("", 800, 400, 0), 856, 199, 300, -1, 0},
        // The first column counts as none.
        {"primera columna", datos("CODIGO", 800, 400, 0), 856, 199, 300, -1, 0},
        // The named column takes what is left: 50 + 800 - 169 - 10.
        {"columna de ajuste", datos("importe", 800, 400, 0), 2, 798, 300, 1, 671},
        {"sin hueco no crece", sinHueco, 2, 148, 300, -1, 0},
        {"otros controles", datos("", 800, 400, 150), 856, 199, 248, -1, 0},
        // Lower than 100: 5 wider and 48 high...
        {"bajo", datos("", 800, 400, 320), 856, 204, 48, -1, 0},
        // ... or 60 when the columns fill it (919 wide into 800: 795 + 5).
        {"bajo y lleno", [&] {
             // Tall other controls combined with columns wider than the parent, so the low-height
             // rule and the width clamp meet.
             TDatosAjuste d = anchas;
             d.altoOtros = 320;
             return d;
         }(),
         481, 800, 60, -1, 0},
        {"mas ancho que el padre", anchas, 481, 795, 300, -1, 0},
        {"izquierda negativa", izquierdaNegativa, 2, 199, 300, -1, 0},
    };
    for (const Caso& c : casos) {
        // Each field of the result is checked against the case by name. With the named column the
        // grid spans the parent from 2: 800 - 2 = 798. With other controls the height is 400 - 150
        // - 2 = 248.
        const TResultadoAjuste r = CalculaAjusteTamano(c.d);
        EXPECT_EQ(r.izquierda, c.izquierda) << c.nombre;
        EXPECT_EQ(r.ancho, c.ancho) << c.nombre;
        EXPECT_EQ(r.alto, c.alto) << c.nombre;
        EXPECT_EQ(r.columnaAncha, c.columna) << c.nombre;
        // The column width is only meaningful when a column was chosen, so it is skipped for -1.
        if (c.columna >= 0) {
            EXPECT_EQ(r.anchoColumna, c.anchoColumna) << c.nombre;
        }
    }
}

TEST(GridColumnasReglas, LineaCopiadaSinBarrasYConPiezasVacias) {
    // Joining removes every bar inside a piece ("a|b" becomes "ab" and "|" becomes empty), so each
    // '|' left is a separator and splitting gives back exactly four pieces.
    const QString linea = UneLineaCopiada({"a|b", "", "|", "3,5"});
    EXPECT_EQ(linea, "ab|||3,5");
    EXPECT_EQ(SeparaLineaCopiada(linea), (QStringList{"ab", "", "", "3,5"}));
    // An empty line splits into one empty piece, not into an empty list.
    EXPECT_EQ(SeparaLineaCopiada(QString()), QStringList{QString()});
}

// ---------------------------------------------------------------------------------------------
// Columns by field name, on a grid without data

TEST(GridColumnas, OperacionesPorNombreDeCampo) {
    // A message recorder replaces the service, so whatever the grid reports is recorded instead of
    // shown. It is removed at the end of the test.
    auto p = std::make_unique<core::RegistroMensajes>();
    core::ServicioMensajes::instala(std::move(p));
    TIBGridGet g;
    // With no columns nothing happens and nothing breaks.
    g.OcultaColumna("Codigo");
    g.BorraColumnaTitulo("X");
    g.SeleccionaCampo("Codigo");
    g.ValidaListaColumna();
    // AvanzaColumna starts set. Selecting a field below clears it.
    EXPECT_TRUE(g.AvanzaColumna);
    EXPECT_EQ(g.IndiceColumna("Codigo"), -1);

    // "CODIGO" at index 2 names the same field as "Codigo" in other letters, so the lookups below
    // show both the case-blind match and which duplicate wins.
    g.Columns.Add("Codigo", "Código", 60);
    g.Columns.Add("Importe", "Importe", 80);
    g.Columns.Add("CODIGO", "Copia", 40);
    g.Columns.Add("Texto", "Texto", 120);

    EXPECT_EQ(g.IndiceColumna("importe"), 1);
    EXPECT_EQ(g.IndiceColumna("codigo"), 0);
    EXPECT_EQ(g.IndiceColumna("Nada"), -1);
    EXPECT_FALSE(g.EsColumnaVisible("Nada"));

    // Show and hide act on the first column of the field only.
    g.OcultaColumna("codigo");
    EXPECT_FALSE(g.Columns[0]->Visible());
    EXPECT_TRUE(g.Columns[2]->Visible());
    EXPECT_FALSE(g.EsColumnaVisible("Codigo"));
    EXPECT_TRUE(g.isColumnHidden(0));
    g.MuestraColumna("Codigo");
    EXPECT_TRUE(g.EsColumnaVisible("Codigo"));

    // Showing with a width reaches every column of the field; width 0 keeps the width.
    g.Columns[0]->SetVisible(false);
    g.Columns[2]->SetVisible(false);
    g.MuestraColumnaAncho("codigo", 90);
    EXPECT_TRUE(g.Columns[0]->Visible());
    EXPECT_TRUE(g.Columns[2]->Visible());
    EXPECT_EQ(g.Columns[0]->Width(), 90);
    EXPECT_EQ(g.Columns[2]->Width(), 90);
    g.MuestraColumnaAncho("Importe", 0);
    EXPECT_EQ(g.Columns[1]->Width(), 80);

    // The new title reaches both columns of the field and the model's header, which is what the
    // view paints.
    g.PonTituloColumna("CODIGO", "Referencia");
    EXPECT_EQ(g.Columns[0]->Title.Caption, "Referencia");
    EXPECT_EQ(g.Columns[2]->Title.Caption, "Referencia");
    EXPECT_EQ(g.model()->headerData(2, Qt::Horizontal).toString(), "Referencia");

    // With several matching titles the last one becomes current.
    g.SeleccionaColumnaTitulo("referencia");
    EXPECT_EQ(g.SelectedIndex(), 2);
    g.SeleccionaCampo("texto");
    EXPECT_EQ(g.SelectedIndex(), 3);
    EXPECT_FALSE(g.AvanzaColumna);

    // The saved row values are indexed like the columns, so "importe" replaces position 1.
    g.ValoresFila = QStringList{"a", "b", "c", "d"};
    g.PonValorGuardado("importe", "12,5");
    EXPECT_EQ(g.ValoresFila, (QStringList{"a", "12,5", "c", "d"}));
    g.ValoresFila.clear();
    g.PonValorGuardado("importe", "1");  // no saved values: nothing to replace
    EXPECT_TRUE(g.ValoresFila.isEmpty());

    // Deleting a column takes its column format along.
    g.CamposColumna = QStringList{"Codigo", "Importe", "Codigo", "Texto"};
    g.FormatosColumna = QStringList{"", "##,###,###.##", "", ""};
    g.BorraColumna("importe");
    EXPECT_EQ(g.Columns.Count(), 3);
    EXPECT_EQ(g.IndiceColumna("Importe"), -1);
    EXPECT_EQ(g.CamposColumna, (QStringList{"Codigo", "Codigo", "Texto"}));
    EXPECT_EQ(g.FormatosColumna, (QStringList{"", "", ""}));
    // Titles are matched without regard to case. An unknown title below leaves the columns as they
    // are.
    g.BorraColumnaTitulo("TEXTO");
    EXPECT_EQ(g.Columns.Count(), 2);
    EXPECT_EQ(g.CamposColumna, (QStringList{"Codigo", "Codigo"}));
    g.BorraColumnaTitulo("nada");
    EXPECT_EQ(g.Columns.Count(), 2);
    core::ServicioMensajes::instala(nullptr);
}

// ---------------------------------------------------------------------------------------------
// On a real table

class GridColumnasDatos : public ::testing::Test {
protected:
    // Three rows are prepared for the painting and copy tests. Row 1 has a text with a bar, Codigo
    // "0", Cantidad -12 and Importe 0. Row 2 has bars at both ends of its text and Importe -3.5.
    // Row 3 is plain.
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        // The service holds the recorder, and msg keeps a plain pointer to it so the tests can
        // read answers and texts.
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        d = std::make_unique<TIBDataGet>(&b.db());
        d->Loaded();
        d->NombreTabla = "Lineas";
        d->IBCamposGet.Declara("Primario", tpEntero, 10, "Número");
        d->IBCamposGet.Declara("Codigo", tpSinPicture, 10, "Código");
        d->IBCamposGet.Declara("Texto", tpSinPicture, 30, "Descripción");
        d->IBCamposGet.Declara("Cantidad", tpEntero, 10, "Cantidad");
        d->IBCamposGet.Declara("Importe", tpEuros, 10, "Importe");
        d->CreaTabla();
        b.ejecuta("insert into Lineas values (1, '0', 'uno|con barra', -12, 0)");
        b.ejecuta("insert into Lineas values (2, 'B', '|dos|', 5, -3.5)");
        b.ejecuta("insert into Lineas values (3, 'C', 'tres', 7, 20)");
        // Every grid in these tests reaches the dataset through this data source.
        fuente.setDataSet(d.get());
    }
    void TearDown() override {
        // The grid is a child of the window, so it goes first. Destroying the window first would
        // delete it under the unique_ptr.
        grid.reset();
        ventana.reset();
        d.reset();
        core::ServicioMensajes::instala(nullptr);
    }

    // Builds the statements the grid needs for reading, inserting, updating and deleting, then
    // opens the dataset.
    void Abre() {
        d->NuevaSelect();
        d->selectSql << "Select * From Lineas" << "Order By Primario";
        d->MontaInsert();
        d->MontaUpdate();
        // The update and delete find the row by its old key, so edits to Primario still reach the
        // stored row.
        d->modifySql << "where Primario = :Old_Primario";
        d->deleteSql = QStringList{"delete from Lineas where Primario = :Old_Primario"};
        // Commit-retaining keeps the dataset open after each commit. CortaLasLineasSeleccionadas
        // overrides this after opening.
        d->TipoTransaccion = ttCommitRetaining;
        d->Abre();
        ASSERT_TRUE(d->active());
    }

    // A grid on screen showing the table, with the given columns (none: from the declarations).
    void MontaGrid(const QStringList& campos) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(700, 300);
        grid = std::make_unique<TIBGridGet>(ventana.get());
        grid->setGeometry(0, 0, 680, 280);
        // A caption of "." lets TitulosAlCargar replace it with the declared label.
        for (const QString& c : campos) grid->Columns.Add(c, ".", 110);
        grid->SetDataSource(&fuente);
        grid->TitulosAlCargar();
        // The window is shown, activated and focused so painting and key events reach the grid as
        // they would on screen.
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        ventana->activateWindow();
        grid->setFocus();
    }

    // Ctrl and a letter, as the keyboard sends it. Each event keeps its own address for the
    // whole test: the grid tells an event it has already handled by its address.
    void PulsaCtrl(Qt::Key tecla) {
        // The text carries the control character the keyboard sends: for Ctrl+C, Key_C - Key_A + 1
        // = 3.
        teclas.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, tecla, Qt::ControlModifier,
                                                     QString(QChar(tecla - Qt::Key_A + 1))));
        QApplication::sendEvent(grid.get(), teclas.back().get());
    }

    // Whole rows are selected in the order given. CortaLasLineasSeleccionadas shows that the
    // copied lines follow this order.
    void SeleccionaFilas(std::initializer_list<int> filas) {
        for (int f : filas)
            grid->selectionModel()->select(grid->model()->index(f, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // What another connection sees.
    QString Vista(const QString& sql) {
        // A separate transaction, committed here, sees only committed work, so a match proves the
        // grid's changes were committed. Fields are joined by commas and rows by semicolons.
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql(sql);
        s.execQuery();
        QStringList filas;
        while (!s.eof()) {
            QStringList c;
            for (int i = 0; i < s.fieldCount(); ++i) c << s.field(i).asString();
            filas << c.join(',');
            s.next();
        }
        t.commit();
        return filas.join(';');
    }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    std::unique_ptr<TIBDataGet> d;
    FuenteDatos fuente;
    std::unique_ptr<QWidget> ventana;
    std::unique_ptr<TIBGridGet> grid;
    // The events live in this vector until the fixture is destroyed, so their addresses are never
    // reused within a test.
    std::vector<std::unique_ptr<QKeyEvent>> teclas;
};

TEST_F(GridColumnasDatos, TitulosAlCargarYCampoOculto) {
    Abre();
    MontaGrid({"Codigo", "Importe", "NoDeclarado"});
    // "." takes the declared label; an undeclared column keeps its caption.
    EXPECT_EQ(grid->Columns[0]->Title.Caption, "Código");
    EXPECT_EQ(grid->Columns[1]->Title.Caption, "Importe");
    EXPECT_EQ(grid->Columns[2]->Title.Caption, ".");
    // Loaded titles are horizontally centred, 10 points and not bold.
    EXPECT_EQ(grid->Columns[0]->Title.Alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid->Columns[0]->Title.Font.pointSize(), 10);
    EXPECT_FALSE(grid->Columns[0]->Title.Font.bold());
    EXPECT_TRUE(grid->Options().testFlag(dgMultiSelect));  // browse display

    // Hiding the dataset's field hides its column and rebuilds the column formats.
    grid->OcultaCampo("IMPORTE");
    EXPECT_FALSE(d->fieldByName("Importe").visible);
    EXPECT_FALSE(grid->EsColumnaVisible("Importe"));
    EXPECT_TRUE(grid->isColumnHidden(1));
    // The column formats are rebuilt by field. "NoDeclarado" has no dataset field and gets an
    // empty entry.
    EXPECT_EQ(grid->CamposColumna, (QStringList{"Codigo", "Importe", ""}));

    // A grid without columns gets one per declaration, titled by its label.
    TIBGridGet vacio;
    vacio.SetDataSource(&fuente);
    vacio.TitulosAlCargar();
    ASSERT_EQ(vacio.Columns.Count(), 5);
    EXPECT_EQ(vacio.Columns[2]->FieldName, "Texto");
    EXPECT_EQ(vacio.Columns[2]->Title.Caption, "Descripción");
}

TEST_F(GridColumnasDatos, ListaDeLaColumnaValidaElCampo) {
    Abre();
    MontaGrid({"Codigo", "Texto"});
    // Rows 1 and 2 hold "0" and "B", which are in the list. Row 3 holds "C", which is not.
    grid->Columns[0]->PickList = QStringList{"0", "B"};
    grid->SetSelectedIndex(0);
    struct Caso {
        int fila;
        bool valido;
    };
    for (const Caso c : {Caso{1, true}, Caso{2, true}, Caso{3, false}}) {
        d->setRecNo(c.fila);
        // Valid is preset to the opposite answer, so each case proves ValidaListaColumna sets it
        // both ways.
        grid->Valid = !c.valido;
        grid->ValidaListaColumna();
        EXPECT_EQ(grid->Valid, c.valido) << c.fila;
    }
}

// Counts the pixels of a colour family inside a rectangle of the picture.
struct Pixeles {
    int rojos = 0;
    int oscuros = 0;
    // Stays -1 when no red pixel is found.
    int maxXRojo = -1;
};

// QRect's right and bottom are inclusive, hence the <= bounds. Red needs red above 150 with green
// and blue below 110. Dark needs all three below 110. White and grey pixels count as neither.
Pixeles Cuenta(const QImage& img, const QRect& r) {
    Pixeles p;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
                ++p.rojos;
                p.maxXRojo = std::max(p.maxXRojo, x);
            } else if (c.red() < 110 && c.green() < 110 && c.blue() < 110) {
                ++p.oscuros;
            }
        }
    return p;
}

TEST_F(GridColumnasDatos, PintaCeroVacioYNegativosEnRojo) {
    Abre();
    MontaGrid({"Codigo", "Cantidad", "Importe"});
    // With no current cell and no selection, no highlight colour falls inside the cells being
    // counted.
    grid->setCurrentIndex(QModelIndex());
    grid->ClearSelectedRows();
    auto pinta = [&] {
        // The viewport is rendered onto white, so only ink drawn by the grid shows up as red or
        // dark.
        QImage img(grid->viewport()->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        grid->viewport()->render(&img);
        return img;
    };
    auto celda = [&](int fila, int col) { return grid->visualRect(grid->model()->index(fila, col)); };

    grid->RojoNegativo = true;
    QImage img = pinta();
    // Row 1: Codigo "0" (a text) is drawn; Cantidad -12 red at the right; Importe 0 empty.
    EXPECT_GT(Cuenta(img, celda(0, 0)).oscuros, 0);
    const Pixeles menos12 = Cuenta(img, celda(0, 1));
    EXPECT_GT(menos12.rojos, 0);
    const QRect r12 = celda(0, 1);
    // Right alignment puts the rightmost red pixel 2 to 6 pixels inside the cell's right edge.
    EXPECT_LE(menos12.maxXRojo, r12.x() + r12.width() - 2);
    EXPECT_GE(menos12.maxXRojo, r12.x() + r12.width() - 6);
    const Pixeles cero = Cuenta(img, celda(0, 2));
    // The blanked zero leaves no ink at all in its cell.
    EXPECT_EQ(cero.rojos + cero.oscuros, 0);
    // Row 2: -3,50 in red; row 3: 20,00 in the normal colour.
    EXPECT_GT(Cuenta(img, celda(1, 2)).rojos, 0);
    EXPECT_EQ(Cuenta(img, celda(1, 2)).oscuros, 0);
    EXPECT_EQ(Cuenta(img, celda(2, 2)).rojos, 0);
    EXPECT_GT(Cuenta(img, celda(2, 2)).oscuros, 0);

    // Without the flag, -12 is drawn in the normal dark colour and -3,50 has no red.
    grid->RojoNegativo = false;
    img = pinta();
    EXPECT_EQ(Cuenta(img, celda(0, 1)).rojos, 0);
    EXPECT_GT(Cuenta(img, celda(0, 1)).oscuros, 0);
    EXPECT_EQ(Cuenta(img, celda(1, 2)).rojos, 0);
    // Painting must raise no messages.
    EXPECT_TRUE(msg->mensajes.empty());
}

TEST_F(GridColumnasDatos, CopiaDosLineasYLasPegaAlFinal) {
    Abre();
    MontaGrid({"Primario", "Codigo", "Texto"});
    SeleccionaFilas({0, 1});
    ASSERT_EQ(grid->SelectedRows().size(), 2);

    // Answered Cancel: nothing is copied.
    msg->respuestas = {core::Respuesta::Cancel};
    PulsaCtrl(Qt::Key_C);
    EXPECT_TRUE(grid->LineasCopiadas.isEmpty());
    ASSERT_EQ(msg->textos().size(), 1);
    EXPECT_EQ(msg->textos()[0], "Seguro de querer Copiar al Portapapeles la Lineas Seleccionadas ...     ");

    // With no answer left in the queue the copy goes ahead.
    PulsaCtrl(Qt::Key_C);
    // The bars are gone from the texts. Numbers use a decimal comma, and a zero amount is kept as
    // "0".
    EXPECT_EQ(grid->LineasCopiadas, (QStringList{"1|0|unocon barra|-12|0", "2|B|dos|5|-3,5"}));

    // Ctrl+V asks first and then appends the buffer. The grid ends back on its data source, with
    // the dataset in browse and five rows.
    PulsaCtrl(Qt::Key_V);
    EXPECT_EQ(msg->textos().last(), "Seguro de querer Pegar las Lineas alojadas en el Portapapeles ...     ");
    EXPECT_EQ(grid->DataSource(), &fuente);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 5);
    // Kept for good, keys and all.
    EXPECT_EQ(Vista("select Primario, Codigo, Texto, Cantidad, Importe from Lineas order by Primario, Texto"),
              "1,0,unocon barra,-12,0;1,0,uno|con barra,-12,0;2,B,dos,5,-3,5;2,B,|dos|,5,-3,5;3,C,tres,7,20");

    // A form's own copy replaces the grid's.
    int propias = 0;
    // The handler gets the grid as sender. The buffer stays at the two lines copied before, so the
    // grid's own copy does not run.
    grid->AlCopiarLineas = [&](QObject* s) {
        EXPECT_EQ(s, grid.get());
        ++propias;
    };
    grid->CopiaLineas();
    EXPECT_EQ(propias, 1);
    EXPECT_EQ(grid->LineasCopiadas.size(), 2);
}

TEST_F(GridColumnasDatos, CortaLasLineasSeleccionadas) {
    // Abre sets commit-retaining itself, so commit is set again after opening.
    d->TipoTransaccion = ttCommit;
    Abre();
    d->TipoTransaccion = ttCommit;  // every deletion ends the work, as many forms do
    MontaGrid({"Primario", "Texto"});
    SeleccionaFilas({2, 0});
    PulsaCtrl(Qt::Key_X);
    EXPECT_EQ(msg->textos().value(0), "Seguro de querer Cortar al PortaPapeles las Lineas Seleccionadas ...     ");
    // The buffer follows the selection order, row 3 before row 1. The committed deletion leaves
    // only row 2 for another connection.
    EXPECT_EQ(grid->LineasCopiadas, (QStringList{"3|C|tres|7|20", "1|0|unocon barra|-12|0"}));
    EXPECT_EQ(Vista("select Primario from Lineas"), "2");
}

TEST_F(GridColumnasDatos, BufferQueNoEncajaNoSePega) {
    Abre();
    MontaGrid({"Primario", "Texto"});
    // The check is against the dataset's five fields, not the grid's two columns. The second line
    // has three pieces, so nothing is pasted, not even the fitting first line.
    grid->LineasCopiadas = QStringList{"8|H|ocho|1|1", "9|I|nueve"};
    grid->PegaLineas();
    // Calling PegaLineas directly asks nothing. The only text is the mismatch notice.
    EXPECT_EQ(msg->textos(), QStringList{"Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, "
                                         "no se ha Pegado ninguna ..."});
    EXPECT_EQ(d->recordCount(), 3);
    EXPECT_EQ(Vista("select count(*) from Lineas"), "3");
    EXPECT_EQ(grid->DataSource(), &fuente);
}

TEST_F(GridColumnasDatos, PegadoQueFallaAMitadDiceCuantasLineasEntraron) {
    // The check constraint makes the second line (Cantidad 5000) fail after the first one is
    // stored.
    b.ejecuta("alter table Lineas add constraint CantidadRazonable check (Cantidad < 1000)");
    Abre();
    MontaGrid({"Primario", "Texto"});
    grid->LineasCopiadas = QStringList{"8|H|ocho|1|1", "9|I|nueve|5000|1", "10|J|diez|1|1"};
    grid->PegaLineas();
    ASSERT_EQ(msg->textos().size(), 1);
    // The line after the failure is not attempted. Row 8 stays committed, and the message counts 1
    // of 3.
    EXPECT_TRUE(msg->textos()[0].startsWith("Ha Ocurrido un Error al Pegar las Lineas, se han Pegado 1 de 3 ..."))
        << msg->textos()[0].toStdString();
    EXPECT_EQ(Vista("select Primario from Lineas order by Primario"), "1;2;3;8");
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(grid->DataSource(), &fuente);
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

TEST_F(GridColumnasDatos, CongelaMuestraUnaImagenYSueltaElDataset) {
    Abre();
    MontaGrid({"Primario", "Texto"});
    // A second grid on the same dataset, through its own data source.
    TIBGridGet otro(ventana.get());
    FuenteDatos otraFuente;
    otraFuente.setDataSet(d.get());
    otro.SetDataSource(&otraFuente);

    grid->Congela();
    EXPECT_TRUE(grid->Congelado());
    EXPECT_EQ(grid->DataSource(), nullptr);
    // The frozen picture is a label that is a direct child of the grid and covers it fully.
    QLabel* imagen = grid->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(imagen, nullptr);
    EXPECT_EQ(imagen->geometry(), QRect(0, 0, grid->width(), grid->height()));
    EXPECT_EQ(imagen->pixmap().deviceIndependentSize().toSize(), grid->size());
    EXPECT_TRUE(imagen->isVisible());
    // The dataset changes without the grid following it.
    d->last();
    // With the data source dropped, the dataset's move leaves the grid's model empty.
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // Freezing another grid gives the first one its data back.
    otro.Congela();
    EXPECT_FALSE(grid->Congelado());
    EXPECT_EQ(grid->DataSource(), &fuente);
    EXPECT_EQ(grid->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_TRUE(otro.Congelado());

    otro.Descongela();
    EXPECT_EQ(otro.DataSource(), &otraFuente);
    EXPECT_EQ(otro.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    otro.Descongela();  // thawing twice keeps the data source
    EXPECT_EQ(otro.DataSource(), &otraFuente);
    // The first grid shows the table's three rows again.
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(GridColumnasDatos, AjustaTamanoEnUnPanel) {
    Abre();
    QFrame panel;
    panel.resize(600, 400);
    // The label above the grid counts as another control, so the grid height is 400 - 30 - 2 =
    // 368.
    auto* titulo = new QLabel("Lineas", &panel);
    titulo->setGeometry(0, 0, 600, 30);
    auto* g = new TIBGridGet(&panel);
    g->setGeometry(10, 40, 300, 300);
    g->Columns.Add("Codigo", "", 100);
    g->Columns.Add("Texto", "", 200);
    g->SetDataSource(&fuente);
    // The column is named in upper case and matched to "Texto" anyway.
    g->ColumnaAjuste = "TEXTO";
    g->AjustaTamano();
    // 15 + 102 + 202 = 319: the text column takes 600 - 319 - 10 more.
    EXPECT_EQ(g->geometry(), QRect(2, 40, 598, 400 - 30 - 2));
    EXPECT_EQ(g->Columns[1]->Width(), 200 + 600 - 319 - 10);
    // 200 + 271 = 471, and the view's own column width follows the column object.
    EXPECT_EQ(g->columnWidth(1), 471);
    // The panel is resized to the grid's height plus 10.
    EXPECT_EQ(panel.height(), 368 + 10);
}

TEST_F(GridColumnasDatos, SeleccionaCampoAlValidarDetieneElAvance) {
    Abre();
    MontaGrid({"Codigo", "Texto", "Cantidad"});
    grid->TipoEdicion = teRapida;
    // The field name arrives in upper case. Selecting another field inside the validation sends
    // the advance to that field.
    grid->AlValidarCampo = [&](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo == "CODIGO") grid->SeleccionaCampo("Cantidad");
    };
    grid->EditaLinea();
    ASSERT_EQ(d->state(), fb::DataSetState::Edit);
    ASSERT_EQ(grid->SelectedIndex(), 0);
    // From column 0, the validation of CODIGO moves to Cantidad at index 2 rather than the next
    // column. AvanzaColumna is set again afterwards.
    grid->SiguienteColumna();
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_TRUE(grid->AvanzaColumna);
    // The edit is cancelled so the dataset leaves edit state before TearDown.
    grid->CancelaEdicion();
}

}  // namespace
