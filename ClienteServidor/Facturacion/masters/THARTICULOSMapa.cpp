// The article card's map page (map mode): the tree of tabs, articles and child articles, and the
// commands that add an article beside or under the selected node or edit the one chosen.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ListasArticulos.h"
#include "ClienteServidor/Facturacion/negocio/maestros/MapaArticulos.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/THCALCULADORA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Fills the map page of the article card with a tree: tabs at the top level, their articles below
// them, and child articles deeper down. Each node under a tab carries its article code under
// kCodigo. NivelMapa gives the depth of the selected node, and that depth decides where a new
// article goes. BNuevoMapaClick adds beside the selection and BNuevaRamaClick adds under it, each
// calling PreparaAltaMapa, then Coloca, then FinAltaMapa. EditaDesdeMapa opens the double-clicked
// article instead. TextoNodo, set by these commands, is the node text that CargaMapa selects again
// and that closing saves on touch screens.
constexpr int kCodigo = Qt::UserRole;

// Creates the node under padre and stores the branch's code on it under kCodigo. It then recurses
// into the branch's children, so the tree follows RamaMapa to any depth.
void Anade(QTreeWidgetItem* padre, const RamaMapa& rama) {
    auto* nodo = new QTreeWidgetItem(padre, QStringList{rama.Texto});
    nodo->setData(0, kCodigo, rama.Codigo);
    for (const RamaMapa& h : rama.Hijos) Anade(nodo, h);
}

// Shows a warning through the core message service and waits for no answer.
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

}  // namespace

// Builds the page in two parts: the tree on the left and a column of buttons on the right. Both
// get stretch 1, so they share the width equally. The page is kept in TabMapa and returned so that
// CreaControles can add it as a tab.
QWidget* THARTICULOS::CreaMapa() {
    TabMapa = new QWidget;
    TabMapa->setObjectName(QStringLiteral("TabMapa"));
    auto* h = new QHBoxLayout(TabMapa);
    TMapa = new QTreeWidget(TabMapa);
    TMapa->setObjectName(QStringLiteral("TMapa"));
    TMapa->setHeaderHidden(true);
    // Nodes are never renamed in place; a double click opens the article instead, through the
    // connection below.
    TMapa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    h->addWidget(TMapa, 1);
    auto* v = new QVBoxLayout;
    EAnterior = new QLineEdit(TabMapa);
    EAnterior->setObjectName(QStringLiteral("EAnterior"));
    // Shows the text of the current node's parent, as kept up to date by MuestraAnterior. It takes
    // no focus, so the tree keeps it.
    EAnterior->setReadOnly(true);
    EAnterior->setFocusPolicy(Qt::NoFocus);
    v->addWidget(EAnterior);
    // Each call appends a button to the right-hand column, so the order of the calls below is the
    // order on screen.
    const auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new TIBBoton(TabMapa);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setMinimumHeight(34);
        b->setFocusPolicy(Qt::NoFocus);  // the tree keeps the focus and its selection
        v->addWidget(b);
        return b;
    };
    BSubeMapa = boton("BSubeMapa", QStringLiteral("Sube"));
    BBajaMapa = boton("BBajaMapa", QStringLiteral("Baja"));
    BAbreMapa = boton("BAbreMapa", QStringLiteral("Abre Rama"));
    BCierraMapa = boton("BCierraMapa", QStringLiteral("Cierra Rama"));
    BNuevoMapa = boton("BNuevoMapa", QStringLiteral("Nuevo Item"));
    BNuevaRama = boton("BNuevaRama", QStringLiteral("Nueva Rama"));
    BBorraItem = boton("BBorraItem", QStringLiteral("BorraItem"));
    // The stretch pushes the close button to the bottom of the column.
    v->addStretch(1);
    BCierraVentanaMapa = boton("BCierraVentanaMapa", QStringLiteral("Cerrar"));
    h->addLayout(v, 1);

    // Opens the on-screen keyboard as a modal dialog at the screen's top-left corner. Once the
    // dialog closes, it returns the text that EntornoUI holds in TextoTeclado. BNuevoMapaClick
    // uses it to get a new tab's name.
    Teclado = [this](const QString& titulo) {
        THCALCULADORA c(this);
        c.MuestraTeclado();
        c.setWindowTitle(titulo);
        c.EtiquetaCampo->setText(titulo);
        c.ETotal->clear();
        c.move(0, 0);
        c.ETotal->setFocus(Qt::OtherFocusReason);
        c.exec();
        return EntornoUI::instancia().TextoTeclado;
    };
    // Every change of the current node refreshes EAnterior, whether it comes from a click, the
    // Sube/Baja buttons or a deletion.
    connect(TMapa, &QTreeWidget::currentItemChanged, this, [this] { MuestraAnterior(); });
    connect(TMapa, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { EditaDesdeMapa(n); });
    connect(BSubeMapa, &QPushButton::clicked, this, [this] { BSubeMapaClick(); });
    connect(BBajaMapa, &QPushButton::clicked, this, [this] { BBajaMapaClick(); });
    connect(BAbreMapa, &QPushButton::clicked, this, [this] { BAbreMapaClick(); });
    connect(BCierraMapa, &QPushButton::clicked, this, [this] { BCierraMapaClick(); });
    connect(BNuevoMapa, &QPushButton::clicked, this, [this] { BNuevoMapaClick(); });
    connect(BNuevaRama, &QPushButton::clicked, this, [this] { BNuevaRamaClick(); });
    connect(BBorraItem, &QPushButton::clicked, this, [this] { BBorraItemClick(); });
    connect(BCierraVentanaMapa, &QPushButton::clicked, this, [this] { BCierraVentanaMapaClick(); });
    return TabMapa;
}

// Counts the nodes from this one up to the root, minus one. A tab gives 0, an article 1 and a
// child article 2; a null node gives -1.
int THARTICULOS::NivelMapa(const QTreeWidgetItem* nodo) {
    int nivel = -1;
    for (const QTreeWidgetItem* n = nodo; n; n = n->parent()) ++nivel;
    return nivel;
}

// Rebuilds the whole tree from the database on each call. Any node removed with BorraItem
// therefore comes back.
void THARTICULOS::CargaMapa() {
    TMapa->clear();
    EAnterior->clear();
    Pagina(TabMapa, nullptr);
    try {
        // Tabs are created here without a code; only Anade stores one. A tab node therefore has no
        // kCodigo data.
        for (const RamaMapa& tab : MapaArticulos::Carga(DMFactu().DataFactu)) {
            auto* raiz = new QTreeWidgetItem(TMapa, QStringList{tab.Texto});
            for (const RamaMapa& h : tab.Hijos) Anade(raiz, h);
        }
    } catch (const std::exception& e) {
        // The map's load: told here, once; the map stays empty.
        qCWarning(lcMaestros) << "Construyendo el mapa de artículos:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    TMapa->setFocus(Qt::OtherFocusReason);
    // The article last worked on, selected again.
    if (TextoNodo.isEmpty()) return;
    // Matches on the shown text only, walking the tree in pre-order. When several nodes share the
    // text, the first one found is selected and expanded.
    for (QTreeWidgetItemIterator it(TMapa); *it; ++it) {
        if ((*it)->text(0) != TextoNodo) continue;
        (*it)->setExpanded(true);
        TMapa->setCurrentItem(*it);
        TMapa->scrollToItem(*it);
        break;
    }
}

void THARTICULOS::VuelveAlMapa() {
    CargaMapa();
    // Rebuilds the map, then sets the dialog's result code to 0.
    setResult(0);
}

void THARTICULOS::MuestraAnterior() {
    const QTreeWidgetItem* n = TMapa->currentItem();
    // Empty for a tab or when nothing is selected.
    EAnterior->setText(n && n->parent() ? n->parent()->text(0) : QString());
}

void THARTICULOS::BSubeMapaClick() {
    // itemAbove follows the visible order, so the selection walks into expanded branches. At the
    // first node, or with no selection, nothing moves.
    if (QTreeWidgetItem* n = TMapa->currentItem(); n && TMapa->itemAbove(n)) TMapa->setCurrentItem(TMapa->itemAbove(n));
    MuestraAnterior();
}

void THARTICULOS::BBajaMapaClick() {
    QTreeWidgetItem* n = TMapa->currentItem();
    // With no selection, Baja starts at the first tab. At the last visible node the selection
    // stays where it is.
    QTreeWidgetItem* siguiente = n ? TMapa->itemBelow(n) : TMapa->topLevelItem(0);
    if (siguiente) TMapa->setCurrentItem(siguiente);
    MuestraAnterior();
}

void THARTICULOS::BAbreMapaClick() {
    if (QTreeWidgetItem* n = TMapa->currentItem()) n->setExpanded(true);
}

void THARTICULOS::BCierraMapaClick() {
    if (QTreeWidgetItem* n = TMapa->currentItem()) n->setExpanded(false);
}

void THARTICULOS::BBorraItemClick() {
    QTreeWidgetItem* n = TMapa->currentItem();
    if (!n) return;
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion,
                                            QStringLiteral("Esa Ud. seguro de Borrar Item ..."), core::Botones::OkCancel);
    if (r != core::Respuesta::Ok) return;
    delete n;  // from the tree only: the next map shows it again
    // The deletion changes the current node, so the parent field is refreshed.
    MuestraAnterior();
}

// TextoNodo is saved only when the touch-screen option is "Si". The dialog closes through reject
// even if saving fails.
void THARTICULOS::BCierraVentanaMapaClick() {
    // The article last worked on is remembered for the next map.
    if (OpVentas().PantallaTactilCV == QLatin1String("Si")) {
        try {
            reglas_->GuardaTextoNodo(TextoNodo);
        } catch (const std::exception& e) {
            // The user's command: its failure is told here, once.
            qCWarning(lcMaestros) << "Guardando el nodo del mapa:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    reject();
}

// ---------------------------------------------------------------------------------------------
// New articles and edits from the map

bool THARTICULOS::PreparaAltaMapa() {
    // An insert already under way is kept as it is, without new defaults, so repeated clicks reuse
    // the same pending record. Returns false, after reporting the error, when the record cannot be
    // started.
    try {
        TIBDataGet& a = Articulos();
        // An article opened from the map and left unsaved is not the new one.
        if (a.state() == fb::DataSetState::Edit) a.Cancela();
        if (a.state() != fb::DataSetState::Insert) {
            if (!a.active()) a.Abre();
            a.Nuevo();
            // These field connections stay in place until FinAltaMapa disconnects them.
            ConectaCamposMarcados();
            PrimerosElementos();
            DefectosAlta();
        }
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros) << "Nuevo artículo del mapa:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
    // Runs only after the record is ready. It drops any pending touch photo, clears the image,
    // unlocks the code and shows the touch page.
    fotoTactilPendiente_ = false;
    IArticuloTactil->clear();
    TCodigo->setEnabled(true);
    Pagina(TabArticulosTactil, nullptr);
    return true;
}

// Ends every new-article command. It hides the auxiliary tab field, with its captions, and
// SpeedButton4. It disconnects the fields that PreparaAltaMapa connected, then leaves the cursor
// on the code.
void THARTICULOS::FinAltaMapa() {
    TSolapaAux->hide();
    for (QLabel* l : TabArticulosTactil->findChildren<QLabel*>())
        if (l->buddy() == TSolapaAux) l->hide();
    SpeedButton4->hide();
    DesconectaCamposMarcados();
    ECodigo->setEnabled(true);
    TCodigo->setFocus(Qt::OtherFocusReason);
}

namespace {

// The tab field shown and locked (the article goes where the map says) and the parent hidden, or
// the other way round.
void Coloca(THARTICULOS& f, bool solapa, bool padre, bool padreHabilitado) {
    // The tab controls are always disabled here; only EditaDesdeMapa enables them again
    // afterwards.
    for (QWidget* w : {static_cast<QWidget*>(f.TSolapa), static_cast<QWidget*>(f.SBSolapas),
                       static_cast<QWidget*>(f.SpeedButton1)}) {
        w->setVisible(solapa);
        w->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(f.TArticuloPadre), static_cast<QWidget*>(f.SBArticuloPadre),
                       static_cast<QWidget*>(f.SpeedButton3)}) {
        w->setVisible(padre);
        w->setEnabled(padreHabilitado);
    }
    // Captions follow their field only through their buddy, so a caption without one stays as it
    // was.
    for (QLabel* l : f.TabArticulosTactil->findChildren<QLabel*>()) {
        if (l->buddy() == f.TSolapa) l->setVisible(solapa);
        if (l->buddy() == f.TArticuloPadre) l->setVisible(padre);
    }
}

}  // namespace

void THARTICULOS::BNuevoMapaClick() {
    QTreeWidgetItem* sel = TMapa->currentItem();
    // With an empty map, no selection is needed, and the level falls back to 0, which makes a new
    // tab.
    if (TMapa->topLevelItemCount() > 0 && !sel) {
        Aviso(QStringLiteral("Seleccione ITEM ..."));
        Pagina(TabMapa, TMapa);
        return;
    }
    if (!PreparaAltaMapa()) return;
    const int nivel = sel ? NivelMapa(sel) : 0;
    if (nivel == 0) {
        // A new tab: its name typed on the keyboard.
        Coloca(*this, true, false, false);
        // If Teclado is not set, the new tab gets an empty name.
        const QString solapa = Teclado ? Teclado(QStringLiteral("Nombre SOLAPA")) : QString();
        PonValor(QStringLiteral("Familia"), solapa);
        PonValor(QStringLiteral("TipoPro"), QString());
        // Cleared so that no node is selected when the map is loaded again.
        TextoNodo.clear();
    } else if (nivel == 1) {
        QTreeWidgetItem* tab = sel->parent();
        // Here sel is an article, so its tab has at least one child, and the selection moves to
        // that first article.
        TMapa->setCurrentItem(tab->child(0));
        Coloca(*this, true, false, false);
        PonValor(QStringLiteral("Familia"), tab->text(0));
        PonValor(QStringLiteral("TipoPro"), QString());
        TextoNodo = tab->text(0);
    } else {
        // At level 2 or deeper, the new article is a sibling of the selection. The parent's code
        // goes into TipoPro, and the parent field is shown and can be changed. For example,
        // selecting a child of article A makes the new article another child of A.
        QTreeWidgetItem* padre = sel->parent();
        TMapa->setCurrentItem(padre->child(0));
        Coloca(*this, false, true, true);
        const QString codigo = padre->data(0, kCodigo).toString();
        PonValor(QStringLiteral("TipoPro"), codigo);
        TextoNodo = padre->text(0);
        // On the counter screens the parent is the child's tab.
        PonValor(QStringLiteral("Familia"), reglas_->DenominacionArticulo(codigo));
    }
    FinAltaMapa();
}

void THARTICULOS::BNuevaRamaClick() {
    QTreeWidgetItem* sel = TMapa->currentItem();
    if (TMapa->topLevelItemCount() > 0 && !sel) {
        Aviso(QStringLiteral("Seleccione ITEM ..."));
        return;
    }
    if (!PreparaAltaMapa()) return;
    // With no selection (an empty map) the level is -1. For -1, or level 2 and deeper, neither
    // case below sets the tab or the parent.
    const int nivel = sel ? NivelMapa(sel) : -1;
    if (nivel == 0) {
        Coloca(*this, true, false, false);
        PonValor(QStringLiteral("Familia"), sel->text(0));
        PonValor(QStringLiteral("TipoPro"), QString());
        TextoNodo = sel->text(0);
    } else if (nivel == 1) {
        // Under an article, the new one is its child. The tab and the parent are both shown, but
        // the parent stays locked to the selection.
        Coloca(*this, true, true, false);
        const QString codigo = sel->data(0, kCodigo).toString();
        PonValor(QStringLiteral("TipoPro"), codigo);
        TextoNodo = sel->text(0);
        PonValor(QStringLiteral("Familia"), reglas_->DenominacionArticulo(codigo));
    }
    FinAltaMapa();
}

void THARTICULOS::EditaDesdeMapa(QTreeWidgetItem* nodo) {
    // Tabs have no code, so only articles and child articles can be opened.
    if (!nodo || NivelMapa(nodo) < 1) return;
    const QString codigo = nodo->data(0, kCodigo).toString();
    try {
        TIBDataGet& a = Articulos();
        // Any insert or edit in progress is dropped before the chosen article is read.
        if (a.state() != fb::DataSetState::Browse && a.active()) a.Cancela();
        listasarticulos::AbreArticulo(a, codigo);
        if (a.isEmpty()) {
            // Gone since the map was read.
            CargaMapa();
            return;
        }
        a.Modifica();
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros) << "Artículo del mapa" << codigo << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    ConectaCamposMarcados();
    DefectosEdicion();
    // CargaMapa selects this node again when the map is shown next.
    TextoNodo = nodo->text(0);
    Coloca(*this, true, true, true);
    // When editing, the tab can be changed, unlike for a new article, where Coloca leaves it
    // locked.
    for (QWidget* w : {static_cast<QWidget*>(TSolapa), static_cast<QWidget*>(SBSolapas),
                       static_cast<QWidget*>(SpeedButton1)})
        w->setEnabled(true);
    TSolapaAux->show();
    SpeedButton4->show();
    for (QLabel* l : TabArticulosTactil->findChildren<QLabel*>())
        if (l->buddy() == TSolapaAux) l->show();
    // An existing article's code cannot be changed from here.
    TCodigo->setEnabled(false);
    fotoTactilPendiente_ = false;
    Pagina(TabArticulosTactil, TDenominacion);
    CargaFotografia();
}
