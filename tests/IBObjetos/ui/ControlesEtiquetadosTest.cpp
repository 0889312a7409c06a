// The labelled combos, the check box, the list box and the text control: their keys, caption
// labels and code lists offscreen, their state in the parameter store, and the data-aware ones on
// a small table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/IBObjetos/core/ConfiguracionPrueba.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// A window with a field before and after the control, so that focus moves show.
struct Ventana {
    // The window is a member, so the layout, both line edits and the control, all parented to it,
    // are deleted with the Ventana; each loop pass in the tests builds a fresh one.
    QWidget w;
    QLineEdit* antes;
    QWidget* control = nullptr;
    QLineEdit* despues = nullptr;

    // The widgets are created in the order antes, control, despues, and Qt takes creation order as
    // the default tab chain, so a forward focus move from the control lands on despues and a
    // backward one on antes.
    explicit Ventana(const std::function<QWidget*(QWidget*)>& crea) {
        auto* capa = new QVBoxLayout(&w);
        antes = new QLineEdit(&w);
        capa->addWidget(antes);
        control = crea(&w);
        capa->addWidget(control);
        despues = new QLineEdit(&w);
        capa->addWidget(despues);
        // The window is shown and made active before setFocus, so that QApplication::focusWidget
        // reports the control when the tests read it.
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        control->setFocus();
    }
};

// Three items with the first selected give a key something to change; the combo is returned as a
// QWidget to fit the creator signature.
QWidget* conElementos(QComboBox* c) {
    c->addItems({"Alfa", "Beta", "Gamma"});
    c->setCurrentIndex(0);
    return c;
}

struct CasoTeclas {
    const char* nombre;
    std::function<QWidget*(QWidget*)> crea;
    // True when '-' should move focus back to antes; false when focus stays on the control.
    bool menosRetrocede;
};

const std::vector<CasoTeclas>& casosTeclas() {
    // Built once as a function-local static and returned by reference; TIBDBSubeComboGet starts
    // with no items.
    static const std::vector<CasoTeclas> casos{
        {"TIBXComboGet", [](QWidget* p) { return conElementos(new TIBXComboGet(p)); }, false},
        {"TCombo2011", [](QWidget* p) { return conElementos(new TCombo2011(p)); }, false},
        {"TIBDBComboGet", [](QWidget* p) { return conElementos(new TIBDBComboGet(p)); }, false},
        {"TIBDBSubeComboGet", [](QWidget* p) { return new TIBDBSubeComboGet(p); }, false},
        {"TIBEquisGet", [](QWidget* p) { return new TIBEquisGet(p); }, true},
        {"TIBListBoxGet",
         [](QWidget* p) {
             // Two rows with row 0 current, so a key that moved the selection would show in
             // Estado.
             auto* l = new TIBListBoxGet(p);
             l->addItems({"Uno", "Dos"});
             l->setCurrentRow(0);
             return l;
         },
         true},
    };
    return casos;
}

// What a key could have changed in the control.
QString Estado(QWidget* c) {
    // Combos report text and index, e.g. "Alfa#0"; check boxes "Si" or "No"; lists their current
    // row. Any other widget gives an empty string, so for it only the focus check means anything.
    if (auto* combo = qobject_cast<QComboBox*>(c))
        return combo->currentText() + "#" + QString::number(combo->currentIndex());
    if (auto* equis = qobject_cast<QCheckBox*>(c)) return equis->isChecked() ? "Si" : "No";
    if (auto* lista = qobject_cast<QListWidget*>(c)) return QString::number(lista->currentRow());
    return {};
}

TEST(ControlesEtiquetados, IntroYMasAvanzanSinTocarElControlYMenosRetrocedeDondeToca) {
    for (const CasoTeclas& caso : casosTeclas()) {
        SCOPED_TRACE(caso.nombre);
        for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Plus)}) {
            // A new window for each key, because the key under test moves focus off the control.
            Ventana v(caso.crea);
            ASSERT_EQ(QApplication::focusWidget(), v.control);
            const QString antes = Estado(v.control);
            QTest::keyClick(v.control, Qt::Key(tecla), Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), v.despues) << tecla;
            EXPECT_EQ(Estado(v.control), antes) << tecla;
        }
        // '-' is checked last, in its own window, against menosRetrocede.
        Ventana v(caso.crea);
        QTest::keyClick(v.control, Qt::Key_Minus);
        EXPECT_EQ(QApplication::focusWidget(), caso.menosRetrocede ? v.antes : v.control);
    }
}

TEST(ControlesEtiquetados, ElManejadorDeLaFormaVeLaTeclaDespuesDelControl) {
    // The form's handler sees the typed key (and may change it), and a dropped key as 0.
    Ventana v([](QWidget* p) { return new TIBXComboGet(p); });
    auto* combo = static_cast<TIBXComboGet*>(v.control);
    QList<QChar> vistas;
    // Each key is recorded as it arrives, before the handler rewrites it, so vistas holds 'a' and
    // 'x' rather than 'A' and a null.
    combo->OnKeyPress = [&](QObject* sender, QChar& k) {
        EXPECT_EQ(sender, combo);
        vistas << k;
        if (k == 'a') k = 'A';
        if (k == 'x') k = QChar();
    };
    QTest::keyClicks(combo, "axb");
    EXPECT_EQ(combo->currentText(), "Ab");
    QTest::keyClick(combo, Qt::Key_Return);
    // Return, taken by the combo to move on, reaches the handler as the null char that is the
    // fourth entry.
    EXPECT_EQ(vistas, (QList<QChar>{'a', 'x', 'b', QChar()}));

    Ventana e([](QWidget* p) { return new TIBEquisGet(p); });
    auto* equis = static_cast<TIBEquisGet*>(e.control);
    bool dejado = false;
    // The check box likewise hands Return to the handler as a null char.
    equis->OnKeyPress = [&](QObject*, QChar& k) { dejado = k.isNull(); };
    QTest::keyClick(equis, Qt::Key_Return);
    EXPECT_TRUE(dejado);
}

TEST(ControlesEtiquetados, CombosSinAutocompletarNiBusquedaPorLetraYFinDescartado) {
    // The editable combo takes what is typed, without completing it to an item; '+' never enters.
    TIBXComboGet x;
    conElementos(&x);
    // conElementos selected "Alfa", so the edit text is cleared first to start typing from
    // nothing.
    x.setEditText("");
    QTest::keyClicks(&x, "al+");
    EXPECT_EQ(x.currentText(), "al");
    // With the cursor at 0, End must leave it there.
    x.lineEdit()->setCursorPosition(0);
    QTest::keyClick(&x, Qt::Key_End);
    EXPECT_EQ(x.lineEdit()->cursorPosition(), 0);

    // The fixed lists: letters select nothing, End does not jump to the last item, arrows step.
    std::vector<std::unique_ptr<QComboBox>> listas;
    listas.push_back(std::make_unique<TCombo2011>());
    listas.push_back(std::make_unique<TIBDBComboGet>());
    for (auto& c : listas) {
        SCOPED_TRACE(c->metaObject()->className());
        conElementos(c.get());
        // 'g' is the first letter of Gamma at index 2; the index has to stay at 0.
        QTest::keyClick(c.get(), 'g');
        EXPECT_EQ(c->currentIndex(), 0);
        QTest::keyClick(c.get(), Qt::Key_End);
        EXPECT_EQ(c->currentIndex(), 0);
        QTest::keyClick(c.get(), Qt::Key_Down);
        // Down from index 0 selects index 1, "Beta".
        EXPECT_EQ(c->currentIndex(), 1);
    }
}

TEST(ControlesEtiquetados, ControlBMandaBuscarSinEscribirLaLetra) {
    TIBXComboGet x;
    int busquedas = 0;
    x.AlBuscar = [&](QObject* s) {
        EXPECT_EQ(s, &x);
        ++busquedas;
    };
    // Ctrl+B calls AlBuscar once with the combo as sender and types no 'b', so the text stays
    // empty.
    QTest::keyClick(&x, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(x.currentText(), "");
    x.AlBuscar = nullptr;
    // With the callback cleared, the same keys must run without a call and without failing.
    QTest::keyClick(&x, Qt::Key_B, Qt::ControlModifier);  // unassigned: nothing happens
}

TEST(ControlesEtiquetados, ListaCodigosSigueALaSeleccion) {
    TIBXComboGet x;
    x.addItems({"Viejo"});
    x.ListaCodigos << "V";
    // Limpia empties both the items and the code list.
    x.Limpia();
    EXPECT_EQ(x.count(), 0);
    EXPECT_TRUE(x.ListaCodigos.isEmpty());
    // Codes are matched to items by position, so index 2 reads "C3" and index -1 reads an empty
    // code.
    for (int i = 1; i <= 3; ++i) {
        x.addItem(QString("Descripción %1").arg(i));
        x.ListaCodigos << QString("C%1").arg(i);
    }
    x.setCurrentIndex(2);
    EXPECT_EQ(x.CodigoSeleccionado(), "C3");
    x.setCurrentIndex(-1);
    EXPECT_EQ(x.CodigoSeleccionado(), "");

    // The later twin starts with one empty code per item it was given.
    TCombo2011 c;
    c.addItems({"A", "B"});
    c.ListaCodigos << "sobra";
    // Loaded leaves one empty code per item, so "sobra" is dropped: two items give {"", ""}.
    c.Loaded();
    EXPECT_EQ(c.ListaCodigos, QStringList({"", ""}));
}

// A dataset declaring one column with a label, as the data-aware controls read it.
struct Declarado {
    TIBDataGet ds;
    FuenteDatos fuente;
    // Familia is declared with the caption "Familia del artículo", which the bound combos and text
    // controls read as their label.
    Declarado() {
        ds.IBCamposGet.Declara("Familia", tpSinPicture, 10, "Familia del artículo");
        fuente.setDataSet(&ds);
    }
};

TEST(ControlesEtiquetados, EtiquetasDeLosCombos) {
    QWidget w;
    Declarado d;
    // hay is whether a label exists; texto its text; conFoco whether its buddy is the combo;
    // tamano its point size.
    struct Caso {
        const char* nombre;
        std::function<ComboGet*()> crea;
        bool hay;
        QString texto;
        bool conFoco;
        int tamano;
    };
    const std::vector<Caso> casos{
        // An empty caption is still a caption; it grows with a larger font and focuses nothing.
        {"XCombo vacía", [&] {
             auto* c = new TIBXComboGet(&w);
             QFont f = c->font();
             f.setPointSize(14);
             c->setFont(f);
             return c;
         }, true, "", false, 14},
        {"XCombo sin pintar", [&] {
             auto* c = new TIBXComboGet(&w);
             c->Etiqueta = "Forma";
             c->PintaEtiqueta = false;
             return c;
         }, false, "", false, 0},
        {"Combo2011", [&] {
             auto* c = new TCombo2011(&w);
             c->Etiqueta = "Forma";
             QFont f = c->font();
             f.setPointSize(14);
             c->setFont(f);
             return c;
         }, true, "Forma", true, 10},
        {"DBCombo sin fuente", [&] {
             auto* c = new TIBDBComboGet(&w);
             c->Etiqueta = "Tipo";
             return c;
         }, false, "", false, 0},
        {"DBCombo declarado", [&] {
             auto* c = new TIBDBComboGet(&w);
             c->PonDataSource(&d.fuente);
             c->PonDataField("FAMILIA");
             return c;
         }, true, "Familia del artículo", true, 10},
        {"DBCombo propia", [&] {
             auto* c = new TIBDBComboGet(&w);
             c->PonDataSource(&d.fuente);
             c->PonDataField("Familia");
             c->Etiqueta = "Grupo";
             return c;
         }, true, "Grupo", true, 10},
        {"SubeCombo sin pintar", [&] {
             auto* c = new TIBDBSubeComboGet(&w);
             c->Etiqueta = "Grupo";
             return c;
         }, false, "", false, 0},
        {"SubeCombo declarado", [&] {
             auto* c = new TIBDBSubeComboGet(&w);
             c->PintaEtiqueta = true;
             c->PonDataSource(&d.fuente);
             c->PonDataField("Familia");
             return c;
         }, true, "Familia del artículo", true, 10},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ComboGet* c = caso.crea();
        // The combo is moved before CreaEtiqueta, and the label is placed to its left from that
        // position.
        c->move(200, 40);
        c->CreaEtiqueta();
        QLabel* l = c->LabelEtiqueta();
        ASSERT_EQ(l != nullptr, caso.hay);
        if (!l) continue;
        EXPECT_EQ(l->text(), caso.texto);
        EXPECT_EQ(l->buddy(), caso.conFoco ? c : nullptr);
        EXPECT_EQ(l->font().pointSize(), caso.tamano);
        EXPECT_FALSE(l->font().bold());
        EXPECT_TRUE(c->font().bold());
        EXPECT_EQ(l->parentWidget(), &w);
        // The label's right edge sits 4 pixels left of the combo: x + width = 196 for a combo at x
        // 200, and its top is 3 pixels lower, 43 for 40.
        EXPECT_EQ(l->x() + l->width() + 4, 200);
        EXPECT_EQ(l->y(), 43);
        // Made again (after a move): one caption, not two.
        c->CreaEtiqueta();
        // Calling CreaEtiqueta again replaces the label, so w still has exactly one QLabel child.
        EXPECT_EQ(w.findChildren<QLabel*>().count(), 1);
        delete c;
        // The label's parent is w, not the combo, yet deleting the combo removes the label too.
        EXPECT_TRUE(w.findChildren<QLabel*>().isEmpty());
    }
}

TEST(ControlesEtiquetados, OcultaDejaBlancosEnElSitioDeLaEtiqueta) {
    QWidget w;
    auto* c = new TIBXComboGet(&w);
    c->Etiqueta = "Forma de pago";
    c->move(200, 40);
    // Loaded makes the label here, without a direct CreaEtiqueta call.
    c->Loaded();
    w.show();
    QLabel* etiqueta = c->LabelEtiqueta();
    ASSERT_TRUE(etiqueta && etiqueta->isVisible());
    const QPoint sitio = etiqueta->pos();
    // Oculta hides the combo and its label and puts another label, blank, at the same place with
    // the combo as buddy.
    c->Oculta();
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(etiqueta->isVisible());
    QLabel* tapa = nullptr;
    // The only QLabel child other than the caption is taken as the blank one.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l != etiqueta) tapa = l;
    ASSERT_TRUE(tapa);
    EXPECT_EQ(tapa->pos(), sitio);
    EXPECT_EQ(tapa->buddy(), c);
    EXPECT_EQ(tapa->text(), QString(31, ' '));  // the caption is wider than 31 pixels
}

TEST(ControlesEtiquetados, TituloDeLaCasillaPorSuNombre) {
    struct Caso {
        QString nombre, titulo;
    };
    // The title drops the leading X, turns every "cion" into "ción", and is cut to 50 characters;
    // "X" alone gives an empty title.
    const std::vector<Caso> casos{
        {"XFacturacion", "Facturación"},
        {"XRecepcionYFacturacion", "RecepciónYFacturación"},
        {"XIva", "Iva"},
        {"X", ""},
        {"X" + QString(60, 'a'), QString(50, 'a')},
        {"X" + QString(48, 'a') + "cion", QString(48, 'a') + "ci"},  // cut before "cion" is read
    };
    for (const Caso& caso : casos) {
        TIBEquisGet x;
        x.setObjectName(caso.nombre);
        EXPECT_EQ(x.text(), caso.titulo) << caso.nombre.toStdString();
    }
    TIBEquisGet x;
    EXPECT_FALSE(x.font().bold());
    // The check box's default font is 10 point and not bold.
    EXPECT_EQ(x.font().pointSize(), 10);
    x.setObjectName("XFacturacion");
    x.setText("Facturar");  // stored with the form: read after the name, it prevails
    EXPECT_EQ(x.text(), "Facturar");
    x.setObjectName("XAbonos");  // code renaming it
    EXPECT_EQ(x.text(), "Abonos");
}

// GrabaControl stores a check box as "Si" or "No" and a combo as its current text in ValorItem;
// LeeControl restores them.
TEST(ControlesEtiquetados, ParametrosGuardanCasillaYCombo) {
    pruebas::ConfiguracionPrueba c;
    c.ap.Usuario = "ANA";
    TIBEquisGet equis;
    TIBXComboGet combo;
    combo.addItems({"Enero", "Febrero", "Marzo"});
    struct Paso {
        bool marcado;
        QString valor;
    };
    for (const Paso& p : {Paso{true, "Si"}, Paso{false, "No"}}) {
        equis.setChecked(p.marcado);
        c.ap.GrabaControl(&equis, "XCierre");
        EXPECT_EQ(c.ap.ValorItem, p.valor);
        // The state is flipped before reading, so the read has to change it back.
        equis.setChecked(!p.marcado);
        c.ap.LeeControl(&equis, "XCierre");
        EXPECT_EQ(equis.isChecked(), p.marcado);
    }
    combo.setCurrentIndex(1);
    c.ap.GrabaControl(&combo, "CMes");
    EXPECT_EQ(c.ap.ValorItem, "Febrero");
    combo.setCurrentIndex(2);
    c.ap.LeeControl(&combo, "CMes");
    EXPECT_EQ(combo.currentIndex(), 1);
    // A remembered text that is no longer among the items selects the first one.
    c.ap.CodigoItem = "CMes";
    c.ap.ValorItem = "MARZO";
    c.ap.GrabaValor();
    c.ap.LeeControl(&combo, "CMes");
    EXPECT_EQ(combo.currentIndex(), 2);
    // Once Marzo is removed, no item matches, and LeeControl selects index 0.
    combo.removeItem(2);
    c.ap.LeeControl(&combo, "CMes");
    EXPECT_EQ(combo.currentIndex(), 0);
}

// The data-aware controls on a small table of articles and a table of families.
class ControlesDatos : public ::testing::Test {
protected:
    void SetUp() override {
        // A RegistroMensajes is installed as the message service for each test and removed in
        // TearDown.
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        b.ejecuta("create table Familias (Codigo Integer not null primary key, Nombre VarChar(20))");
        b.ejecuta("insert into Familias values (1, 'Frutas')");
        b.ejecuta("insert into Familias values (2, 'Bebidas')");
        b.ejecuta("insert into Familias values (3, 'Limpieza')");
        arts = std::make_unique<TIBDataGet>(&b.db());
        arts->Loaded();
        arts->TipoTransaccion = ttCommitRetaining;  // stays open after a save
        arts->NombreTabla = "Articulos";
        arts->IBCamposGet.Declara("Codigo", tpSinPicture, 10, "Código", true);
        arts->IBCamposGet.Declara("Tipo", tpSinPicture, 10, "Tipo de artículo");
        arts->IBCamposGet.Declara("Familia", tpEntero, 10, "Familia");
        // CreaTabla builds Articulos from the three declared columns, with Codigo as key; row A3
        // has no family.
        arts->CreaTabla();
        b.ejecuta("insert into Articulos values ('A1', 'Servicio', 2)");
        b.ejecuta("insert into Articulos values ('A2', 'Kit', 1)");
        b.ejecuta("insert into Articulos values ('A3', 'Raro', null)");
        arts->NuevaSelect();
        // Ordered by Codigo, so the rows come as A1, A2, A3 and next steps through them in that
        // order.
        arts->selectSql << "Select * From Articulos" << "Order By Codigo";
        // The insert and update statements are built from the declared columns; the update then
        // gets its where clause on the old key.
        arts->MontaInsert();
        arts->MontaUpdate();
        arts->modifySql << "where Codigo = :Old_Codigo";
        arts->Abre();
        ASSERT_TRUE(arts->active());
        fuente.setDataSet(arts.get());

        fams = std::make_unique<TIBDataGet>(&b.db());
        fams->Loaded();
        // fams is left on its first row, which the lookup test checks again after the combo reads
        // it.
        fams->NuevaSelect();
        fams->selectSql << "Select * From Familias" << "Order By Codigo";
        fams->Abre();
        ASSERT_TRUE(fams->active());
        fuenteFamilias.setDataSet(fams.get());
    }
    void TearDown() override {
        // The datasets are closed before the message service installed in SetUp is removed.
        arts.reset();
        fams.reset();
        core::ServicioMensajes::instala(nullptr);
    }
    // Reads the stored value straight from the table in its own transaction, so a test sees what
    // Graba wrote rather than the dataset's buffer; family 3 comes back as "3".
    QString Guardado(const QString& columna, const QString& codigo) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("select " + columna + " from Articulos where Codigo = :Codigo");
        s.param("Codigo").setString(codigo);
        s.execQuery();
        const QString r = s.field(0).asString();
        t.commit();
        return r;
    }

    pruebas::BaseDatosPrueba b;
    std::unique_ptr<TIBDataGet> arts, fams;
    FuenteDatos fuente, fuenteFamilias;
};

TEST_F(ControlesDatos, ComboDeDatosMuestraYGrabaLaColumna) {
    TIBDBComboGet c;
    c.PonDataSource(&fuente);
    c.PonDataField("Tipo");
    // The items arrive after binding, yet the dataset stays in Browse: filling the list writes
    // nothing to the column.
    c.addItems({"Normal", "Servicio", "Kit"});  // items given after binding write nothing
    EXPECT_EQ(arts->state(), fb::DataSetState::Browse);
    EXPECT_EQ(c.currentText(), "Servicio");
    arts->next();
    EXPECT_EQ(c.currentText(), "Kit");
    arts->next();
    // "Raro" on row A3 matches no item, so nothing is selected.
    EXPECT_EQ(c.currentIndex(), -1);  // a value that is not among the items
    // Choosing an item puts the dataset in Edit and writes the item text, "Normal", into Tipo.
    c.SeleccionaPrimero();
    EXPECT_EQ(c.currentIndex(), 0);
    EXPECT_EQ(arts->state(), fb::DataSetState::Edit);
    EXPECT_EQ(arts->fieldByName("Tipo").asString(), "Normal");
    arts->Graba();
    EXPECT_EQ(Guardado("Tipo", "A3"), "Normal");

    arts->first();
    EXPECT_EQ(c.currentText(), "Servicio");
    // Down from "Servicio" at index 1 selects "Kit" at index 2 and writes it to the column.
    QTest::keyClick(&c, Qt::Key_Down);
    EXPECT_EQ(arts->fieldByName("Tipo").asString(), "Kit");
    arts->Graba();
    EXPECT_EQ(Guardado("Tipo", "A1"), "Kit");

    // A read-only dataset keeps its value and the combo shows it again.
    arts->SoloLectura = true;
    // With SoloLectura set, Up is refused: the dataset stays in Browse and the combo shows "Kit"
    // again.
    QTest::keyClick(&c, Qt::Key_Up);
    EXPECT_EQ(arts->state(), fb::DataSetState::Browse);
    EXPECT_EQ(c.currentText(), "Kit");
}

TEST_F(ControlesDatos, ComboDeBusquedaEligeLaClaveDeOtraTabla) {
    TIBDBSubeComboGet c;
    c.PonDataSource(&fuente);
    c.PonDataField("Familia");
    // Items come from Nombre in fams; the value written is the matching Codigo, e.g. "Bebidas" for
    // family 2 on row A1.
    c.KeyField = "Codigo";
    c.ListField = "Nombre";
    c.PonListSource(&fuenteFamilias);
    c.Loaded();
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(2), "Limpieza");
    EXPECT_EQ(fams->recNo(), 1);  // reading the choices leaves the list's row where it was
    EXPECT_EQ(c.currentText(), "Bebidas");
    arts->next();
    EXPECT_EQ(c.currentText(), "Frutas");
    arts->next();
    EXPECT_EQ(c.currentIndex(), -1);  // null

    int inserciones = 0;
    c.ParaInsertar = [&](QObject*) { ++inserciones; };
    // Insert calls ParaInsertar once; End does nothing; neither puts the dataset into editing.
    QTest::keyClick(&c, Qt::Key_Insert);
    QTest::keyClick(&c, Qt::Key_End);
    EXPECT_EQ(inserciones, 1);
    EXPECT_EQ(arts->state(), fb::DataSetState::Browse);

    arts->first();
    // Down from "Bebidas" at index 1 selects "Limpieza" at index 2 and writes its key 3.
    QTest::keyClick(&c, Qt::Key_Down);
    EXPECT_EQ(c.currentText(), "Limpieza");
    EXPECT_EQ(arts->fieldByName("Familia").asInteger(), 3);
    arts->Graba();
    EXPECT_EQ(Guardado("Familia", "A1"), "3");

    // A new family shows up once the list's dataset is read again.
    b.ejecuta("insert into Familias values (4, 'Ropa')");
    // Refreshing fams alone is enough for the combo to list the new family, giving four items.
    fams->refresh();
    EXPECT_EQ(c.count(), 4);
}

// A bound combo whose column cannot be written is disabled, so it looks it; it comes back when the
// column can be written again, unless the form disabled it itself.
TEST_F(ControlesDatos, CombosDeDatosSinGrabarSeVenDeshabilitados) {
    TIBDBComboGet tipo;
    tipo.addItems({"Normal", "Servicio", "Kit"});
    TIBDBSubeComboGet familia;
    familia.KeyField = "Codigo";
    familia.ListField = "Nombre";
    familia.PonListSource(&fuenteFamilias);
    // Each pair is bound through its lambda; the family combo also needs Loaded to read its list.
    const std::pair<QComboBox*, std::function<void()>> combos[] = {
        {&tipo, [&] { tipo.PonDataSource(&fuente), tipo.PonDataField("Tipo"); }},
        {&familia, [&] { familia.PonDataSource(&fuente), familia.PonDataField("Familia"), familia.Loaded(); }},
    };
    for (const auto& [combo, enlaza] : combos) {
        SCOPED_TRACE(combo->metaObject()->className());
        // Binding while the dataset is read-only must leave the combo disabled from the start.
        arts->SoloLectura = true;
        enlaza();
        EXPECT_FALSE(combo->isEnabled());
        arts->SoloLectura = false;
        arts->next();
        EXPECT_TRUE(combo->isEnabled());
        // Without an update statement the row cannot be written, so moving to the next row
        // disables the combo.
        arts->modifySql.clear();  // nothing to write the row with
        arts->next();
        EXPECT_FALSE(combo->isEnabled());
        arts->MontaUpdate();
        arts->modifySql << "where Codigo = :Old_Codigo";
        arts->first();
        EXPECT_TRUE(combo->isEnabled());
        // A combo the form disabled itself stays disabled after the dataset goes read-only and
        // back.
        combo->setEnabled(false);  // the form's own choice stays
        arts->SoloLectura = true;
        arts->next();
        arts->SoloLectura = false;
        arts->first();
        EXPECT_FALSE(combo->isEnabled());
        // It is re-enabled, and the dataset is left writable on its first row, so the next combo
        // starts from the same state.
        combo->setEnabled(true);
    }
}

TEST_F(ControlesDatos, TextoDeDatosConSuTitulo) {
    QWidget w;
    auto* t = new TIBTextoGet(&w);
    t->setGeometry(200, 40, 100, 20);
    t->PonDataSource(&fuente);
    t->PonDataField("Tipo");
    EXPECT_EQ(t->text(), "Servicio");
    arts->next();
    EXPECT_EQ(t->text(), "Kit");
    EXPECT_TRUE(t->font().bold());
    // The text control shows the column in a bold 8-point font, while its title is 10 point.
    EXPECT_EQ(t->font().pointSize(), 8);

    t->Loaded();
    QLabel* titulo = t->LabelTitulo();
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Tipo de artículo");
    EXPECT_EQ(titulo->font().pointSize(), 10);
    // The title goes to the control's left, with its right edge 6 pixels before x 200 and its top
    // 2 pixels higher, at 38.
    EXPECT_EQ(titulo->x() + titulo->width() + 6, 200);
    EXPECT_EQ(titulo->y(), 38);

    t->Titulo = "Clase";
    // With TituloArriba the title sits above the control, 3 pixels in from its left edge, and
    // moves with it.
    t->TituloArriba = true;
    t->CreaTitulo();
    titulo = t->LabelTitulo();
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Clase");
    w.show();
    EXPECT_EQ(titulo->pos(), QPoint(203, 40 - titulo->height()));
    t->move(100, 80);  // the title follows its control
    EXPECT_EQ(titulo->pos(), QPoint(103, 80 - titulo->height()));

    // No title for a column the dataset does not declare, nor with PintaTitulo off.
    t->PonDataField("Descripcion");
    t->CreaTitulo();
    EXPECT_EQ(t->LabelTitulo(), nullptr);
    t->PonDataField("Tipo");
    t->PintaTitulo = false;
    t->CreaTitulo();
    EXPECT_EQ(t->LabelTitulo(), nullptr);
}

}  // namespace
