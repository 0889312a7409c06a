// The paged grid where it differs from the line grid: column records, its own cell painting, the
// navigation keys over TPaginador2011, the tab keys, lines made with the dataset's own operations,
// Enter that always moves on, the automatic line and the mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TDBGrid2011.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Materials of a production order, A, A, B, C, D, E, paged two (code, id) pairs at a time on the
// code: the ranges are A (two rows), B to C and D to E.
class TDBGrid2011Test : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        msg = r.get();
        core::ServicioMensajes::instala(std::move(r));
        EntornoUI::reinicia();
        b.ejecuta("create table Materiales (Id integer not null primary key, Codigo varchar(10), "
                  "Cantidad double precision, Unidades integer)");
        int id = 0;
        for (const char* c : {"A", "A", "B", "C", "D", "E"}) {
            ++id;
            b.ejecuta(QStringLiteral("insert into Materiales values (%1, '%2', %3, %4)").arg(id).arg(c).arg(id * 1.5).arg(id));
        }
        ds = std::make_unique<fb::DataSet>(&b.db(), &tr);
        ds->selectSql = QStringList{"select Id, Codigo, Cantidad, Unidades", "  from Materiales", " where Id > 0",
                                    " order by Codigo, Id"};
        ds->generateStatements("Materiales");
        ds->onNewRecord = [this](fb::DataSet& d) { d.fieldByName("Id").setInteger(++ultimoId); };
        pag.Registros = 2;
        pag.setDataSet(ds.get());

        grid = new TDBGrid2011(&w);
        new QVBoxLayout(&w);
        w.layout()->addWidget(grid);
        grid->AnadeColumna("Codigo", 80, "Código");
        grid->AnadeColumna("Cantidad", 80, "Cantidad");
        grid->AnadeColumna("Unidades", 80, "Unidades");
        grid->SetDataSource(&pag);
        pag.AbrePagina();
        grid->Loaded();
        w.resize(500, 300);
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        grid->setFocus();
    }

    void TearDown() override {
        delete grid;
        grid = nullptr;
        core::ServicioMensajes::instala(nullptr);
        EntornoUI::reinicia();
    }

    void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), tecla, mods);
    }
    QString Codigo() const { return ds->fieldByName("Codigo").asString(); }
    QString Celda(int fila, int columna = 0) const {
        return grid->model()->data(grid->model()->index(fila, columna)).toString();
    }
    int Id() const { return ds->fieldByName("Id").asInteger(); }

    pruebas::BaseDatosPrueba b;
    fb::Transaction tr{&b.db()};
    std::unique_ptr<fb::DataSet> ds;
    TPaginador2011 pag;
    core::RegistroMensajes* msg = nullptr;
    QWidget w;
    TDBGrid2011* grid = nullptr;
    int ultimoId = 100;
};

}  // namespace

TEST_F(TDBGrid2011Test, RegistrosDeColumnaYTitulos) {
    // The three columns of the fixture: one record each, titles centred in size 10.
    ASSERT_EQ(grid->Columns.Count(), 3);
    ASSERT_EQ(grid->Columnas.size(), 3u);
    EXPECT_EQ(grid->Columnas[1].NombreCampo, "Cantidad");
    EXPECT_EQ(grid->Columns[1]->Title.Caption, "Cantidad");
    EXPECT_EQ(grid->Columns[1]->Title.Alignment, Qt::AlignCenter);
    EXPECT_EQ(grid->Columns[1]->Title.Font.pointSize(), 10);
    EXPECT_EQ(grid->IndiceColumna("UNIDADES"), 2);
    EXPECT_EQ(grid->IndiceColumna("Id"), -1);

    // A grid whose only column has no field fills it.
    TDBGrid2011 otra;
    otra.Columns.Add();
    otra.AnadeColumna("Codigo", 120, "Código");
    ASSERT_EQ(otra.Columns.Count(), 1);
    EXPECT_EQ(otra.Columns[0]->FieldName, "Codigo");
    EXPECT_EQ(otra.Columns[0]->Width(), 120);

    // GuardaColumnas: nothing with one column; with more, a record per column, hidden ones at -1.
    TDBGrid2011 sola;
    sola.Columns.Add("Codigo");
    sola.GuardaColumnas();
    EXPECT_TRUE(sola.Columnas.empty());
    TDBGrid2011 varias;
    varias.SetDataSource(&pag);
    for (const char* c : {"Codigo", "Cantidad", "Unidades"}) varias.Columns.Add(c);
    varias.Columns[1]->SetVisible(false);
    varias.GuardaColumnas();
    ASSERT_EQ(varias.Columnas.size(), 3u);
    for (const TColumna& c : varias.Columnas) EXPECT_EQ(c.Picture, tpSinPicture);
    EXPECT_EQ(varias.Columns[1]->Width(), -1);
    EXPECT_EQ(varias.Columns[0]->Width(), 64);
}

TEST_F(TDBGrid2011Test, PintadoAlternoCerosYNegativos) {
    // Three rows: A 1,50 and 1; A 0 and 0; B -4,50 and -3.
    ds->selectSql[0] = "select Id, Codigo, cast(case when Id = 2 then 0 else Cantidad * (2 - Id) end as double "
                       "precision) as Cantidad, cast(Unidades * (2 - Id) as integer) as Unidades";
    pag.Registros = 3;
    pag.AbrePagina();
    ds->fieldByName("Cantidad").displayFormat = "#,##0.00";
    grid->RojoNegativo = true;
    grid->ColorAlternante = true;
    grid->viewport()->repaint();
    ASSERT_EQ(grid->model()->rowCount(), 3);

    const QColor blanco(Qt::white), gris(0xDC, 0xDC, 0xDC), seleccion = grid->palette().color(QPalette::Highlight);
    struct Caso {
        int fila;
        int columna;
        QColor brocha;
        bool seleccionada;
        QColor color;
        QString texto;
        bool rojo;
    };
    for (const Caso& c : {
             Caso{0, 0, blanco, false, blanco, "A", false},
             Caso{1, 0, blanco, false, gris, "A", false},
             Caso{2, 0, blanco, false, blanco, "B", false},
             Caso{1, 0, gris, false, blanco, "A", false},          // already grey: white
             Caso{1, 0, seleccion, true, seleccion, "A", false},   // a selected row keeps its colour
             Caso{0, 1, blanco, false, blanco, "1,50", false},
             Caso{1, 1, blanco, false, gris, "", false},           // 0 is painted empty
             Caso{2, 1, blanco, false, blanco, "-4,50", true},
             Caso{2, 2, blanco, false, blanco, "-3", true},
         }) {
        SCOPED_TRACE(testing::Message() << "fila " << c.fila << " columna " << c.columna);
        const TCeldaPintada p = grid->ComponeCelda(c.fila, grid->Columns[c.columna], c.brocha, c.seleccionada);
        EXPECT_TRUE(p.Pinta);
        EXPECT_EQ(p.Color, c.color);
        EXPECT_EQ(p.Texto.toStdString(), c.texto.toStdString());
        EXPECT_EQ(p.Rojo, c.rojo);
    }
    EXPECT_FALSE(grid->ComponeCelda(0, nullptr, blanco, false).Pinta);

    // A negative amount with thousands: red, its right end two pixels inside the cell.
    ds->selectSql[0] = "select Id, Codigo, cast(-1234.5 as double precision) as Cantidad, Unidades";
    pag.AbrePagina();
    ds->fieldByName("Cantidad").displayFormat = "#,##0.00";
    grid->viewport()->repaint();
    EXPECT_EQ(grid->ComponeCelda(0, grid->Columns[1], blanco, false).Texto.toStdString(), "-1.234,50");
    QImage imagen(120, 20, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    {
        QPainter p(&imagen);
        QStyleOptionViewItem o;
        o.index = grid->model()->index(0, 1);
        o.palette = grid->palette();
        o.font = grid->font();
        o.backgroundBrush = QBrush(blanco);
        grid->PintaCelda(grid, &p, QRect(10, 0, 100, 20), 1, grid->Columns[1], o);
    }
    int derecha = -1;
    for (int x = 0; x < imagen.width(); ++x)
        for (int y = 0; y < imagen.height(); ++y) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) derecha = x;
        }
    EXPECT_EQ(imagen.pixelColor(10, 0), blanco);  // the cell is filled
    EXPECT_EQ(imagen.pixelColor(9, 0), QColor(Qt::black));
    EXPECT_GE(derecha, 103);
    EXPECT_LE(derecha, 107);  // the cell ends at 109: the text two pixels inside it
}

TEST_F(TDBGrid2011Test, TeclasDeNavegacionPaginan) {
    // Down past the last row of a range loads the next one; Down clears the row selection.
    grid->selectRow(1);
    grid->selectRow(0);
    ASSERT_FALSE(grid->SelectedRows().isEmpty());
    Pulsa(Qt::Key_Down);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    EXPECT_EQ(Id(), 2);
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(Codigo(), "B");
    EXPECT_EQ(Celda(1), "C");
    Pulsa(Qt::Key_Down);
    Pulsa(Qt::Key_Down);
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(Codigo(), "E");
    // Down on the last row of the last range reloads it at its first row.
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(Codigo(), "D");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    Pulsa(Qt::Key_Up);  // before the first row: the range before, on its last row
    EXPECT_EQ(Codigo(), "C");

    // PgUp loads the range before; End the last range, Home the first.
    Pulsa(Qt::Key_PageUp);
    EXPECT_EQ(Celda(0), "A");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    Pulsa(Qt::Key_End);
    EXPECT_EQ(Codigo(), "E");
    Pulsa(Qt::Key_Home);
    EXPECT_EQ(Celda(1), "A");
    EXPECT_EQ(Id(), 1);

    // Ctrl+Z only clears the selection.
    grid->selectRow(1);
    Pulsa(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    EXPECT_EQ(Id(), 2);
}

TEST_F(TDBGrid2011Test, CtrlAvPagYRePagCambianLaPestanaQueLaContiene) {
    // Straight on a tab sheet, and on a panel inside one.
    for (const bool enPanel : {false, true}) {
        SCOPED_TRACE(enPanel ? "en panel" : "en pestaña");
        QTabWidget pestanas;
        auto* hoja = new QWidget;
        pestanas.addTab(new QWidget, "Primera");
        pestanas.addTab(hoja, "Lineas");
        pestanas.addTab(new QWidget, "Opciones");
        QWidget* padre = hoja;
        if (enPanel) {
            padre = new QWidget(hoja);
            new QVBoxLayout(hoja);
            hoja->layout()->addWidget(padre);
        }
        auto* g = new TDBGrid2011(padre);
        new QVBoxLayout(padre);
        padre->layout()->addWidget(g);
        g->Columns.Add("Codigo");
        g->SetDataSource(&pag);
        pestanas.setCurrentIndex(1);
        pestanas.show();
        QApplication::setActiveWindow(&pestanas);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(pestanas.currentIndex(), 2);
        QTest::keyClick(g, Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(g, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(pestanas.currentIndex(), 0);
        QTest::keyClick(g, Qt::Key_PageUp, Qt::ControlModifier);  // no page before the first
        EXPECT_EQ(pestanas.currentIndex(), 0);
    }
}

TEST_F(TDBGrid2011Test, LineasConLasOperacionesDelConjuntoDeDatos) {
    grid->TipoEdicion = teRapida;
    grid->TipoInsercion = tiAppend;

    // A dataset marked as filtered takes no new line.
    ds->setProperty("Filtered", true);
    bool alInsertar = false;
    grid->AlInsertar = [&](QObject*) { alInsertar = true; };
    Pulsa(Qt::Key_Insert);
    EXPECT_EQ(ds->state(), fb::DataSetState::Browse);
    EXPECT_FALSE(alInsertar);
    ASSERT_EQ(msg->mensajes.size(), 1u);
    EXPECT_EQ(msg->mensajes[0].texto, "Tabla Marcada como Solo Lectura ...");
    ds->setProperty("Filtered", false);

    // Appended after the two rows of the range; Enter writes and moves on even when the handler
    // says no.
    grid->AntesReturnColumna = [&](QObject*, const QString&, QString& valor) {
        valor = valor.toUpper();
        grid->Valid = false;
    };
    Pulsa(Qt::Key_Insert);
    ASSERT_EQ(ds->state(), fb::DataSetState::Insert);
    EXPECT_EQ(ds->recNo(), 3);
    QTest::keyClicks(QApplication::focusWidget(), "b");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Codigo(), "B");
    EXPECT_EQ(grid->SelectedIndex(), 1);
    grid->AntesReturnColumna = nullptr;
    grid->Valid = true;

    // A rejected column stays, its text selected; the Enter sent after it only clears the rejection.
    grid->AlValidarCampo = [&](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo == "CANTIDAD" && ds->fieldByName("Cantidad").asFloat() > 100) grid->Valid = false;
    };
    QTest::keyClicks(QApplication::focusWidget(), "500");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_TRUE(grid->Valid);
    EXPECT_EQ(grid->TextoEditor(), "500");
    QTest::keyClicks(QApplication::focusWidget(), "7");  // replaces the selected text
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 2);

    // The last column posts; the automatic line fires its events but not DespuesInsertar, and
    // AlCogerColumna last.
    QStringList eventos;
    grid->InsertaAutomatic = true;
    grid->DespuesInsertar = [&](QObject*) { eventos << "DespuesInsertar"; };
    grid->AntesInsertarAutomatic = [&](QObject*) { eventos << "AntesInsertarAutomatic"; };
    grid->AlInsertarAutomatic = [&](QObject*) { eventos << "AlInsertarAutomatic"; };
    grid->AlCogerColumna = [&](QObject*, const QString& campo) { eventos << "AlCogerColumna " + campo; };
    grid->AntesValidarRegistro = [&](QObject*) { eventos << "AntesValidarRegistro " + grid->ValoresFila.join('|'); };
    QTest::keyClicks(QApplication::focusWidget(), "9");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(eventos, (QStringList{"AntesValidarRegistro B|7|9", "AntesInsertarAutomatic", "AlInsertarAutomatic",
                                    "AlCogerColumna CODIGO"}));
    ASSERT_EQ(ds->state(), fb::DataSetState::Insert);
    Pulsa(Qt::Key_Escape);
    EXPECT_EQ(ds->state(), fb::DataSetState::Browse);
    ASSERT_TRUE(ds->locate("Id", 101));
    EXPECT_EQ(Codigo(), "B");
    EXPECT_EQ(ds->fieldByName("Cantidad").asFloat(), 7);
    EXPECT_EQ(ds->fieldByName("Unidades").asInteger(), 9);
}

TEST_F(TDBGrid2011Test, PrimeraColumnaDeSoloLecturaSeDejaAtrasAlEmpezarLinea) {
    grid->Columns[0]->ReadOnly = true;
    QStringList cogidas;
    grid->AlCogerColumna = [&](QObject*, const QString& campo) { cogidas << campo; };
    Pulsa(Qt::Key_Insert);
    ASSERT_EQ(ds->state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    // The move on takes the next column; the first column's name comes after it.
    EXPECT_EQ(cogidas, (QStringList{"CANTIDAD", "CODIGO"}));
}

TEST_F(TDBGrid2011Test, EventosDelRatonAntesQueLaRejilla) {
    struct Pulsacion {
        QString que;
        Qt::MouseButton boton;
        QPoint donde;
        int fila;  // the dataset's row when the event fired
    };
    std::vector<Pulsacion> vistas;
    grid->OnMouseDown = [&](QObject*, Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint p) {
        vistas.push_back({"abajo", boton, p, ds->recNo()});
    };
    grid->OnMouseUp = [&](QObject*, Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint p) {
        vistas.push_back({"arriba", boton, p, ds->recNo()});
    };
    const QPoint segunda = grid->visualRect(grid->model()->index(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, segunda);
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[0].que, "abajo");
    EXPECT_EQ(vistas[0].boton, Qt::LeftButton);
    EXPECT_EQ(vistas[0].donde, segunda);
    EXPECT_EQ(vistas[0].fila, 1);  // before the grid moved to the clicked row
    EXPECT_EQ(vistas[1].que, "arriba");
    EXPECT_EQ(ds->recNo(), 2);
}
