/*
 * A dialog that adds or changes one row of DMTablas().FUsuarios. Most fields are bound by name
 * through DSUsuarios, while the warehouse, till, collaborator and both passwords are kept outside
 * the row. A caller runs PreparaAlta or PreparaCambio and then shows it. The first showEvent loads
 * the collaborators, and vigilante_ is then called. Grabar hands the unbound values from Seleccion
 * to ReglasUsuarios::Graba and then closes or moves focus according to the result. Every close
 * path goes through FormClose, which cancels the pending row. An application-wide event filter
 * routes Escape and End to FormKeyDown.
 */
#include "ClienteServidor/Facturacion/shell/THUSUARIOS.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/ReglasUsuarios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/VigilanteSalida.h"

namespace {

// The captions sit left of their controls, on the page: a first column this wide keeps them clear.
constexpr int kAnchoEtiquetas = 175;
const QString kAbrirFichero = QStringLiteral("Abrir Fichero");
// On a change an empty password field keeps the stored password.
const QString kSeMantiene = QStringLiteral("En blanco no se cambia");

void FijaAncho(QWidget* w, int ancho) { w->setFixedWidth(ancho); }

// A password field: the typed field, which paints its own text while unfocused, showing besides
// the hint of an empty field.
class CampoClave : public TIBEditGet {
public:
    using TIBEditGet::TIBEditGet;

protected:
    // Only an unfocused, empty field that has a hint is painted as a plain QLineEdit, which is
    // what shows the hint. Every other case keeps TIBEditGet's own painting.
    void paintEvent(QPaintEvent* e) override {
        if (!hasFocus() && text().isEmpty() && !placeholderText().isEmpty())
            QLineEdit::paintEvent(e);
        else
            TIBEditGet::paintEvent(e);
    }
};

}  // namespace

// The order matters here: DSUsuarios must exist before CreaControles binds fields to it, and
// FormCreate needs both the controls and reglas_. EligeFichero can be replaced after construction.
THUSUARIOS::THUSUARIOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HUSUARIOS"));
    setWindowTitle(QStringLiteral("Mantenimiento Usuarios"));
    reglas_ = std::make_unique<ReglasUsuarios>(DMFactu(), DMTablas().FUsuarios);
    DSUsuarios = new FuenteDatos(this);
    DSUsuarios->setDataSet(&DMTablas().FUsuarios);
    EligeFichero = [](QWidget* padre, const QString& titulo) { return QFileDialog::getOpenFileName(padre, titulo); };
    CreaControles();
    FormCreate();
    resize(660, 680);
    // Escape and the close button ask before a typed user goes: Grabar, drop or stay.
    vigilante_ = new VigilanteSalida(this, [this] {
        // BOkClick accepts, and so hides the dialog, only when Graba returns Grabado. So true
        // means the save went through, and any failure keeps the user on the form.
        BOkClick();
        return !isVisible();
    });
    // Escape and End are the form's before any control's, as its key preview had them.
    qApp->installEventFilter(this);
}

// The filter is removed first, so that no key press reaches a form that is being torn down.
// FormClose then cancels any unsaved row.
THUSUARIOS::~THUSUARIOS() {
    qApp->removeEventFilter(this);
    FormClose();
}

// This throws if the data source has no dataset or its dataset is not a TIBDataGet. Callers that
// can run without one check dataSet() themselves.
TIBDataGet& THUSUARIOS::Usuarios() const {
    auto* ds = qobject_cast<TIBDataGet*>(DSUsuarios->dataSet());
    if (!ds) throw std::logic_error("El formulario de usuarios no tiene conjunto de datos");
    return *ds;
}

// This is false when there is no dataset, and true only in the Insert and Edit states.
bool THUSUARIOS::Editando() const {
    auto* ds = DSUsuarios->dataSet();
    return ds && (ds->state() == fb::DataSetState::Insert || ds->state() == fb::DataSetState::Edit);
}

// ---------------------------------------------------------------------------------------------
// Controls

void THUSUARIOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);

    AGenerales = new QAction(QStringLiteral("Generales"), this);
    AFin = new QAction(QStringLiteral("Fin"), this);
    addActions({AGenerales, AFin});
    // Both actions go through Pagina, which turns the page and then sets focus. Generales lands on
    // the password and Fin on Grabar.
    connect(AGenerales, &QAction::triggered, this, [this] { Pagina(TGeneral, EPalabraPaso); });
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    MCUsuarios = new TIBMenuCombo(this);
    MCUsuarios->setObjectName(QStringLiteral("MCUsuarios"));
    MCUsuarios->Etiqueta = QStringLiteral("&Menu Usuarios");
    // The combo draws on the dialog's own actions, which are the two added just above.
    MCUsuarios->ActionList = this;
    MCUsuarios->Items = QStringList{AGenerales->text(), AFin->text()};
    MCUsuarios->setMinimumHeight(30);
    raiz->addWidget(MCUsuarios);

    PUsuarios = new TIBPaginaControlGet(this);
    PUsuarios->setObjectName(QStringLiteral("PUsuarios"));
    TGeneral = CreaGeneral();
    TFin = CreaFin();
    PUsuarios->addTab(TGeneral, QStringLiteral("General"));
    PUsuarios->addTab(TFin, QStringLiteral("Fin"));
    PUsuarios->Loaded();
    raiz->addWidget(PUsuarios, 1);
}

QWidget* THUSUARIOS::CreaGeneral() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGeneral"));
    auto* g = new QGridLayout(pagina);
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(6);
    int fila = 0;

    // Each control is bound to one field of DSUsuarios by name. An empty title draws no caption,
    // which the second control of a paired row uses.
    const auto enlaza = [&](const char* nombre, const char* campo, const QString& titulo) {
        auto* e = new TIBGet(pagina);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(DSUsuarios);
        e->PonDataField(QLatin1String(campo));
        e->Titulo = titulo;
        e->PintaTitulo = !titulo.isEmpty();
        return e;
    };
    // One control, or a row of them, in the field column.
    const auto pon = [&](std::initializer_list<QWidget*> controles, bool estira) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : controles) h->addWidget(w);
        if (!estira) h->addStretch(1);
        g->addLayout(h, fila++, 1);
    };
    const auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        // NoFocus keeps the small buttons out of the tab order between fields.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto clave = [&](const char* nombre, const QString& titulo) {
        // The password fields are not bound to any column. Graba receives their text through
        // Seleccion, and PermiteBlanco allows the blank that means "keep" on a change.
        auto* e = new CampoClave(pagina, tpSinPicture, titulo);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        e->setEchoMode(QLineEdit::Password);
        // The system's mask character.
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        return e;
    };
    const auto combo = [&](const char* nombre, const QString& etiqueta) {
        auto* c = new TCombo2011(pagina);
        c->setObjectName(QLatin1String(nombre));
        c->Etiqueta = etiqueta;
        return c;
    };

    ECodigo = enlaza("ECodigo", "CodigoUsuarios", QStringLiteral("Código"));
    FijaAncho(ECodigo, 110);
    pon({ECodigo}, false);
    EDenominacion = enlaza("EDenominacion", "Denominacion", QStringLiteral("Denominación"));
    pon({EDenominacion}, true);
    EPalabraPaso = clave("EPalabraPaso", QStringLiteral("Palabra Paso"));
    EPalabraPaso->setMaxLength(25);
    FijaAncho(EPalabraPaso, 240);
    SpeedButton3 = boton("SpeedButton3", QStringLiteral("Ver"));
    SpeedButton3->setCheckable(true);
    pon({EPalabraPaso, SpeedButton3}, false);
    ENivel = new TIBDBComboGet(pagina);
    ENivel->setObjectName(QStringLiteral("ENivel"));
    ENivel->Etiqueta = QStringLiteral("Nivel");
    ENivel->PonDataSource(DSUsuarios);
    ENivel->PonDataField(QStringLiteral("Nivel"));
    FijaAncho(ENivel, 240);
    pon({ENivel}, false);
    EEMail = enlaza("EEMail", "EMail", QStringLiteral("EMail"));
    pon({EEMail}, true);
    EUltimaFecha = enlaza("EUltimaFecha", "UltimaFecha", QStringLiteral("Ultima Fecha"));
    EUltimaFecha->setReadOnly(true);
    FijaAncho(EUltimaFecha, 160);
    pon({EUltimaFecha}, false);
    EDepartamento = enlaza("EDepartamento", "Departamento", QStringLiteral("Departamento"));
    FijaAncho(EDepartamento, 110);
    pon({EDepartamento}, false);
    EWord = enlaza("EWord", "Word", QStringLiteral("Procesador Textos"));
    SpeedButton1 = boton("SpeedButton1", QStringLiteral("..."));
    pon({EWord, SpeedButton1}, true);
    EExcel = enlaza("EExcel", "Excel", QStringLiteral("Hoja Calculo"));
    SpeedButton2 = boton("SpeedButton2", QStringLiteral("..."));
    pon({EExcel, SpeedButton2}, true);
    EUsuarioMail = enlaza("EUsuarioMail", "UsuarioMail", QStringLiteral("Usuario Mail"));
    pon({EUsuarioMail}, true);
    EPalabraPasoMail = clave("EPalabraPasoMail", QStringLiteral("Password Mail"));
    EPalabraPasoMail->setMaxLength(50);
    FijaAncho(EPalabraPasoMail, 240);
    pon({EPalabraPasoMail}, false);
    CAlmacen = combo("CAlmacen", QStringLiteral("Almacen"));
    FijaAncho(CAlmacen, 240);
    pon({CAlmacen}, false);
    CCaja = combo("CCaja", QStringLiteral("Caja"));
    FijaAncho(CCaja, 80);
    pon({CCaja}, false);
    CColaboradores = combo("CColaboradores", QStringLiteral("Colaborador"));
    FijaAncho(CColaboradores, 240);
    pon({CColaboradores}, false);
    ESerieAlbaran = enlaza("ESerieAlbaran", "SerieAlbaran", QStringLiteral("Serie Alb/Fra"));
    // The empty title puts the invoice series on the same row as the delivery-note series, under
    // one caption. ESerieFacturaTPV does the same for the till series.
    ESerieFactura = enlaza("ESerieFactura", "SerieFactura", QString());
    ESerieTicketTPV = enlaza("ESerieTicketTPV", "SerieTicketTPV", QStringLiteral("Serie TPV Ticket/Fra"));
    ESerieFacturaTPV = enlaza("ESerieFacturaTPV", "SerieFacturaTPV", QString());
    for (TIBGet* e : {ESerieAlbaran, ESerieFactura, ESerieTicketTPV, ESerieFacturaTPV}) FijaAncho(e, 40);
    pon({ESerieAlbaran, ESerieFactura}, false);
    pon({ESerieTicketTPV, ESerieFacturaTPV}, false);
    ECtaCliente = enlaza("ECtaCliente", "CtaCliente", QStringLiteral("Cuenta Cliente TPV"));
    ECtaVentas = enlaza("ECtaVentas", "CtaVentas", QStringLiteral("Cuenta Ventas TPV"));
    for (TIBGet* e : {ECtaCliente, ECtaVentas}) FijaAncho(e, 120);
    pon({ECtaCliente}, false);
    pon({ECtaVentas}, false);

    BAvanza1 = new TIBBoton(pagina);
    BAvanza1->setObjectName(QStringLiteral("BAvanza1"));
    BAvanza1->setText(QStringLiteral("Av.Pag."));
    BAvanza1->setMinimumSize(90, 30);
    // The stretch row pushes Av.Pag. to the bottom, and the footer spans both columns.
    g->setRowStretch(fila++, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BAvanza1);
    g->addLayout(pie, fila++, 0, 1, 2);

    // Loaded runs on each control only after all of them are built and bound.
    for (TIBGet* e : {ECodigo, EDenominacion, EEMail, EUltimaFecha, EDepartamento, EWord, EExcel, EUsuarioMail,
                      ESerieAlbaran, ESerieFactura, ESerieTicketTPV, ESerieFacturaTPV, ECtaCliente, ECtaVentas})
        e->Loaded();
    ENivel->Loaded();
    for (TCombo2011* c : {CAlmacen, CCaja, CColaboradores}) c->Loaded();

    // ECodigoExit2 runs when the code field loses focus, and can send the focus back to it.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit2(); };
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(BAvanza1, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    return pagina;
}

QWidget* THUSUARIOS::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    auto* v = new QVBoxLayout(pagina);
    BOk = new TIBBoton(pagina);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Grabar"));
    BOk->setMinimumSize(160, 44);
    v->addStretch(1);
    v->addWidget(BOk, 0, Qt::AlignHCenter);
    v->addStretch(1);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

void THUSUARIOS::Pagina(QWidget* pagina, QWidget* foco) {
    PUsuarios->setCurrentWidget(pagina);
    if (foco) foco->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Life

void THUSUARIOS::FormCreate() {
    // The tab bar is hidden, so pages only change through the menu actions, Av.Pag. and End.
    PUsuarios->tabBar()->hide();
    PUsuarios->setCurrentWidget(TGeneral);
    // Bound: it shows the row's profile.
    ENivel->addItems(ReglasUsuarios::Niveles());
    // Names and codes are appended in step, so index i in the combo is index i in ListaCodigos.
    for (const auto& [nombre, codigo] : reglas_->Almacenes()) {
        CAlmacen->addItem(nombre);
        CAlmacen->ListaCodigos << codigo;
    }
    CAlmacen->setCurrentIndex(0);
    // Index 0 is an empty entry for "no till", followed by 1 to 9. PreparaCambio selects it for a
    // stored 0.
    CCaja->addItem(QString());
    CCaja->ListaCodigos << QString();
    for (int i = 1; i <= 9; ++i) {
        CCaja->addItem(QString::number(i));
        CCaja->ListaCodigos << QString::number(i);
    }
    // The laboratory edition keeps them out of sight; what they hold is still saved.
    if (TAp().EdicionCompleta == 1)
        for (TCombo2011* c : {CAlmacen, CCaja, CColaboradores}) c->Oculta();
}

// This runs once per form, on the first show, so the collaborator list is read when the form first
// appears, not when it is built. When a row is being edited, its trimmed code selects its entry. A
// code that isn't listed leaves the first entry.
void THUSUARIOS::FormActivate() {
    if (activada_) return;
    activada_ = true;
    CColaboradores->Limpia();
    for (const auto& [nombre, codigo] : reglas_->Colaboradores()) {
        CColaboradores->addItem(nombre);
        CColaboradores->ListaCodigos << codigo;
    }
    CColaboradores->setCurrentIndex(0);
    if (DSUsuarios->dataSet() && DSUsuarios->dataSet()->state() == fb::DataSetState::Edit) {
        const QString colaborador = Usuarios().fieldByName(QStringLiteral("Colaborador")).asString().trimmed();
        const int i = static_cast<int>(CColaboradores->ListaCodigos.indexOf(colaborador));
        if (i >= 0) CColaboradores->setCurrentIndex(i);
    }
}

void THUSUARIOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
    // vigilante_ is called after FormActivate, so the collaborator combo already shows the row's
    // value by then.
    vigilante_->Fotografia();
}

// The table is opened if needed and a row is appended, unless one is already being inserted. A
// database error is shown, but the form is still prepared. A new user has no stored password to
// keep, so the hint is cleared.
void THUSUARIOS::PreparaAlta() {
    setWindowTitle(QStringLiteral("Altas Usuarios ..."));
    try {
        TIBDataGet& u = Usuarios();
        if (!u.active()) u.Abre();
        if (u.active() && u.state() != fb::DataSetState::Insert) u.Anade();
    } catch (const fb::Error& e) {
        qCWarning(lcShell) << "Alta de usuario:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    for (TIBEditGet* e : {EPalabraPaso, EPalabraPasoMail}) {
        e->clear();
        e->setPlaceholderText(QString());
    }
    ECodigo->setEnabled(true);
    Pagina(TGeneral, ECodigo);
}

// This returns false, and leaves the form untouched, when there is no current row to change: the
// table is closed, empty, or inserting. A row already in Edit is left as it is. The code field is
// locked, since the code identifies the row.
bool THUSUARIOS::PreparaCambio() {
    setWindowTitle(QStringLiteral("Mantenimiento Usuarios ..."));
    TIBDataGet& u = Usuarios();
    if (!u.active() || u.isEmpty() || u.state() == fb::DataSetState::Insert) {
        qCWarning(lcShell, "Modificación de usuario sin usuario elegido");
        return false;
    }
    try {
        if (u.state() == fb::DataSetState::Browse) u.Modifica();
    } catch (const fb::Error& e) {
        qCWarning(lcShell) << "Modificación de usuario:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
        return false;
    }
    for (TIBEditGet* e : {EPalabraPaso, EPalabraPasoMail}) {
        e->clear();
        e->setPlaceholderText(kSeMantiene);
    }
    ECodigo->setEnabled(false);
    const int caja = u.fieldByName(QStringLiteral("Caja")).asInteger();
    // A stored 0 selects the empty entry, and 3 selects the text "3" at index 3. A value outside 1
    // to 9, such as 12, gives -1 and no selection, so Seleccion then sends an empty till.
    CCaja->setCurrentIndex(caja == 0 ? 0 : CCaja->findText(QString::number(caja)));
    // The stored warehouse is only matched when the company has warehouses.
    if (TAp().NumeroAlmacenes != 0) {
        const int i = static_cast<int>(
            CAlmacen->ListaCodigos.indexOf(u.fieldByName(QStringLiteral("Almacen")).asString().trimmed()));
        if (i >= 0) CAlmacen->setCurrentIndex(i);
    }
    Pagina(TGeneral, EDenominacion);
    return true;
}

void THUSUARIOS::FormClose() {
    // Without a data source or a TIBDataGet there is nothing to cancel.
    auto* ds = qobject_cast<TIBDataGet*>(DSUsuarios ? DSUsuarios->dataSet() : nullptr);
    if (!ds) return;
    try {
        ds->Cancela();
    } catch (const std::exception& e) {
        // The window is going: a cancel that fails leaves nothing saved, and nobody is left to tell.
        qCWarning(lcShell) << "Cancelando el usuario:" << e.what();
    }
}

void THUSUARIOS::done(int resultado) {
    // Both accept and reject come through here, so whatever is still pending on the row is
    // cancelled before the dialog closes.
    FormClose();
    QDialog::done(resultado);
}

// ---------------------------------------------------------------------------------------------
// Handlers

SeleccionUsuario THUSUARIOS::Seleccion() const {
    // These are the values not bound to the row. Caja is empty when no till is selected, and
    // HayColaborador tells "no selection" apart from an empty code.
    SeleccionUsuario s;
    s.Almacen = CAlmacen->CodigoSeleccionado();
    s.Caja = CCaja->currentIndex() >= 0 ? CCaja->currentText() : QString();
    s.HayColaborador = CColaboradores->currentIndex() >= 0;
    s.Colaborador = CColaboradores->CodigoSeleccionado();
    s.PalabraPaso = EPalabraPaso->text();
    s.PalabraPasoMail = EPalabraPasoMail->text();
    return s;
}

void THUSUARIOS::ECodigoExit2() {
    // When the rules reject the code just typed, focus goes back to it.
    if (!reglas_->SalidaCodigo()) ECodigo->setFocus(Qt::OtherFocusReason);
}

void THUSUARIOS::EligeEjecutable(const QString& campo) {
    // A path is only written while a row is being added or changed. A cancelled dialog returns an
    // empty path and changes nothing.
    if (!Editando() || !EligeFichero) return;
    const QString ruta = EligeFichero(this, kAbrirFichero);
    if (ruta.isEmpty()) return;
    try {
        Usuarios().fieldByName(campo).setString(ruta);
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void THUSUARIOS::SpeedButton1Click() { EligeEjecutable(QStringLiteral("Word")); }

void THUSUARIOS::SpeedButton2Click() { EligeEjecutable(QStringLiteral("Excel")); }

void THUSUARIOS::SpeedButton3Click() {
    // This toggles only the login password. The button stays checked while the text shows.
    const bool oculta = EPalabraPaso->echoMode() == QLineEdit::Password;
    EPalabraPaso->setEchoMode(oculta ? QLineEdit::Normal : QLineEdit::Password);
    SpeedButton3->setChecked(oculta);
}

bool THUSUARIOS::FormKeyDown(int tecla) {
    switch (tecla) {
        case Qt::Key_Escape:
            // A save on the way out has closed the card itself.
            if (!vigilante_->PuedeSalir() || !isVisible()) return true;
            FormClose();
            reject();
            return true;
        // End opens the Fin page with Grabar focused, from any control.
        case Qt::Key_End: Pagina(TFin, BOk); return true;
        default: return false;
    }
}

bool THUSUARIOS::eventFilter(QObject* objeto, QEvent* e) {
    // The filter sees every key press in the application. Anything it doesn't handle returns
    // false, so it goes on to its target as usual.
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    // Only a delivery that PrimeraEntregaTecla accepts for this form reaches FormKeyDown.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
}

void THUSUARIOS::BOkClick() {
    using R = ReglasUsuarios::Resultado;
    // The result decides where the user goes: a save closes the form, and a missing or taken field
    // gets the focus. FalloBaseDatos leaves the form exactly as it is.
    switch (reglas_->Graba(Seleccion())) {
        case R::Grabado: accept(); break;
        case R::FaltaDenominacion: Pagina(TGeneral, EDenominacion); break;
        case R::FaltaCodigo:
        case R::CodigoExiste: Pagina(TGeneral, ECodigo); break;
        case R::FalloPalabraPasoMail: Pagina(TGeneral, EPalabraPasoMail); break;
        case R::FalloBaseDatos: break;
    }
}

void RegistraTHUSUARIOS() {
    // The registry creates a new dialog under the given parent on each request.
    RegistroFormularios::instancia().Registra(QStringLiteral("THUSUARIOS"),
                                              [](QWidget* padre) -> QWidget* { return new THUSUARIOS(padre); });
}
