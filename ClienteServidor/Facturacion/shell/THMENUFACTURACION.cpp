// The main window itself: its creation, the desktop it offers the business forms, the touch
// buttons and the van-sale panel, showing, closing, and what the option rules and the session
// changes do to it. The start-up, the menus and the keys live in the THMENUFACTURACION*.cpp beside.
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/shell/BotonesTactiles.h"
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"
#include "ClienteServidor/Facturacion/shell/IconoPrograma.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACIONMenus.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

// The desktop colour painted behind the business forms.
const QColor kTeal(0, 128, 128);
// The design size: the window's starting size and the size `TamanoVentana` gives on an 800-wide or
// 600-high screen.
const QSize kTamanoDiseno(1024, 768);

// Grid layouts of the document screens written by older versions: the current ones live in the
// database, and a stale file would be read in their place.
const char* const kParrillasViejas[] = {
    "ParrillaCabVentas.win",        "ParrillaLinVentas.win",         "ParrillaCabCompras.win",
    "ParrillaLinCompras.win",       "ParrillaCabPedidosCompras.win", "ParrillaLinPedidosCompras.win",
    "ParrillaCabPedidosVentas.win", "ParrillaLinPedidosVentas.win",
};

// The touch buttons in their column, top to bottom, with the handler each runs.
struct DatosBoton {
    // The object name, by which `BotonTactil` and `delPanel` find the button again.
    const char* nombre;
    const char* titulo;
    // Top edge in pixels on the desktop, for the column buttons.
    int arriba;
    // The name of the routine the dispatch runs on a click.
    const char* manejador;
};
// `MuestraBotonesTactiles` and `DesplazaBotonesTactiles` walk this table and look each name up, so
// every entry must be created in `CreaBotonesTactiles`. The tops step by 57, a 55-pixel button and
// a 2-pixel gap.
const DatosBoton kBotones[] = {
    {"SBTerminal", "Ventas", 10, "MIntroduccionesMostradorClick"},
    {"SBFacturas", "Facturas", 67, "SBFacturasClick"},
    {"SBSolapas", "Solapas", 124, "SBSolapasClick"},
    {"SBArticulos", "Artículos", 181, "SBArticulosClick"},
    {"SBConfeccionMenus", "Confeccion Menús", 239, "SBConfeccionMenusClick"},
    {"SBFacturacion", "Facturación", 296, "SBFacturacionClick"},
    {"SBCierreDia", "Cierre Día", 353, "CierrePeriodoFacturacin1Click"},
    {"SBInicioCaja", "Inicio Caja", 410, "SBInicioCajaClick"},
    {"SBSalida", "Fin TPV", 467, "SBSalidaClick"},
};
// The left edge, width and height of the column buttons, in pixels.
constexpr int kIzquierdaBotones = 184;
constexpr int kAnchoBoton = 389;
constexpr int kAltoBoton = 55;

// The van-sale panel's buttons, top to bottom.
const DatosBoton kBotonesAutoVenta[] = {
    {"BAArticulos", "Articulos", 6, "BAArticulosClick"},  {"BAClientes", "Clientes", 90, "BAClientesClick"},
    {"BAVentas", "Ventas", 174, "BAVentasClick"},          {"BRutas", "Cambio Ruta", 260, "BRutasClick"},
    {"IBBoton1", "Hibernar", 346, "IBBoton1Click"},        {"BSalirAutoVenta", "Salida", 432, "BSalirAutoVentaClick"},
};
constexpr int kAltoBotonAutoVenta = 80;

// The MDI client paints the teal desktop and, behind the business forms, the background picture
// scaled to fit and centred.
class AreaFondo : public QMdiArea {
public:
    // Only a reference to the image is held, so the window's `fondo_` is what gets painted, and it
    // must outlive the area.
    explicit AreaFondo(const QImage& fondo, QWidget* parent) : QMdiArea(parent), fondo_(fondo) { setBackground(kTeal); }

protected:
    // The base class paints first and the picture goes over it: a 800x400 picture in a 1000x600
    // viewport is scaled to 1000x500 and drawn at (0,50).
    void paintEvent(QPaintEvent* e) override {
        QMdiArea::paintEvent(e);
        if (fondo_.isNull()) return;
        QPainter p(viewport());
        const QSize tamano = fondo_.size().scaled(viewport()->size(), Qt::KeepAspectRatio);
        const QRect donde(QPoint((viewport()->width() - tamano.width()) / 2,
                                 (viewport()->height() - tamano.height()) / 2),
                          tamano);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(donde, fondo_);
    }

private:
    const QImage& fondo_;
};

}  // namespace

// `dm_` is fixed from `DMFactu()` when the window is built.
THMENUFACTURACION::THMENUFACTURACION(QWidget* parent) : QMainWindow(parent), dm_(DMFactu()) {
    setObjectName(QStringLiteral("HMENUFACTURACION"));
    setWindowTitle(QStringLiteral("Menu Facturación y Almacen"));
    // Every window of the program, the child windows' title bars included, shows the program's icon.
    QApplication::setWindowIcon(IconoPrograma());
    // The picture starts empty; `CargaFondo` fills it.
    auto* area = new AreaFondo(fondo_, this);
    AreaMdi = area;
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    setCentralWidget(AreaMdi);
    // The buttons are made before the dispatch exists; their click handlers only reach `despacho_`
    // when clicked.
    CreaBotonesTactiles();

    despacho_ = std::make_unique<DespachoMenu>(dm_, this);
    despacho_->MuestraHija = [this](QWidget* w) { MuestraHija(w); };
    cambios_ = std::make_unique<CambiosSesion>(dm_, *this);
    copias_ = std::make_unique<CopiasSeguridad>(dm_);
    CreaMenus();
    RegistraRutinas();
    // Needs both the dispatch and `BRutas`, so it comes after the dispatch and the buttons are
    // created.
    RegistraBotonesTactiles();
    FormCreate();

    // The background takes the clicks that bring the touch buttons back.
    AreaMdi->viewport()->installEventFilter(this);
    // Every key of the application passes through here first (F2, F9, Alt).
    qApp->installEventFilter(this);

    EntornoUI& entorno = Entorno();
    // These hooks are cleared in the destructor so the environment never calls into a destroyed
    // window.
    entorno.PonPista = [this](const QString& pista) { Pista = pista; };
    // The field's place is not needed: the keyboard places itself.
    entorno.PideTeclado = [this](QWidget* campo, const QString&, QPoint) { PideTeclado(campo, false); };
    entorno.PideTecladoSiempre = [this](QWidget* campo, const QString&, QPoint) { PideTeclado(campo, true); };
    entorno.NuevoDesdeBusqueda = [this](QPoint) {
        // The search's "new" on a clock-in station brings the clock-in buttons back.
        if (TAp().PerfilUsuario == QLatin1String("Fichaje")) BotonesFichaje();
    };
}

THMENUFACTURACION::~THMENUFACTURACION() {
    // The application outlives the window, so the filter installed in the constructor is removed
    // first.
    qApp->removeEventFilter(this);
    EntornoUI& entorno = Entorno();
    entorno.PonPista = nullptr;
    entorno.PideTeclado = nullptr;
    entorno.PideTecladoSiempre = nullptr;
    entorno.NuevoDesdeBusqueda = nullptr;
    // The business forms go before the menus and the dispatch that opened them.
    for (QMdiSubWindow* w : AreaMdi->subWindowList()) delete w;
}

void THMENUFACTURACION::FormCreate() {
    // The temporary folder is created before anything below reads or removes files in it.
    QDir().mkpath(TIBFunciones::TemporalDalmuro());
    // The teal of the form is the desktop's (AreaFondo); the menu bar keeps the system's colours.
    resize(kTamanoDiseno);
    move(0, 0);
    // The available screen area replaces the design size; without a screen the window keeps
    // 1024x768 at the corner.
    if (QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());

    // Today in "ddMMyy", the same form `SinBarras` produces: 31 March 2012 gives "310312".
    FechaSinBarras = core::Reloj::hoy().toString(QStringLiteral("ddMMyy"));
    // Reset to 0 here and again by `ReArranca` before `FormActivate`.
    PrimeraActivacion = 0;
    DMProcesos().VentanaPrincipal = this;

    for (const char* f : kParrillasViejas) {
        const QString fichero = TIBFunciones::TemporalDalmuro() + QLatin1String(f);
        // A stale file that cannot be removed is only logged; start-up goes on.
        if (QFile::exists(fichero) && !QFile::remove(fichero))
            qCWarning(lcShell, "No se pudo borrar la parrilla antigua %s", qUtf8Printable(fichero));
    }
}

void THMENUFACTURACION::CreaBotonesTactiles() {
    // The buttons are direct children of the desktop viewport, where `BotonTactil` looks for them.
    QWidget* fondo = AreaMdi->viewport();
    QFont letra = font();
    letra.setBold(true);
    letra.setPixelSize(32);
    // A button runs its handler through the dispatch, as the menu rows that share it do.
    const auto conecta = [this](QPushButton* boton, const DatosBoton& b) {
        // The caption is read at click time, so a button renamed by `BotonesFichaje` or
        // `TituloBoton` passes its current text to the dispatch.
        connect(boton, &QPushButton::clicked, this, [this, boton, b] {
            ItemMenu item;
            item.Nombre = QLatin1String(b.nombre);
            item.Titulo = boton->text();
            item.Como = ComoAbre::Rutina;
            item.Manejador = QLatin1String(b.manejador);
            despacho_->Ejecuta(item);
        });
    };
    for (const DatosBoton& b : kBotones) {
        auto* boton = new QPushButton(QString::fromUtf8(b.titulo), fondo);
        boton->setObjectName(QLatin1String(b.nombre));
        boton->setFont(letra);
        boton->setGeometry(kIzquierdaBotones, b.arriba, kAnchoBoton, kAltoBoton);
        // The column starts hidden; `MuestraBotonesTactiles` and the option rules show it.
        boton->hide();
        conecta(boton, b);
    }
    // Each name here appears in `kBotones`, so none of these lookups returns null.
    SBTerminal = BotonTactil(QStringLiteral("SBTerminal"));
    SBArticulos = BotonTactil(QStringLiteral("SBArticulos"));
    SBSolapas = BotonTactil(QStringLiteral("SBSolapas"));
    SBFacturas = BotonTactil(QStringLiteral("SBFacturas"));
    SBConfeccionMenus = BotonTactil(QStringLiteral("SBConfeccionMenus"));
    SBCierreDia = BotonTactil(QStringLiteral("SBCierreDia"));
    SBInicioCaja = BotonTactil(QStringLiteral("SBInicioCaja"));
    SBFacturacion = BotonTactil(QStringLiteral("SBFacturacion"));
    SBSalida = BotonTactil(QStringLiteral("SBSalida"));

    PAutoVenta = new QFrame(fondo);
    PAutoVenta->setObjectName(QStringLiteral("PAutoVenta"));
    PAutoVenta->setFrameShape(QFrame::Panel);
    PAutoVenta->setAutoFillBackground(true);
    // The panel is fixed at the desktop's top-left corner, 401 by 523 pixels.
    PAutoVenta->setGeometry(0, 0, 401, 523);
    auto* capa = new QVBoxLayout(PAutoVenta);
    capa->setContentsMargins(6, 6, 6, 6);
    for (const DatosBoton& b : kBotonesAutoVenta) {
        auto* boton = new QPushButton(QString::fromUtf8(b.titulo), PAutoVenta);
        boton->setObjectName(QLatin1String(b.nombre));
        boton->setFont(letra);
        boton->setFixedHeight(kAltoBotonAutoVenta);
        capa->addWidget(boton);
        conecta(boton, b);
    }
    const auto delPanel = [this](const char* nombre) {
        // The layout keeps the panel as each button's parent, so a direct-children search finds
        // them.
        return PAutoVenta->findChild<QPushButton*>(QLatin1String(nombre), Qt::FindDirectChildrenOnly);
    };
    BAArticulos = delPanel("BAArticulos");
    BAClientes = delPanel("BAClientes");
    BAVentas = delPanel("BAVentas");
    BRutas = delPanel("BRutas");
    IBBoton1 = delPanel("IBBoton1");
    BSalirAutoVenta = delPanel("BSalirAutoVenta");
    PAutoVenta->hide();

    SWAutoVenta = new QCheckBox(QStringLiteral("Auto Venta"), fondo);
    SWAutoVenta->setObjectName(QStringLiteral("SWAutoVenta"));
    SWAutoVenta->setGeometry(738, 460, 120, 60);
    SWAutoVenta->hide();
    // Checking the box opens the van-sale panel and reads the route; unchecking hides it.
    connect(SWAutoVenta, &QCheckBox::toggled, this, [this](bool activa) { activa ? SWAutoVentaOn() : SWAutoVentaOff(); });
}

void THMENUFACTURACION::RegistraBotonesTactiles() {
    // The touch-button routines get the dispatch plus three callbacks into this window: the screen
    // width, closing and the route's caption on `BRutas`; `Registra` runs last, once all three are
    // set.
    botones_ = std::make_unique<BotonesTactiles>(dm_, *despacho_, this);
    botones_->Mostrador().AnchoPantalla = [this] { return AnchoPantalla(); };
    botones_->Cierra = [this] { close(); };
    botones_->RutaLeida = [this](const QString& ruta) { BRutas->setText(BotonesTactiles::TituloRuta(ruta)); };
    botones_->Registra();
}

void THMENUFACTURACION::SWAutoVentaOn() {
    PAutoVenta->show();
    // Raised over the other children of the desktop so the panel is not hidden behind them.
    PAutoVenta->raise();
    // The "Si" flag lets `FormShow` and `FormClick` bring the panel back after it was hidden.
    AutoVentaActiva = QStringLiteral("Si");
    try {
        BRutas->setText(BotonesTactiles::TituloRuta(BotonesTactiles::LeeRutaVenta(dm_)));
    } catch (const std::exception& e) {
        qCWarning(lcShell, "No se pudo leer la ruta de venta: %s", e.what());
        // A failed route read is reported, but the panel stays open with its old caption.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void THMENUFACTURACION::SWAutoVentaOff() {
    PAutoVenta->hide();
    AutoVentaActiva = QStringLiteral("No");
}

QPushButton* THMENUFACTURACION::BotonTactil(const QString& Nombre) const {
    // Null when the viewport has no direct child of that name; only `TituloBoton` checks for it.
    return AreaMdi->viewport()->findChild<QPushButton*>(Nombre, Qt::FindDirectChildrenOnly);
}

QSize THMENUFACTURACION::TamanoVentana(const QSize& Pantalla, const QSize& Libre, const QSize& Borde) {
    // Either dimension is enough: an 800x600 screen gets 1024x768. Otherwise a 1280x984 free area
    // less a 16x39 border gives 1264x945, and a negative result is clamped to 0.
    if (Pantalla.width() == 800 || Pantalla.height() == 600) return kTamanoDiseno;
    return (Libre - Borde).expandedTo(QSize(0, 0));
}

void THMENUFACTURACION::FormShow() {
    if (AutoVentaActiva == QLatin1String("Si")) PAutoVenta->show();
}

void THMENUFACTURACION::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    FormShow();
}

bool THMENUFACTURACION::FormClose() {
    // A "No" returns false, so `closeEvent` ignores the close and nothing is cleared.
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Salir de la Aplicación ..."),
                      core::Botones::SiNo) != core::Respuesta::Si)
        return false;
    QApplication::restoreOverrideCursor();
    DMConta().AsientoExtracto.clear();
    const QString hoja = TIBFunciones::TemporalDalmuro() + QStringLiteral("Temporal.Xls");
    // A temporary sheet that cannot be removed is only logged; the exit goes on.
    if (QFile::exists(hoja) && !QFile::remove(hoja)) qCWarning(lcShell, "No se pudo borrar %s", qUtf8Printable(hoja));
    return true;
}

void THMENUFACTURACION::closeEvent(QCloseEvent* e) {
    // `cerrando_` keeps the question from being asked again while this close runs; it is reset
    // when a form refuses, so the next attempt asks again.
    if (!cerrando_ && !FormClose()) {
        e->ignore();
        return;
    }
    cerrando_ = true;
    // Each business form gets its own close first.
    AreaMdi->closeAllSubWindows();
    for (const QMdiSubWindow* hija : AreaMdi->subWindowList())
        if (hija->isVisible()) {
            // A form that refused to close keeps the program open.
            cerrando_ = false;
            e->ignore();
            return;
        }
    e->accept();
}

void THMENUFACTURACION::Salida1Click() { close(); }

void THMENUFACTURACION::FormDeactivate() {
    MuestraBotonesTactiles(false);
    PAutoVenta->hide();
}

void THMENUFACTURACION::FormClick() {
    // The touch column comes back only when the touch-screen option is "Si".
    if (OpVentas().PantallaTactilCV.texto() == QLatin1String("Si")) MuestraBotonesTactiles(true);
    if (TAp().PerfilUsuario == QLatin1String("Fichaje")) BotonesFichaje();
    if (AutoVentaActiva == QLatin1String("Si")) PAutoVenta->show();
}

void THMENUFACTURACION::MuestraHija(QWidget* Formulario) {
    if (!Formulario) return;
    // A form already inside a frame is only shown again and activated.
    QMdiSubWindow* marco = qobject_cast<QMdiSubWindow*>(Formulario->parentWidget());
    // Asked before the frame takes the form: taking it clears the form's own state.
    const bool maximizada = Formulario->windowState() & Qt::WindowMaximized;
    if (!marco) {
        // Dialogs and windows of their own stay top-level: only plain forms become children.
        if (Formulario->isWindow() && qobject_cast<QDialog*>(Formulario)) {
            Formulario->show();
            Formulario->raise();
            Formulario->activateWindow();
            return;
        }
        // Both the form and its frame are deleted on close, so a closed form leaves
        // `subWindowList`, which `closeEvent` and `HayVentanasAbiertas` read.
        Formulario->setAttribute(Qt::WA_DeleteOnClose);
        marco = AreaMdi->addSubWindow(Formulario);
        marco->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (maximizada)
        marco->showMaximized();
    else
        marco->show();
    Formulario->show();
    AreaMdi->setActiveSubWindow(marco);
}

// ---- What the option rules act on.

void THMENUFACTURACION::MuestraBotonesTactiles(bool Visibles) {
    // Only the column buttons change; the van-sale panel and its checkbox keep their state.
    for (const DatosBoton& b : kBotones) BotonTactil(QLatin1String(b.nombre))->setVisible(Visibles);
}

void THMENUFACTURACION::DesplazaBotonesTactiles() {
    // Moves the column once by (120,90), so SBTerminal goes from (184,10) to (304,100); later
    // calls do nothing.
    if (botonesDesplazados_) return;
    for (const DatosBoton& b : kBotones) {
        QPushButton* boton = BotonTactil(QLatin1String(b.nombre));
        boton->move(boton->pos() + QPoint(120, 90));
    }
    botonesDesplazados_ = true;
}

// Only these two buttons are renamed and shown; the rest of the column keeps its state.
void THMENUFACTURACION::BotonesFichaje() {
    SBCierreDia->setText(QStringLiteral("Fichajes"));
    SBCierreDia->show();
    SBArticulos->setText(QStringLiteral("Ordenes Reparación"));
    SBArticulos->show();
    SBArticulos->raise();
    SBArticulos->setFocus(Qt::OtherFocusReason);
}

void THMENUFACTURACION::TituloBoton(const QString& Boton, const QString& Titulo) {
    if (QPushButton* b = BotonTactil(Boton))
        b->setText(Titulo);
    else
        qCWarning(lcShell, "La ventana principal no tiene el botón %s", qUtf8Printable(Boton));
}

void THMENUFACTURACION::MuestraAutoVenta(bool Visible) { SWAutoVenta->setVisible(Visible); }

int THMENUFACTURACION::AnchoPantalla() const {
    const QScreen* pantalla = screen();
    // Gives 0 when the window has no screen.
    return pantalla ? pantalla->geometry().width() : 0;
}

// ---- What the session changes need.

bool THMENUFACTURACION::HayVentanasAbiertas() const {
    // Every sub-window in the list counts, shown or not.
    if (!AreaMdi->subWindowList().isEmpty()) return true;
    // A dialog in use counts too; the main window never does.
    const QWidget* activa = QApplication::activeWindow();
    return activa && activa != this;
}

void THMENUFACTURACION::PonTitulo(const QString& Titulo) { setWindowTitle(Titulo); }

void THMENUFACTURACION::HabilitaAlmacenes(bool Habilita) { HabilitaItem(QStringLiteral("AlmacenesBarra"), Habilita); }

bool THMENUFACTURACION::ReArranca() {
    // Reset so `FormActivate` runs again as on a first activation.
    PrimeraActivacion = 0;
    return FormActivate();
}

void THMENUFACTURACION::RecargaFondo() { CargaFondo(); }

void THMENUFACTURACION::CargaFondo() {
    // Cleared first, so a missing or unreadable file leaves the plain teal desktop instead of the
    // old picture.
    fondo_ = QImage();
    try {
        const QString fichero = dm_.SacaItemConfiguracion(QStringLiteral("ImagenFondo")).trimmed();
        if (!fichero.isEmpty() && QFile::exists(fichero)) {
            QImageReader lector(fichero);
            fondo_ = lector.read();
            if (fondo_.isNull())
                qCWarning(lcShell, "No se pudo leer la imagen de fondo %s: %s", qUtf8Printable(fichero),
                          qUtf8Printable(lector.errorString()));
        } else if (!fichero.isEmpty()) {
            qCWarning(lcShell, "La imagen de fondo %s no existe", qUtf8Printable(fichero));
        }
    } catch (const std::exception& e) {
        // Only the desktop's background: the window works without it.
        qCWarning(lcShell, "No se pudo cargar la imagen de fondo: %s", e.what());
    }
    // Repainted in every case, so the change or removal shows at once.
    AreaMdi->viewport()->update();
}
