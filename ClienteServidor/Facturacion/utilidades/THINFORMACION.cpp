/*
 * Maintenance window for the information rows: the shared table dataset of DMTablas is shown in a
 * grid through one data source, moved by a navigator, narrowed by a filter page, and printed as a
 * listing. Each row's note lives in a memo that is stored apart from the row, so notaDe_ records
 * which row's key the memo is bound to, and the memo's modified flag marks unsaved text.
 * GuardaNotaPendiente saves that text before every reload, filter, insert, print or close, and
 * SInformacionDataChange reloads the memo whenever the current row changes. Keys reach FormKeyDown
 * through an application-wide event filter, and FormClose runs only once, guarded by cerrada_.
 */
#include "ClienteServidor/Facturacion/utilidades/THINFORMACION.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/shell/MarcoHub.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace ri = ReglasInformaciones;

namespace {

// Thrown from the grid's post so that the refused row stays being typed.
struct FilaRechazada : std::runtime_error {
    // Carries a fixed message. BInformacionAlPost throws it after setting Valid to false, so the
    // grid's post does not complete.
    FilaRechazada() : std::runtime_error("información rechazada") {}
};

// Fixed message texts, shown as they are by the validation and filter checks.
const QString kObligatorioFecha = QStringLiteral("Obligatorio Fecha ...");
const QString kFechaNoValida = QStringLiteral("Fecha No Valida ...");
const QString kErrorComercial = QStringLiteral("Error Comercial ...");

// Field names compare without regard to case, so "fechaorden" matches "FechaOrden".
bool Es(const QString& campo, const char* nombre) {
    return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// Gives a null Value when the dataset is closed or has no rows. SInformacionDataChange and
// CargaNota compare this with notaDe_, so an empty list counts as "no row".
fb::Value Primario(const TIBDataGet& d) {
    if (!d.active() || d.isEmpty()) return {};
    return d.fieldByName(QStringLiteral("Primario")).value();
}

}  // namespace

// Controls must exist before FormCreate, which uses the pages, the grid and the combo.
// BuscaComercial can be replaced before any comercial search runs. The filter is installed
// application-wide and last, so keys typed in any widget reach FormKeyDown once everything is
// built.
THINFORMACION::THINFORMACION(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HINFORMACION"));
    setWindowTitle(QStringLiteral("Mantenimiento Informaciones"));
    BuscaComercial = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    CreaControles();
    resize(1000, 620);
    FormCreate();
    qApp->installEventFilter(this);
}

// FormClose is guarded by cerrada_, so this does nothing when done already closed the window.
THINFORMACION::~THINFORMACION() { FormClose(); }

// The dataset belongs to the DMTablas module, not to the window. FormClose closes it and rolls
// back its transaction.
TIBDataGet& THINFORMACION::Informacion() const { return DMTablas().FInformacion; }

// ---------------------------------------------------------------------------------------------
// Controls

void THINFORMACION::CreaControles() {
    // The source is bound before CreaLista, which attaches the grid to it.
    SInformacion = new FuenteDatos(this);
    SInformacion->setDataSet(&Informacion());

    // MarcoHub supplies the navigator, the label and the button row; SBFiltro joins that row.
    const MarcoHub marco = MarcoHub::Crea(this, "NInformacion", QStringLiteral("Informaciones"), 160);
    NInformacion = marco.navegador;
    Etiqueta = marco.etiqueta;
    SBFiltro = marco.Boton("SBFiltro", QStringLiteral("Filtro Informaciones"), QStyle::SP_FileDialogDetailedView);
    marco.fila->addStretch(1);
    marco.raiz->addLayout(marco.fila);

    MCInformaciones = new TIBMenuCombo(this);
    MCInformaciones->setObjectName(QStringLiteral("MCInformaciones"));
    MCInformaciones->Etiqueta = QStringLiteral("&Menu Informaciones");
    // The menu combo builds its entries from this dialog's actions.
    MCInformaciones->ActionList = this;
    MCInformaciones->Loaded();
    marco.raiz->addWidget(MCInformaciones);

    PInformacion = new TIBPaginaControlGet(this);
    PInformacion->setObjectName(QStringLiteral("PInformacion"));
    // Both pages are added, but FormCreate hides the tab bar, so pages change only through Pagina.
    TInformacion = CreaLista();
    TFiltroInformaciones = CreaFiltro();
    PInformacion->addTab(TInformacion, QStringLiteral("Informacion"));
    PInformacion->addTab(TFiltroInformaciones, QStringLiteral("Filtro Informaciones"));
    PInformacion->Loaded();
    marco.raiz->addWidget(PInformacion, 1);
    marco.raiz->setContentsMargins(4, 4, 4, 4);

    // The navigator's moves act only when no row is being typed, so a half-typed row is never left
    // by scrolling.
    NInformacion->AlPrimero = [this](QObject*) {
        if (!Editando()) Informacion().Primero();
    };
    NInformacion->AlAnterior = [this](QObject*) {
        if (!Editando()) Informacion().Anterior();
    };
    NInformacion->AlSiguiente = [this](QObject*) {
        if (!Editando()) Informacion().Siguiente();
    };
    NInformacion->AlUltimo = [this](QObject*) {
        if (!Editando()) Informacion().Ultimo();
    };
    // Insert and edit go straight to the grid, which decides how to start the row.
    NInformacion->AlInsertar = [this](QObject*) { BInformacion->InsertaLinea(); };
    NInformacion->AlEditar = [this](QObject*) { BInformacion->EditaLinea(); };
    // A row is deleted only outside editing, matching the Delete key in FormKeyDown.
    NInformacion->AlBorrar = [this](QObject*) {
        if (!Editando()) BInformacion->BorraRegistro();
    };
    NInformacion->AlRefrescar = [this](QObject*) { NInformacionAlRefrescar(); };
    NInformacion->AlFiltrar = [this](QObject*) { MuestraFiltro(); };
    NInformacion->AlDesHacerFiltro = [this](QObject*) { NInformacionAlDesHacerFiltro(); };
    NInformacion->AlImprimir = [this](QObject*) { NInformacionAlImprimir(); };
    NInformacion->Loaded();
    connect(SBFiltro, &QToolButton::clicked, this, [this] { MuestraFiltro(); });

    // Both scrolling and state changes refresh the comercial's name and the memo.
    connect(SInformacion, &FuenteDatos::scrolled, this, [this] { SInformacionDataChange(); });
    connect(SInformacion, &FuenteDatos::stateChanged, this, [this] { SInformacionDataChange(); });
}

QWidget* THINFORMACION::CreaLista() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TInformacion"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);

    BInformacion = new TIBGridGet(pagina);
    BInformacion->setObjectName(QStringLiteral("BInformacion"));
    BInformacion->SetDataSource(SInformacion);
    // Each column is given as field, title and width in pixels.
    const struct {
        const char* campo;
        const char* titulo;
        int ancho;
    } columnas[] = {{"Orden", "Orden", 60},         {"FechaOrden", "Fecha", 50},     {"Comercial", "Com.", 40},
                    {"CogeNota", "Coge Nota", 110}, {"TelefonoPersonal", "TP", 30},  {"Internet", "IN", 30},
                    {"Nombre", "Nombre", 200},      {"Direccion", "Dirección", 180}, {"Poblacion", "Población", 120},
                    {"Telefono", "Teléfono", 90},   {"Movil", "Móvil", 90},          {"Fax", "Fax", 90},
                    {"EMail", "EMail", 160}};
    for (const auto& c : columnas)
        BInformacion->Columns.Add(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho);
    // The two yes/no columns get a "Si"/"No" pick list; each column is found by its field name.
    for (const char* siNo : {"TelefonoPersonal", "Internet"})
        BInformacion->Columns[BInformacion->IndiceColumna(QLatin1String(siNo))]->PickList =
            QStringList{QStringLiteral("Si"), QStringLiteral("No")};
    BInformacion->TipoInsercion = tiAppend;
    BInformacion->TipoEdicion = teRapida;
    // A row being typed stays while its note is typed in the memo: it is saved with it.
    BInformacion->CancelaAlDesenfocar = false;
    BInformacion->SetOptions(BInformacion->Options() | dgMultiSelect);
    BInformacion->Loaded();
    BInformacion->RefrescaColumnas();
    // Before a new row starts, the pending note is saved and any filter is dropped. After
    // insertion the memo is emptied, which BInformacionAlPost relies on to treat the memo as the
    // new row's note.
    BInformacion->AlInsertar = [this](QObject*) { BInformacionAlInsertar(); };
    BInformacion->DespuesInsertar = [this](QObject*) { VaciaNota(); };
    BInformacion->AlCogerColumna = [this](QObject*, const QString& campo) { BInformacionAlCogerColumna(campo); };
    // The wrapper catches errors from BInformacionAlValidarCampo, logs them, shows them and
    // refuses the column.
    BInformacion->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString&) {
        // A look-up that could not read is told as such and the column refused, never taken as absent.
        try {
            BInformacionAlValidarCampo(campo);
        } catch (const std::exception& e) {
            qCWarning(lcUtilidades) << "Columna" << campo << "de la información sin validar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            BInformacion->Valid = false;
        }
    };
    // BInformacionAlPost throws FilaRechazada when the date is missing or invalid.
    BInformacion->AlPost = [this](QObject*) { BInformacionAlPost(); };
    BInformacion->AlCancelar = [this](QObject*) {
        // What was typed in the memo belonged to the cancelled row.
        VaciaNota();
        SInformacionDataChange();
    };
    v->addWidget(BInformacion, 1);

    auto* pie = new QGridLayout;
    pie->setColumnStretch(1, 1);
    // Shows the name of the current row's comercial. It is read-only and never takes focus.
    EDenominacion = new QLineEdit(pagina);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->setReadOnly(true);
    EDenominacion->setFocusPolicy(Qt::NoFocus);
    pie->addWidget(new QLabel(QStringLiteral("Denominación"), pagina), 0, 0);
    pie->addWidget(EDenominacion, 0, 1);
    v->addLayout(pie);

    // Tab leaves the memo instead of typing a tab character; End also leaves it, as handled in
    // FormKeyDown.
    MObservaciones = new QPlainTextEdit(pagina);
    MObservaciones->setObjectName(QStringLiteral("MObservaciones"));
    MObservaciones->setTabChangesFocus(true);
    MObservaciones->setFixedHeight(130);
    v->addWidget(MObservaciones);
    return pagina;
}

// Builds the filter page with order and date limits, a comercial choice, and Procesar and Volver
// buttons.
QWidget* THINFORMACION::CreaFiltro() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFiltroInformaciones"));
    auto* v = new QVBoxLayout(pagina);
    auto* caja = new QGroupBox(QStringLiteral(" Obligatorios "), pagina);
    auto* g = new QGridLayout(caja);
    g->setColumnMinimumWidth(0, 110);
    g->setColumnStretch(3, 1);
    // Each filter field accepts blank input and has a fixed width; the picture decides the input
    // format.
    const auto campo = [caja](const char* nombre, TTipoPicture picture, int ancho) {
        auto* e = new TIBEditGet(caja, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        e->setFixedWidth(ancho);
        return e;
    };
    EOrdenD = campo("EOrdenD", tpSinPicture, 90);
    EOrdenH = campo("EOrdenH", tpSinPicture, 90);
    // Order limits hold at most six characters.
    EOrdenD->setMaxLength(6);
    EOrdenH->setMaxLength(6);
    EFechaD = campo("EFechaD", tpFecha4, 70);
    EFechaH = campo("EFechaH", tpFecha4, 70);
    g->addWidget(new QLabel(QStringLiteral("Orden"), caja), 0, 0);
    g->addWidget(EOrdenD, 0, 1);
    g->addWidget(EOrdenH, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Fechas"), caja), 1, 0);
    g->addWidget(EFechaD, 1, 1);
    g->addWidget(EFechaH, 1, 2);
    // CargaComerciales fills this combo, and its ListaCodigos stays aligned with the items.
    CComerciales = new TIBXComboGet(caja);
    CComerciales->setObjectName(QStringLiteral("CComerciales"));
    CComerciales->setMinimumWidth(260);
    g->addWidget(new QLabel(QStringLiteral("Comerciales"), caja), 2, 0);
    g->addWidget(CComerciales, 2, 1, 1, 3, Qt::AlignLeft);
    v->addWidget(caja);

    auto* botones = new QHBoxLayout;
    const auto boton = [pagina](const char* nombre, const QString& texto) {
        auto* b = new TIBBoton(pagina);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        // Enter in a field moves on; it never runs the filter.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    BProcesar = boton("BProcesar", QStringLiteral("Procesar"));
    BVolver = boton("BVolver", QStringLiteral("&Volver"));
    botones->addStretch(1);
    botones->addWidget(BProcesar);
    botones->addWidget(BVolver);
    v->addLayout(botones);
    v->addStretch(1);
    connect(BProcesar, &QPushButton::clicked, this, [this] { BProcesarClick(); });
    connect(BVolver, &QPushButton::clicked, this, [this] { BVolverClick(); });
    return pagina;
}

// Switches the hidden-tab page and, when a widget is given, focuses it.
void THINFORMACION::Pagina(QWidget* pagina, QWidget* foco) {
    PInformacion->setCurrentWidget(pagina);
    if (foco) foco->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Life

void THINFORMACION::FormCreate() {
    // The window starts unfiltered on the list page with the grid focused, after the comerciales
    // and the rows are loaded.
    PInformacion->tabBar()->hide();
    Pagina(TInformacion, BInformacion);
    CargaComerciales();
    CargaInformaciones();
    Filtrado = 0;
}

// Runs only once. The event filter and the source's signals are removed first, so no handler acts
// on a closing form. A row being typed is cancelled before the pending note is saved, because
// GuardaNotaPendiente skips saving while editing.
void THINFORMACION::FormClose() {
    if (cerrada_) return;
    cerrada_ = true;
    qApp->removeEventFilter(this);
    disconnect(SInformacion, nullptr, this, nullptr);
    try {
        if (Editando()) BInformacion->CancelaEdicion();
        GuardaNotaPendiente();
        // The list's reading ends with the window.
        TIBDataGet& d = Informacion();
        d.close();
        // The transaction is rolled back only when it is active, after the dataset is closed.
        if (fb::Transaction* tr = d.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
    } catch (const std::exception& e) {
        // The window is going: its reading ends anyway, and nobody is left to tell.
        qCWarning(lcUtilidades) << "Cerrando las informaciones:" << e.what();
    }
}

// Accept, reject and Escape all pass through here, so the closing steps run before the dialog
// ends.
void THINFORMACION::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

// True only while a row is being inserted or edited.
bool THINFORMACION::Editando() const {
    const fb::DataSetState s = Informacion().state();
    return s == fb::DataSetState::Insert || s == fb::DataSetState::Edit;
}

// True for the grid or any widget inside it, such as its cell editor; a null widget gives false.
bool THINFORMACION::EnRejilla(const QWidget* w) const {
    return w && (w == BInformacion || BInformacion->isAncestorOf(w));
}

// ---------------------------------------------------------------------------------------------
// Lists

void THINFORMACION::CargaComerciales() {
    CComerciales->Limpia();
    CComerciales->addItem(QStringLiteral("Todos"));
    CComerciales->ListaCodigos << QString();
    try {
        fb::Attachment& db = DMFactu().DataFactu;
        fb::TransactionGuard lectura(db);
        fb::Statement s(&db, &lectura.transaction());
        s.setSql(QStringLiteral("select * from Representantes"));
        s.execQuery();
        for (; !s.eof(); s.next()) {
            CComerciales->addItem(s.field(QStringLiteral("Denominacion")).asString().trimmed());
            CComerciales->ListaCodigos << s.field(QStringLiteral("CodigoRepresentantes")).asString().trimmed();
        }
        s.close();
        lectura.rollback();
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Sin la lista de comerciales:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    CComerciales->setCurrentIndex(0);
}

// The pending note is saved before the dataset is reopened. The list statement is then opened
// paged and moved to the last row. The memo and name are refreshed even when loading fails.
void THINFORMACION::CargaInformaciones() {
    try {
        GuardaNotaPendiente();
        TIBDataGet& d = Informacion();
        d.NuevaSelect();
        AsignaSentencia(d, ri::SentenciaLista());
        d.AbrePaginado();
        d.Ultimo();
    } catch (const std::exception& e) {
        // The list stays as it was.
        qCWarning(lcUtilidades) << "Cargando las informaciones:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    SInformacionDataChange();
}

// Order limits are trimmed, dates are taken as typed, and the comercial is given both as its code
// and as its shown text.
ri::Filtro THINFORMACION::FiltroTecleado() const {
    ri::Filtro f;
    f.OrdenD = EOrdenD->text().trimmed();
    f.OrdenH = EOrdenH->text().trimmed();
    f.FechaD = EFechaD->text();
    f.FechaH = EFechaH->text();
    f.Comercial = CComerciales->CodigoSeleccionado();
    f.TextoComercial = CComerciales->currentText();
    return f;
}

// When ri::SentenciaFiltro gives no statement, its error text is shown as a warning, false is
// returned and the list is left untouched. filtro_ changes only after the filtered open succeeds,
// so the listing heads with the filter actually applied. A failed open is reported but still
// returns true.
bool THINFORMACION::FiltraInformaciones() {
    const ri::Filtro f = FiltroTecleado();
    QString error;
    const std::optional<SentenciaSQL> s = ri::SentenciaFiltro(f, TAp().Periodo, &error);
    if (!s) {
        core::mensaje(core::TipoMensaje::Aviso, error);
        return false;
    }
    try {
        GuardaNotaPendiente();
        TIBDataGet& d = Informacion();
        d.NuevaSelect();
        AsignaSentencia(d, *s);
        d.Abre();
        filtro_ = f;
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Filtrando las informaciones:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    SInformacionDataChange();
    return true;
}

// The filter page is not shown while a row is being typed.
void THINFORMACION::MuestraFiltro() {
    if (Editando()) return;
    Pagina(TFiltroInformaciones, EOrdenD);
}

void THINFORMACION::BProcesarClick() {
    // The limits Enter would have written: an empty one takes every number.
    if (EOrdenD->text().trimmed().isEmpty()) EOrdenD->setText(ri::kOrdenDesde);
    if (EOrdenH->text().trimmed().isEmpty()) EOrdenH->setText(ri::kOrdenHasta);
    const ri::Filtro f = FiltroTecleado();
    // The first date that ri::FechaNota cannot read within the working period is reported and
    // focused, and the filter does not run.
    for (auto [texto, campo] : {std::pair{f.FechaD, EFechaD}, std::pair{f.FechaH, EFechaH}}) {
        if (ri::FechaNota(texto, TAp().Periodo).isValid()) continue;
        core::mensaje(core::TipoMensaje::Aviso, kFechaNoValida);
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Filtrado is set before filtering; NInformacionAlImprimir reads it to decide whether to head
    // the listing with filtro_.
    Filtrado = 1;
    Pagina(TInformacion, BInformacion);
    FiltraInformaciones();
}

void THINFORMACION::BVolverClick() {
    Filtrado = 0;
    Pagina(TInformacion, BInformacion);
}

void THINFORMACION::NInformacionAlRefrescar() {
    if (Editando()) return;
    // The full list again: the listing must not head it with the filter's conditions.
    Filtrado = 0;
    filtro_.reset();
    CargaInformaciones();
}

// Does nothing unless a filter is applied and no row is being typed.
void THINFORMACION::NInformacionAlDesHacerFiltro() {
    if (Filtrado == 0 || Editando()) return;
    Filtrado = 0;
    filtro_.reset();
    CargaInformaciones();
}

void THINFORMACION::NInformacionAlImprimir() {
    if (Editando()) return;
    // The listing reads the notes as stored.
    if (!GuardaNotaPendiente()) return;
    TIBDataGet& d = Informacion();
    try {
        // SeleccionaSalida lets the user pick the output; cancelling returns before any row is
        // touched.
        IBQReportGet listado;
        ri::PreparaListado(listado, *SInformacion, DMFactu().DataFactu,
                           Filtrado == 1 ? filtro_ : std::optional<ri::Filtro>());
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.SeleccionaSalida();
        if (listado.Cancelado()) return;
        // listando_ stops SInformacionDataChange while printing walks the rows. Fin's destructor
        // clears it and refreshes once, on a normal end or on an exception.
        listando_ = true;
        struct Fin {
            THINFORMACION* f;
            ~Fin() {
                f->listando_ = false;
                f->SInformacionDataChange();
            }
        } fin{this};
        // The listing starts from the first row.
        if (d.active()) d.first();
        listado.Imprime();
        // Graphic output is also sent to the user's terminal.
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Listado de informaciones:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// ---------------------------------------------------------------------------------------------
// The grid

void THINFORMACION::BInformacionAlInsertar() {
    // A new row goes into the full list; the note typed for the current one is kept first.
    GuardaNotaPendiente();
    // A filtered list is reloaded in full so that the new row is appended to it.
    if (Filtrado == 1) {
        Filtrado = 0;
        filtro_.reset();
        CargaInformaciones();
    }
}

// When a new row enters FechaOrden with it empty, the field gets the day and month of the working
// date from ri::DiaMes.
void THINFORMACION::BInformacionAlCogerColumna(const QString& Campo) {
    TIBDataGet& d = Informacion();
    if (!Es(Campo, "FechaOrden") || d.state() != fb::DataSetState::Insert) return;
    fb::Field& f = d.fieldByName(QStringLiteral("FechaOrden"));
    if (f.asString().trimmed().isEmpty()) f.setString(ri::DiaMes(TAp().FechaTrabajo));
}

// Acts only while a row is being typed. Errors thrown by the look-ups propagate to the wrapper in
// CreaLista.
void THINFORMACION::BInformacionAlValidarCampo(const QString& Campo) {
    TIBDataGet& d = Informacion();
    if (!Editando()) return;
    if (Es(Campo, "FechaOrden")) {
        const QString fecha = d.fieldByName(QStringLiteral("FechaOrden")).asString().trimmed();
        // An empty date is an error; a date that does not read within the period is only a
        // warning. Both refuse the column.
        if (fecha.isEmpty()) {
            BInformacion->Valid = false;
            core::mensaje(core::TipoMensaje::Error, kObligatorioFecha);
        } else if (!ri::FechaNota(fecha, TAp().Periodo).isValid()) {
            BInformacion->Valid = false;
            core::mensaje(core::TipoMensaje::Aviso, kFechaNoValida);
        }
    } else if (Es(Campo, "Orden")) {
        fb::Field& orden = d.fieldByName(QStringLiteral("Orden"));
        const QString texto = orden.asString().trimmed();
        // Only an order that ri::SoloSerie accepts is replaced. The last number of the information
        // series for its first character is read, and the next one is written. An exhausted series
        // refuses the column.
        if (!ri::SoloSerie(texto)) return;
        const QString ultimo = NumeracionSeries::Ultimo(
            DMFactu().DataFactu, NumeracionSeries::DeDocumento(NumeracionSeries::Documento::Informacion, QString()),
            texto.left(1));
        try {
            orden.setString(ri::SiguienteOrden(ultimo));
        } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
            BInformacion->Valid = false;
            core::mensaje(core::TipoMensaje::Aviso, e.mensaje());
        }
    } else if (Es(Campo, "Comercial")) {
        fb::Field& comercial = d.fieldByName(QStringLiteral("Comercial"));
        // A zero comercial opens the search, and a chosen result fills the field. A code with no
        // name empties the name box and refuses the column.
        if (comercial.asInt64() == 0)
            if (const auto r = BuscaTipo(BuscaComercial, 10)) comercial.setInteger(r->EnteroBusqueda);
        const std::optional<QString> nombre = ri::NombreComercial(DMFactu().DataFactu, comercial.asInt64());
        EDenominacion->setText(nombre.value_or(QString()));
        if (!nombre) {
            BInformacion->Valid = false;
            core::mensaje(core::TipoMensaje::Aviso, kErrorComercial);
        }
    }
}

// The date is checked again because a row can be posted without passing through the column's
// validation.
void THINFORMACION::BInformacionAlPost() {
    TIBDataGet& d = Informacion();
    const QString fechaOrden = d.fieldByName(QStringLiteral("FechaOrden")).asString().trimmed();
    const QDate fecha = ri::FechaNota(fechaOrden, TAp().Periodo);
    if (!fecha.isValid()) {
        core::mensaje(fechaOrden.isEmpty() ? core::TipoMensaje::Error : core::TipoMensaje::Aviso,
                      fechaOrden.isEmpty() ? kObligatorioFecha : kFechaNoValida);
        BInformacion->Valid = false;
        throw FilaRechazada();
    }
    fb::Field& primario = d.fieldByName(QStringLiteral("Primario"));
    // Only a new row gets a fresh key, from ri::NuevaClave.
    if (d.state() == fb::DataSetState::Insert) primario.setValue(ri::NuevaClave(DMProcesosConta()));
    // Fecha is stored as the full date read from FechaOrden.
    d.fieldByName(QStringLiteral("Fecha")).setValue(fb::Value(fecha));
    // The note goes with its row: a new row's memo started empty, an edited row's holds its note.
    const bool notaDeLaFila = d.state() == fb::DataSetState::Insert || notaDe_ == primario.value();
    if (notaDeLaFila)
        d.fieldByName(QStringLiteral("Observaciones"))
            .setBytes(ri::BytesNota(MObservaciones->toPlainText().split(QLatin1Char('\n'))));
    // The key is taken before Graba, so the memo can then be bound to the saved row.
    const fb::Value clave = primario.value();
    d.Graba();
    if (notaDeLaFila) {
        notaDe_ = clave;
        MObservaciones->document()->setModified(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The row and its note

void THINFORMACION::MuestraComercial() {
    // The name box is cleared when there is no row or the comercial is zero. A failed look-up also
    // clears it.
    const TIBDataGet& d = Informacion();
    if (!d.active() || d.isEmpty()) {
        EDenominacion->clear();
        return;
    }
    const qint64 codigo = d.fieldByName(QStringLiteral("Comercial")).asInt64();
    if (codigo == 0) {
        EDenominacion->clear();
        return;
    }
    try {
        EDenominacion->setText(ri::NombreComercial(DMFactu().DataFactu, codigo).value_or(QString()));
    } catch (const std::exception& e) {
        // Shown while browsing: the name is left blank and nothing is saved from it.
        qCWarning(lcUtilidades) << "Nombre del comercial" << codigo << ":" << e.what();
        EDenominacion->clear();
    }
}

void THINFORMACION::SInformacionDataChange() {
    // Skipped while printing or closing, because the memo and rows must not be touched then.
    if (listando_ || cerrada_) return;
    MuestraComercial();
    const TIBDataGet& d = Informacion();
    // The memo is not reloaded while a row is being typed, so its typed note survives until the
    // post.
    if (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit) return;
    // The memo already holds this row's note.
    if (Primario(d) == notaDe_ && (!notaDe_.isNull() || MObservaciones->toPlainText().isEmpty())) return;
    CargaNota();
}

// Unbinds the memo by setting notaDe_ to null, so GuardaNotaPendiente will save nothing from it.
// The name box is cleared only for a row being inserted.
void THINFORMACION::VaciaNota() {
    MObservaciones->clear();
    MObservaciones->document()->setModified(false);
    notaDe_ = fb::Value();
    if (Informacion().state() == fb::DataSetState::Insert) EDenominacion->clear();
}

// When the pending note cannot be saved, the memo keeps it and stays bound to its row.
void THINFORMACION::CargaNota() {
    // A note that could not be saved stays in the memo rather than being lost.
    if (!GuardaNotaPendiente()) return;
    const fb::Value primario = Primario(Informacion());
    if (primario.isNull()) {
        VaciaNota();
        return;
    }
    try {
        // The stored lines are joined with newlines. The memo is bound to this row only after
        // reading succeeds.
        const QStringList lineas = ri::LeeNota(DMFactu().DataFactu, primario);
        MObservaciones->setPlainText(lineas.join(QLatin1Char('\n')));
        MObservaciones->document()->setModified(false);
        notaDe_ = primario;
    } catch (const std::exception& e) {
        // Shown while browsing: the memo is left unbound, so nothing typed in it replaces the stored note.
        qCWarning(lcUtilidades) << "Leyendo la nota de la información:" << e.what();
        VaciaNota();
    }
}

// Gives true when there is nothing to save: the memo is unmodified or unbound, or a row is being
// typed and its post will take the note. On failure it shows the error and gives false; the
// modified flag stays set, so a later call tries again.
bool THINFORMACION::GuardaNotaPendiente() {
    if (!MObservaciones->document()->isModified() || notaDe_.isNull()) return true;
    // A row being typed takes its note when it is posted.
    if (Editando()) return true;
    try {
        const QString texto = MObservaciones->toPlainText();
        // Empty text is saved as no lines, because splitting an empty string would give one empty
        // line.
        ri::GrabaNota(DMFactu().DataFactu, notaDe_, texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n')));
        MObservaciones->document()->setModified(false);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Grabando la nota de la información:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
}

// Runs when focus leaves the memo, so a note is saved as soon as the user moves away.
void THINFORMACION::MObservacionesExit() { GuardaNotaPendiente(); }

// ---------------------------------------------------------------------------------------------
// Keys

bool THINFORMACION::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    // Gives true when the key is consumed.
    QWidget* foco = QApplication::focusWidget();
    const bool editando = Editando();
    switch (tecla) {
        // Escape first cancels a row being typed. Otherwise it returns from the filter page, or
        // closes the window when on the list page.
        case Qt::Key_Escape:
            if (editando)
                BInformacion->CancelaEdicion();
            else if (PInformacion->currentWidget() == TFiltroInformaciones)
                BVolverClick();
            else
                reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is eaten on the grid outside editing. In an empty order field it writes the
            // limit, then passes on as usual.
            if (!editando && EnRejilla(foco)) return true;
            if (foco == EOrdenD && EOrdenD->text().trimmed().isEmpty()) EOrdenD->setText(ri::kOrdenDesde);
            if (foco == EOrdenH && EOrdenH->text().trimmed().isEmpty()) EOrdenH->setText(ri::kOrdenHasta);
            return false;
        case Qt::Key_Delete:
            // Delete removes the row only when the focus is on the grid and no row is being typed.
            if (editando || !EnRejilla(foco)) return false;
            BInformacion->BorraRegistro();
            return true;
        case Qt::Key_End:
            // End in the memo returns focus to the grid.
            if (foco != MObservaciones) return false;
            BInformacion->setFocus(Qt::OtherFocusReason);
            return true;
        default: break;
    }
    // The memo keeps its own typing.
    if (foco == MObservaciones && !(shift & Qt::ControlModifier) && tecla != Qt::Key_Insert) return false;
    // Other keys go to the navigator. The key counts as consumed when the navigator sets it to
    // zero.
    int k = tecla;
    NInformacion->ProcesaTecla(k, shift);
    return k == 0;
}

// Focus leaving the memo saves its note, except when a popup or window activation takes the focus.
// Only key presses on widgets that PrimeraEntregaTecla accepts reach FormKeyDown, whose result
// decides whether the event is eaten.
bool THINFORMACION::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == MObservaciones && e->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // A box or a menu over the form is no leaving.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) MObservacionesExit();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    return FormKeyDown(k->key(), k->modifiers());
}

// The factory creates a new window under the given parent each time the form is opened by its
// name.
void RegistraTHINFORMACION() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THINFORMACION"),
                                              [](QWidget* padre) -> QWidget* { return new THINFORMACION(padre); });
}
