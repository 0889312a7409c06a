/*
 * Provides a Qt dialog for keeping account rows, with fields bound through SCuentas to the
 * DMVistas().VCuentas view. It hands checking and saving to a ReglasCuentas object, whose results
 * decide whether focus returns to a field, the dialog is accepted, or it is rejected. The controls
 * sit in a header grid over a page control whose tabs are hidden: an observations page and a final
 * page holding the Grabar button. Two hidden combo boxes hold earlier values of two fields. Ctrl+B
 * or a field's search hook fills one and lays it over its field, and the event filter copies the
 * choice back on Enter or when the list loses focus. RegistraTHCUENTAS makes the dialog available
 * to the form registry under its class name.
 */
#include "ClienteServidor/Facturacion/masters/THCUENTAS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasCuentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The captions sit left of their controls, on the form: a first column this wide keeps them clear.
constexpr int kAnchoEtiquetas = 150;

// True only while a row is being inserted or edited. Any other state gives false, so the handlers
// that write fields or reset combos stay idle.
bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

}  // namespace

// The data set is given to SCuentas before CreaControles, so every control bound in CreaCabecera
// and CreaObservaciones is attached to a source that already has its view.
THCUENTAS::THCUENTAS(QWidget* parent)
    : FichaDialogo(QStringLiteral("HCUENTAS"), QStringLiteral("Mantenimiento de Cuentas"), parent) {
    reglas_ = std::make_unique<ReglasCuentas>(DMFactu(), DMVistas().VCuentas, TAp().Periodo);
    SCuentas = new FuenteDatos(this);
    SCuentas->setDataSet(&DMVistas().VCuentas);
    CreaControles();
    resize(620, 440);
    // Focus starts on the code field; Activacion may later move it to the name.
    ECodigo->setFocus(Qt::OtherFocusReason);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&DMVistas().VCuentas}, lcMaestros);
    // The base class gets the same save routine that the Grabar button runs, so both paths
    // validate and save through BOkClick.
    FijaGrabacion([this] { BOkClick(); });
    // Escape is the form's before any control's; the filter also sees the drop-down lists leave.
    VistaPreviaTeclas();
}

THCUENTAS::~THCUENTAS() { CierraAlDestruir(); }

// Throws std::logic_error when SCuentas has no data set or one of another type, so callers can use
// the returned reference without null checks.
TIBDataGet& THCUENTAS::Cuentas() const {
    auto* ds = qobject_cast<TIBDataGet*>(SCuentas->dataSet());
    if (!ds) throw std::logic_error("La ficha de cuentas no tiene conjunto de datos");
    return *ds;
}

// Gives an empty string when the set is inactive or lacks CodigoCuentas; otherwise the code with
// its spaces trimmed, so " 4300 " becomes "4300".
QString THCUENTAS::CodigoFila() const {
    const TIBDataGet& d = Cuentas();
    if (!d.active()) return {};
    const fb::Field* f = d.findField(QStringLiteral("CodigoCuentas"));
    return f ? f->asString().trimmed() : QString();
}

// ---------------------------------------------------------------------------------------------
// Controls

void THCUENTAS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);

    AFin = new QAction(QStringLiteral("Fin"), this);
    addAction(AFin);
    // The Fin action jumps to the final page and its Grabar button, the same call BAvanza makes.
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    ABuscar = new QAction(QStringLiteral("Buscar"), this);
    ABuscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    ABuscar->setShortcutContext(Qt::WindowShortcut);
    connect(ABuscar, &QAction::triggered, this, [this] { BuscarExecute(); });
    addAction(ABuscar);
    CMCuentasContables = new TIBMenuCombo(this);
    CMCuentasContables->setObjectName(QStringLiteral("CMCuentasContables"));
    CMCuentasContables->Etiqueta = QStringLiteral("&Cuentas Contables");
    CMCuentasContables->ActionList = this;
    // The menu combo lists only the Fin action's caption.
    CMCuentasContables->Items = QStringList{AFin->text()};
    CMCuentasContables->setMinimumHeight(30);
    raiz->addWidget(CMCuentasContables);

    raiz->addWidget(CreaCabecera());

    PCuentas = new TIBPaginaControlGet(this);
    PCuentas->setObjectName(QStringLiteral("PCuentas"));
    PCuentas->setTabPosition(QTabWidget::South);
    TObservaciones = CreaObservaciones();
    TFin = CreaFin();
    PCuentas->addTab(TObservaciones, QStringLiteral("Observacines"));
    PCuentas->addTab(TFin, QStringLiteral("Fin"));
    PCuentas->Loaded();
    // With the tab bar hidden, the pages are changed by Pagina, through the Fin action and the
    // Av.Pag. button, instead of by clicking tabs.
    PCuentas->tabBar()->hide();
    PCuentas->setCurrentWidget(TObservaciones);
    FijaPaginas(PCuentas, TFin, BOk);
    raiz->addWidget(PCuentas, 1);
}

QWidget* THCUENTAS::CreaCabecera() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelCuentas"));
    auto* g = new QGridLayout(panel);
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    // Column 2 takes the spare width, so a control spanning columns 1–2 without an alignment, such
    // as the name, grows with the dialog.
    g->setColumnStretch(2, 1);
    g->setVerticalSpacing(6);

    // Builds a text control bound to SCuentas and the given field, with its own caption.
    const auto enlaza = [&](const char* nombre, const char* campo, const QString& titulo) {
        auto* e = new TIBGet(panel);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SCuentas);
        e->PonDataField(QLatin1String(campo));
        e->Titulo = titulo;
        return e;
    };
    // Builds a bound combo of fixed 70-pixel width filled with the given items.
    const auto combo = [&](const char* nombre, const char* campo, const QStringList& items) {
        auto* c = new TIBDBComboGet(panel);
        c->setObjectName(QLatin1String(nombre));
        c->PonDataSource(SCuentas);
        c->PonDataField(QLatin1String(campo));
        c->addItems(items);
        c->setFixedWidth(70);
        return c;
    };

    ECodigo = enlaza("ECodigo", "CodigoCuentas", QStringLiteral("Código"));
    ECodigo->setFixedWidth(110);
    // AlignLeft keeps the code at its fixed 110 pixels, although it spans the stretching column.
    g->addWidget(ECodigo, 0, 1, 1, 2, Qt::AlignLeft);
    EDenominacion = enlaza("EDenominacion", "Denominacion", QStringLiteral("Denominación"));
    g->addWidget(EDenominacion, 1, 1, 1, 2);
    CMasa = combo("CMasa", "Masa", ReglasCuentas::ItemsMasa());
    CMasa->Etiqueta = QStringLiteral("Masa");
    g->addWidget(CMasa, 2, 1, 1, 2, Qt::AlignLeft);
    CGasto = combo("CGasto", "Gasto", ReglasCuentas::ItemsGasto());
    CGasto->Etiqueta = QStringLiteral("Gasto");
    g->addWidget(CGasto, 3, 1, 1, 2, Qt::AlignLeft);
    CVisible = combo("CVisible", "Visible", ReglasCuentas::ItemsVisible());
    CVisible->Etiqueta = QStringLiteral("Visible / Obsoleto");
    CObsoleto = combo("CObsoleto", "Obsoleto", ReglasCuentas::ItemsObsoleto());
    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    fila->addWidget(CVisible);
    fila->addWidget(CObsoleto);
    fila->addStretch(1);
    // Visible and Obsoleto share row 4, and the trailing stretch keeps them together on the left.
    g->addLayout(fila, 4, 1, 1, 2);

    // Loaded is called only after every header control is created and placed.
    for (TIBGet* e : {ECodigo, EDenominacion}) e->Loaded();
    // The obsolete combo shares the caption of the visible one.
    for (TIBDBComboGet* c : {CMasa, CGasto, CVisible}) c->Loaded();

    ECodigo->OnExit = [this](QObject*) { ECodigoExit(); };
    EDenominacion->OnEnter = [this](QObject*) { EDenominacionEnter(); };
    EDenominacion->OnExit = [this](QObject*) { EDenominacionExit(); };
    return panel;
}

QWidget* THCUENTAS::CreaObservaciones() {
    // The page has no parent here; addTab reparents it into PCuentas.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TObservaciones"));
    auto* v = new QVBoxLayout(pagina);

    GObservaciones = new QGroupBox(QStringLiteral(" Observaciones "), pagina);
    GObservaciones->setObjectName(QStringLiteral("GObservaciones"));
    auto* o = new QVBoxLayout(GObservaciones);
    const auto linea = [&](QWidget* padre, const char* nombre, const char* campo) {
        auto* e = new TIBGet(padre);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SCuentas);
        e->PonDataField(QLatin1String(campo));
        // The four observation lines draw no caption of their own; the group box title labels
        // them.
        e->PintaTitulo = false;
        return e;
    };
    EObservacion1 = linea(GObservaciones, "EObservacion1", "Obs1");
    EObservacion2 = linea(GObservaciones, "EObservacion2", "Obs2");
    EObservacion3 = linea(GObservaciones, "EObservacion3", "Obs3");
    EObservaciones4 = linea(GObservaciones, "EObservaciones4", "Obs4");
    for (TIBGet* e : {EObservacion1, EObservacion2, EObservacion3, EObservaciones4}) o->addWidget(e);
    v->addWidget(GObservaciones);

    GExplotacionB = new QFrame(pagina);
    GExplotacionB->setObjectName(QStringLiteral("GExplotacionB"));
    GExplotacionB->setFrameShape(QFrame::StyledPanel);
    auto* x = new QGridLayout(GExplotacionB);
    x->setColumnMinimumWidth(0, 110);
    EExplotacionB = linea(GExplotacionB, "EExplotacionB", "Ampliacion");
    // Built by the same helper as the observation lines, but it turns its caption back on.
    EExplotacionB->PintaTitulo = true;
    EExplotacionB->Titulo = QStringLiteral(" Explotación B");
    x->addWidget(EExplotacionB, 0, 1);
    EExplotacionB->Loaded();
    v->addWidget(GExplotacionB);
    // Hidden until Activacion or EDenominacionExit finds that ConExplotacionB accepts the row's
    // code.
    GExplotacionB->hide();

    // The drop-down lists of earlier values, laid over their fields when asked for.
    const auto lista = [&](QWidget* padre, const char* nombre) {
        auto* l = new QComboBox(padre);
        l->setObjectName(QLatin1String(nombre));
        l->hide();
        return l;
    };
    // Each list gets the same parent as its field, so the field's geometry() in MuestraAnteriores
    // is already in the list's coordinates.
    LExplotacionB = lista(GExplotacionB, "LExplotacionB");
    LObservaciones4 = lista(GObservaciones, "LObservaciones4");
    EExplotacionB->AlBuscar = [this](QObject*) { BuscarExecute(); };
    EObservaciones4->AlBuscar = [this](QObject*) { BuscarExecute(); };

    v->addStretch(1);
    BAvanza = new TIBBoton(pagina);
    BAvanza->setObjectName(QStringLiteral("BAvanza"));
    BAvanza->setText(QStringLiteral("Av.Pag."));
    BAvanza->setMinimumSize(90, 30);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BAvanza);
    v->addLayout(pie);
    // Av.Pag. does what the Fin action does.
    connect(BAvanza, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    return pagina;
}

QWidget* THCUENTAS::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    // No layout: the button fills the page with its margins, whatever the page's size.
    BOk = BotonFin(pagina, "BOk", QStringLiteral("Grabar"), 6);
    BOk->AjustaAlPadre();
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Life

void THCUENTAS::Activacion() {
    // PlanGeneral is re-read only for a row in Edit state: IndicePlan of the PlanGeneral field, or
    // -1 when the field is missing. In Insert or browse state it keeps its last value.
    const TIBDataGet& d = Cuentas();
    // The bound combos show the row's mass and expense kind; the plan is not on screen.
    if (d.active() && d.state() == fb::DataSetState::Edit) {
        const fb::Field* plan = d.findField(QStringLiteral("PlanGeneral"));
        PlanGeneral = plan ? ReglasCuentas::IndicePlan(plan->asString()) : -1;
    }
    GExplotacionB->setVisible(ReglasCuentas::ConExplotacionB(CodigoFila()));
    // The opener may have disabled the code: the name is then where the typing starts.
    QWidget* foco = focusWidget();
    // When nothing has focus, or the focused control is disabled, typing starts at the name.
    if (!foco || !foco->isEnabled()) EDenominacion->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Handlers

bool THCUENTAS::CompruebaCuentaPlan(const QString& Codigo) { return reglas_->CompruebaCuentaPlan(Codigo); }

// Collects what Graba needs: the current texts of the four combos and PlanGeneral as Activacion
// last set it.
SeleccionCuenta THCUENTAS::Seleccion() const {
    SeleccionCuenta s;
    s.Masa = CMasa->currentText();
    s.Gasto = CGasto->currentText();
    s.Plan = PlanGeneral;
    s.Visible = CVisible->currentText();
    s.Obsoleto = CObsoleto->currentText();
    return s;
}

void THCUENTAS::ECodigoExit() {
    // Skipped while the dialog is closing or the set is inactive, so leaving the field during a
    // close triggers no checks.
    if (Cerrando() || !Cuentas().active()) return;
    try {
        // Aceptada lets focus move on. CuentaCliente closes the dialog as rejected. Every other
        // outcome puts focus back on the code.
        switch (reglas_->SalidaCodigo()) {
            case ReglasCuentas::Salida::Aceptada: break;
            case ReglasCuentas::Salida::CuentaCliente: reject(); break;
            case ReglasCuentas::Salida::CuentaExiste:
            case ReglasCuentas::Salida::FueraDePlan:
            case ReglasCuentas::Salida::FalloBaseDatos: ECodigo->setFocus(Qt::OtherFocusReason); break;
        }
    } catch (const fb::Error& e) {
        // A field the row cannot take: told, and the code is typed again.
        qCWarning(lcMaestros) << "Saliendo del código de cuenta:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
        ECodigo->setFocus(Qt::OtherFocusReason);
    }
}

void THCUENTAS::EDenominacionEnter() {
    // Only while inserting or editing: each entry into the name resets Visible and Obsoleto to
    // their first items.
    if (!Cuentas().active() || !EnEdicion(Cuentas())) return;
    for (TIBDBComboGet* c : {CVisible, CObsoleto}) c->SeleccionaPrimero();
}

// Re-evaluated when leaving the name, so the Explotación B group appears or hides to match the
// code now in the row.
void THCUENTAS::EDenominacionExit() { GExplotacionB->setVisible(ReglasCuentas::ConExplotacionB(CodigoFila())); }

void THCUENTAS::BuscarExecute() {
    // Acts only when focus is on one of the two fields offering earlier values, and the
    // Explotación B field must also be visible; otherwise it does nothing.
    QWidget* foco = QApplication::focusWidget();
    if (foco == EExplotacionB && EExplotacionB->isVisible())
        MuestraAnteriores(EExplotacionB, LExplotacionB, QStringLiteral("Ampliacion"));
    else if (foco == EObservaciones4)
        MuestraAnteriores(EObservaciones4, LObservaciones4, QStringLiteral("Obs4"));
}

void THCUENTAS::MuestraAnteriores(TIBGet* campo, QComboBox* lista, const QString& columna) {
    lista->clear();
    lista->addItems(reglas_->ValoresAnteriores(columna));
    // Preselects the entry that exactly matches the field's trimmed text, falling back to index 0.
    const int actual = lista->findText(campo->text().trimmed(), Qt::MatchExactly);
    lista->setCurrentIndex(actual >= 0 ? actual : 0);
    const QRect g = campo->geometry();
    // The list takes the field's place and is never shorter than its own size hint; a 300×22 field
    // with a hint of 26 gives a 300×26 list.
    lista->setGeometry(g.left(), g.top(), g.width(), std::max(g.height(), lista->sizeHint().height()));
    lista->show();
    lista->raise();
    lista->setFocus(Qt::OtherFocusReason);
}

// Returns null for any combo other than the two lists, so ListaExit ignores it.
TIBGet* THCUENTAS::CampoDeLista(QComboBox* lista) const {
    if (lista == LExplotacionB) return EExplotacionB;
    if (lista == LObservaciones4) return EObservaciones4;
    return nullptr;
}

void THCUENTAS::ListaExit(QComboBox* lista, bool copia) {
    TIBGet* campo = CampoDeLista(lista);
    // Returns at once for a hidden list. After Enter hides the list and moves focus to the field,
    // the list's focus-out arrives here and does nothing, so the value is copied once.
    if (!campo || !lista->isVisible()) return;
    const QString elegido = lista->currentText();
    lista->hide();
    if (copia) {
        TIBDataGet& d = Cuentas();
        try {
            // While editing, the choice is written to the row's field; otherwise it only replaces
            // the control's text.
            if (d.active() && EnEdicion(d))
                d.fieldByName(campo->DataField()).setString(elegido);
            else
                campo->setText(elegido);
        } catch (const fb::Error& e) {
            // Choosing from the list is the user's command: told here, once.
            qCWarning(lcMaestros) << "Valor elegido de la lista:" << e.message();
            core::mensaje(core::TipoMensaje::Error, e.message());
        }
    }
    // Focus returns to the field whether or not the value was copied.
    campo->setFocus(Qt::OtherFocusReason);
}

// Returns true when the key is handled; any key other than Escape returns false.
bool THCUENTAS::FormKeyDown(int tecla) {
    if (tecla != Qt::Key_Escape) return false;
    // Inside a drop-down of earlier values, Escape only puts it away.
    for (QComboBox* lista : {LExplotacionB, LObservaciones4}) {
        // Only a list that is both shown and focused is closed, without copying; otherwise Escape
        // rejects the dialog.
        if (lista->isVisible() && lista->hasFocus()) {
            ListaExit(lista, false);
            return true;
        }
    }
    reject();
    return true;
}

bool THCUENTAS::eventFilter(QObject* objeto, QEvent* e) {
    auto* lista = qobject_cast<QComboBox*>(objeto);
    if (lista && (lista == LExplotacionB || lista == LObservaciones4)) {
        if (e->type() == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // A focus loss caused by the combo's own popup opening, or by a window switch, leaves
            // the list open. False lets the combo still see the event.
            if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) ListaExit(lista, true);
            return false;
        }
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Return and Enter copy the choice and are consumed, so they reach neither the combo
            // nor the dialog.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                ListaExit(lista, true);
                return true;
            }
        }
    }
    return FichaDialogo::eventFilter(objeto, e);
}

// Forwards only the key code, so FormKeyDown decides whether the dialog handles it.
bool THCUENTAS::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

void THCUENTAS::BOkClick() {
    using R = ReglasCuentas::Resultado;
    // Grabado accepts the dialog. A missing name or code moves focus to that field. SinFila and
    // FalloBaseDatos leave the dialog open with focus unchanged.
    switch (reglas_->Graba(Seleccion())) {
        case R::Grabado: accept(); break;
        case R::FaltaDenominacion: EDenominacion->setFocus(Qt::OtherFocusReason); break;
        case R::FaltaCodigo: ECodigo->setFocus(Qt::OtherFocusReason); break;
        case R::SinFila:
        case R::FalloBaseDatos: break;
    }
}

void RegistraTHCUENTAS() {
    // The factory builds a new dialog with padre as its Qt parent each time it is called.
    RegistroFormularios::instancia().Registra(QStringLiteral("THCUENTAS"),
                                              [](QWidget* padre) -> QWidget* { return new THCUENTAS(padre); });
}
