// The designer's window: its controls, its life (creation, first activation, close question),
// the keys it sees first and the routing of the canvas mouse to the handlers.
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/designs/IconosDisenador.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBRuler.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"

namespace {

// Asked by FormClose only when the design has unsaved changes.
const QString kPreguntaSalir = QStringLiteral("Las Modificaciones Realizadas se Perderán, esta Ud. Seguro de Salir");

// A flat toolbar button of 30×28 with a 24-pixel icon. It is kept out of the focus chain, so
// clicking it leaves keyboard focus, and with it Delete and Escape, where it was.
QToolButton* Boton(QWidget* barra, QLayout* caja, const char* nombre, IconoDisenador icono, const QString& pista) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoRaise(true);  // flat until the pointer is over it
    b->setIcon(IconoDeDisenador(icono));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(30, 28);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    caja->addWidget(b);
    return b;
}

// A read-only, unfocusable box with its label, appended to the info row with 12 pixels of space
// after it; the label's buddy is the box.
QLineEdit* CasillaInformacion(QHBoxLayout* fila, const QString& rotulo, int ancho) {
    auto* etiqueta = new QLabel(rotulo);
    auto* casilla = new QLineEdit;
    casilla->setReadOnly(true);
    casilla->setFocusPolicy(Qt::NoFocus);
    casilla->setFixedWidth(ancho);
    etiqueta->setBuddy(casilla);
    fila->addWidget(etiqueta);
    fila->addWidget(casilla);
    fila->addSpacing(12);
    return casilla;
}

}  // namespace

// CreaControles must run before FormCreate, which scrolls, moves and measures the controls it
// builds.
THDISENODOCUMENTOSVISUAL::THDISENODOCUMENTOSVISUAL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDISENODOCUMENTOSVISUAL"));
    setWindowTitle(QStringLiteral("Diseno Documentos Visual"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    CreaControles();
    FormCreate();
    resize(960, 720);

    // The context is built at call time, so the dialog sees the grid's paper as it is now. Boxes
    // have their own hook, so for toCuadro and any other kind this gives false.
    AbrePropiedadesObjeto = [this](TIBObjetoDisenos& o) {
        const ContextoDiseno c{Genero, Documento, cuadricula_->PapelImpresora()};
        const QPoint donde = SitioDialogo(o);
        switch (o.TipoObjeto) {
            case toCampo: return DialogosDiseno::PropiedadesCampo(this, donde, o, c);
            case toTexto: return DialogosDiseno::PropiedadesTexto(this, donde, o, c);
            case toGrafico:
            case toGraficoSoloPantalla: return DialogosDiseno::PropiedadesGrafico(this, donde, o);
            case toCuadro: break;
        }
        return false;
    };
    AbrePropiedadesCuadro = [this](TIBDibujoDisenos& d) {
        return DialogosDiseno::PropiedadesCuadro(this, SitioDialogo(d), d);
    };
    AbreConfiguracionPagina = [this](ValoresPagina& p, OpcionesDiseno& o) {
        return DialogosDiseno::ConfiguracionPagina(this, p, o);
    };
    AbreConfiguracionEtiqueta = [this](ValoresEtiqueta& e) { return DialogosDiseno::ConfiguracionEtiqueta(this, e); };
    // An empty entry and a cancelled box both come back empty, so callers cannot tell them apart.
    PideLineas = [this](const QString& titulo) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, titulo, titulo, QLineEdit::Normal, QString(), &ok);
        return ok ? t : QString();  // a cancelled box gives its empty default
    };
    // On cancel the font passed in is left unchanged and false is returned.
    EligeFuente = [this](QFont& fuente) {
        bool ok = false;
        const QFont elegida = QFontDialog::getFont(&ok, fuente, this);
        if (ok) fuente = elegida;
        return ok;
    };
    MuestraVista = [](TREPORTPANTALLA& pantalla) { pantalla.MuestraResultado(); };

    // Delete and Escape are the form's before any control's, as its key preview had them; the
    // same filter routes the mouse of the grid, the objects and the boxes.
    qApp->installEventFilter(this);
}

THDISENODOCUMENTOSVISUAL::~THDISENODOCUMENTOSVISUAL() {
    // Undoes the application-wide filter installed by the constructor and puts the arrow cursor
    // back.
    qApp->removeEventFilter(this);
    CursorPantalla::Pon(Qt::ArrowCursor);
}

// Builds a 32-pixel button column on the left and, on the right, one tab holding a scroll area
// around the canvas (rulers and grid) and a row of read-only info boxes. It also builds the move
// menu and wires every button to its handler.
void THDISENODOCUMENTOSVISUAL::CreaControles() {
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);

    Acciones = new QWidget(this);
    Acciones->setObjectName(QStringLiteral("Acciones"));
    Acciones->setFixedWidth(32);
    auto* barra = new QVBoxLayout(Acciones);
    barra->setContentsMargins(1, 1, 1, 1);
    barra->setSpacing(1);
    // A sunken 30×30 panel holds the default-tool button, setting it apart from the insert tools
    // below it.
    PDefault = new QFrame(Acciones);
    PDefault->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PDefault->setFixedSize(30, 30);
    auto* panel = new QVBoxLayout(PDefault);
    panel->setContentsMargins(1, 1, 1, 1);
    IDefault = Boton(PDefault, panel, "IDefault", IconoDisenador::Defecto, QString());
    IDefault->setFixedSize(26, 26);
    barra->addWidget(PDefault);
    barra->addSpacing(4);
    BCampo = Boton(Acciones, barra, "BCampo", IconoDisenador::Campo, QStringLiteral("Insertar Campo Tabla"));
    BTexto = Boton(Acciones, barra, "BTexto", IconoDisenador::Texto, QStringLiteral("Insertar Texto"));
    BCuadro = Boton(Acciones, barra, "BCuadro", IconoDisenador::Cuadro, QStringLiteral("Insertar Cuadro "));
    BHorizontal = Boton(Acciones, barra, "BHorizontal", IconoDisenador::Horizontal, QStringLiteral("Linea Horizontal"));
    BVertical = Boton(Acciones, barra, "BVertical", IconoDisenador::Vertical, QStringLiteral("Linea Vertical"));
    BGrafico = Boton(Acciones, barra, "BGrafico", IconoDisenador::Grafico, QStringLiteral("Insertar Dibujo"));
    barra->addSpacing(6);
    BVer = Boton(Acciones, barra, "BVer", IconoDisenador::Ver, QStringLiteral("Preview"));
    BModificar = Boton(Acciones, barra, "BModificar", IconoDisenador::Modificar, QStringLiteral("Modificar Valor"));
    BGrabar = Boton(Acciones, barra, "BGrabar", IconoDisenador::Grabar, QStringLiteral("Grabar Diseño"));
    BCancelar = Boton(Acciones, barra, "BCancelar", IconoDisenador::Cancelar, QStringLiteral("Salir Sin Grabar"));
    barra->addSpacing(6);
    BConfiguracion =
        Boton(Acciones, barra, "BConfiguracion", IconoDisenador::Configuracion, QStringLiteral("Configuración Página"));
    BCuadricula = Boton(Acciones, barra, "BCuadricula", IconoDisenador::Cuadricula, QStringLiteral("Cuadrícula"));
    BAjustaToCuadro = Boton(Acciones, barra, "BAjustaToCuadro", IconoDisenador::AjustaCuadro,
                            QStringLiteral("Ajusta Lineas a Cuadro"));
    SBCambioBoton =
        Boton(Acciones, barra, "SBCambioBoton", IconoDisenador::Fuentes, QStringLiteral("Cambiar Fonts al Diseño"));
    barra->addStretch(1);
    raiz->addWidget(Acciones);

    Pagina = new QTabWidget(this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    TabPagina = new QWidget;
    TabPagina->setObjectName(QStringLiteral("TabPagina"));
    Pagina->addTab(TabPagina, QStringLiteral("Configuracion Página Documentos"));
    auto* hoja = new QVBoxLayout(TabPagina);
    hoja->setContentsMargins(2, 2, 2, 2);

    Caja = new QScrollArea(TabPagina);
    Caja->setObjectName(QStringLiteral("Caja"));
    // The canvas keeps the size DimensionaLienzo gives it, so the scroll bars follow the page
    // instead of squeezing it into the viewport.
    Caja->setWidgetResizable(false);
    Lienzo = new QWidget;
    Lienzo->setObjectName(QStringLiteral("Lienzo"));
    VerticalRuler = new TVFrRUL(Lienzo);
    VerticalRuler->setObjectName(QStringLiteral("VerticalRuler"));
    VerticalRuler->PonUnitOfMeasure(umLineasImpresora);
    // The vertical ruler starts 20 pixels down, below the horizontal ruler, and is 1169 high, the
    // same as the page height FormCreate sets. The horizontal ruler starts 20 pixels in, to the
    // right of the vertical one.
    VerticalRuler->setGeometry(1, 20, 20, 1169);
    HorizontalRuler = new THFrRUL(Lienzo);
    HorizontalRuler->setObjectName(QStringLiteral("HorizontalRuler"));
    HorizontalRuler->PonUnitOfMeasure(umColumnasImpresora);
    HorizontalRuler->setGeometry(20, 1, 827, 20);
    cuadricula_ = new TIBCuadricula(Lienzo);
    cuadricula_->setObjectName(QStringLiteral("Cuadricula"));
    // The grid is linked to both rulers, which it is given right after this.
    cuadricula_->setGeometry(GeometriaDiseno::Margen, GeometriaDiseno::Margen, TIBCuadricula::AnchoPagina, 1169);
    cuadricula_->PonVertical(VerticalRuler);
    cuadricula_->PonHorizontal(HorizontalRuler);
    cuadricula_->setMouseTracking(true);  // "Punt. X,Y" follows the pointer with no button held
    Caja->setWidget(Lienzo);
    // Each wheel or arrow step moves the page by 2 pixels.
    Caja->verticalScrollBar()->setSingleStep(2);
    hoja->addWidget(Caja, 1);

    PInformacion = new QWidget(TabPagina);
    PInformacion->setObjectName(QStringLiteral("PInformacion"));
    auto* info = new QHBoxLayout(PInformacion);
    info->setContentsMargins(22, 2, 2, 2);
    ELineasPagina = CasillaInformacion(info, QStringLiteral("Lineas Pag."), 50);
    EPuntos = CasillaInformacion(info, QStringLiteral("Punt. X,Y"), 90);
    ECaracteres = CasillaInformacion(info, QStringLiteral("Char. X,Y"), 90);
    info->addStretch(1);
    hoja->addWidget(PInformacion);
    raiz->addWidget(Pagina, 1);

    MMover = new QMenu(this);
    MMover->setObjectName(QStringLiteral("MMover"));
    MMoverCabecera = MMover->addAction(QStringLiteral("Mover Cabecera"));
    MMoverLineas = MMover->addAction(QStringLiteral("Mover Lineas"));
    MMoverPie = MMover->addAction(QStringLiteral("Mover Pie"));
    // The move menu pops up wherever the dialog gets a context-menu request, at the pointer's
    // global position.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MMover->popup(mapToGlobal(p)); });
    connect(MMoverCabecera, &QAction::triggered, this, [this] { MMoverCabeceraClick(); });
    connect(MMoverLineas, &QAction::triggered, this, [this] { MMoverLineasClick(); });
    connect(MMoverPie, &QAction::triggered, this, [this] { MMoverPieClick(); });

    // Pairs each button with its member handler, so all fifteen buttons are connected by the
    // single loop below.
    const std::pair<QToolButton*, void (THDISENODOCUMENTOSVISUAL::*)()> ordenes[] = {
        {IDefault, &THDISENODOCUMENTOSVISUAL::IDefaultClick},
        {BCampo, &THDISENODOCUMENTOSVISUAL::BCampoClick},
        {BTexto, &THDISENODOCUMENTOSVISUAL::BTextoClick},
        {BCuadro, &THDISENODOCUMENTOSVISUAL::BCuadroClick},
        {BHorizontal, &THDISENODOCUMENTOSVISUAL::BHorizontalClick},
        {BVertical, &THDISENODOCUMENTOSVISUAL::BVerticalClick},
        {BGrafico, &THDISENODOCUMENTOSVISUAL::BGraficoClick},
        {BVer, &THDISENODOCUMENTOSVISUAL::BVerClick},
        {BModificar, &THDISENODOCUMENTOSVISUAL::BModificarClick},
        {BGrabar, &THDISENODOCUMENTOSVISUAL::BGrabarClick},
        {BCancelar, &THDISENODOCUMENTOSVISUAL::BCancelarClick},
        {BConfiguracion, &THDISENODOCUMENTOSVISUAL::BConfiguracionClick},
        {BCuadricula, &THDISENODOCUMENTOSVISUAL::BCuadriculaClick},
        {BAjustaToCuadro, &THDISENODOCUMENTOSVISUAL::BAjustaToCuadroClick},
        {SBCambioBoton, &THDISENODOCUMENTOSVISUAL::SBCambioBotonClick},
    };
    for (const auto& [boton, orden] : ordenes) {
        // The init-capture copies the member pointer, because a structured binding cannot be
        // captured by name before C++20.
        connect(boton, &QToolButton::clicked, this, [this, orden = orden] { (this->*orden)(); });
    }
}

void THDISENODOCUMENTOSVISUAL::FormCreate() {
    for (auto& o : objetos_) o = nullptr;
    for (auto& d : dibujos_) d = nullptr;
    Seleccion.clear();
    Accion = acNada;
    ModoDibujo = mdNinguno;
    Modificado = false;
    VaAlOrigen();
    AlturaPaginaPixels = 1169;
    AlturaPaginaFilas = 50;
    PrimeraLineas = 25;
    UltimaLineas = 40;
    AnchuraColumnas = 0;
    Etiqueta = ValoresEtiqueta{};
    Opciones = OpcionesDiseno{};
    DimensionaLienzo();
    ColocaMarcadores();
}

// Slots run from 1 to MaxSlots; 0 or any number outside that range gives nullptr rather than an
// element.
TIBObjetoDisenos* THDISENODOCUMENTOSVISUAL::Objeto(int slot) const {
    return slot >= 1 && slot <= MaxSlots ? objetos_[slot].data() : nullptr;
}

TIBDibujoDisenos* THDISENODOCUMENTOSVISUAL::Dibujo(int slot) const {
    return slot >= 1 && slot <= MaxSlots ? dibujos_[slot].data() : nullptr;
}

// 0 means "not in any slot"; a null pointer also gives 0 and is never matched against an empty
// slot.
int THDISENODOCUMENTOSVISUAL::SlotDe(const TIBObjetoDisenos* objeto) const {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objeto && objetos_[s] == objeto) return s;
    }
    return 0;
}

int THDISENODOCUMENTOSVISUAL::SlotDe(const TIBDibujoDisenos* cuadro) const {
    for (int s = 1; s <= MaxSlots; ++s) {
        if (cuadro && dibujos_[s] == cuadro) return s;
    }
    return 0;
}

// The designer has only one tab, so index 0 is its page.
void THDISENODOCUMENTOSVISUAL::PonTituloPagina(const QString& titulo) { Pagina->setTabText(0, titulo); }

QString THDISENODOCUMENTOSVISUAL::TituloPagina() const { return Pagina->tabText(0); }

// Puts both scroll bars at 0 and the grid back at its margin, so the page's top-left corner is in
// view.
void THDISENODOCUMENTOSVISUAL::VaAlOrigen() {
    Caja->horizontalScrollBar()->setValue(0);
    Caja->verticalScrollBar()->setValue(0);
    cuadricula_->move(GeometriaDiseno::Margen, GeometriaDiseno::Margen);
}

void THDISENODOCUMENTOSVISUAL::DimensionaLienzo() {
    // Room right of the page and below the last-line marker's label.
    const QRect g = cuadricula_->geometry();
    // With margin M and a page W wide and 1169 high placed at (M, M): width = (M + W − 1) + 1 + 2M
    // = W + 3M, and height = 1169 + 4M.
    Lienzo->resize(g.right() + 1 + 2 * GeometriaDiseno::Margen, g.bottom() + 1 + 3 * GeometriaDiseno::Margen);
}

void THDISENODOCUMENTOSVISUAL::MuestraLineasPagina(int lineas) { ELineasPagina->setText(QString::number(lineas)); }

void THDISENODOCUMENTOSVISUAL::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cuadricula_->update();
    // Without a window manager the window may never be told it is active: the first show reads
    // the design all the same, once the window is up.
    if (!activado_) {
        // Deferred to the event loop so the window is fully shown first; the visibility check
        // skips the read if the window was closed in the meantime.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) FormActivate();
        });
    }
}

void THDISENODOCUMENTOSVISUAL::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only gaining activation counts; losing it does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Both the deferred call from showEvent and each activation change land here, and activado_
// decides whether the design is read. Once it is read, the line count and the markers are
// refreshed from the grid.
void THDISENODOCUMENTOSVISUAL::FormActivate() {
    if (activado_) return;  // later activations come back from the dialogs
    CargaDiseno();
    MuestraLineasPagina(cuadricula_->Filas());
    ColocaMarcadores();
}

bool THDISENODOCUMENTOSVISUAL::FormClose() {
    // An unmodified design closes without asking. Otherwise both Ok and Si count as leaving.
    if (!Modificado) return true;
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Aviso, kPreguntaSalir, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

void THDISENODOCUMENTOSVISUAL::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open with its changes.
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    CursorPantalla::Pon(Qt::ArrowCursor);
    // Ends the dialog's exec() with Rejected after the arrow cursor is restored.
    QDialog::done(QDialog::Rejected);
}

// Routes the dialog's own reject through close(), so the unsaved-changes question is asked here
// too.
void THDISENODOCUMENTOSVISUAL::reject() { close(); }

void THDISENODOCUMENTOSVISUAL::BCancelarClick() { close(); }

// Returns true when it handled the key, so callers know to stop passing the event on.
bool THDISENODOCUMENTOSVISUAL::FormKeyDown(int tecla) {
    switch (tecla) {
        case Qt::Key_Delete: BorraSeleccionado(); return true;
        case Qt::Key_Escape: close(); return true;
        default: return false;
    }
}

void THDISENODOCUMENTOSVISUAL::keyPressEvent(QKeyEvent* event) {
    // Keys not handled here keep the dialog's normal handling.
    if (!FormKeyDown(event->key())) QDialog::keyPressEvent(event);
}

// This filter sees every object's events in the application. A key reaches FormKeyDown only when
// PrimeraEntregaTecla accepts it for this window and its target. A mouse or context-menu event is
// handled only for the grid, or for an object or box found in one of this designer's slots;
// everything else passes on untouched (false).
bool THDISENODOCUMENTOSVISUAL::eventFilter(QObject* objeto, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!PrimeraEntregaTecla(this, objeto, event)) return false;
            return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu: {
            if (objeto == cuadricula_) return RatonCuadricula(event);
            if (auto* o = qobject_cast<TIBObjetoDisenos*>(objeto)) {
                // A nonzero slot means the object belongs to this designer; objects of other
                // windows fall through to false.
                if (const int s = SlotDe(o)) return RatonObjeto(s, event);
            } else if (auto* d = qobject_cast<TIBDibujoDisenos*>(objeto)) {
                if (const int s = SlotDe(d)) return RatonCuadro(s, event);
            }
            return false;
        }
        default: return false;
    }
}
