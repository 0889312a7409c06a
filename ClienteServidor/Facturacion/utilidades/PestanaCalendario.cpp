/*
 * Implements the calendar tab: it builds the controls, binds three list grids and the agenda
 * views, and keeps one chosen day in step across Calendario, CMiniCalendario and the views. Every
 * day change runs through CambiaDia. PonDiaCalendarios sets the widgets under the cambiando_
 * guard. PreparaAgendaDia creates the day's hour lines and reloads FAgenda, storing any typing
 * first. Then the pending orders load, the due dates load only when EdicionCompleta is 0, and
 * SincronizaVistasAgenda reloads the schedule manager. When ModulosDatos has no instance, the
 * widgets are still built but every database step returns early and the tab's own lists stay null.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCalendario.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/THASUNTO.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "ClienteServidor/Facturacion/utilidades/VistasAgenda.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Display pattern set on the Cobro and Pago fields in CargaVencimientos once the list is open;
// with it 1234567.5 shows as 1,234,567.50.
const QString kFormatoImporte = QStringLiteral("###,###,##0.00");

// Adds an empty, named page to the page control under the given title and returns it, so the
// caller can lay out its contents.
QWidget* Hoja(TIBPaginaControlGet* paginas, const char* nombre, const QString& titulo) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nombre));
    paginas->addTab(w, titulo);
    return w;
}

// One grid fills the page with no margins; columns are added in the order given as (field, title,
// width), so later Columns.Items(n) indices follow this order.
TIBGridGet* Rejilla(QWidget* hoja, const char* nombre, FuenteDatos* fuente,
                    std::initializer_list<std::tuple<const char*, const char*, int>> columnas) {
    auto* capa = new QVBoxLayout(hoja);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* g = new TIBGridGet(hoja);
    g->setObjectName(QLatin1String(nombre));
    for (const auto& [campo, titulo, ancho] : columnas)
        g->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    g->SetDataSource(fuente);
    capa->addWidget(g);
    return g;
}

// Month calendar in Spanish with weeks from Monday and ISO week numbers down the side; used for
// the lists page and the three agenda months.
QCalendarWidget* Mes(QWidget* padre, const char* nombre) {
    auto* c = new QCalendarWidget(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    c->setFirstDayOfWeek(Qt::Monday);
    c->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    c->setGridVisible(true);
    return c;
}

// Opens a list of the form's own; a failure leaves it closed, logged and shown.
void AbreLista(TIBDataGet& lista, const SentenciaSQL& sentencia, const char* nombre) {
    try {
        lista.NuevaSelect();
        AsignaSentencia(lista, sentencia);
        lista.open();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades) << "Calendario: no se pudo cargar la lista" << nombre << ":" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
        // The close is tried so a failed list is not left half prepared; an error from it is only
        // logged, not shown a second time.
        try {
            lista.close();
        } catch (const fb::Error& c) {
            qCWarning(lcUtilidades) << "Calendario: cerrando la lista" << nombre << ":" << c.message();
        }
    }
}

}  // namespace

// The own lists and their transactions are made only when the data modules exist; otherwise
// pendientes_ and vencimientos_ stay null and their loaders return at once.
PestanaCalendario::PestanaCalendario(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    if (HayModulos()) {
        fb::Attachment* db = &DMFactu().DataFactu;
        // Each list gets its own transaction, both on the DataFactu attachment.
        trPendientes_ = std::make_unique<fb::Transaction>(db);
        trVencimientos_ = std::make_unique<fb::Transaction>(db);
        pendientes_ = std::make_unique<TIBDataGet>(db, trPendientes_.get());
        vencimientos_ = std::make_unique<TIBDataGet>(db, trVencimientos_.get());
        pendientes_->NombreTabla = QStringLiteral("CabPedidosVentas");
        vencimientos_->NombreTabla = QStringLiteral("Tesoreria");
    }
    // Must come before PonDiaCalendarios, which writes into Calendario and CMiniCalendario.
    CreaControles();
    // The cambiando_ guard keeps this from reaching CambiaDia, so no list is loaded here; Activada
    // loads them.
    PonDiaCalendarios(core::Reloj::hoy());
    if (HayModulos()) {
        // The day view groups by schedule, and the user's is the only one of the three views.
        const QString usuario = TAp().NombreUsuario;
        SDiario->Agenda = usuario;
        SSemanal->Agenda = usuario;
        SMensual->Agenda = usuario;
        // In the full edition (EdicionCompleta 1) the due-dates tab is hidden, and
        // CargaVencimientos also refuses to load.
        if (TAp().EdicionCompleta == 1) PListas->setTabVisible(PListas->indexOf(TabVencimientos), false);
        // Puts the views and the three months on the starting day and loads the user's
        // appointments.
        SincronizaVistasAgenda();
    }
}

PestanaCalendario::~PestanaCalendario() {
    // The views go before the manager they paint; the lists before their transactions.
    delete PCalendario;
    PCalendario = nullptr;
    pendientes_.reset();
    vencimientos_.reset();
}

// Every database step checks this first; it only tests whether ModulosDatos has an instance.
bool PestanaCalendario::HayModulos() const { return ModulosDatos::instancia() != nullptr; }

// The toolbar comes first, then PCalendario with its lists and agenda pages; the signals are
// connected last because Calendario only exists after CreaListas.
void PestanaCalendario::CreaControles() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);

    auto* barra = new QHBoxLayout;
    NCalendario = new TIBNavegador(this);
    NCalendario->setObjectName(QStringLiteral("NCalendario"));
    // The four moves act on whichever list tab is current (see Mueve); print and delete go to the
    // provisioning list and the selected appointment.
    NCalendario->AlPrimero = [this](QObject*) { Mueve(TIBNavegador::bnPrimero); };
    NCalendario->AlAnterior = [this](QObject*) { Mueve(TIBNavegador::bnAnterior); };
    NCalendario->AlSiguiente = [this](QObject*) { Mueve(TIBNavegador::bnSiguiente); };
    NCalendario->AlUltimo = [this](QObject*) { Mueve(TIBNavegador::bnUltimo); };
    NCalendario->AlImprimir = [this](QObject*) { ImprimeAprovisionamiento(); };
    NCalendario->AlBorrar = [this](QObject*) { BorraCitaSeleccionada(); };
    NCalendario->Loaded();
    barra->addWidget(NCalendario);
    CMiniCalendario = new QDateEdit(this);
    CMiniCalendario->setObjectName(QStringLiteral("CMiniCalendario"));
    CMiniCalendario->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    CMiniCalendario->setCalendarPopup(true);
    CMiniCalendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    barra->addWidget(CMiniCalendario);
    BDiaAnterior = new QToolButton(this);
    BDiaAnterior->setObjectName(QStringLiteral("BDiaAnterior"));
    BDiaAnterior->setArrowType(Qt::LeftArrow);
    BDiaAnterior->setToolTip(QStringLiteral("Previous Day"));
    BDiaSiguiente = new QToolButton(this);
    BDiaSiguiente->setObjectName(QStringLiteral("BDiaSiguiente"));
    BDiaSiguiente->setArrowType(Qt::RightArrow);
    BDiaSiguiente->setToolTip(QStringLiteral("Next Day"));
    barra->addWidget(BDiaAnterior);
    barra->addWidget(BDiaSiguiente);
    barra->addStretch();
    capa->addLayout(barra);

    PCalendario = new TIBPaginaControlGet(this);
    PCalendario->setObjectName(QStringLiteral("PCalendario"));
    ListaCalendario = Hoja(PCalendario, "ListaCalendario", QStringLiteral("ListaCalendario"));
    Agenda = Hoja(PCalendario, "Agenda", QStringLiteral("Agenda"));
    capa->addWidget(PCalendario, 1);
    CreaListas();
    CreaAgenda();

    // Changes made by PonDiaCalendarios raise this signal too; cambiando_ keeps them from
    // re-entering CambiaDia.
    connect(Calendario, &QCalendarWidget::selectionChanged, this, [this] {
        if (!cambiando_) CambiaDia(Calendario->selectedDate());
    });
    connect(CMiniCalendario, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // The extra test skips a reload when the edit already holds the calendar's day.
        if (!cambiando_ && d != Dia()) CambiaDia(d);
    });
    // Steps from the date edit's date: on 15/03/24, Previous Day gives 14/03/24, and CambiaDia
    // then sets all three day widgets to it.
    connect(BDiaAnterior, &QToolButton::clicked, this, [this] { CambiaDia(CMiniCalendario->date().addDays(-1)); });
    connect(BDiaSiguiente, &QToolButton::clicked, this, [this] { CambiaDia(CMiniCalendario->date().addDays(1)); });
}

// Calendar on the left, the three list tabs on the right; the data sources are always made but
// bound to data only when the modules exist.
void PestanaCalendario::CreaListas() {
    auto* capa = new QHBoxLayout(ListaCalendario);
    capa->setContentsMargins(2, 2, 2, 2);
    Calendario = Mes(ListaCalendario, "Calendario");
    capa->addWidget(Calendario, 0, Qt::AlignTop);
    PListas = new TIBPaginaControlGet(ListaCalendario);
    PListas->setObjectName(QStringLiteral("PListas"));
    capa->addWidget(PListas, 1);

    sVencimientos_ = new FuenteDatos(this);
    sPendientes_ = new FuenteDatos(this);
    sAgenda_ = new FuenteDatos(this);
    if (HayModulos()) {
        sVencimientos_->setDataSet(vencimientos_.get());
        sPendientes_->setDataSet(pendientes_.get());
        // The agenda grid shows DMConta's shared FAgenda, not an own list; CargaAgendaDia stores
        // and reloads it.
        sAgenda_->setDataSet(&DMConta().FAgenda);
    }
    TabVencimientos = Hoja(PListas, "TabVencimientos", QStringLiteral("Vencimientos"));
    BVencimientos = Rejilla(TabVencimientos, "BVencimientos", sVencimientos_,
                            {{"Vencimiento", "Vtos.", 70},
                             {"Tercero", "Codig.", 60},
                             {"Denominacion", "Denominacion", 220},
                             {"Cobro", "Cobro", 90},
                             {"Pago", "Pago", 90},
                             {"MedioPago", "Medio Pago", 110}});
    BVencimientos->ReadOnly = true;
    TabPendientes = Hoja(PListas, "TabPendientes", QStringLiteral("Pendientes"));
    BPendientes = Rejilla(TabPendientes, "BPendientes", sPendientes_,
                          {{"Pedido", "Pedido", 70},
                           {"FechaEntregaPedido", "Fecha ", 70},
                           {"Codigo", "Código", 60},
                           {"Denominacion", "Cliente", 220},
                           {"Obs1", "Observaciones", 260}});
    BPendientes->ReadOnly = true;
    TabAgenda = Hoja(PListas, "TabAgenda", QStringLiteral("Agenda"));
    BAgenda =
        Rejilla(TabAgenda, "BAgenda", sAgenda_, {{"Hora", "Hora", 50}, {"Texto", "", 420}, {"Avisa", "Avisa", 50}});
    // Column 0 (Hora) is read-only and column 2 (Avisa) picks from Si and No; the indices follow
    // the column order given to Rejilla.
    BAgenda->Columns.Items(0)->ReadOnly = true;
    BAgenda->Columns.Items(2)->PickList = {QStringLiteral("Si"), QStringLiteral("No")};
    BAgenda->TipoInsercion = tiSoloEdicion;
    BAgenda->TipoEdicion = teRapida;
    // A note being typed stays when the focus goes to the calendar: the day change stores it.
    BAgenda->CancelaAlDesenfocar = false;
    // The line opens on its hour, which is not typed: the text is where the typing starts.
    BAgenda->DespuesEditar = [this](QObject*) {
        if (BAgenda->SelectedIndex() == 0) BAgenda->SiguienteColumna();
    };
    // Only the AVISA field is handled, compared by that upper-case name. Example: the editor gives
    // "True", which becomes "Si"; ValorAvisa("Si") is then written to FAgenda's Avisa field.
    BAgenda->AlValidarCampo = [this](QObject*, const QString& Campo, double&, int, const QString& Texto) {
        if (Campo != QLatin1String("AVISA") || !HayModulos()) return;
        // The grid's editor shows a stored "Si" or "No" as "True" or "False".
        const QString valor = Texto == QLatin1String("True")    ? QStringLiteral("Si")
                              : Texto == QLatin1String("False") ? QStringLiteral("No")
                                                                : Texto;
        DMConta().FAgenda.fieldByName(QStringLiteral("Avisa")).setString(ReglasCalendario::ValorAvisa(valor));
    };
    // Columns are refreshed only after all their properties are set, then each grid is marked
    // loaded.
    for (TIBGridGet* g : {BVencimientos, BPendientes, BAgenda}) {
        g->RefrescaColumnas();
        g->Loaded();
    }
    // Entering either grid prepares the day's agenda again: the hour lines are ensured, any typing
    // is stored, and FAgenda is reopened.
    BAgenda->OnEnter = [this](QObject*) { PreparaAgendaDia(); };
    BPendientes->OnEnter = [this](QObject*) { PreparaAgendaDia(); };
    // The pending orders are the first list shown.
    PListas->setCurrentWidget(TabPendientes);
}

// Made once and returned on every later call; its three columns read sPendientes_, which
// ImprimeAprovisionamiento reopens with the provisioning statement just before printing.
IBQReportGet& PestanaCalendario::Aprovisionamiento() {
    if (RAprovisionamiento) return *RAprovisionamiento;
    // Made on the first print: the component warns at once when the machine has no printer.
    RAprovisionamiento = new IBQReportGet(this);
    RAprovisionamiento->setObjectName(QStringLiteral("RAprovisionamiento"));
    RAprovisionamiento->DataSource = sPendientes_;
    RAprovisionamiento->TituloListado = QStringLiteral("APROVISIONAMIENTO PRODUCTOS");
    const auto columna = [this](const char* campo, const char* titulo, int ancho, TTipoPicture picture) {
        TGetCampoReport& c = RAprovisionamiento->GetCamposReport.Add();
        c.Titulo = QString::fromUtf8(titulo);
        c.ListaCampos = QLatin1String(campo);
        c.ListaFuente = sPendientes_;
        c.SetTipoPicture(picture);
        c.Ancho = static_cast<quint16>(ancho);
    };
    columna("Articulo", "Articulo", 20, tpSinPicture);
    columna("DenominacionArticulo", "Denominación", 50, tpSinPicture);
    columna("TotalUnidades", "Unidades", 10, tpEuros);
    RAprovisionamiento->OrientacionPapel = opPortrait;
    RAprovisionamiento->TamanoLetra = 7;
    RAprovisionamiento->TipoImpresora = tiWindows;
    return *RAprovisionamiento;
}

// One schedule manager serves all three views; its batch-load and store hooks are routed to this
// class's ReglasCalendario calls.
void PestanaCalendario::CreaAgenda() {
    auto* capa = new QVBoxLayout(Agenda);
    capa->setContentsMargins(2, 2, 2, 2);
    PAgenda = new TIBPaginaControlGet(Agenda);
    PAgenda->setObjectName(QStringLiteral("PAgenda"));
    capa->addWidget(PAgenda);
    SManejador = new ManejadorAgenda(this);
    SManejador->setObjectName(QStringLiteral("SManejador"));
    SManejador->AlCargarLote = [this](ManejadorAgenda&) { SManejadorLoadBatch(); };
    SManejador->AlGrabarCita = [this](const CitaAgenda& c) { return SManejadorPostAppt(c); };

    TabCalendarios = Hoja(PAgenda, "TabCalendarios", QStringLiteral("Calendarios"));
    auto* meses = new QHBoxLayout(TabCalendarios);
    for (int i = 0; i < 3; ++i) {
        // Pages are named Calendario1 to Calendario3 by index; SincronizaVistasAgenda sets them to
        // the previous, current and next month.
        Calendarios[i] = Mes(TabCalendarios, i == 0 ? "Calendario1" : i == 1 ? "Calendario2" : "Calendario3");
        // Display only: the day is chosen on the lists page or with the day buttons.
        Calendarios[i]->setSelectionMode(QCalendarWidget::NoSelection);
        Calendarios[i]->setNavigationBarVisible(true);
        Calendarios[i]->setFocusPolicy(Qt::NoFocus);
        meses->addWidget(Calendarios[i], 0, Qt::AlignTop);
    }
    TabDiaria = Hoja(PAgenda, "TabDiaria", QStringLiteral("Diaria"));
    SDiario = new VistaDiaria(*SManejador, TabDiaria);
    SDiario->setObjectName(QStringLiteral("SDiario"));
    (new QVBoxLayout(TabDiaria))->addWidget(SDiario);
    TabSemanal = Hoja(PAgenda, "TabSemanal", QStringLiteral("Semanal"));
    SSemanal = new VistaSemanal(*SManejador, TabSemanal);
    SSemanal->setObjectName(QStringLiteral("SSemanal"));
    (new QVBoxLayout(TabSemanal))->addWidget(SSemanal);
    TabMensual = Hoja(PAgenda, "TabMensual", QStringLiteral("Mensual"));
    SMensual = new VistaMensual(*SManejador, TabMensual);
    SMensual->setObjectName(QStringLiteral("SMensual"));
    (new QVBoxLayout(TabMensual))->addWidget(SMensual);
    // A double-click in the day view opens the appointment window.
    connect(SDiario, &VistaDiaria::Abre, this, [this] { SDiarioDblClick(); });
}

QDate PestanaCalendario::Dia() const { return Calendario->selectedDate(); }

// cambiando_ is raised around the writes so the widgets' own change signals are ignored;
// setCurrentPage also moves the shown month to the day.
void PestanaCalendario::PonDiaCalendarios(const QDate& Dia) {
    cambiando_ = true;
    Calendario->setSelectedDate(Dia);
    Calendario->setCurrentPage(Dia.year(), Dia.month());
    CMiniCalendario->setDate(Dia);
    cambiando_ = false;
}

void PestanaCalendario::CambiaDia(const QDate& Dia) {
    // An invalid date is ignored; the widgets take the day even without the modules, but nothing
    // loads then.
    if (!Dia.isValid()) return;
    PonDiaCalendarios(Dia);
    if (!HayModulos()) return;
    PreparaAgendaDia();
    CargaPedidosPendientes();
    // Due dates load only outside the full edition (EdicionCompleta 0).
    if (TAp().EdicionCompleta == 0) CargaVencimientos();
    SincronizaVistasAgenda();
}

// Reloads the same lists as CambiaDia for the current day, without moving the calendars or
// reloading the views.
void PestanaCalendario::Activada() {
    if (!HayModulos()) return;
    PreparaAgendaDia();
    CargaPedidosPendientes();
    if (TAp().EdicionCompleta == 0) CargaVencimientos();
}

void PestanaCalendario::PreparaAgendaDia() {
    if (!HayModulos()) return;
    try {
        // Ensures the day's hour lines exist. A failure goes to TrataErrorBaseDatos, but the
        // agenda is still read.
        ReglasCalendario::CreaHorasDia(DMFactu().DataFactu, Dia());
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    CargaAgendaDia();
}

void PestanaCalendario::CargaAgendaDia() {
    if (!HayModulos()) return;
    TIBDataGet& agenda = DMConta().FAgenda;
    // A note still being typed is stored before the day is read again, the editor's text first.
    if (BAgenda->Editando()) {
        const QWidget* editor = BAgenda->EditorCelda();
        fb::Field* campo = BAgenda->SelectedField();
        if (editor && editor->isVisible() && campo && !campo->readOnly)
            campo->setString(BAgenda->TextoParaCampo(BAgenda->TextoEditor()));
        BAgenda->Valid = true;
        BAgenda->ValidaCampo();
        BAgenda->GrabaRegistro();
    }
    // A row still in Edit after that is stored directly, and an error is handled with the agenda
    // passed along.
    if (agenda.state() == fb::DataSetState::Edit) {
        try {
            agenda.Graba();
        } catch (const fb::Error& e) {
            DMFactu().TrataErrorBaseDatos(e.message(), &agenda, nullptr);
        }
    }
    // The agenda is reselected for the day; a failure is logged and shown, and the grid is left as
    // the dataset stands.
    try {
        agenda.NuevaSelect();
        AsignaSentencia(agenda, ReglasCalendario::SentenciaAgendaDia(Dia()));
        agenda.open();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades) << "Calendario: no se pudo cargar la agenda del día:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // The text column's title carries the day's short date.
    BAgenda->Columns.Items(1)->Title.Caption = FuncionesFechas::FechaCorta(Dia());
    BAgenda->RefrescaColumnas();
}

void PestanaCalendario::CargaPedidosPendientes() {
    // Null without the data modules.
    if (!pendientes_) return;
    AbreLista(*pendientes_, ReglasCalendario::SentenciaPendientes(Dia()), "Pendientes");
}

void PestanaCalendario::CargaVencimientos() {
    if (!vencimientos_ || TAp().EdicionCompleta == 1) return;
    AbreLista(*vencimientos_, ReglasCalendario::SentenciaVencimientos(Dia()), "Vencimientos");
    // If the open failed, the list is closed, so no format is set.
    if (!vencimientos_->active()) return;
    for (const char* campo : {"Cobro", "Pago"})
        if (fb::Field* f = vencimientos_->findField(QLatin1String(campo))) f->displayFormat = kFormatoImporte;
    BVencimientos->RefrescaColumnas();
}

// Example for 15/01/2024: i=0 shows December 2023, i=1 January 2024, i=2 February 2024. Starting
// from the first of the month lets addMonths move cleanly. The manager's batch reloads last, only
// with the modules.
void PestanaCalendario::SincronizaVistasAgenda() {
    const QDate dia = Dia();
    SDiario->PonFecha(dia);
    SDiario->PonTitulo(FuncionesFechas::FechaCorta(dia));
    SSemanal->PonFecha(dia);
    SMensual->PonFecha(dia);
    for (int i = 0; i < 3; ++i) {
        const QDate mes = QDate(dia.year(), dia.month(), 1).addMonths(i - 1);
        Calendarios[i]->setCurrentPage(mes.year(), mes.month());
    }
    if (HayModulos()) SManejador->CargaLote();
}

// Called through the manager's AlCargarLote hook; reads the user's appointments by user code and
// name into the manager, and a failure is logged and shown.
void PestanaCalendario::SManejadorLoadBatch() {
    if (!HayModulos()) return;
    try {
        ReglasCalendario::CargaAsuntos(DMFactu().DataFactu, TAp().CodigoUsuario, TAp().NombreUsuario, *SManejador);
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades) << "Calendario: no se pudieron leer los asuntos del usuario:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

// Its result goes back to the manager through AlGrabarCita: true only when GrabaAsunto did not
// throw.
bool PestanaCalendario::SManejadorPostAppt(const CitaAgenda& Cita) {
    if (!HayModulos()) return false;
    try {
        ReglasCalendario::GrabaAsunto(DMFactu().DataFactu, TAp().CodigoUsuario, Cita);
        return true;
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return false;
    }
}

// The window opens modally over the form; the appointment is stored through the manager and
// reselected by identifier only when the window was accepted and holds one.
void PestanaCalendario::SDiarioDblClick() {
    if (!SDiario->SeleccionValida()) return;
    THASUNTO f(*SManejador, SDiario, SDiario->CitaSeleccionada(), &Forma());
    if (Forma().EjecutaModal(f) != QDialog::Accepted || !f.Cita()) return;
    CitaAgenda& cita = *f.Cita();
    SManejador->Graba(cita);
    SDiario->SeleccionaCita(cita.Identificador);
}

// The database row is deleted first; if that fails, the manager and view keep the appointment. The
// identifier is copied before Quita removes the appointment from the manager.
void PestanaCalendario::BorraCitaSeleccionada() {
    const CitaAgenda* cita = SDiario->CitaSeleccionada();
    if (!cita || !HayModulos()) return;
    const QString id = cita->Identificador;
    try {
        ReglasCalendario::BorraAsunto(DMFactu().DataFactu, TAp().CodigoUsuario, id);
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    SManejador->Quita(id);
    SDiario->update();
    FuncionesFicheros::PulsaTabulador();
}

// Reselects the tab's pending list with the provisioning statement, so after printing the
// Pendientes grid shows those rows until the pending orders load again. A failure prints nothing.
void PestanaCalendario::ImprimeAprovisionamiento() {
    if (!pendientes_) return;
    try {
        pendientes_->NuevaSelect();
        AsignaSentencia(*pendientes_, ReglasCalendario::SentenciaAprovisionamiento(Dia()));
        pendientes_->open();
        pendientes_->first();
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), pendientes_.get(), nullptr);
        return;
    }
    IBQReportGet& listado = Aprovisionamiento();
    listado.Empresa = TAp().NombreEmpresa;
    listado.Periodo = TAp().Periodo;
    listado.CondicionesA = QStringList{QStringLiteral("Fecha. ") + FuncionesFechas::FechaCorta(Dia())};
    // The user picks the output, and printing happens only if that choice was not cancelled.
    listado.SeleccionaSalida();
    if (!listado.Cancelado()) listado.Imprime();
}

// The Pendientes tab moves the own list and the Agenda tab moves FAgenda; on the due-dates tab, or
// on a closed list, the buttons do nothing.
void PestanaCalendario::Mueve(int Boton) {
    fb::DataSet* d = nullptr;
    if (PListas->currentWidget() == TabPendientes)
        d = pendientes_.get();
    else if (PListas->currentWidget() == TabAgenda && HayModulos())
        d = &DMConta().FAgenda;
    if (!d || !d->active()) return;
    switch (Boton) {
        case TIBNavegador::bnPrimero: d->first(); break;
        case TIBNavegador::bnAnterior: d->prior(); break;
        case TIBNavegador::bnSiguiente: d->next(); break;
        case TIBNavegador::bnUltimo: d->last(); break;
        default: break;
    }
}

// Both tab bars are hidden, so the user cannot leave the day view through the tabs.
void PestanaCalendario::MuestraAgendaDiaria() {
    PCalendario->tabBar()->hide();
    PAgenda->tabBar()->hide();
    PCalendario->setCurrentWidget(Agenda);
    PAgenda->setCurrentWidget(TabDiaria);
}

// Only a plain Esc is taken. Returning true means the key was used to reject the form; false
// leaves it to others.
bool PestanaCalendario::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    if (Tecla != Qt::Key_Escape || Shift != Qt::NoModifier) return false;
    // Esc while a note is being typed is the grid's: it undoes the typing.
    if (HayModulos()) {
        const fb::DataSetState estado = DMConta().FAgenda.state();
        if (estado == fb::DataSetState::Edit || estado == fb::DataSetState::Insert) return false;
    }
    Forma().reject();
    return true;
}

// The calendar tab is shown on the form first, then narrowed to the day view.
void THVARIOSFACTURACION::MuestraAgendaDiaria() {
    Muestra(TabCalendario);
    TabCalendario->MuestraAgendaDiaria();
}
