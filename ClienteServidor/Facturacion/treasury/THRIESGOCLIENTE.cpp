/*
 * Shows the client risk files held in the treasury data module's dataset in a paged grid, with a
 * panel of detail fields bound to the same dataset and read-only names for the client and
 * currencies. Rows are typed in the grid or the panel: field validation numbers files and checks
 * the client and currency, AntesGrabar completes the row, and GrabaFichero saves it through
 * ExpedientesRiesgo and rereads it by its key. numerado_ records between those steps whether a
 * file number was drawn from a series, and filaFallida_ passes the completion result from the
 * grid's record validation to its post. The navigator, the filter dialog and the printout all work
 * on the same paginator.
 */
#include "ClienteServidor/Facturacion/treasury/THRIESGOCLIENTE.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExpedientesRiesgo.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

using E = ExpedientesRiesgo;

// Thrown from the grid's post when the row could not be completed before it: the row stays typed.
struct Rechazada : std::runtime_error {
    Rechazada() : std::runtime_error("fila rechazada") {}
};

}  // namespace

// Busca opens the general search with this window as parent; ValidaCliente, ValidaDivisa and
// EDivisaFinanciamientoEnter use it through BuscaTipo.
THRIESGOCLIENTE::THRIESGOCLIENTE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRIESGOCLIENTE"));
    setWindowTitle(QStringLiteral("Riesgo Cliente"));
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    CreaControles();
    resize(1000, 600);
}

THRIESGOCLIENTE::~THRIESGOCLIENTE() {
    // The saves went through the service as they were made; what the list read is let go.
    negocio::CierraLectura(Riesgos());
}

// The dataset belongs to DMTeso, not to the window, so its state and position are what every
// method here reads and changes.
TIBDataGet& THRIESGOCLIENTE::Riesgos() const { return DMTeso().FRiesgoCliente; }

void THRIESGOCLIENTE::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Riesgo Cliente"), "Etiqueta"));
    auto* barra = new QHBoxLayout;
    NRiesgoCliente = new TIBNavegador(this);
    NRiesgoCliente->setObjectName(QStringLiteral("NRiesgoCliente"));
    barra->addWidget(NRiesgoCliente);
    SBFiltro = new QToolButton(this);
    SBFiltro->setObjectName(QStringLiteral("SBFiltro"));
    SBFiltro->setText(QStringLiteral("Filtro"));
    barra->addWidget(SBFiltro);
    barra->addStretch(1);
    raiz->addLayout(barra);

    FiltrarRiesgoCliente = new QAction(QStringLiteral("Filtrar Riesgo Cliente"), this);
    DesHacerFiltro = new QAction(QStringLiteral("DesHacer Filtro"), this);
    addAction(FiltrarRiesgoCliente);
    addAction(DesHacerFiltro);
    connect(FiltrarRiesgoCliente, &QAction::triggered, this, [this] { SBFiltroClick(); });
    connect(DesHacerFiltro, &QAction::triggered, this,
            [this] { shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, AbreRiesgos", [this] { AbreRiesgos(); }); });
    MCRiesgoCliente = new TIBMenuCombo(this);
    MCRiesgoCliente->setObjectName(QStringLiteral("MCRiesgoCliente"));
    MCRiesgoCliente->Etiqueta = QStringLiteral("&Riesgo Cliente");
    MCRiesgoCliente->ActionList = this;
    MCRiesgoCliente->Items = {QStringLiteral("Riesgo Cliente")};
    MCRiesgoCliente->Loaded();
    raiz->addWidget(MCRiesgoCliente);

    PRiesgoCliente = new TIBPaginaControlGet(this);
    PRiesgoCliente->setObjectName(QStringLiteral("PRiesgoCliente"));
    auto* pagina = new QWidget(PRiesgoCliente);
    pagina->setObjectName(QStringLiteral("TabRiesgoCliente"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    SRiesgoCliente = new TPaginador(this);
    SRiesgoCliente->setObjectName(QStringLiteral("SRiesgoCliente"));
    // Pages of 100 rows over the dataset; the grid and the panel fields read through this
    // paginator.
    SRiesgoCliente->Registros = 100;
    SRiesgoCliente->setDataSet(&Riesgos());
    BRiesgoCliente = new TIBGridGet(pagina);
    BRiesgoCliente->setObjectName(QStringLiteral("BRiesgoCliente"));
    BRiesgoCliente->SetDataSource(SRiesgoCliente);
    // Pairs of dataset field and column title; each column gets width 80.
    const std::pair<const char*, const char*> cols[] = {
        {"Expediente", "Exped."},   {"Cliente", "Cliente"},         {"Factura", "Factura"},
        {"FechaFra", "Fecha Fra."}, {"ImporteFra", "Importe Fra."}, {"DivisaFra", "Div."},
        {"Cambio", "Cambio"},       {"ImporteDiv", "Importe Div."}, {"VencimientoFra", "Vencimiento"}};
    for (const auto& [campo, titulo] : cols)
        BRiesgoCliente->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), 80);
    // Inserted rows are appended; row and multi-row selection are added to the grid's existing
    // options.
    BRiesgoCliente->TipoInsercion = tiAppend;
    BRiesgoCliente->TipoEdicion = teRapida;
    BRiesgoCliente->SetOptions(BRiesgoCliente->Options() | dgRowSelect | dgMultiSelect);
    BRiesgoCliente->Loaded();
    v->addWidget(BRiesgoCliente, 1);
    v->addWidget(CreaPanel());
    PRiesgoCliente->addTab(pagina, QStringLiteral("Riesgo Cliente"));
    PRiesgoCliente->tabBar()->hide();
    raiz->addWidget(PRiesgoCliente, 1);

    Estado = new QStatusBar(this);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->addWidget(new QLabel(QStringLiteral("Nivel"), Estado), 1);
    Estado->addWidget(new QLabel(QStringLiteral("Usuario"), Estado), 1);
    raiz->addWidget(Estado);

    // The typed text is in the field by now; it is read from there.
    BRiesgoCliente->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString&) {
        bool valido = true;
        if (campo.compare(QLatin1String("EXPEDIENTE"), Qt::CaseInsensitive) == 0)
            valido = NumeraExpediente();
        else if (campo.compare(QLatin1String("CLIENTE"), Qt::CaseInsensitive) == 0)
            valido = ValidaCliente(entero);
        else if (campo.compare(QLatin1String("DIVISAFRA"), Qt::CaseInsensitive) == 0)
            valido = ValidaDivisa(entero);
        // Only ever clears the grid's Valid flag; nothing here sets it back to true.
        if (!valido) BRiesgoCliente->Valid = false;
    };
    // Runs CompletaFila before the post and remembers a failure, so AlPost throws Rechazada
    // instead of saving.
    BRiesgoCliente->AntesValidarRegistro = [this](QObject*) { filaFallida_ = !AntesGrabar(); };
    BRiesgoCliente->AlPost = [this](QObject*) {
        if (filaFallida_) throw Rechazada();
        // Exceptions from GrabaFichero also leave the post.
        GrabaFichero();
    };
    // A cancelled row drops the number drawn for it, so a later save is not told a number was
    // drawn.
    BRiesgoCliente->AlCancelar = [this](QObject*) { numerado_ = false; };
    BRiesgoCliente->OnDblClick = [this](QObject*) { BRiesgoCliente->EditaLinea(); };
    BRiesgoCliente->installEventFilter(this);
    // Every scroll or data change refreshes the names shown beside the codes.
    connect(SRiesgoCliente, &FuenteDatos::scrolled, this, [this] { MuestraNombres(); });
    connect(SRiesgoCliente, &FuenteDatos::dataChanged, this, [this] { MuestraNombres(); });

    // The pages move only while browsing.
    NRiesgoCliente->AlPrimero = [this](QObject*) {
        if (EnConsulta()) SRiesgoCliente->Primero();
    };
    NRiesgoCliente->AlAnterior = [this](QObject*) {
        if (EnConsulta()) SRiesgoCliente->Anterior();
    };
    NRiesgoCliente->AlSiguiente = [this](QObject*) {
        if (EnConsulta()) SRiesgoCliente->Siguiente();
    };
    NRiesgoCliente->AlUltimo = [this](QObject*) {
        if (EnConsulta()) SRiesgoCliente->Ultimo();
    };
    NRiesgoCliente->AlInsertar = [this](QObject*) { BRiesgoCliente->InsertaLinea(); };
    NRiesgoCliente->AlEditar = [this](QObject*) { BRiesgoCliente->EditaLinea(); };
    NRiesgoCliente->AlBorrar = [this](QObject*) { BRiesgoCliente->BorraRegistro(); };
    NRiesgoCliente->AlImprimir = [this](QObject*) { ImprimeRiesgos(); };
    NRiesgoCliente->AlFiltrar = [this](QObject*) { SBFiltroClick(); };
    NRiesgoCliente->AlDesHacerFiltro = [this](QObject*) {
        shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, AbreRiesgos", [this] { AbreRiesgos(); });
    };
    NRiesgoCliente->Loaded();
    NRiesgoCliente->VistaPreviaTeclas(this);
    connect(SBFiltro, &QToolButton::clicked, this, [this] { SBFiltroClick(); });
}

// Each TIBGet is bound through the paginator to one dataset field and filtered by this window, so
// focusing it puts the shown file into edit; the name fields are read-only and take no focus.
QWidget* THRIESGOCLIENTE::CreaPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PPanel"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(4, 2, 4, 2);
    const auto campo = [&](const char* nombre, const char* columna) {
        auto* e = new TIBGet(panel);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SRiesgoCliente);
        e->PonDataField(QLatin1String(columna));
        e->PintaTitulo = false;
        e->installEventFilter(this);
        return e;
    };
    const auto nombre = [&](const char* n) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(n));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    const auto etiqueta = [&](const QString& t, int fila, int col) { g->addWidget(new QLabel(t, panel), fila, col); };
    EBL = campo("EBL", "BL");
    EFPCesce = campo("EFPCesce", "FPCesce");
    ENotas = campo("ENotas", "Notas");
    EBanco = campo("EBanco", "Banco");
    EReferenciaBanco = campo("EReferenciaBanco", "ReferenciaBanco");
    EImporteFinanciamiento = campo("EImporteFinanciamiento", "ImporteFin");
    EFechaFin = campo("EFechaFin", "FechaFin");
    EDivisaFinanciamiento = campo("EDivisaFinanciamiento", "DivisaFin");
    EVto1Financiamiento = campo("EVto1Financiamiento", "VencimientoFin1");
    EVto2Financiamiento = campo("EVto2Financiamiento", "VencimientoFin2");
    EFechaReembolso = campo("EFechaReembolso", "FechaReembolso");
    ENombreDivisaFinanciacion = nombre("ENombreDivisaFinanciacion");
    EDenominacion = nombre("EDenominacion");
    EDivisa = nombre("EDivisa");
    BGrabar = new QPushButton(QStringLiteral("Grabar"), panel);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });

    etiqueta(QStringLiteral("B/L"), 0, 0);
    g->addWidget(EBL, 0, 1, 1, 2);
    etiqueta(QStringLiteral("FP Cesce"), 1, 0);
    g->addWidget(EFPCesce, 1, 1, 1, 2);
    etiqueta(QStringLiteral("Notas"), 2, 0);
    g->addWidget(ENotas, 2, 1, 1, 2);
    etiqueta(QStringLiteral("Banco/ Refer."), 3, 0);
    g->addWidget(EBanco, 3, 1);
    g->addWidget(EReferenciaBanco, 3, 2);
    etiqueta(QStringLiteral("Imp./ Fec. Finan."), 0, 3);
    g->addWidget(EImporteFinanciamiento, 0, 4);
    g->addWidget(EFechaFin, 0, 5);
    etiqueta(QStringLiteral("Divisa Financiad."), 1, 3);
    g->addWidget(EDivisaFinanciamiento, 1, 4);
    g->addWidget(ENombreDivisaFinanciacion, 1, 5);
    etiqueta(QStringLiteral("Vto1.2 Financiad."), 2, 3);
    g->addWidget(EVto1Financiamiento, 2, 4);
    g->addWidget(EVto2Financiamiento, 2, 5);
    etiqueta(QStringLiteral("Fecha Reembolso"), 3, 3);
    g->addWidget(EFechaReembolso, 3, 4);
    g->addWidget(BGrabar, 3, 5);
    etiqueta(QStringLiteral("Denominación"), 4, 0);
    g->addWidget(EDenominacion, 4, 1, 1, 2);
    etiqueta(QStringLiteral("Divisa"), 4, 3);
    g->addWidget(EDivisa, 4, 4, 1, 2);
    return panel;
}

// Browse state means no row is being typed; navigation, Esc, the grid's keys and the close check
// all depend on it.
bool THRIESGOCLIENTE::EnConsulta() const { return Riesgos().state() == fb::DataSetState::Browse; }

// Reopens the full list, with any failure handled by EjecutaComando.
void THRIESGOCLIENTE::MuestraRiesgos() {
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, AbreRiesgos", [this] { AbreRiesgos(); });
}

void THRIESGOCLIENTE::AbreRiesgos() {
    TIBDataGet& r = Riesgos();
    // Closes the list, ends its transaction and starts a fresh one.
    r.NuevaSelect();
    // The list's statement comes from ExpedientesRiesgo and is set before the paginator is
    // prepared and the names refreshed.
    AsignaSentencia(r, E::SentenciaLista());
    SRiesgoCliente->Prepara();
    MuestraNombres();
}

// Reads the typed file number. When SeriePedida finds a series in it, the field is replaced by the
// next number of that series and numerado_ records the draw; text without one is accepted as
// typed. Otherwise it returns EjecutaComando's result.
bool THRIESGOCLIENTE::NumeraExpediente() {
    fb::Field& f = Riesgos().fieldByName(QStringLiteral("Expediente"));
    const std::optional<QChar> serie = E::SeriePedida(f.asString());
    if (!serie) return true;
    return shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, NumeraExpediente", [&] {
        f.setString(E::SiguienteExpediente(*serie));
        numerado_ = true;
    });
}

// A code of 0 opens the client search, and a cancelled search leaves the code at 0, which clears
// the field and name and fails. A found name writes the code into the field: a search returning
// client 123 stores 123 and shows its name.
bool THRIESGOCLIENTE::ValidaCliente(qint32 Codigo) {
    fb::Field& f = Riesgos().fieldByName(QStringLiteral("Cliente"));
    bool valido = false;
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, ValidaCliente", [&] {
        qint32 codigo = Codigo;
        if (codigo == 0) {
            const auto r = BuscaTipo(Busca, 0);
            codigo = r ? r->ClienteBusqueda : 0;
        }
        const std::optional<QString> nombre = codigo != 0 ? E::NombreCliente(codigo) : std::nullopt;
        EDenominacion->setText(nombre.value_or(QString()));
        if (nombre) {
            f.setValue(fb::Value(qint64(codigo)));
            valido = true;
        } else {
            f.clear();
        }
    });
    return valido;
}

// A code of 0 opens the search of type 22. A cancelled search returns at once, leaving the field
// and EDivisa untouched and the check failed. A typed code is not written back; only a searched
// one is. Any failure also sets the grid's validation message.
bool THRIESGOCLIENTE::ValidaDivisa(qint32 Codigo) {
    fb::Field& f = Riesgos().fieldByName(QStringLiteral("DivisaFra"));
    bool valido = false;
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, ValidaDivisa", [&] {
        qint32 codigo = Codigo;
        if (codigo == 0) {
            const auto r = BuscaTipo(Busca, 22);
            if (!r) return;
            codigo = r->EnteroBusqueda;
            f.setValue(fb::Value(qint64(codigo)));
        }
        const std::optional<QString> nombre = E::NombreDivisa(codigo);
        EDivisa->setText(nombre.value_or(QString()));
        valido = nombre.has_value();
    });
    if (!valido) BRiesgoCliente->MensajeValidacion = E::kDivisaNoValida;
    return valido;
}

// Completes the row through ExpedientesRiesgo and returns false when EjecutaComando reports a
// failure.
bool THRIESGOCLIENTE::AntesGrabar() {
    return shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, AntesGrabar", [this] { E::CompletaFila(Riesgos()); });
}

// Takes the row as typed, saves it, and rereads it by its Primario key so the dataset shows what
// was written. numerado_ is reset only after the save returns, so a failed save keeps it for the
// retry.
void THRIESGOCLIENTE::GrabaFichero() {
    TIBDataGet& r = Riesgos();
    const negocio::FilaTecleada fichero = E::FicheroTecleado(r);
    // A failure leaves the row as typed, to be put right or cancelled.
    E::GrabaFichero(fichero, numerado_);
    numerado_ = false;
    negocio::ReleeEn(r, QStringLiteral("Primario"), fichero.Clave);
    MuestraNombres();
}

// Saves outside the grid's post, for the Grabar button and the close check. Outside edit or insert
// there is nothing to save and it returns true; completion must succeed before the save runs.
bool THRIESGOCLIENTE::Graba() {
    TIBDataGet& r = Riesgos();
    if (r.state() != fb::DataSetState::Edit && r.state() != fb::DataSetState::Insert) return true;
    return AntesGrabar() && shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, Graba", [this] { GrabaFichero(); });
}

void THRIESGOCLIENTE::MuestraNombres() {
    TIBDataGet& r = Riesgos();
    // With no open dataset or no rows, the three names are cleared instead of looked up.
    if (!r.active() || r.recordCount() == 0) {
        for (QLineEdit* e : {EDivisa, ENombreDivisaFinanciacion, EDenominacion}) e->clear();
        return;
    }
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, MuestraNombres", [&] {
        // Codes are read as integers, and a name that is not found shows as empty.
        const auto entero = [&](const char* c) { return qint32(r.fieldByName(QLatin1String(c)).asInteger()); };
        EDivisa->setText(E::NombreDivisa(entero("DivisaFra")).value_or(QString()));
        ENombreDivisaFinanciacion->setText(E::NombreDivisa(entero("DivisaFin")).value_or(QString()));
        EDenominacion->setText(E::NombreCliente(entero("Cliente")).value_or(QString()));
    });
}

// Puts the dataset into edit only while browsing a non-empty list, and only for a row whose
// Primario is not zero; in any other case, such as while inserting, it does nothing.
void THRIESGOCLIENTE::Edita() {
    TIBDataGet& r = Riesgos();
    if (r.state() == fb::DataSetState::Browse && r.active() && r.recordCount() > 0 &&
        r.fieldByName(QStringLiteral("Primario")).asFloat() != 0)
        r.edit();
}

void THRIESGOCLIENTE::BGrabarClick() {
    Graba();
    // The focus goes back to the grid whether or not the save succeeded.
    BRiesgoCliente->setFocus(Qt::OtherFocusReason);
}

// On Enter in the financing currency field, an empty or "0" text opens the currency search, and a
// chosen currency is written after Edita puts the file into edit. The name is then shown for
// whatever code the field holds.
void THRIESGOCLIENTE::EDivisaFinanciamientoEnter() {
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, DivisaFinanciamiento", [this] {
        TIBDataGet& r = Riesgos();
        fb::Field& f = r.fieldByName(QStringLiteral("DivisaFin"));
        if (EDivisaFinanciamiento->text().trimmed().isEmpty() ||
            EDivisaFinanciamiento->text().trimmed() == QLatin1String("0")) {
            if (const auto b = BuscaTipo(Busca, 22)) {
                Edita();
                f.setValue(fb::Value(qint64(b->EnteroBusqueda)));
            }
        }
        ENombreDivisaFinanciacion->setText(E::NombreDivisa(qint32(f.asInteger())).value_or(QString()));
    });
}

// Opens the treasury filter dialog on its client risk page; a dialog that cannot switch to that
// page raises an error inside the setup. Only an accepted dialog re-reads the list.
void THRIESGOCLIENTE::SBFiltroClick() {
    const int r =
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTESORERIAFILTRO"), this, [](QDialog& d) {
            if (!QMetaObject::invokeMethod(&d, "MuestraRiesgoCliente"))
                throw std::runtime_error("THTESORERIAFILTRO sin la página de riesgo de clientes");
        });
    if (r == QDialog::Accepted) FiltraRiesgos();
}

void THRIESGOCLIENTE::FiltraRiesgos() {
    // "Procesar" left the files of the chosen ranges selected on the list's dataset.
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, FiltraRiesgos", [this] {
        SRiesgoCliente->Prepara();
        MuestraNombres();
    });
}

// The print dialog lives on the stack, is bound to the same paginator and runs modally, so it is
// destroyed as soon as it closes.
void THRIESGOCLIENTE::ImprimeRiesgos() {
    shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, ImprimeRiesgos", [this] {
        THLISTADOTABLAS f(this);
        f.setWindowTitle(QStringLiteral("Listado Fichero y Tablas ..."));
        f.Etiqueta->setText(QStringLiteral("Listado Maestro Cuentas ..."));
        f.Listador->DataSource = SRiesgoCliente;
        f.Listador->QReport = f.Impresor;
        f.Impresor->DataSource = SRiesgoCliente;
        f.Impresor->Empresa = TAp().NombreEmpresa;
        f.Impresor->Periodo = TAp().Periodo;
        f.Listador->Loaded();
        f.exec();
    });
}

// Both the panel fields and the grid have this window as their filter.
bool THRIESGOCLIENTE::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::FocusIn && objeto != BRiesgoCliente) {
        // Entering a detail field edits the file shown.
        shell::EjecutaComando(lcTesoreria, "Riesgo Cliente, Edita", [this] { Edita(); });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the financing currency field runs its lookup and is consumed.
        if (objeto == EDivisaFinanciamiento && enter) {
            EDivisaFinanciamientoEnter();
            return true;
        }
        // While browsing, plain Enter on the grid is swallowed and Delete deletes the current
        // record; while a row is being typed, both keys reach the grid.
        if (objeto == BRiesgoCliente && k->modifiers() == Qt::NoModifier && EnConsulta()) {
            if (enter) return true;
            if (k->key() == Qt::Key_Delete) {
                BRiesgoCliente->BorraRegistro();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void THRIESGOCLIENTE::keyPressEvent(QKeyEvent* e) {
    // Esc closes the window only while browsing. While typing, it cancels the row, drops any drawn
    // number and returns the focus to the grid, and Esc never reaches QDialog.
    if (e->key() == Qt::Key_Escape) {
        if (EnConsulta()) {
            reject();
        } else {
            BRiesgoCliente->CancelaEdicion();
            numerado_ = false;
            BRiesgoCliente->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void THRIESGOCLIENTE::closeEvent(QCloseEvent* e) {
    // A file being typed is the user's to keep or drop; a save that fails keeps the window open.
    if (!EnConsulta() && Riesgos().active()) {
        if (core::mensaje(core::TipoMensaje::Confirmacion, negocio::kGrabarCambios, core::Botones::SiNo) ==
            core::Respuesta::Si) {
            if (!Graba()) {
                e->ignore();
                return;
            }
        } else {
            BRiesgoCliente->CancelaEdicion();
            numerado_ = false;
        }
    }
    // Reached while browsing, after a successful save or after cancelling, so the close goes
    // ahead.
    QDialog::closeEvent(e);
}

// The registry makes the window by its type under this name.
void RegistraTHRIESGOCLIENTE() {
    RegistroFormularios::instancia().RegistraForma<THRIESGOCLIENTE>(QStringLiteral("THRIESGOCLIENTE"));
}
