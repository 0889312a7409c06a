// The small search dialog: the rules that turn the search record into parameters and rows, and
// the three variants driven as a user would (typed text, Enter, Esc, the calendar), each read
// back through DevuelveResultado.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/BaseDatosPrueba.h"

// Readable texts in the failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Turns the (name, value) pairs of ParametrosBusqueda into "name=value" joined by ';', in the
// order they are given. It yields an empty string when there are no pairs.
QString Parametros(const QStringList& select, const QString& texto) {
    QStringList r;
    for (const auto& [n, v] : ParametrosBusqueda(select, texto)) r << n + '=' + v;
    return r.join(';');
}

}  // namespace

// Each placeholder gives one pair, and its value is the typed text cut to fit the placeholder's
// use. With "substring(... from 1 for 6)", "ABCDEFGH" gives "ABCDEF". A plain comparison keeps all
// 150 characters. "containing" alone cuts to 100.
TEST(TBuscarReglas, ParametrosDelTextoTecleado) {
    const QString largo(150, QLatin1Char('x'));
    struct Caso {
        QStringList select;
        QString texto;
        QString esperado;
    };
    // The same name used twice gives two pairs, each with its own cut: 12 characters and then the
    // whole 16. Empty text still gives a pair with an empty value. A select with no placeholder
    // gives none.
    const Caso casos[] = {
        {{"Select * From Pedidos", "where Serie = 'A'",
          "   and (    Pedido containing substring( :InValor1 from 1 for 6 )"},
         "ABCDEFGH", "InValor1=ABCDEF"},
        {{"where Codigo >= :InValor2"}, largo, "InValor2=" + largo},
        {{"where Nombre containing :InValor1"}, largo, "InValor1=" + largo.left(100)},
        {{"where (Nombre containing :InValor1 or Codigo = :InValor3)"}, "ab", "InValor1=ab;InValor3=ab"},
        {{"where Nombre containing substring(:InValor1 from 1 for 12)", "or Alias = :InValor1"},
         "0123456789ABCDEF", "InValor1=0123456789AB;InValor1=0123456789ABCDEF"},
        {{"where Codigo >= :InValor1"}, "", "InValor1="},
        {{"Select * From Familias"}, "abc", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Parametros(c.select, c.texto), c.esperado) << c.select.join(' ').toStdString();

    // The line holding the placeholder is dropped whole and the lines around it are kept in order.
    EXPECT_EQ(SelectSinParametros({"Select * From F", "where Codigo >= :InValor1", "Order By Codigo"}),
              (QStringList{"Select * From F", "Order By Codigo"}));
    // Splits on commas and trims each item. Blank text gives no items rather than one empty item.
    EXPECT_EQ(ItemsBuscar(" Codigo , Nombre,Fecha "), (QStringList{"Codigo", "Nombre", "Fecha"}));
    EXPECT_TRUE(ItemsBuscar("  ").isEmpty());
}

// Each string is split on '|' and kept when any cell contains the text, case-sensitively. So "ab"
// keeps 001 through its third cell and 004 through "Cabina", but not 002's "AB". Empty text keeps
// every row.
TEST(TBuscarReglas, FiltroDeCadenas) {
    const QStringList cadenas{"001|Tabla|ab", "002|Silla|AB", "003|Mesa|x", "004|Cabina|y"};
    auto codigos = [&](const QString& texto) {
        QStringList r;
        for (const QStringList& fila : FiltraCadenas(cadenas, texto)) r << fila.first();
        return r;
    };
    EXPECT_EQ(codigos("ab"), (QStringList{"001", "004"}));  // case-sensitive, any cell
    EXPECT_EQ(codigos(""), (QStringList{"001", "002", "003", "004"}));
    EXPECT_TRUE(codigos("zz").isEmpty());
    EXPECT_EQ(FiltraCadenas(cadenas, "Mesa").front(), (QStringList{"003", "Mesa", "x"}));
}

namespace {

// Every dialog test runs with a fresh message log and environment. TearDown also frees the clock
// that FechaDelCalendario fixes.
class THBuscarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        EntornoUI::reinicia();
    }
    void TearDown() override {
        core::ServicioMensajes::instala(nullptr);
        EntornoUI::reinicia();
        core::Reloj::libera();
    }

    // The dialog must be shown and active before focus moves and key clicks in the tests take
    // effect.
    static void Muestra(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
    }

    core::RegistroMensajes* msg = nullptr;
};

// A small families table and the record a form would fill for it.
class THBuscarLista : public THBuscarTest {
protected:
    void SetUp() override {
        THBuscarTest::SetUp();
        b.ejecuta("create table Familias (Codigo varchar(6) not null primary key, Nombre varchar(30), "
                  "Activa char(2), C4 integer, C5 integer, C6 integer, C7 integer, C8 integer)");
        // One name holds an apostrophe. It is doubled for the SQL literal at insert time and then
        // checked as stored data by the quote tests. C4 takes 1 to 4, and C5 to C8 hold 5 to 8 on
        // every row.
        const char* filas[][3] = {{"A01", "Abonos", "Si"}, {"B02", "Bulbos", "No"},
                                  {"C03", "D'Ocon semillas", "Si"}, {"D04", "Herramientas", "No"}};
        int n = 0;
        for (const auto& f : filas)
            b.ejecuta(QString("insert into Familias values ('%1', '%2', '%3', %4, 5, 6, 7, 8)")
                          .arg(f[0], QString(f[1]).replace("'", "''"), f[2])
                          .arg(++n));
        r.BaseDatosBuscar = &b.db();
        r.Titulo = "Familias";
        // The two search fields pair one to one with the two pictures and the two selects: Select1
        // for Codigo, which compares with >=, and Select2 for Nombre, which uses containing on the
        // first 10 characters.
        r.CamposBusqueda = "Codigo, Nombre";
        r.PicturesBusqueda = "Serie, SinPicture";
        r.Columnas = "Codigo, Nombre, A";
        r.AnchosColumnas = "60, 200, 20";
        r.Select1 = {"Select Codigo, Nombre, Activa As A From Familias", "where Codigo >= :InValor1",
                     "Order By Codigo"};
        r.Select2 = {"Select Codigo, Nombre, Activa As A From Familias",
                     "where Nombre containing substring(:InValor1 from 1 for 10)", "Order By Codigo"};
    }

    pruebas::BaseDatosPrueba b;
    TBuscar r;
};

}  // namespace

// PreparaLista opens the first choice with no filter, so all four families are listed. Its field
// names come back upper-case, "NOMBRE".
TEST_F(THBuscarLista, PreparaMuestraLaPrimeraEleccionSinFiltrar) {
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    EXPECT_EQ(h.windowTitle(), "Familias");
    ASSERT_TRUE(h.FBuscar.active());
    h.FBuscar.last();
    EXPECT_EQ(h.FBuscar.recordCount(), 4);
    EXPECT_EQ(h.CBuscar->count(), 2);
    EXPECT_EQ(h.CBuscar->currentText(), "Codigo");
    EXPECT_EQ(h.EBuscar->TipoPicture, tpSerie);
    ASSERT_EQ(h.BBuscar->Columns.Count(), 3);
    EXPECT_EQ(h.BBuscar->Columns[1]->FieldName, "NOMBRE");
    EXPECT_EQ(h.BBuscar->Columns[1]->Width(), 200);
    EXPECT_FALSE(h.BBuscar->horizontalHeader()->isVisible());
    // The header above mirrors the columns, one pixel wider each.
    ASSERT_EQ(h.HDBuscar->count(), 3);
    EXPECT_EQ(h.HDBuscar->model()->headerData(1, Qt::Horizontal).toString(), "Nombre");
    // Each header section is one pixel wider than its grid column.
    EXPECT_EQ(h.HDBuscar->sectionSize(1), h.BBuscar->columnWidth(1) + 1);
    EXPECT_FALSE(h.BNuevo->isVisible());
    EXPECT_FALSE(h.BPie->isVisible());
    EXPECT_TRUE(msg->mensajes.empty());
}

TEST_F(THBuscarLista, ElTextoTecleadoBuscaYLaFilaElegidaVuelve) {
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    h.EBuscar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), h.EBuscar);
    // With the Codigo choice, "B" becomes :InValor1 in "Codigo >= :InValor1", so the first row is
    // B02. Down then moves to C03 before Enter accepts it.
    QTest::keyClicks(h.EBuscar, "B");
    h.BBuscar->setFocus();  // leaving the search text runs the search
    ASSERT_TRUE(h.FBuscar.active());
    EXPECT_EQ(h.FBuscar.fieldByName("Codigo").asString(), "B02");
    QTest::keyClick(h.BBuscar, Qt::Key_Down);
    QTest::keyClick(h.BBuscar, Qt::Key_Return);  // Enter in the grid accepts
    EXPECT_EQ(h.result(), QDialog::Accepted);

    TBuscar vuelta = r;
    vuelta.Resultado = "antes";
    // Resultado is overwritten with the first cell of the chosen row, and ResultadoLinea with its
    // cells joined by '|'. Fields not part of the result, such as Titulo, come back as they were.
    h.DevuelveResultado(vuelta);
    EXPECT_EQ(vuelta.Resultado, "C03");
    EXPECT_EQ(vuelta.ResultadoLinea, "C03|D'Ocon semillas|Si");
    EXPECT_EQ(vuelta.IndiceEleccion, 0);
    EXPECT_EQ(vuelta.Titulo, "Familias");
}

TEST_F(THBuscarLista, UnaComillaTecleadaEsSoloUnDato) {
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    // Choice 1 uses Select2, whose "containing" takes the typed text as the parameter value.
    // Quotes are only matched as characters: "D'Oc" finds the stored apostrophe, and the other
    // quoted texts match no name.
    h.CBuscar->setCurrentIndex(1);
    struct Caso {
        QString texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"D'Oc", {"C03"}},
        {"' or ''='", {}},
        {"x' or 1=1 --", {}},
        {"'); delete from Familias; --", {}},
        {"b", {"A01", "B02"}},  // containing ignores case; cut to 10 characters
    };
    for (const Caso& c : casos) {
        h.EBuscar->setText(c.texto);
        h.Busca();
        ASSERT_TRUE(h.FBuscar.active()) << c.texto.toStdString();
        QStringList vistos;
        for (h.FBuscar.first(); !h.FBuscar.eof(); h.FBuscar.next())
            vistos << h.FBuscar.fieldByName("Codigo").asString();
        EXPECT_EQ(vistos, c.codigos) << c.texto.toStdString();
    }
    EXPECT_TRUE(msg->mensajes.empty());
    h.EBuscar->clear();
    h.CBuscar->setCurrentIndex(0);
    // Back on choice 0 with empty text, the empty value still binds and the search stays active.
    h.Busca();  // no text: no parameter, nothing found, nothing broken
    EXPECT_TRUE(h.FBuscar.active());
    // A separate transaction counts the rows, to show that all four are still in the table after
    // the quoted texts were searched.
    fb::Transaction t(&b.db());  // the table is whole
    fb::Statement s(&b.db(), &t);
    s.setSql("select count(*) from Familias");
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 4);
    t.commit();
}

TEST_F(THBuscarLista, UnaBusquedaQueFallaAvisaYSigueAbierta) {
    // The second choice points at a table that does not exist, so running it fails.
    r.Select2 = {"Select Codigo From NoHay", "where Nombre containing :InValor1"};
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    h.CBuscar->setCurrentIndex(1);
    h.EBuscar->setFocus();
    h.EBuscar->setText("abc");
    h.BBuscar->setFocus();  // leaving the search text runs it
    // The failure leaves one message and the dialog open, with the focus back on the search text
    // so it can be corrected.
    EXPECT_EQ(msg->textos(), QStringList{"Aviso ERROR en Busqueda ..."});
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), h.EBuscar);

    // A later search with a good choice works again.
    h.CBuscar->setCurrentIndex(0);
    h.EBuscar->setText("D");
    h.Busca();
    ASSERT_TRUE(h.FBuscar.active());
    EXPECT_EQ(h.FBuscar.fieldByName("Codigo").asString(), "D04");
}

TEST_F(THBuscarLista, EscapeDesdeLaEleccionCancelaSinResultado) {
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    h.EBuscar->setFocus();
    QTest::keyClicks(h.EBuscar, "A");
    h.BBuscar->setFocus();
    // "A" lists from A01. Down highlights B02, and that is the row whose line is read after the
    // cancel.
    QTest::keyClick(h.BBuscar, Qt::Key_Down);  // a row highlighted
    QTest::keyClick(h.BBuscar, Qt::Key_Escape);  // elsewhere: back to the choice
    EXPECT_TRUE(h.isVisible());
    // The focus may land on the combo itself or on a child widget inside it, so either counts.
    EXPECT_TRUE(h.CBuscar->hasFocus() || h.CBuscar->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(h.result(), QDialog::Rejected);
    TBuscar vuelta;
    h.DevuelveResultado(vuelta);
    EXPECT_TRUE(vuelta.Resultado.isEmpty());
    // A cancelled dialog returns no Resultado, but ResultadoLinea still holds the highlighted row.
    EXPECT_EQ(vuelta.ResultadoLinea, "B02|Bulbos|No");  // what the cancel leaves as it was
}

TEST_F(THBuscarLista, PieNuevoYSeisColumnas) {
    // Eight columns are listed, yet ResultadoLinea below carries only the first six cells:
    // "B02|Bulbos|No|2|5|6".
    r.Columnas = "Codigo, Nombre, A, C4, C5, C6, C7, C8";
    r.Select1 = {"Select Codigo, Nombre, Activa As A, C4, C5, C6, C7, C8 From Familias", "Order By Codigo"};
    r.CamposPie = "Nombre, Codigo";
    r.PermiteNuevo = 1;
    QPoint pedido(-1, -1);
    Entorno().NuevoDesdeBusqueda = [&](QPoint p) { pedido = p; };
    THBuscar h;
    h.PreparaLista(r);
    Muestra(h);
    EXPECT_TRUE(h.BPie->isVisible());
    // The first footer field is bound to Nombre and follows the current row, from "Abonos" to
    // "Bulbos" after next(). The second footer field gets no DataField.
    EXPECT_EQ(h.EPie[0]->text(), "Abonos");
    EXPECT_EQ(h.EPie[0]->DataField(), "Nombre");
    EXPECT_TRUE(h.EPie[1]->DataField().isEmpty());

    ASSERT_TRUE(h.BNuevo->isVisible());
    // PermiteNuevo shows BNuevo. Clicking it calls Entorno().NuevoDesdeBusqueda with the dialog's
    // position.
    QTest::mouseClick(h.BNuevo, Qt::LeftButton);
    EXPECT_EQ(pedido, h.pos());

    h.FBuscar.next();
    EXPECT_EQ(h.EPie[0]->text(), "Bulbos");

    h.accept();
    TBuscar vuelta;
    h.DevuelveResultado(vuelta);
    EXPECT_EQ(vuelta.ResultadoLinea, "B02|Bulbos|No|2|5|6");
}

TEST_F(THBuscarLista, LaPictureSigueALaEleccionSoloConTantasComoCampos) {
    struct Caso {
        QString campos, pictures;
        TTipoPicture inicial, trasCambio;
    };
    // The picture follows the chosen field only when there are as many pictures as fields. A name
    // the rule does not know leaves the previous picture in place. No pictures gives tpSinPicture.
    const Caso casos[] = {
        {"Codigo, Nombre", "Serie, SinPicture", tpSerie, tpSinPicture},
        {"Codigo, Numero", "SinPicture, Entero", tpSinPicture, tpEntero},
        {"Codigo, Nombre", "Entero", tpEntero, tpEntero},        // fewer pictures: unchanged
        {"Codigo, Nombre", "Serie, Euros", tpSerie, tpSerie},    // a name the rule does not know
        {"Codigo, Nombre", "", tpSinPicture, tpSinPicture},
    };
    for (const Caso& c : casos) {
        r.CamposBusqueda = c.campos;
        r.PicturesBusqueda = c.pictures;
        THBuscar h;
        h.PreparaLista(r);
        EXPECT_EQ(h.EBuscar->TipoPicture, c.inicial) << c.pictures.toStdString();
        h.CBuscar->setCurrentIndex(1);
        EXPECT_EQ(h.EBuscar->TipoPicture, c.trasCambio) << c.pictures.toStdString();
    }
}

TEST_F(THBuscarTest, CadenasFiltradasYElegidasConIntro) {
    TBuscar r;
    r.Titulo = "Series";
    r.CamposBusqueda = "Serie";
    r.Columnas = "Codigo, Nombre";
    r.AnchosColumnas = "50, 150";
    // Each string splits on '|' into the two columns.
    r.Cadenas = {"001|Tabla ab", "002|Silla", "003|Cabina", "004|AB grande"};
    THBuscar h;
    h.PreparaCadenas(r);
    Muestra(h);
    EXPECT_EQ(h.windowTitle(), "Series");
    ASSERT_EQ(h.SGCadenas->columnCount(), 2);
    EXPECT_EQ(h.SGCadenas->rowCount(), 4);
    EXPECT_EQ(h.HDCadenas->sectionSize(1), 150);
    EXPECT_EQ(h.HDCadenas->model()->headerData(1, Qt::Horizontal).toString(), "Nombre");
    EXPECT_EQ(h.SGCadenas->item(3, 1)->text(), "AB grande");
    EXPECT_TRUE(h.SGCadenas->selectedItems().isEmpty());

    h.EBuscar->setFocus();
    QTest::keyClicks(h.EBuscar, "ab");
    // "ab" matches "Tabla ab" and "Cabina" but not "AB grande", so two rows are left. Entering the
    // grid selects its first row, Down moves to 003, and Enter accepts it as the Resultado.
    h.SGCadenas->setFocus();  // leaving the search text filters; entering the grid selects row 1
    EXPECT_EQ(h.SGCadenas->item(0, 0)->text(), "001");
    EXPECT_EQ(h.SGCadenas->item(1, 0)->text(), "003");
    EXPECT_EQ(h.SGCadenas->item(2, 0), nullptr);
    EXPECT_EQ(h.SGCadenas->currentRow(), 0);
    EXPECT_EQ(h.SGCadenas->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(h.SGCadenas, Qt::Key_Down);
    QTest::keyClick(h.SGCadenas, Qt::Key_Return);
    EXPECT_EQ(h.result(), QDialog::Accepted);
    TBuscar vuelta;
    h.DevuelveResultado(vuelta);
    EXPECT_EQ(vuelta.Resultado, "003");

    h.EBuscar->clear();
    // Filtering with empty text brings back all four rows.
    h.Filtra();
    EXPECT_EQ(h.SGCadenas->item(3, 0)->text(), "004");
}

TEST_F(THBuscarTest, FechaDelCalendario) {
    // The clock is fixed so the date shown at first is known in advance.
    core::Reloj::fija(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    TBuscar r;
    r.Titulo = "Fecha";
    {
        THBuscar h;
        h.PreparaFecha(r);
        Muestra(h);
        EXPECT_FALSE(h.PSuperior->isVisible());
        // The edit starts on the clock's day, written as dd/MM/yy.
        EXPECT_EQ(h.EFecha->text(), "13/12/26");
        h.MCFecha->setCurrentPage(2027, 2);  // another month: same day, as far as it has it
        EXPECT_EQ(h.EFecha->text(), "13/02/27");
        h.MCFecha->setSelectedDate(QDate(2027, 2, 20));
        // setSelectedDate does not emit clicked, so the signal is emitted by hand to drive the
        // handler that writes the edit.
        emit h.MCFecha->clicked(QDate(2027, 2, 20));
        EXPECT_EQ(h.EFecha->text(), "20/02/27");
        QTest::mouseClick(h.BOk, Qt::LeftButton);
        EXPECT_EQ(h.result(), QDialog::Accepted);
        TBuscar vuelta;
        h.DevuelveResultado(vuelta);
        // The accepted Resultado is exactly the text in the date edit.
        EXPECT_EQ(vuelta.Resultado, h.EFecha->text());
    }
    {
        THBuscar h;
        h.PreparaFecha(r);
        Muestra(h);
        h.EFecha->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), h.EFecha);
        // Escape in the date edit rejects the dialog, and it returns an empty Resultado.
        QTest::keyClick(h.EFecha, Qt::Key_Escape);
        EXPECT_EQ(h.result(), QDialog::Rejected);
        TBuscar vuelta;
        h.DevuelveResultado(vuelta);
        EXPECT_TRUE(vuelta.Resultado.isEmpty());
    }
}
