/*
 * Builds the common frame of a code-table card and runs its save and its close. The constructor
 * stacks a top panel grid over a page control under one vertical layout and binds a data source to
 * the caller's dataset. A member then adds panel fields, pages and page fields, then CreaFin and
 * CreaMenu, and calls Termina last, because Termina hooks the code field that the first CampoPanel
 * set. Grabar pushes the focused edit into the row, runs the member's Valida, hands Pasos and
 * CodigoGrabacion to GrabacionFamilia, and on success calls Grabado and accepts. The insert or
 * edit state of the shared dataset decides what Grabar, SalidaCodigoRegla and Cierre do.
 */
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The captions sit left of their controls: a first column this wide keeps them clear.
constexpr int kAnchoEtiquetas = 110;

// The grid becomes padre's own layout, so callers can drop the returned pointer and find it again
// through padre->layout(). Column 0 keeps room for the captions, and column 1 takes all the spare
// width.
QGridLayout* NuevaRejilla(QWidget* padre) {
    auto* g = new QGridLayout(padre);
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(6);
    return g;
}

}  // namespace

FichaFamilia::FichaFamilia(TIBDataGet& conjunto, const QString& objeto, QWidget* parent)
    : FichaDialogo(objeto, QString(), parent), conjunto_(conjunto) {
    // Every field that CampoPanel and Campo create binds to SDatos, so it has to exist before the
    // first field is built.
    SDatos = new FuenteDatos(this);
    SDatos->setDataSet(&conjunto_);

    auto* raiz = new QVBoxLayout(this);
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("PanelSuperior"));
    // The grid is reached later through panel_->layout(), which CampoPanel casts back to a
    // QGridLayout.
    NuevaRejilla(panel_);
    raiz->addWidget(panel_);
    Paginas = new TIBPaginaControlGet(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    FijaPaginas(Paginas);
    raiz->addWidget(Paginas, 1);
    resize(560, 300);
    // Cierre drops the pending edit as the member says; the base rolls back what is left after it.
    FijaConjuntos({&conjunto_}, lcTablas);
}

FichaFamilia::~FichaFamilia() { CierraAlDestruir(); }

// An inactive dataset counts as neither inserting nor editing, whatever its state says.
bool FichaFamilia::Insertando() const { return conjunto_.active() && conjunto_.state() == fb::DataSetState::Insert; }

bool FichaFamilia::Editando() const {
    return conjunto_.active() &&
           (conjunto_.state() == fb::DataSetState::Insert || conjunto_.state() == fb::DataSetState::Edit);
}

// ---------------------------------------------------------------------------------------------
// Building

TIBGet* FichaFamilia::CampoPanel(const char* nombre, const QString& columna, const QString& titulo, int ancho) {
    // This relies on the panel's layout being the grid that the constructor installed.
    auto* g = static_cast<QGridLayout*>(panel_->layout());
    auto* e = new TIBGet(panel_);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(SDatos);
    e->PonDataField(columna);
    e->Titulo = titulo;
    if (ancho > 0) e->setFixedWidth(ancho);
    // Each call appends a new row in column 1. A fixed-width field is aligned left so it does not
    // float in the stretched column, and a field with ancho 0 fills the column.
    g->addWidget(e, g->rowCount(), 1, ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
    e->Loaded();
    // The first panel field becomes ECodigo and the second EDenominacion, unless a member has
    // already set them; later fields touch neither. In THFORMATOPRO the second call makes ECliente
    // the EDenominacion for a moment, until the member assigns the third field to it.
    if (!ECodigo)
        ECodigo = e;
    else if (!EDenominacion)
        EDenominacion = e;
    return e;
}

QWidget* FichaFamilia::Pagina(const char* nombre, const QString& titulo) {
    // The page has no parent until insertTab or addTab reparents it to the page control.
    auto* pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nombre));
    NuevaRejilla(pagina);
    // "Fin" stays last whichever call comes first. With tabs [Datos, Fin], a new page goes in at
    // index 1, giving [Datos, New, Fin]; before CreaFin, or if TFin is not found, the page is
    // appended.
    const int fin = TFin ? Paginas->indexOf(TFin) : -1;
    if (fin >= 0)
        Paginas->insertTab(fin, pagina, titulo);
    else
        Paginas->addTab(pagina, titulo);
    return pagina;
}

QGridLayout* FichaFamilia::Rejilla(QWidget* pagina) const {
    // A null page gives null, and so does a page whose layout is not a grid, through qobject_cast.
    return pagina ? qobject_cast<QGridLayout*>(pagina->layout()) : nullptr;
}

TIBGet* FichaFamilia::Campo(QWidget* pagina, const char* nombre, const QString& columna, const QString& titulo,
                            int ancho, int fila, int columnaRejilla) {
    // Without a grid, the field is parented to the page but placed in no layout.
    QGridLayout* g = Rejilla(pagina);
    // A field may sit in a frame of the page: its parent is the widget that holds the grid.
    QWidget* padre = g ? g->parentWidget() : pagina;
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(SDatos);
    e->PonDataField(columna);
    e->Titulo = titulo;
    // A field that shares a labelled line shows no caption of its own.
    if (titulo.isEmpty()) e->PintaTitulo = false;
    if (ancho > 0) e->setFixedWidth(ancho);
    if (g) {
        // A fila of -1 means the next free row, and a columnaRejilla of 0 or less means column 1.
        // For example, Campo(p, "EX", col, "", 0, 3, 2) lands in row 3, column 2, with no caption.
        const int f = fila >= 0 ? fila : g->rowCount();
        g->addWidget(e, f, columnaRejilla > 0 ? columnaRejilla : 1, ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
    }
    e->Loaded();
    return e;
}

void FichaFamilia::CreaFin(const QString& textoBoton, bool ajusta) {
    // TFin has no parent until addTab below reparents it.
    TFin = new QWidget;
    TFin->setObjectName(QStringLiteral("TFin"));
    BGrabar = BotonFin(TFin, "BGrabar", textoBoton, 16, true);
    if (ajusta) {
        FijaPaginas(Paginas, TFin, BGrabar);
    } else {
        // Without ajusta, the button is centred vertically between two equal stretches and
        // horizontally by its alignment, with a minimum size of 160 by 44.
        auto* l = new QVBoxLayout(TFin);
        BGrabar->setMinimumSize(160, 44);
        l->addStretch(1);
        l->addWidget(BGrabar, 0, Qt::AlignHCenter);
        l->addStretch(1);
    }
    connect(BGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    // "Fin" is added after every existing page, and Pagina inserts any later page before it.
    Paginas->addTab(TFin, QStringLiteral("Fin"));
}

void FichaFamilia::CreaMenu(const QString& etiqueta, const QList<EntradaMenu>& entradas) {
    entradas_ = entradas;
    QStringList items;
    for (const EntradaMenu& m : entradas) {
        // Each entry becomes an action owned by the card. The texts go into items in the same
        // order as the actions are added to the card.
        auto* a = new QAction(m.texto, this);
        addAction(a);
        items << m.texto;
        QWidget* pagina = m.pagina;
        QWidget* foco = m.foco;
        connect(a, &QAction::triggered, this, [this, pagina, foco] {
            // An entry with neither page nor focus, such as the lone "Fin" entry of
            // TerminaSencilla, does nothing when triggered.
            if (pagina || foco) MuestraPagina(pagina, foco);
        });
    }
    MenuProcesos = new TIBMenuCombo(this);
    MenuProcesos->setObjectName(QStringLiteral("MenuProcesos"));
    MenuProcesos->Etiqueta = etiqueta;
    MenuProcesos->ActionList = this;
    MenuProcesos->Items = items;
    // Above the pages, under the code and name.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->insertWidget(raiz->indexOf(Paginas), MenuProcesos);
}

void FichaFamilia::TerminaSencilla() {
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

void FichaFamilia::MontaSencilla(const QString& titulo, const std::vector<CampoArriba>& campos) {
    // An empty title leaves whatever caption the card already has.
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    for (const CampoArriba& c : campos)
        CampoPanel(c.nombre, QString::fromLatin1(c.columna), QString::fromUtf8(c.titulo), c.ancho);
    TerminaSencilla();
}

namespace {

// Both placements share this builder, so either button is found by the name "BAvPag".
TIBBoton* BotonAvPag(QWidget* padre) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QStringLiteral("BAvPag"));
    b->setText(QStringLiteral("Av.Pag."));
    return b;
}

}  // namespace

TIBBoton* FichaFamilia::AvPagEnRejilla(QWidget* pagina) {
    TIBBoton* b = BotonAvPag(pagina);
    QGridLayout* g = Rejilla(pagina);
    // The button takes a new right-aligned row. Since rowCount has grown by then, the stretch goes
    // to the row below it and pushes the page's rows up.
    g->addWidget(b, g->rowCount(), 1, Qt::AlignRight);
    g->setRowStretch(g->rowCount(), 1);
    // TFin and BGrabar are read when the button is clicked, not when it is connected, so they only
    // have to exist by the time the card is used.
    connect(b, &QPushButton::clicked, this, [this] { MuestraPagina(TFin, BGrabar); });
    return b;
}

TIBBoton* FichaFamilia::AvPagAlPie(QWidget* contenido, QBoxLayout* v) {
    TIBBoton* b = BotonAvPag(contenido);
    b->setMinimumSize(90, 30);
    // The footer has no parent until addLayout makes it a child of v.
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(b);
    v->addLayout(pie);
    connect(b, &QPushButton::clicked, this, [this] { MuestraPagina(TFin, BGrabar); });
    return b;
}

void FichaFamilia::SalidaCodigoRegla(const std::function<std::optional<QString>(const QString&)>& regla,
                                     const QString& columna) {
    // An existing row keeps its code untouched on leaving the field.
    if (!Insertando()) return;
    // The rule sees the field's shown text. With no result, nothing is written and the focus
    // returns to the code; with the same text, nothing is written either.
    const std::optional<QString> codigo = regla(ECodigo->text());
    if (!codigo) {
        ECodigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (*codigo != ECodigo->text()) {
        ECodigo->setText(*codigo);
        // Both the shown text and the row's column get the new code. For example, if a rule turns
        // "7" into "0007", both end up holding "0007".
        Conjunto().fieldByName(columna).setString(*codigo);
    }
}

// The names come from the cards themselves, never from what is typed.
void FichaFamilia::PasosPorClave(PasosGrabacion& p, const QString& tabla, const QString& clave) {
    // For tabla "NuevoPlan" and clave "Codigo", the reselection reads "Select * From NuevoPlan
    // where Codigo = :InCodigo". Both lambdas ignore their argument and leave :InCodigo to be
    // bound by whoever runs them.
    const QString desde = QStringLiteral("Select * From ") + tabla;
    p.reseleccion = [desde, clave](const QString&) {
        return QStringList{desde, QStringLiteral("where ") + clave + QStringLiteral(" = :InCodigo")};
    };
    p.reposicion = [desde, clave](const QString&) {
        return QStringList{desde, QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and ") + clave + QStringLiteral(" >= :InCodigo"),
                           QStringLiteral("Order By ") + clave};
    };
}

void FichaFamilia::Termina() {
    // A member that skipped CreaFin gets "Grabar" with the fitted button.
    if (!TFin) CreaFin(QStringLiteral("Grabar"));
    Paginas->Loaded();
    // With the tabs hidden, pages change only through the menu, Av.Pag., End or MuestraPagina.
    Paginas->tabBar()->hide();
    // On a card that is only its top panel, the first page is "Fin" itself.
    Paginas->setCurrentIndex(0);
    // Leaving the code and saving are user commands: a failed read is told here, once, and the
    // code keeps the focus or the card stays open with what was typed.
    if (ECodigo)
        ECodigo->OnExit = [this](QObject*) {
            if (!shell::EjecutaComando(lcTablas, "Saliendo del código", [this] { SalidaCodigo(); }))
                ECodigo->setFocus(Qt::OtherFocusReason);
        };
    // Escape and End are the card's before any control's.
    VistaPreviaTeclas();
}

// ---------------------------------------------------------------------------------------------
// Save and refusals

void FichaFamilia::Grabar() {
    // Reset first, so that every early return leaves Guardada() false.
    guardada_ = false;
    if (!Editando()) {
        qCWarning(lcTablas, "%s: grabar sin fila en alta ni en edición", qUtf8Printable(objectName()));
        return;
    }
    // What the focused field holds goes into the row before the checks read it.
    emit conjunto_.updatingRecord();
    bool valida = false;
    // Either a failed command or a false check stops the save. The row stays in insert or edit
    // with what was typed.
    if (!shell::EjecutaComando(lcTablas, "Comprobando la ficha", [this, &valida] { valida = Valida(); }) || !valida)
        return;
    GrabacionFamilia grabacion(conjunto_, Pasos());
    // Any result other than Grabado leaves the card open and Guardada() false.
    if (grabacion.Graba(CodigoGrabacion()) != GrabacionFamilia::Resultado::Grabado) return;
    guardada_ = true;
    // Grabado receives the code the save ended with, which can differ from CodigoGrabacion().
    // THFORMATOPRO, for example, passes "0" for a new row and its libera step picks the real
    // number.
    Grabado(grabacion.Guardado());
    // Accepting comes after Grabado, so the member's exchange fields are filled before the caller
    // sees the dialog's result.
    accept();
}

bool FichaFamilia::Rehusa(const QString& mensaje, QWidget* pagina, QWidget* foco, bool aviso) {
    core::mensaje(aviso ? core::TipoMensaje::Aviso : core::TipoMensaje::Error, mensaje);
    MuestraPagina(pagina, foco);
    return false;
}

void FichaFamilia::MuestraPagina(QWidget* pagina, QWidget* foco) { FichaDialogo::Pagina(pagina, foco); }

// ---------------------------------------------------------------------------------------------
// Keys and closing

bool FichaFamilia::TeclaFicha(QObject*, QKeyEvent& tecla) {
    switch (tecla.key()) {
        // Escape rejects the dialog, and the close path then cancels any pending row.
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_End:
            // Without FinConEnd, End is left to the focused control.
            if (!FinConEnd) return false;
            MuestraPagina(TFin, BGrabar);
            return true;
        default: return false;
    }
}

void FichaFamilia::Cierre() {
    // After a successful save the row is no longer in insert or edit, so this does nothing.
    if (Editando()) CancelaPendiente(conjunto_, lcTablas, "lo pendiente", CancelaConMovimiento);
}
