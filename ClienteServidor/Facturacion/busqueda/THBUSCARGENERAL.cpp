// The window's frame: its controls, the tabs, grids and datasets made on first use from the
// catalogue, the queries, the return of the choice, the keys and the close. The activation and
// the two exit handlers are in THBUSCARGENERALActivacion.cpp.
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CotaPalabras.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Keys in transacciones_ for the two datasets that do not use TRGeneral.
const QString kTrTallasColores = QStringLiteral("TrXTallasColores");
const QString kTrCodigosMoldes = QStringLiteral("TRCodigosMoldes");

// The action is owned by lista and added to the window, so its shortcut fires wherever the focus
// is inside the window. An empty sequence leaves the action without a shortcut.
QAction* Accion(QObject* lista, QWidget* ventana, const char* nombre, const QString& texto, const QKeySequence& atajo) {
    auto* a = new QAction(texto, lista);
    a->setObjectName(QString::fromLatin1(nombre));
    if (!atajo.isEmpty()) {
        a->setShortcut(atajo);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    ventana->addAction(a);
    return a;
}

}  // namespace

THBUSCARGENERAL::THBUSCARGENERAL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HBUSCARGENERAL"));
    setWindowTitle(QStringLiteral("Buscar General"));
    // Busca turns this off for its own run, so that the choice can be read after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Every dataset except XTallasColores and XCodigosMoldes runs on this transaction (see
    // TransaccionDe).
    TRGeneral.setDatabase(&DMFactu().DataFactu);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(4);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* fila = new QHBoxLayout(Panel1);
    fila->setContentsMargins(4, 4, 4, 4);
    const auto boton = [this](const char* nombre, const QString& texto, const QString& ayuda) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    FBNuevo = boton("FBNuevo", QStringLiteral("Nuevo"), QStringLiteral("Nuevo Registro"));
    FBEditar = boton("FBEditar", QStringLiteral("Editar"), QStringLiteral("Modificar Registro"));
    FBVer = boton("FBVer", QStringLiteral("Ver"), QStringLiteral("Ver Registro"));
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Etiqueta = new QLabel(QStringLiteral("CTRL + B"), Panel1);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    CBuscar = new TIBXComboGet(Panel1);
    CBuscar->setObjectName(QStringLiteral("CBuscar"));
    CBuscar->setMinimumContentsLength(18);
    CBuscar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Etiqueta->setBuddy(CBuscar);
    EBuscar = new TIBEditGet(Panel1);
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    EBuscar->setMaxLength(100);
    EBuscar->Loaded();
    MCBusquedas = new TIBMenuCombo(Panel1);
    MCBusquedas->setObjectName(QStringLiteral("MCBusquedas"));
    // At least 300 wide, and a little taller than the field combo.
    MCBusquedas->setMinimumSize(300, CBuscar->sizeHint().height() + 6);
    fila->addWidget(FBNuevo);
    fila->addWidget(FBEditar);
    fila->addWidget(FBVer);
    fila->addSpacing(8);
    fila->addWidget(Etiqueta);
    fila->addWidget(CBuscar);
    fila->addWidget(EBuscar, 1);
    fila->addWidget(MCBusquedas);
    fila->addWidget(Image1);
    principal->addWidget(Panel1);

    PBuscar = new TIBPaginaControlGet(this);
    PBuscar->setObjectName(QStringLiteral("PBuscar"));
    PBuscar->tabBar()->hide();  // only the code chooses the page
    PBuscar->Loaded();
    principal->addWidget(PBuscar, 1);

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    QAction* buscar = Accion(ActionList1, this, "Buscar", QStringLiteral("Buscar"), QKeySequence(Qt::CTRL | Qt::Key_B));
    QAction* altas = Accion(ActionList1, this, "Altas", QStringLiteral("Altas"), QKeySequence(Qt::Key_Insert));
    QAction* modificar =
        Accion(ActionList1, this, "Modificar", QStringLiteral("Modificar"), QKeySequence(Qt::CTRL | Qt::Key_M));
    Accion(ActionList1, this, "Observar", QStringLiteral("Observar"), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* deshacer =
        Accion(ActionList1, this, "Deshacer", QStringLiteral("DesHacer"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* parrilla = Accion(ActionList1, this, "RedimensionarParrilla", QStringLiteral("RedimensionarParrilla"),
                               QKeySequence(Qt::CTRL | Qt::Key_G));
    // MCBusquedas receives the window's action list.
    MCBusquedas->ActionList = ActionList1;

    connect(buscar, &QAction::triggered, this, [this] { CBuscar->setFocus(Qt::ShortcutFocusReason); });
    connect(altas, &QAction::triggered, this, [this] { FBNuevoClick(); });
    connect(modificar, &QAction::triggered, this, [this] { FBEditarClick(); });
    // Clears both the typed text and the stored search text; no query is run here.
    connect(deshacer, &QAction::triggered, this, [this] {
        EBuscar->setText(QString());
        TextoBusqueda.clear();
    });
    connect(parrilla, &QAction::triggered, this, [this] { RedimensionarParrillaExecute(); });
    connect(FBNuevo, &QToolButton::clicked, this, [this] { FBNuevoClick(); });
    connect(FBEditar, &QToolButton::clicked, this, [this] { FBEditarClick(); });
    // FBVer runs the same handler as FBEditar.
    connect(FBVer, &QToolButton::clicked, this, [this] { FBEditarClick(); });

    EBuscar->OnExit = [this](QObject*) { EBuscarExit(); };
    // Escape also reaches keyPressEvent through the event filter.
    CBuscar->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Escape) close();
    };
    // The filter gives these widgets the window's Escape and keypad-plus handling, and on CBuscar
    // it also runs CBuscarExit when the focus leaves.
    Vigila(CBuscar);
    Vigila(EBuscar);
    Vigila(PBuscar);

    resize(900, 560);
    // Runs last, once every control and action exists.
    FormCreate();
}

THBUSCARGENERAL::~THBUSCARGENERAL() {
    // The grids let go of the pagers before the pagers and datasets go.
    for (auto& [nombre, rejilla] : rejillas_)
        if (rejilla) rejilla->SetDataSource(nullptr);
    for (auto& [nombre, conjunto] : conjuntos_)
        if (conjunto) {
            // A failing close is only logged, so that the rollbacks below still run.
            try {
                conjunto->close();
            } catch (const std::exception& e) {
                // Going away: the rollbacks below undo what the dataset held.
                qCWarning(lcUi, "No se pudo cerrar %s: %s", qUtf8Printable(nombre), e.what());
            }
        }
    fb::rollbackQuietly(TRGeneral);
    for (auto& [nombre, tr] : transacciones_) fb::rollbackQuietly(*tr);
}

std::optional<ResultadoBusqueda> THBUSCARGENERAL::Busca(const PeticionBusqueda& peticion, QWidget* padre,
                                                        const std::function<void(THBUSCARGENERAL&)>& prepara,
                                                        const std::function<int(QDialog&)>& ejecuta) {
    // The window outlives its modal run, so that its choice can be read; it goes with this call
    // (unless its parent took it first).
    struct Propia {
        QPointer<THBUSCARGENERAL> v;
        ~Propia() { delete v.data(); }
    } ventana{new THBUSCARGENERAL(padre)};
    ventana.v->setAttribute(Qt::WA_DeleteOnClose, false);
    ventana.v->Peticion = peticion;
    if (prepara) prepara(*ventana.v);
    // A caller's ejecuta, when given, runs in place of exec.
    const int r = ejecuta ? ejecuta(*ventana.v) : ventana.v->exec();
    // Only 1 counts as a choice. Every close ends in done with Pendiente as the code, so this is
    // the value Devuelve or a choosing hook left.
    if (r != 1 || !ventana.v) return std::nullopt;
    return ventana.v->Resultado;
}

// ---- tabs, grids, datasets

QWidget* THBUSCARGENERAL::Pagina(const QString& pestana) {
    // First a page already made, then a catalogue tab built whole by CreaPestana, and otherwise a
    // blank tab under that name.
    if (auto i = paginas_.find(pestana); i != paginas_.end()) return i->second;
    if (const PestanaBusqueda* p = CatalogoBusqueda::Instancia().Pestana(pestana)) {
        CreaPestana(*p);
        return paginas_[pestana];
    }
    // A page the tables know nothing of: an empty sheet the caller fills.
    auto* pagina = new QWidget;
    pagina->setObjectName(pestana);
    PBuscar->addTab(pagina, pestana);
    paginas_[pestana] = pagina;
    return pagina;
}

RejillaBusqueda* THBUSCARGENERAL::Rejilla(const QString& nombre) {
    if (auto i = rejillas_.find(nombre); i != rejillas_.end()) return i->second;
    // A catalogue grid is made together with its tab, and the tab registers it in rejillas_.
    if (const PestanaBusqueda* p = CatalogoBusqueda::Instancia().PestanaDeRejilla(nombre)) {
        Pagina(p->Pestana);
        return rejillas_[nombre];
    }
    // A detail grid of a page: made loose, the page that wants it places it.
    auto* g = new RejillaBusqueda(this);
    g->setObjectName(nombre);
    g->hide();
    rejillas_[nombre] = g;
    Vigila(g);
    return g;
}

fb::Transaction& THBUSCARGENERAL::TransaccionDe(const QString& conjunto) {
    QString nombre;
    fb::Attachment* db = &DMFactu().DataFactu;
    // Only these two names, compared case-insensitively, get a transaction of their own, and
    // XCodigosMoldes is on DMProdu's DataCodigo. Every other dataset shares TRGeneral, so a
    // rollback in AbreConsulta for one of them closes all the others with it.
    if (conjunto.compare(QLatin1String("XTallasColores"), Qt::CaseInsensitive) == 0) {
        nombre = kTrTallasColores;
    } else if (conjunto.compare(QLatin1String("XCodigosMoldes"), Qt::CaseInsensitive) == 0) {
        nombre = kTrCodigosMoldes;
        db = &DMProdu().DataCodigo;
    } else {
        return TRGeneral;
    }
    auto& tr = transacciones_[nombre];
    // Made once and kept, so the destructor can roll each of them back.
    if (!tr) tr = std::make_unique<fb::Transaction>(db);
    return *tr;
}

TIBDataGet& THBUSCARGENERAL::Conjunto(const QString& nombre) {
    // Made on first use, read-only, named after its table and bound to its transaction's database.
    auto& c = conjuntos_[nombre];
    if (!c) {
        fb::Transaction& tr = TransaccionDe(nombre);
        c = std::make_unique<TIBDataGet>(tr.database(), &tr);
        c->setObjectName(nombre);
        c->NombreTabla = nombre;
        c->SoloLectura = true;
    }
    return *c;
}

TPaginador2011& THBUSCARGENERAL::Fuente(const QString& conjunto) {
    auto& f = fuentes_[conjunto];
    // The pager is named "S" plus the dataset name. It takes its page size from the dataset, which
    // it creates first if needed.
    if (!f) {
        TIBDataGet& d = Conjunto(conjunto);
        f = std::make_unique<TPaginador2011>();
        f->setObjectName(QStringLiteral("S") + conjunto);
        f->Registros = d.FilasPagina;
        f->setDataSet(&d);
    }
    return *f;
}

bool THBUSCARGENERAL::Existe(const QString& nombre) const {
    // Looks only at what has already been made; a catalogue entry not yet used counts as absent.
    return paginas_.count(nombre) || rejillas_.count(nombre) || conjuntos_.count(nombre);
}

void THBUSCARGENERAL::CreaPestana(const PestanaBusqueda& p) {
    auto* pagina = new QWidget;
    pagina->setObjectName(p.Pestana);
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* g = new RejillaBusqueda(pagina);
    g->setObjectName(p.Rejilla);
    lay->addWidget(g, 1);
    paginas_[p.Pestana] = pagina;
    rejillas_[p.Rejilla] = g;
    PBuscar->addTab(pagina, p.Pestana);

    g->TipoEdicion = p.Edicion;
    g->RojoNegativo = p.RojoNegativo;
    g->ReadOnly = true;  // a search only reads; Insert belongs to the window
    QStringList ajustables;
    for (const ColumnaRejilla& c : p.Columnas) {
        // A catalogue width of 0 gives 64 and puts the field in CamposAjustables, so AjustaAnchos
        // fits it; a width of 90 stays 90 and is never fitted.
        TColumn* col = g->Columns.Add(c.Campo, c.Titulo, c.Ancho > 0 ? c.Ancho : 64);
        if (!c.Visible) col->SetVisible(false);
        if (c.Ancho <= 0) ajustables << c.Campo;
    }
    g->CamposAjustables = ajustables;
    g->SetDataSource(&Fuente(p.Conjunto));
    g->Loaded();
    // The hooks pass the grid itself, and GridDblClick looks up its tab by the grid's name.
    g->OnKeyDown = [this, g](QObject*, int& tecla, Qt::KeyboardModifiers) { GridKeyDown(g, tecla); };
    g->OnDblClick = [this, g](QObject*) { GridDblClick(g); };
    Vigila(g);
    // The tab's AlCrear hook runs only after the grid is fully set up and watched; AjustesPagina
    // comes last.
    AjustesRejilla(g);
    if (p.AlCrear) p.AlCrear(*this);
    AjustesPagina(p.Pestana);
}

void THBUSCARGENERAL::MuestraPestana(const QString& pestana) {
    QWidget* p = Pagina(pestana);
    if (p) PBuscar->setCurrentWidget(p);
}

QString THBUSCARGENERAL::PestanaActual() const {
    const QWidget* p = PBuscar->currentWidget();
    return p ? p->objectName() : QString();
}

// SGeneral is the pager of that dataset, created with the dataset if needed.
void THBUSCARGENERAL::ApuntaSGeneral(const QString& conjunto) { SGeneral = &Fuente(conjunto); }

// ---- search fields

void THBUSCARGENERAL::PonCampos(const QStringList& campos) {
    CBuscar->Limpia();
    CBuscar->addItems(campos);
    // No field is selected until one is chosen.
    CBuscar->setCurrentIndex(-1);
}

void THBUSCARGENERAL::SeleccionaCampo(int indice) {
    // An index outside the list clears the selection rather than failing.
    CBuscar->setCurrentIndex(indice >= 0 && indice < CBuscar->count() ? indice : -1);
}

// findText gives -1 for a text not in the list, so nothing is selected.
void THBUSCARGENERAL::SeleccionaCampo(const QString& texto) { CBuscar->setCurrentIndex(CBuscar->findText(texto)); }

int THBUSCARGENERAL::CampoActual() const { return CBuscar->currentIndex(); }

// Empty while no field is selected.
QString THBUSCARGENERAL::TextoCampo() const { return CBuscar->currentIndex() >= 0 ? CBuscar->currentText() : QString(); }

void THBUSCARGENERAL::PreparaComun(const QString& pestana, const QStringList& campos, int inicial,
                                   const QString& titulo) {
    // Fields and the initial field come first, so the query below already reads the chosen field.
    // A tab with no catalogue entry or no dataset gets no query, only the page.
    PonCampos(campos);
    SeleccionaCampo(inicial);
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    QString conjunto;
    if (const PestanaBusqueda* p = CatalogoBusqueda::Instancia().Pestana(pestana)) conjunto = p->Conjunto;
    if (!conjunto.isEmpty()) {
        ApuntaSGeneral(conjunto);
        Consulta(conjunto);
    }
    MuestraPestana(pestana);
}

void THBUSCARGENERAL::PreparaPestana(const QString& pestana) {
    const PestanaBusqueda* p = CatalogoBusqueda::Instancia().Pestana(pestana);
    // An unknown tab is only logged.
    if (!p) {
        qCWarning(lcUi, "La búsqueda no tiene la pestaña %s", qUtf8Printable(pestana));
        return;
    }
    Pagina(pestana);
    // The page exists before the tab's Prepara hook runs.
    if (p->Prepara) p->Prepara(*this);
}

// ---- queries

EntradaConsulta THBUSCARGENERAL::Entrada() const {
    // A snapshot of the search controls and the request, handed to the statement builder.
    EntradaConsulta e;
    e.Posicion = CampoActual();
    e.Campo = TextoCampo();
    e.T = EBuscar->text();
    e.S = TextoBusqueda;
    e.Conteniendo = Conteniendo;
    e.Tipo = Peticion.TipoBusqueda;
    e.Peticion = Peticion;
    return e;
}

// Example: "select a, b" / "from ARTICULOS where X = 1" / "order by CODIGO" can page. Ending with
// "order by CODIGO desc", starting the FROM line as "from PROC(1)", or containing "select
// distinct" anywhere cannot.
bool THBUSCARGENERAL::PuedePaginar(const QStringList& lineas) {
    QStringList utiles;
    for (const QString& l : lineas)
        if (!l.trimmed().isEmpty()) utiles << l.trimmed();
    // Blank lines are ignored, and the last real line must begin the ordering.
    if (utiles.isEmpty() || !utiles.last().startsWith(QLatin1String("order by"), Qt::CaseInsensitive)) return false;
    static const QRegularExpression desc(QStringLiteral("\\bdesc(ending)?\\b"), QRegularExpression::CaseInsensitiveOption);
    if (desc.match(utiles.last()).hasMatch()) return false;
    static const QRegularExpression excluye(QStringLiteral("\\b(union|group\\s+by|distinct|having)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    int ordenes = 0;
    int from = -1;
    for (int i = 0; i < utiles.size(); ++i) {
        const QString& l = utiles[i];
        if (excluye.match(l).hasMatch()) return false;
        // Every line mentioning "order by" is counted, and exactly one is allowed (checked at the
        // end).
        if (l.contains(QLatin1String("order by"), Qt::CaseInsensitive)) ++ordenes;
        // A plain, case-insensitive substring match: the first line holding "from" anywhere is
        // taken as the FROM line.
        if (from < 0 && l.contains(QLatin1String("from"), Qt::CaseInsensitive)) from = i;
    }
    // The pager reads the FROM part from the first line that names it: that line must start it,
    // and a selectable procedure (or a derived table) has no key range to page on.
    if (from < 0 || !utiles[from].startsWith(QLatin1String("from"), Qt::CaseInsensitive) ||
        utiles[from].contains(QLatin1Char('(')))
        return false;
    return ordenes == 1;
}

// Example: "select a, b from T where x = 1" becomes "select a, b" and "from T where x = 1", the
// shape PuedePaginar needs. Only the first line containing "from" is looked at. When that line
// does not start with select, or holds no "from" with whitespace on both sides, the statement
// stays as it was.
void THBUSCARGENERAL::SeparaFrom(QStringList& lineas) {
    static const QRegularExpression from(QStringLiteral("\\s(from)\\s"), QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < lineas.size(); ++i) {
        if (!lineas[i].contains(QLatin1String("from"), Qt::CaseInsensitive)) continue;
        const QString l = lineas[i];
        if (!l.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) return;
        const QRegularExpressionMatch m = from.match(l);
        if (!m.hasMatch()) return;
        // capturedStart(1) is where the word itself starts, so the select list ends before it,
        // with its trailing blanks removed.
        QString lista = l.left(m.capturedStart(1));
        while (lista.endsWith(QLatin1Char(' '))) lista.chop(1);
        lineas[i] = lista;
        lineas.insert(i + 1, l.mid(m.capturedStart(1)));
        return;
    }
}

void THBUSCARGENERAL::ErrorAlAbrir(const QString& conjunto, const QString& motivo) {
    qCWarning(lcUi, "La búsqueda no pudo abrir %s: %s", qUtf8Printable(conjunto), qUtf8Printable(motivo));
    // The user sees the dataset's name along with the reason.
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Generando Error en ") + conjunto + QStringLiteral("\n") + motivo);
}

bool THBUSCARGENERAL::Consulta(const QString& conjunto) {
    const CatalogoBusqueda& catalogo = CatalogoBusqueda::Instancia();
    const ConsultaBusqueda* c = catalogo.Consulta(conjunto);
    // A dataset's own builder comes before its table query.
    const auto* propio = catalogo.Propio(conjunto);
    if (propio && enPropio_.contains(conjunto)) propio = nullptr;  // inside it: the table
    if (!c && !propio) {
        qCWarning(lcUi, "La búsqueda no tiene consulta para %s", qUtf8Printable(conjunto));
        return false;
    }
    if (propio) {
        try {
            // A builder of its own; a Consulta of the same dataset inside it reads the table.
            enPropio_ << conjunto;
            struct Fin {
                QStringList& l;
                QString n;
                ~Fin() { l.removeOne(n); }
            } fin{enPropio_, conjunto};
            // Only ErrorBusqueda is caught here; any other exception goes on to the caller.
            return (*propio)(*this);
        } catch (const ErrorBusqueda& e) {
            VaciaConAviso(conjunto, e.Mensaje);
            return false;
        }
    }
    return ConsultaTabla(conjunto, Entrada(), c);
}

bool THBUSCARGENERAL::ConsultaTabla(const QString& conjunto, const EntradaConsulta& entrada,
                                    const ConsultaBusqueda* tabla) {
    const ConsultaBusqueda* c = tabla ? tabla : CatalogoBusqueda::Instancia().Consulta(conjunto);
    if (!c) {
        qCWarning(lcUi, "La búsqueda no tiene consulta para %s", qUtf8Printable(conjunto));
        return false;
    }
    SentenciaSQL s;
    EntradaConsulta e = entrada;
    // The builder receives the window's Resultado through the entry.
    e.Resultado = &Resultado;
    try {
        s = ConstruyeConsulta(*c, e);
    } catch (const ErrorBusqueda& e) {
        VaciaConAviso(conjunto, e.Mensaje);
        return false;
    }
    // The catalogue's Paginada is only a request; AbreConsulta still checks the statement.
    return AbreConsulta(conjunto, s, c->Paginada);
}

void THBUSCARGENERAL::VaciaConAviso(const QString& conjunto, const QString& mensaje) {
    // The typed value does not fit the field: the list is emptied and the user told why.
    TIBDataGet& d = Conjunto(conjunto);
    // Rolled back before the close, like a new query in AbreConsulta; the SQL is cleared so
    // nothing reopens the old statement.
    fb::rollbackQuietly(*d.transaction());
    d.close();
    d.selectSql.clear();
    core::mensaje(core::TipoMensaje::Aviso, mensaje);
}

bool THBUSCARGENERAL::AbreConsulta(const QString& conjunto, const SentenciaSQL& sentencia, bool paginada) {
    TIBDataGet& d = Conjunto(conjunto);
    fb::Transaction& tr = *d.transaction();
    // A restart: the rollback closes every dataset on the transaction, as the spec's builders do.
    fb::rollbackQuietly(tr);
    d.close();
    d.selectSql.clear();
    // The dataset is already closed and its SQL cleared, so the grid shows nothing.
    if (sentencia.Lineas.isEmpty()) return false;  // no branch for this field: the list stays empty
    SentenciaSQL s = sentencia;
    if (paginada) SeparaFrom(s.Lineas);
    try {
        // Thrown so that a missing connection is handled by the same catch as any failed open.
        if (!tr.database() || !tr.database()->connected())
            throw fb::Error(QStringLiteral("La base de datos no está conectada"));
        tr.start();
        AsignaSentencia(d, s);
        // Decided on the lines after SeparaFrom; a statement that cannot page is opened whole
        // instead.
        paginada = paginada && PuedePaginar(s.Lineas);
        if (paginada) {
            TPaginador2011& f = Fuente(conjunto);
            // The page size is read again from the dataset on each open.
            f.Registros = d.FilasPagina;
            f.Cota = negocio::CotaParaSentencia(*tr.database(), s, d.FilasPagina);
            f.AbrePagina();
        } else {
            d.open();
        }
        d.FormatosColumnas();
        AplicaFormatos(conjunto);
    } catch (const std::exception& e) {
        fb::rollbackQuietly(tr);
        try {
            d.close();
        } catch (const std::exception& e2) {
            // The opening's own failure is the one shown below.
            qCWarning(lcUi, "No se pudo cerrar %s: %s", qUtf8Printable(conjunto), e2.what());
        }
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        ErrorAlAbrir(conjunto, fe ? fe->message() : QString::fromUtf8(e.what()));
        return false;
    }
    // Several grids may show one dataset; each gets the paging mode, columns from the dataset when
    // designed without any, and fitted widths.
    for (auto& [nombre, g] : rejillas_)
        if (g && g->DataSet() == &d) {
            g->Paginada = paginada;
            g->ColumnasDeConjunto();
            g->AjustaAnchos();
        }
    return true;
}

// ---- the choice

void THBUSCARGENERAL::Devuelve() {
    // While a hook runs, the caller closes after it and sets Pendiente from the hook's result.
    Pendiente = 1;
    // Inside a grid's hook the close waits for the hook to end, as a modal form's does.
    if (!enHook_) close();
}

// Makes the hook now running count as no choice; CorreHook sets devolver_ back to true before
// every hook.
void THBUSCARGENERAL::NoDevuelve() { devolver_ = false; }

// True unless the hook called NoDevuelve or threw. After a throw the window is closed with code 2,
// so callers check isVisible to know it is already gone.
bool THBUSCARGENERAL::CorreHook(const QString& rejilla, const AccionRejilla& hook, fb::DataSet& fila) {
    devolver_ = true;
    enHook_ = true;
    try {
        hook(*this, fila);
    } catch (const std::exception& e) {
        // The row could not be read: no number of an earlier search goes back as a choice.
        enHook_ = false;
        qCWarning(lcUi, "No se pudo devolver la fila de %s: %s", qUtf8Printable(rejilla), e.what());
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        core::mensaje(core::TipoMensaje::Error, fe ? fe->message() : QString::fromUtf8(e.what()));
        Pendiente = 2;
        close();
        return false;
    }
    enHook_ = false;
    return devolver_;
}

void THBUSCARGENERAL::DevuelveRejilla(const QString& rejilla) {
    const PestanaBusqueda* p = CatalogoBusqueda::Instancia().PestanaDeRejilla(rejilla);
    RejillaBusqueda* g = Rejilla(rejilla);
    if (!p || !p->Devuelve || !g || !g->DataSet() || !g->DataSet()->active()) return;
    // A window already hidden, for instance while closing, takes no second choice.
    if (!isVisible()) return;
    const bool elige = CorreHook(rejilla, p->Devuelve, *g->DataSet());
    if (!isVisible()) return;  // a failed read closed it already
    // done hands Pendiente to exec, so 1 is a choice for Busca and 2 is not.
    Pendiente = elige ? 1 : 2;
    close();
}

void THBUSCARGENERAL::GridKeyDown(RejillaBusqueda* rejilla, int tecla) {
    // Only Return and Enter choose the row.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
    DevuelveRejilla(rejilla->objectName());
}

void THBUSCARGENERAL::GridDblClick(RejillaBusqueda* rejilla) {
    const PestanaBusqueda* p = CatalogoBusqueda::Instancia().PestanaDeRejilla(rejilla->objectName());
    if (!p || !rejilla->DataSet() || !rejilla->DataSet()->active()) return;
    switch (p->DobleClic) {
        // Intro and Devuelve both return the row; Propio runs the tab's own hook, and Nada ignores
        // the double click.
        case DobleClicRejilla::Intro:
        case DobleClicRejilla::Devuelve: DevuelveRejilla(rejilla->objectName()); break;
        case DobleClicRejilla::Propio:
            if (p->DobleClicPropio && isVisible()) {
                const bool elige = CorreHook(rejilla->objectName(), p->DobleClicPropio, *rejilla->DataSet());
                if (!isVisible()) break;
                Pendiente = elige ? 1 : 2;
                close();
            }
            break;
        case DobleClicRejilla::Nada: break;
    }
}

// ---- keys and close

void THBUSCARGENERAL::Vigila(QWidget* w) {
    if (w) w->installEventFilter(this);
}

bool THBUSCARGENERAL::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the keypad's plus, not the one on the main keys.
        const bool suma = k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier);
        if (k->key() == Qt::Key_Escape || suma) {
            // The window previews its keys: these two are its own wherever the focus is.
            keyPressEvent(k);
            // keyPressEvent accepts both keys, so the child never receives them.
            if (k->isAccepted()) return true;
        }
    } else if (e->type() == QEvent::FocusOut && objeto == CBuscar) {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // Opening the combo's own list or the window losing activation does not count as leaving
        // the field.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) CBuscarExit();
    }
    return QDialog::eventFilter(objeto, e);
}

void THBUSCARGENERAL::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Clears the result fields for the request's type, and Pendiente 2 makes exec report no
        // choice.
        LimpiaResultados();
        Pendiente = 2;
        e->accept();
        close();
        return;
    }
    if (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier)) {
        e->accept();
        // Into the box and out of it again: leaving it runs the search, and the focus goes on.
        if (!EBuscar->hasFocus()) EBuscar->setFocus(Qt::OtherFocusReason);
        // Lets the focus change into the box take effect before the focus moves on.
        QCoreApplication::processEvents();
        // The next control that takes the focus (the page control's tab row is hidden: its grid).
        for (QWidget* w = EBuscar->nextInFocusChain(); w && w != EBuscar; w = w->nextInFocusChain()) {
            if (w->window() != this || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            w->setFocus(Qt::TabFocusReason);
            // Stops once EBuscar has lost the focus; a widget that refuses it lets the loop try
            // the next one.
            if (!EBuscar->hasFocus()) break;
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void THBUSCARGENERAL::LimpiaResultados() {
    // Each search type clears only the fields it returns; for example type 3 clears the account
    // and the supplier, type 5 the invoice and the delivery note. Any other type leaves Resultado
    // as it is.
    switch (Peticion.TipoBusqueda) {
        case 0:
            Resultado.CuentaBusqueda = QString();
            Resultado.ClienteBusqueda = 0;
            break;
        case 1: case 10: case 15: case 16: case 19: case 20: case 21: case 22: case 23:
        case 74: Resultado.EnteroBusqueda = 0; break;
        case 35: Resultado.ConceptoBusqueda = 0; break;
        case 2:
        case 4:
        case 26:
        case 29:
        case 57:
        case 58:
        case 59: Resultado.CodigoBusqueda = QString(); break;
        case 3:
            Resultado.CuentaBusqueda = QString();
            Resultado.ProveedorBusqueda = 0;
            break;
        case 5:
            Resultado.FacturaBusqueda = QString();
            Resultado.AlbaranBusqueda = QString();
            break;
        case 8:
        case 44: Resultado.CuentaBusqueda = QString(); break;
        default: break;
    }
}

void THBUSCARGENERAL::FormClose() {
    // Rolls back only a transaction that is still open.
    if (TRGeneral.active()) fb::rollbackQuietly(TRGeneral);
}

// The code passed in is ignored: accept, reject and close all end with Pendiente. FormClose runs
// only on the first done.
void THBUSCARGENERAL::done(int) {
    if (!cerrado_) {
        cerrado_ = true;
        FormClose();
    }
    QDialog::done(Pendiente);
}

void THBUSCARGENERAL::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

void THBUSCARGENERAL::showEvent(QShowEvent* e) {
    // A one-shot flag: when it is set, LeeCampos runs on the next show, before the base handling.
    if (sobreCampos_) {
        sobreCampos_ = false;
        LeeCampos();
    }
    QDialog::showEvent(e);
}

void THBUSCARGENERAL::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // FormActivate runs on every activation until the window closes, and activando_ stops it from
    // running again inside itself if it changes the activation.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !cerrado_ && !activando_) {
        activando_ = true;
        FormActivate();
        activando_ = false;
    }
}
