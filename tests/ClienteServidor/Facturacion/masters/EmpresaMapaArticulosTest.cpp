// The article map of touch installations on a copy of the template company: the tree built from
// the data, its commands, new articles placed beside or under the selected node and saved from
// the touch page, an article edited from the map, and the tab form reached through the registry.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/MapaArticulos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Tabs BEBIDAS and COMIDAS, each with an article "CAFE"; LECHE is a child of the first, AZUCAR of
// the second; a hidden, an obsolete and a "z" tab article that the map never shows.
class EmpresaMapaArticulos : public pruebas::ConModulosEmpresa {
protected:
    // The two accounts exist before any article names them as its purchase and sales accounts.
    // `update or insert` keeps this working whether or not the template already has them.
    // `IvaDefecto` 2 selects `Iva2`, which is why a new article shows class "10" later.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        for (const char* sql :
             {"update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '700000099', 'VENTAS PRUEBA', 'A' ) matching( CodigoCuentas )",
              "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '600000099', 'COMPRAS PRUEBA', 'A' ) matching( CodigoCuentas )"})
            empresa.ejecuta(sql);
        TRegistroAp& ap = TAp();
        ap.ComprasDefecto = QStringLiteral("600000099");
        ap.VentasDefecto = QStringLiteral("700000099");
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.IvaDefecto = 2;
        ap.RaizArticulo = 0;
        ap.NumeroAlmacenes = 1;
        OpVentas().PantallaTactilCV = QStringLiteral("Si");
    }
    void TearDown() override {
        // The form goes before the base teardown, while the modules it uses still exist.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }
    // Nine articles. `TipoPro` holds the parent's code, and a child's `Familia` holds its parent's
    // name, "CAFE". O1 is obsolete and V1 hidden; Z1's tab is " z " with spaces, and S1 has no
    // tab.
    void Datos() {
        Articulo("C1", "CAFE", "BEBIDAS");
        Articulo("T1", "TE", "BEBIDAS");
        Articulo("C2", "CAFE", "COMIDAS");
        Articulo("L1", "LECHE", "CAFE", "C1");
        Articulo("A1", "AZUCAR", "CAFE", "C2");
        Articulo("O1", "OBSOLETO", "BEBIDAS", "", "Si", "Si");
        Articulo("V1", "OCULTO", "BEBIDAS", "", "No", "No");
        Articulo("Z1", "ZETA", " z ");
        Articulo("S1", "SIN SOLAPA", "");
    }

    // The form edits this shared dataset, so the tests read its state and fields to see what the
    // form did.
    TIBDataGet& Articulos() { return DMFactu().FArticulos; }

    // As the hub's map button opens it.
    THARTICULOS& Mapa() {
        // Destroys any earlier form before reopening the dataset in code order and building a new
        // one. It shows and activates the form so that key clicks and focus checks reach its
        // widgets.
        formulario.reset();
        TIBDataGet& a = Articulos();
        a.close();
        a.selectSql = QStringList{"Select * From Articulos", "order by CodigoArticulos"};
        a.Abre();
        formulario = std::make_unique<THARTICULOS>();
        THARTICULOS& f = *formulario;
        f.resize(f.width(), 450);
        f.PArticulos->setCurrentWidget(f.TabMapa);
        f.CargaMapa();
        f.PanelArticulos->hide();
        f.MCArticulos->hide();
        f.setProperty("Tag", 1);
        f.show();
        QApplication::setActiveWindow(&f);
        return f;
    }
    std::string Uno(const QString& sql) {
        const auto t = pruebas::Textos(empresa.db(), sql);
        return t.empty() ? std::string("(nada)") : t.front();
    }
    void Articulo(const char* codigo, const char* nombre, const char* familia, const char* padre = "",
                  const char* visible = "Si", const char* obsoleto = "No") {
        // Every article gets supplier 1, VAT 21 with type 1, the two test accounts and the current
        // period.
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre},
                              {"Familia", familia},
                              {"TipoPro", padre},
                              {"Iva", "21"},
                              {"TipoIva", "1"},
                              {"Proveedor1", 1},
                              {"Compras", "600000099"},
                              {"Ventas", "700000099"},
                              {"Visible", visible},
                              {"Obsoleto", obsoleto},
                              {"Periodo", TAp().Periodo}});
    }
    // The tree as text: one line per node, two spaces per level; children sorted within a node.
    static QStringList Arbol(const QList<RamaMapa>& ramas, int nivel = 0) {
        QStringList lineas;
        for (const RamaMapa& r : ramas) {
            // Tabs carry no code, so only articles get their code in parentheses.
            lineas << QString(nivel * 2, ' ') + r.Texto + (r.Codigo.isEmpty() ? QString() : " (" + r.Codigo + ")");
            lineas << Arbol(r.Hijos, nivel + 1);
        }
        return lineas;
    }
    static QTreeWidgetItem* Nodo(QTreeWidget* t, const QString& texto, int cual = 0) {
        // Counts only nodes whose text matches, in depth-first order. `cual` is decremented only
        // after a text match, so `cual` 1 is the second match; it returns null when there are
        // fewer.
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if ((*it)->text(0) == texto && cual-- == 0) return *it;
        return nullptr;
    }
    static QStringList Hijos(QTreeWidgetItem* n) {
        QStringList l;
        // A null node yields an empty list. The sort makes the comparisons independent of
        // insertion order.
        for (int i = 0; n && i < n->childCount(); ++i) l << n->child(i)->text(0);
        l.sort();
        return l;
    }

    std::unique_ptr<THARTICULOS> formulario;
};

TEST_F(EmpresaMapaArticulos, ElMapaSeConstruyeConLasSolapasArticulosEHijos) {
    Datos();
    QList<RamaMapa> mapa = MapaArticulos::Carga(empresa.db());
    // The order `Carga` returns within a node is not relied on: articles and their children are
    // sorted by code before comparing. The tab order is left as returned.
    for (RamaMapa& tab : mapa)
        std::sort(tab.Hijos.begin(), tab.Hijos.end(),
                  [](const RamaMapa& a, const RamaMapa& b) { return a.Codigo < b.Codigo; });
    for (RamaMapa& tab : mapa)
        for (RamaMapa& a : tab.Hijos)
            std::sort(a.Hijos.begin(), a.Hijos.end(),
                      [](const RamaMapa& x, const RamaMapa& y) { return x.Codigo < y.Codigo; });
    // Hidden, obsolete, the "z" tab and articles without a tab never appear; each CAFE gets the
    // children of both.
    EXPECT_EQ(Arbol(mapa), (QStringList{"BEBIDAS", "  CAFE (C1)", "    AZUCAR (A1)", "    LECHE (L1)", "  TE (T1)",
                                        "COMIDAS", "  CAFE (C2)", "    AZUCAR (A1)", "    LECHE (L1)"}));
    // Only the two tabs reach the top level.
    EXPECT_TRUE(MapaArticulos::Carga(empresa.db()).size() == 2);
}

TEST_F(EmpresaMapaArticulos, LosMandosDelMapaNoTocanLaBaseDeDatos) {
    Datos();
    // The stored node text decides which node is selected when the map opens.
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem ) values( 'TextoNodo', 'TE' )");
    THARTICULOS& f = Mapa();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabMapa);
    ASSERT_NE(f.TMapa->currentItem(), nullptr);
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "TE");
    // `EAnterior` shows the text of the selected node's parent, empty for a tab.
    EXPECT_EQ(f.EAnterior->text(), "BEBIDAS");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosMapa").isEmpty());

    // Trace: from TE, up reaches CAFE under the same tab. Down enters CAFE's first child, making
    // `EAnterior` "CAFE". Up twice more reaches BEBIDAS, whose `EAnterior` is empty. The last down
    // selects a child of BEBIDAS, the node deleted next.
    f.BSubeMapa->click();
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "CAFE");
    EXPECT_EQ(f.EAnterior->text(), "BEBIDAS");
    f.BAbreMapa->click();
    EXPECT_TRUE(f.TMapa->currentItem()->isExpanded());
    f.BBajaMapa->click();
    EXPECT_EQ(f.TMapa->currentItem(), Nodo(f.TMapa, "CAFE")->child(0));
    EXPECT_EQ(f.EAnterior->text(), "CAFE");
    f.BSubeMapa->click();
    f.BCierraMapa->click();
    EXPECT_FALSE(f.TMapa->currentItem()->isExpanded());
    f.BSubeMapa->click();
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "BEBIDAS");
    EXPECT_EQ(f.EAnterior->text(), "");
    f.BBajaMapa->click();

    // Deleting asks, removes the node from the tree only, and the next map shows it again.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f.BBorraItem->click();
    EXPECT_EQ(f.TMapa->topLevelItem(0)->childCount(), 2);
    mensajes->respuestas = {core::Respuesta::Ok};
    f.BBorraItem->click();
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esa Ud. seguro de Borrar Item ...", "Esa Ud. seguro de Borrar Item ..."}));
    EXPECT_EQ(f.TMapa->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Uno("select count(*) from Articulos where CodigoArticulos = 'C1'"), "1");
    // Rebuilding from the database brings the node back, since C1 was never deleted.
    f.CargaMapa();
    EXPECT_EQ(f.TMapa->topLevelItem(0)->childCount(), 2);

    // Esc stays in map mode; the map's Cerrar ends it and remembers the article.
    f.PArticulos->setCurrentWidget(f.TabArticulosTactil);
    f.TDenominacion->setFocus();
    // Esc on the touch page returns to the map tab and keeps the form open.
    QTest::keyClick(f.TDenominacion, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabMapa);
    f.TextoNodo = "CAFE";
    // Closing from the map stores `TextoNodo` under Configuracion's TextoNodo item, which a later
    // map uses to preselect.
    f.BCierraVentanaMapa->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Uno("select ValorItem from Configuracion where CodigoItem = 'TextoNodo'"), "CAFE");
}

TEST_F(EmpresaMapaArticulos, UnArticuloNuevoJuntoAlSeleccionadoSeGrabaYVuelveAlMapa) {
    Datos();
    THARTICULOS& f = Mapa();
    // Nothing selected in a map that has nodes: nothing starts.
    f.TMapa->setCurrentItem(nullptr);
    // With nodes present and none current, the button only shows a message, and the dataset stays
    // in Browse.
    f.BNuevoMapa->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Seleccione ITEM ..."});
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Browse);
    mensajes->limpia();

    f.TMapa->setCurrentItem(Nodo(f.TMapa, "TE"));
    f.TMapa->setFocus();
    // From TE, the selection moves to the tab's first article. The new row takes `Familia` from
    // the tab, shown locked, and the parent editor stays hidden because a tab article has no
    // parent.
    QTest::keyClick(f.TMapa, Qt::Key_Insert);  // Insert acts as "Nuevo Item"
    ASSERT_EQ(Articulos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabArticulosTactil);
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "CAFE");  // the tab's first article
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "BEBIDAS");
    EXPECT_TRUE(f.TSolapa->isVisibleTo(&f));
    EXPECT_FALSE(f.TSolapa->isEnabled());
    EXPECT_FALSE(f.TArticuloPadre->isVisibleTo(&f));
    EXPECT_FALSE(f.TSolapaAux->isVisibleTo(&f));
    // `IvaDefecto` 2 from the fixture picks `Iva2`, 10.
    EXPECT_EQ(f.TIva->currentText(), "10");  // the default class
    EXPECT_TRUE(f.IArticuloTactil->pixmap().isNull());
    EXPECT_EQ(QApplication::focusWidget(), f.TCodigo);
    QTest::keyClicks(f.TCodigo, "AGUA1");
    f.TDenominacion->setFocus();
    QTest::keyClicks(f.TDenominacion, "AGUA");
    f.TTarifas[0]->setFocus();
    QTest::keyClicks(f.TTarifas[0], "1,5");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosMapaNuevo").isEmpty());
    f.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The comma is the decimal separator typed and read back. An empty parent reads as "null", and
    // the class 10 is stored.
    EXPECT_EQ(Uno("select Familia, TipoPro, Tarifa1, Iva from Articulos where CodigoArticulos = 'AGUA1'"),
              "BEBIDAS|null|1,5|10");
    // Back on the rebuilt map, the new article selected, the card still open.
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabMapa);
    ASSERT_NE(f.TMapa->currentItem(), nullptr);
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "AGUA");
    EXPECT_EQ(f.EAnterior->text(), "BEBIDAS");
}

TEST_F(EmpresaMapaArticulos, SolapasNuevasYArticulosHijos) {
    Datos();
    THARTICULOS& f = Mapa();
    QStringList titulos;
    // The keyboard prompt is replaced, so naming a tab returns "POSTRES" without any window; each
    // title asked is recorded.
    f.Teclado = [&](const QString& titulo) {
        titulos << titulo;
        return QStringLiteral("POSTRES");
    };
    // A tab selected: a new tab, named on the keyboard.
    f.TMapa->setCurrentItem(Nodo(f.TMapa, "COMIDAS"));
    f.BNuevoMapa->click();
    EXPECT_EQ(titulos, QStringList{"Nombre SOLAPA"});
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "POSTRES");
    // The code is set both in the editor and in the field so the save finds it whichever one it
    // reads.
    f.TCodigo->setText("FLAN1");
    Articulos().fieldByName("CodigoArticulos").setString("FLAN1");
    Articulos().fieldByName("Denominacion").setString("FLAN");
    f.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Hijos(Nodo(f.TMapa, "POSTRES")), QStringList{"FLAN"});

    // A branch under an article: the child carries its parent's code and name.
    f.TMapa->setCurrentItem(Nodo(f.TMapa, "CAFE"));
    // From the first CAFE (C1, under BEBIDAS), the child takes C1 as its parent and "CAFE" as its
    // `Familia`, with the parent shown but locked.
    f.BNuevaRama->click();
    EXPECT_EQ(Articulos().fieldByName("TipoPro").asString(), "C1");
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "CAFE");
    EXPECT_TRUE(f.TArticuloPadre->isVisibleTo(&f));
    EXPECT_FALSE(f.TArticuloPadre->isEnabled());
    Articulos().fieldByName("CodigoArticulos").setString("CORT1");
    Articulos().fieldByName("Denominacion").setString("CORTADO");
    f.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // As in the first test, both CAFE nodes list every child whose `Familia` is "CAFE", so CORTADO
    // appears under each.
    EXPECT_EQ(Hijos(Nodo(f.TMapa, "CAFE", 0)), (QStringList{"AZUCAR", "CORTADO", "LECHE"}));
    EXPECT_EQ(Hijos(Nodo(f.TMapa, "CAFE", 1)), (QStringList{"AZUCAR", "CORTADO", "LECHE"}));

    // Beside a child: the same parent, which can still be changed.
    f.TMapa->setCurrentItem(Nodo(f.TMapa, "AZUCAR", 1));  // under COMIDAS' CAFE
    f.BNuevoMapa->click();
    EXPECT_EQ(Articulos().fieldByName("TipoPro").asString(), "C2");
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "CAFE");
    EXPECT_FALSE(f.TSolapa->isVisibleTo(&f));
    EXPECT_TRUE(f.TArticuloPadre->isEnabled());
    // The node text to return to on the rebuilt map is the parent's.
    EXPECT_EQ(f.TextoNodo, "CAFE");
}

TEST_F(EmpresaMapaArticulos, UnMapaVacioPideLaSolapaPrimero) {
    THARTICULOS& f = Mapa();
    EXPECT_EQ(f.TMapa->topLevelItemCount(), 0);
    int pedidas = 0;
    f.Teclado = [&](const QString&) {
        ++pedidas;
        return QStringLiteral("BEBIDAS");
    };
    // With an empty tree there is nothing to select, so the keyboard is asked once for the tab
    // name and no message appears.
    f.BNuevoMapa->click();
    EXPECT_EQ(pedidas, 1);
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "BEBIDAS");
}

TEST_F(EmpresaMapaArticulos, UnArticuloDelMapaSeEditaSinPerderSuStockInicial) {
    Datos();
    const QString periodo = TAp().Periodo;
    // Opening figures of TE's stock that a save of the article must leave as they are.
    empresa.ejecuta("update Stocks set UnidadesI = 7, PrecioI = 14 where CodigoStocks = 'T1' and Periodo = '" +
                    periodo + "'");
    THARTICULOS& f = Mapa();
    // A new article first detaches the stock figures; the edit binds them again.
    f.TMapa->setCurrentItem(Nodo(f.TMapa, "TE"));
    f.BNuevoMapa->click();
    ASSERT_EQ(Articulos().state(), fb::DataSetState::Insert);
    // Esc abandons the pending insert and returns to the map; the final count of nine shows it was
    // never stored.
    QTest::keyClick(f.TCodigo, Qt::Key_Escape);
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabMapa);

    QTreeWidgetItem* te = Nodo(f.TMapa, "TE");
    // A double click opens the article for edit with its code locked, so only its other fields
    // change.
    emit f.TMapa->itemDoubleClicked(te, 0);
    ASSERT_EQ(Articulos().state(), fb::DataSetState::Edit);
    EXPECT_EQ(Articulos().fieldByName("CodigoArticulos").asString(), "T1");
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabArticulosTactil);
    EXPECT_FALSE(f.TCodigo->isEnabled());
    EXPECT_EQ(f.TSolapa->text(), "BEBIDAS");
    f.TDenominacion->setFocus();
    f.TDenominacion->selectAll();
    QTest::keyClicks(f.TDenominacion, "TE VERDE");
    f.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Uno("select Denominacion, Familia from Articulos where CodigoArticulos = 'T1'"), "TE VERDE|BEBIDAS");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Cast( UnidadesI as Integer ), Cast( PrecioI as Integer ) "
                                            "from Stocks where CodigoStocks = 'T1' and Periodo = '" +
                                                periodo + "'"),
              std::vector<std::string>{"7|14"});
    EXPECT_EQ(f.TMapa->currentItem()->text(0), "TE VERDE");
    EXPECT_EQ(Uno("select count(*) from Articulos"), "9");  // the pending new row never stored
}

TEST_F(EmpresaMapaArticulos, SolapaYPadreSeEligenEnLaFichaDeSolapas) {
    Datos();
    THARTICULOS& f = Mapa();
    emit f.TMapa->itemDoubleClicked(Nodo(f.TMapa, "LECHE"), 0);
    ASSERT_EQ(Articulos().state(), fb::DataSetState::Edit);

    // Without the tab form the user is told so and nothing changes.
    RegistroFormularios::instancia().Quita("THSOLAPAS");
    f.SBArticuloPadre->click();
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THSOLAPAS")});
    EXPECT_EQ(Articulos().fieldByName("TipoPro").asString(), "C1");
    mensajes->limpia();

    struct Visto {
        QVariant tag;
        // Both flags start true, so a form that never runs cannot pass the checks for a disabled
        // button.
        bool solapa = true, padre = true;
        QString texto;
    } visto;
    // Registers a factory under THSOLAPAS that builds a dialog with the two buttons the map form
    // enables by object name.
    RegistroFormularios::Temporal solapas("THSOLAPAS", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* bs = new QPushButton(d);
        bs->setObjectName("SBValidaSolapa");
        auto* bp = new QPushButton(d);
        bp->setObjectName("SBValidaPadre");
        // Runs once the dialog's event loop starts. It records the `Tag`, the two buttons' states
        // and the `TextoResultado` handed in, then returns CAFE and C2 as the choice and accepts.
        QTimer::singleShot(0, d, [&visto, d, bs, bp] {
            visto = {d->property("Tag"), bs->isEnabled(), bp->isEnabled(), DMFactu().TextoResultado};
            DMFactu().TextoResultado = QStringLiteral("CAFE");
            DMFactu().CodigoBusqueda = QStringLiteral("C2");
            d->accept();
        });
        return d;
    });
    f.SBArticuloPadre->click();
    // Choosing a parent opens the form with `Tag` 1 and only the parent button enabled. The
    // current parent C1 is passed in, and the choice sets both `TipoPro` and `Familia`.
    EXPECT_EQ(visto.tag.toInt(), 1);
    EXPECT_TRUE(visto.padre);
    EXPECT_FALSE(visto.solapa);
    EXPECT_EQ(visto.texto, "C1");
    EXPECT_EQ(Articulos().fieldByName("TipoPro").asString(), "C2");
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "CAFE");

    // The tab is chosen only for an article without a parent.
    f.SBSolapas->setEnabled(true);
    f.SBSolapas->click();
    // While the article still has a parent, the tab button does not open the form with `Tag` 0,
    // even when enabled by hand.
    EXPECT_FALSE(visto.tag.isValid() && visto.tag.toInt() == 0);
    // Clearing the parent first lets the tab button open the form with `Tag` 0 and only the tab
    // button enabled; `SpeedButton1` then clears the tab.
    f.SpeedButton3->click();
    EXPECT_EQ(Articulos().fieldByName("TipoPro").asString(), "");
    f.SBSolapas->click();
    EXPECT_EQ(visto.tag.toInt(), 0);
    EXPECT_TRUE(visto.solapa);
    EXPECT_FALSE(visto.padre);
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "CAFE");
    f.SpeedButton1->click();
    EXPECT_EQ(Articulos().fieldByName("Familia").asString(), "");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The edit is dropped, so none of these choices is stored.
    Articulos().Cancela();
}

TEST_F(EmpresaMapaArticulos, LaPeluqueriaOcultaLosCamposDeHosteleria) {
    TAp().Peluqueria = QStringLiteral("Si");
    THARTICULOS& f = Mapa();
    // `TCocina` is hidden but still set to "Si"; the saved new article then shows `Caduca` "Si".
    f.OcultaCamposHosteleria();
    for (QWidget* w : std::initializer_list<QWidget*>{f.TComplemento, f.TCocina, f.TOrdenPlato, f.TCalidad, f.TProducto})
        EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    EXPECT_EQ(f.TCocina->currentText(), "Si");
    f.Teclado = [](const QString&) { return QStringLiteral("CORTES"); };
    f.BNuevoMapa->click();
    Articulos().fieldByName("CodigoArticulos").setString("CORTE1");
    Articulos().fieldByName("Denominacion").setString("CORTE");
    f.BGrabar->click();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Uno("select Caduca, Familia from Articulos where CodigoArticulos = 'CORTE1'"), "Si|CORTES");
    // `TAp()` settings outlive the test, so the flag is put back for the tests that follow.
    TAp().Peluqueria = QStringLiteral("No");
}

}  // namespace
