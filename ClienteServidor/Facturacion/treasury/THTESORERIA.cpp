/*
 * Maintains the treasury bills (due dates with their collection and payment amounts) in a paged,
 * multi-select grid, with a footer describing the current row and a process menu. CargaTesoreria
 * builds a filter from the searched key and the account, invoice and period filters, assigns the
 * service's list select and prepares the pager, which the navigator moves while browsing. Typed
 * rows pass the per-column checks, then AntesGrabar completes them; its failure is kept in
 * filaFallida_ and turned into a throw at the post, so the row stays typed, while a success saves
 * through GrabaBill and reads the list again on the bill's key. Batch actions gather the chosen
 * keys, call the service and reload on the current key. The open window is held in a file-level
 * pointer that Instancia returns, cleared on close and destruction.
 */
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PasoTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaObservaciones.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The open window: set in the constructor, cleared by closeEvent and the destructor when it still
// points here, and returned by Instancia, nullptr when none is open.
THTESORERIA* abierta = nullptr;

using T = TesoreriaMantenimiento;

// Thrown from the grid's post when the row could not be completed before it: the row stays typed.
struct Rechazada : std::runtime_error {
    Rechazada() : std::runtime_error("fila rechazada") {}
};

// Explains the grid's short column titles; the constructor joins the lines with carriage returns
// into the grid's tooltip.
const char* const kLeyenda[] = {"C/P/I = Cobrado, Pagado, Impagado", "    C = Contabilizado", "   FP = Forma de Pago",
                                "   DC = Tiene que Recibir Pagaré, Talón, Confirming ...",
                                "   E/R = Emitido o Recibido Pagaré, Talón, Confirming ..."};

// The process menu in order; blank captions are spacers of the original menu.
const char* const kMenu[] = {"Buscar Importe",
                             "Tesoreria",
                             "Cobros Pendientes",
                             "Pagos Pendientes",
                             "TalonesPagarés Pendientes Recibir",
                             "Pendiente Negociar",
                             "Riesgo Bancario",
                             "Riesgo Clientes",
                             "DesHacer Cobro o Pago",
                             "Deshacer Contabilizado",
                             "Deshacer Selección",
                             "Aplicar Impagado",
                             "Aplica Referencia",
                             "Listar Reunión",
                             "Pagos Saldo",
                             "Cambiar Referencia Cliente",
                             "Observaciones",
                             "Pagaré Adelantado",
                             "Especial Cobros",
                             "",
                             "",
                             "Testea Tesoreria",
                             "Ajusta Medio Pago",
                             "Ajusta Fecha Recepción",
                             "",
                             "Cambio Periodo 20",
                             "Ajusta Vencimiento Nulo"};

// Formats a date field as dd/MM/yy. A null field gives an empty string, so the footer texts built
// from it just keep a blank between their parts.
QString Fecha(const fb::Field& f) {
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace

// Assigns the replaceable search and remarks hooks, builds the controls and the menu actions, then
// loads the list through the command wrapper.
THTESORERIA::THTESORERIA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HTESORERIA"));
    setWindowTitle(QStringLiteral("Manteniminiento Tesoreria"));
    // Closing destroys the window, so the destructor's release of the list read runs on every
    // close that is not ignored.
    setAttribute(Qt::WA_DeleteOnClose);
    abierta = this;
    // Busca, BuscaEnLista and EditaObservaciones are member callables; the code calls them through
    // the member, and checks BuscaEnLista and EditaObservaciones for emptiness before use, so they
    // can be replaced.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // Runs the list search modally; on a cancel it returns false and leaves b untouched, on an
    // accept it copies the chosen line back into b.
    BuscaEnLista = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return false;
        h.DevuelveResultado(b);
        return true;
    };
    // Opens the miscellaneous invoicing dialog through the form registry on its remarks tab and
    // item; true only when the user accepts it.
    EditaObservaciones = [this] {
        return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVARIOSFACTURACION"), this,
                                                             [](QDialog& d) {
                                                                 if (auto* v = qobject_cast<THVARIOSFACTURACION*>(&d)) {
                                                                     v->Muestra(v->TabObservaciones);
                                                                     v->SeleccionaItem(QStringLiteral("Observaciones"));
                                                                 }
                                                             }) == QDialog::Accepted;
    };
    CreaControles();
    CreaAcciones();

    // FormCreate.
    CuentaFiltro.clear();
    // A user name containing "_IZ", in any letter case, sets the grid's Zurdo flag.
    if (TAp().NombreUsuario.toUpper().contains(QStringLiteral("_IZ"))) BTesoreria->Zurdo = true;
    // A department of 0 counts as none and falls back to 1.
    Departamento = TAp().DepartamentoUsuario != 0 ? TAp().DepartamentoUsuario : 1;
    // The page control holds a single page, so its tab bar is hidden.
    PTesoreria->tabBar()->hide();
    // The first load goes through shell::EjecutaComando with the log category and a label, like
    // every other service call in this window.
    shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
    QStringList leyenda;
    for (const char* l : kLeyenda) leyenda << QString::fromUtf8(l);
    BTesoreria->setToolTip(leyenda.join(QLatin1Char('\r')));
    resize(1000, 640);
}

void THTESORERIA::showEvent(QShowEvent* e) {
    // First activation only: on a wide screen the names and remarks have room.
    if (!activada_) {
        // The flag makes the widening below happen on the first show only, so a user's later
        // column choices are not undone when the window is shown again.
        activada_ = true;
        // Ancho takes AnchoPantalla when it is positive; otherwise the screen width decides
        // whether the hidden name and remarks columns are shown 120 pixels wide.
        if (Ancho() > 800) {
            MuestraColumna("Denominacion", true, 120);
            MuestraColumna("Observaciones", true, 120);
        }
    }
    QWidget::showEvent(e);
}

THTESORERIA::~THTESORERIA() {
    // The pointer is cleared only when it still names this window.
    if (abierta == this) abierta = nullptr;
    // The saves went through the service as they were made; what the list read is let go.
    negocio::CierraLectura(Tesoreria());
}

THTESORERIA* THTESORERIA::Instancia() { return abierta; }

// The dataset lives in the treasury data module; the pager, grid, checks, footer and save all work
// on this one dataset.
TIBDataGet& THTESORERIA::Tesoreria() const { return DMTeso().FTesoreria; }

void THTESORERIA::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Mantenimiento Tesoreria"), "Etiqueta"));
    auto* barra = new QHBoxLayout;
    NTesoreria = new TIBNavegador(this);
    NTesoreria->setObjectName(QStringLiteral("NTesoreria"));
    barra->addWidget(NTesoreria);
    // Creates a named tool button with the given text and appends it to the toolbar row.
    const auto boton = [this, barra](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        barra->addWidget(b);
        return b;
    };
    SBFiltro = boton("SBFiltro", QStringLiteral("Filtro"));
    SBObservaciones = boton("SBObservaciones", QStringLiteral("Observaciones"));
    SBImpagados = boton("SBImpagados", QStringLiteral("Control Impagados"));
    PMImpagados = new QMenu(this);
    PMImpagados->setObjectName(QStringLiteral("PMImpagados"));
    // An empty caption becomes a separator; every other entry calls Impagados with its caption,
    // captured by value at connect time.
    for (const char* t : {"Impagado con Nuevo Registro", "", "Duplicar Registro", "Impagado Modificando"}) {
        if (*t == '\0') {
            PMImpagados->addSeparator();
            continue;
        }
        QAction* a = PMImpagados->addAction(QString::fromUtf8(t));
        connect(a, &QAction::triggered, this, [this, texto = a->text()] { Impagados(texto); });
    }
    SBImpagados->setMenu(PMImpagados);
    SBImpagados->setPopupMode(QToolButton::InstantPopup);
    barra->addStretch(1);
    raiz->addLayout(barra);

    MTesoreria = new TIBMenuCombo(this);
    MTesoreria->setObjectName(QStringLiteral("MTesoreria"));
    MTesoreria->Etiqueta = QStringLiteral("&Menu Tesoreria");
    // CreaMenu needs MTesoreria already created, since it fills its action list and items.
    CreaMenu();
    raiz->addWidget(MTesoreria);

    PTesoreria = new TIBPaginaControlGet(this);
    PTesoreria->setObjectName(QStringLiteral("PTesoreria"));
    auto* pagina = new QWidget(PTesoreria);
    pagina->setObjectName(QStringLiteral("TabTesoreria"));
    CreaRejilla(pagina);
    PTesoreria->addTab(pagina, QStringLiteral("Tesoreria"));
    raiz->addWidget(PTesoreria, 1);

    // A page at a time over the key: the moves fetch the page they reach, only while browsing.
    NTesoreria->AlPrimero = [this](QObject*) {
        if (EnConsulta()) STesoreria->Primero();
    };
    NTesoreria->AlAnterior = [this](QObject*) {
        if (EnConsulta()) STesoreria->Anterior();
    };
    NTesoreria->AlSiguiente = [this](QObject*) {
        if (EnConsulta()) STesoreria->Siguiente();
    };
    NTesoreria->AlUltimo = [this](QObject*) {
        if (EnConsulta()) STesoreria->Ultimo();
    };
    // A refresh reloads with the current filters and searched key kept.
    NTesoreria->AlRefrescar = [this](QObject*) {
        shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
    };
    // Clearing the searched key makes the reload end on the last page; the account, invoice and
    // period filters are left as they are.
    NTesoreria->AlDesHacerFiltro = [this](QObject*) {
        DMTeso().PrimarioBusqueda = 0;
        shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
    };
    NTesoreria->AlBuscar = [this](QObject*) { BuscaCuenta(); };
    NTesoreria->AlEditar = [this](QObject*) { EditaTesoreria(); };
    NTesoreria->AlInsertar = [this](QObject*) { InsertaTesoreria(); };
    NTesoreria->AlImprimir = [this](QObject*) { Imprime(); };
    NTesoreria->AlBorrar = [this](QObject*) { BorraBills(); };
    NTesoreria->AlFiltrar = [this](QObject*) { Filtra(); };
    // Loaded runs after every handler is assigned.
    NTesoreria->Loaded();
    connect(SBFiltro, &QToolButton::clicked, this, [this] { Filtra(); });
    connect(SBObservaciones, &QToolButton::clicked, this, [this] { Observaciones(); });
    NTesoreria->VistaPreviaTeclas(this);
}

void THTESORERIA::CreaMenu() {
    QStringList items;
    // Blank captions stay in Items so the positions match the menu, but get no action; each other
    // caption becomes an action of the window that calls EjecutaMenu with it.
    for (const char* c : kMenu) {
        const QString caption = QString::fromUtf8(c);
        items << caption;
        if (caption.isEmpty()) continue;
        auto* a = new QAction(caption, this);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, caption] { EjecutaMenu(caption); });
    }
    // The combo takes its actions from this window's action list.
    MTesoreria->ActionList = this;
    MTesoreria->Items = items;
    MTesoreria->Loaded();
}

void THTESORERIA::EjecutaMenu(const QString& Caption) {
    // The listing and action handlers are asked first; once either reports the caption handled,
    // nothing below runs.
    if (EjecutaListado(Caption) || EjecutaAccion(Caption)) return;
    if (Caption == QLatin1String("Buscar Importe")) {
        BuscarImporte();
    } else if (Caption == QLatin1String("Tesoreria")) {
        shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
        BTesoreria->setFocus(Qt::OtherFocusReason);
    } else if (Caption == QLatin1String("Cobros Pendientes") || Caption == QLatin1String("Pagos Pendientes")) {
        // Both pending-bills options show the same removed-option notice.
        core::mensaje(core::TipoMensaje::Aviso, T::kOpcionEliminada);
    } else if (Caption == QLatin1String("DesHacer Cobro o Pago")) {
        DeshacerCobroPago();
    } else if (Caption == QLatin1String("Deshacer Contabilizado")) {
        DeshacerContabilizado();
    } else if (Caption == QString::fromUtf8("Deshacer Selección")) {
        DeshacerSeleccion();
    } else if (Caption == QLatin1String("Observaciones")) {
        // No action is bound to this item.
    } else if (!Caption.isEmpty()) {
        // Any nonblank caption not handled above, such as "Riesgo Bancario", is logged and
        // reported as not available.
        NoDisponible(Caption);
    }
}

void THTESORERIA::CreaRejilla(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    STesoreria = new TPaginador(this);
    STesoreria->setObjectName(QStringLiteral("STesoreria"));
    // Pages of 100 rows: the navigator and InsertaTesoreria move through them with Primero,
    // Anterior, Siguiente and Ultimo.
    STesoreria->Registros = 100;
    STesoreria->setDataSet(&Tesoreria());

    BTesoreria = new TIBGridGet(pagina);
    BTesoreria->setObjectName(QStringLiteral("BTesoreria"));
    BTesoreria->SetDataSource(STesoreria);
    struct Col {
        const char* campo;
        const char* titulo;
        int ancho;
        bool visible;
    };
    // Each entry is field, title, width and initial visibility; the hidden ones are shown on
    // demand by showEvent, ValidaCobroPago and the column-leave handler.
    const Col cols[] = {{"Factura", "Factura", 64, true},
                        {"FechaFra", "Fec.Fra.", 59, true},
                        {"CodigoCuenta", "Código", 67, true},
                        {"Denominacion", "Denominación", 120, false},
                        {"Vencimiento", "Vto.", 61, true},
                        {"Cobro", "Cobro", 73, true},
                        {"Pago", "Pago", 70, true},
                        {"SuFactura", "SuFactura", 64, false},
                        {"SuFecha", "SuFecha", 64, false},
                        {"EmitidoRecibido", "C/P/I", 33, true},
                        {"Contabilizado", "C", 20, true},
                        {"Observaciones", "Observaciones", 120, false},
                        {"FormaPago", "FP", 23, true},
                        {"RecibeDocumento", "DC", 28, true},
                        {"RecibidoDocumento", "E/R", 30, true},
                        {"NumeroRecibo", "N", 22, true},
                        {"NumeroRemesa", "N.Rem.", 49, true},
                        {"FechaCP", "Fecha CP", 69, true},
                        {"Tesoreria", "Tesoreria", 79, true}};
    for (const Col& c : cols) {
        TColumn* col = BTesoreria->Columns.Add(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho);
        col->SetVisible(c.visible);
        const QLatin1String campo(c.campo);
        // These two flags are not typed: PintaCelda draws them as boxes.
        if (campo == QLatin1String("EmitidoRecibido") || campo == QLatin1String("Contabilizado")) col->ReadOnly = true;
        // The document columns offer just No or Si.
        if (campo == QLatin1String("RecibeDocumento") || campo == QLatin1String("RecibidoDocumento"))
            col->PickList = {QStringLiteral("No"), QStringLiteral("Si")};
    }
    // New rows are appended at the end, which is why InsertaTesoreria first moves to the last
    // page.
    BTesoreria->TipoInsercion = tiAppend;
    BTesoreria->TipoEdicion = teRapida;
    BTesoreria->InsertaAutomatic = true;
    BTesoreria->RojoNegativo = true;
    // Multiple row selection gives the SelectedRows that ClavesElegidas turns into keys for the
    // batch actions.
    BTesoreria->SetOptions(BTesoreria->Options() | dgRowSelect | dgMultiSelect);
    // Every cell is drawn through PintaCelda, which draws the two flag columns itself and hands
    // the rest back to the grid.
    BTesoreria->OnDrawColumnCell = [this](QObject*, QPainter* p, const QRect& r, int col, TColumn* c,
                                          const QStyleOptionViewItem& o) { PintaCelda(p, r, col, c, o); };
    BTesoreria->Loaded();
    v->addWidget(BTesoreria, 1);
    LPasos = new QLabel(pagina);
    LPasos->setObjectName(QStringLiteral("LPasos"));
    LPasos->setWordWrap(true);
    LPasos->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Stays hidden until MuestraPasos has a note to show.
    LPasos->hide();
    v->addWidget(LPasos);
    v->addWidget(CreaPie());

    // The typed text is in the field by now; it is read from there.
    BTesoreria->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString&) {
        // Field names arrive in upper case; a column not listed is accepted as typed.
        bool valido = true;
        if (campo == QLatin1String("CODIGOCUENTA"))
            valido = ValidaCuenta(Tesoreria().fieldByName(QStringLiteral("CodigoCuenta")).asString());
        else if (campo == QLatin1String("FECHAFRA"))
            valido = ValidaFechaFactura();
        else if (campo == QLatin1String("VENCIMIENTO"))
            valido = ValidaVencimiento();
        else if (campo == QLatin1String("FORMAPAGO"))
            valido = ValidaFormaPago(entero);
        else if (campo == QLatin1String("PAGO"))
            valido = ValidaCobroPago();
        // Setting Valid to false refuses the column, leaving the cell for the user to correct.
        if (!valido) BTesoreria->Valid = false;
    };
    BTesoreria->AlDejarColumna = [this](QObject*, const QString& campo) {
        // Leaving the remarks on a screen under 1024 pixels hides them again; leaving SuFecha
        // hides both columns ValidaCobroPago showed for a payment.
        if (campo == QLatin1String("OBSERVACIONES") && Ancho() < 1024) MuestraColumna("Observaciones", false);
        if (campo == QLatin1String("SUFECHA")) {
            MuestraColumna("SuFactura", false);
            MuestraColumna("SuFecha", false);
        }
    };
    // A cancelled row takes the payment columns, and on a narrow screen the remarks, out of view
    // again.
    BTesoreria->AlCancelar = [this](QObject*) { OcultaDatosPago(); };
    // Runs before the row is validated; the result is kept for AlPost, which the grid calls
    // afterwards.
    BTesoreria->AntesValidarRegistro = [this](QObject*) { filaFallida_ = !AntesGrabar(); };
    BTesoreria->AlPost = [this](QObject*) {
        // The throw stops the post, so the grid keeps the row in its typed state.
        if (filaFallida_) throw Rechazada();
        GrabaBill();
    };
    BTesoreria->OnDblClick = [this](QObject*) { EditaTesoreria(); };
    BTesoreria->installEventFilter(this);
    // The footer follows the current row on every scroll and on every data change.
    connect(STesoreria, &FuenteDatos::scrolled, this, [this] { MuestraPie(); });
    connect(STesoreria, &FuenteDatos::dataChanged, this, [this] { MuestraPie(); });
}

QWidget* THTESORERIA::CreaPie() {
    auto* pie = new QWidget(this);
    pie->setObjectName(QStringLiteral("PPie"));
    auto* g = new QGridLayout(pie);
    g->setContentsMargins(4, 2, 4, 2);
    // Each call adds a caption and a framed value label at grid columns col*2 and col*2+1, e.g.
    // col 2 goes to columns 4 and 5.
    const auto etiqueta = [&](const char* nombre, const QString& titulo, int fila, int col) {
        auto* t = new QLabel(titulo, pie);
        auto* l = new QLabel(pie);
        l->setObjectName(QLatin1String(nombre));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(160);
        g->addWidget(t, fila, col * 2);
        g->addWidget(l, fila, col * 2 + 1);
        return l;
    };
    LDenominacion = etiqueta("LDenominacion", QStringLiteral("Denominación"), 0, 0);
    LFormaPago = etiqueta("LFormaPago", QStringLiteral("Forma Pago"), 0, 1);
    LObservaciones = etiqueta("LObservaciones", QStringLiteral("Obser./Fecha Re"), 0, 2);
    LFechaContable = etiqueta("LFechaContable", QStringLiteral("Fecha Contable"), 1, 0);
    LTercero = etiqueta("LTercero", QStringLiteral("Terc./Norma"), 1, 1);
    LSusDatos = etiqueta("LSusDatos", QStringLiteral("Sus Datos"), 1, 2);
    LFechaRemesa = etiqueta("LFechaRemesa", QStringLiteral("Fecha Remesa"), 2, 0);
    return pie;
}

void THTESORERIA::NoDisponible(const QString& que) {
    qCInfo(lcTesoreria, "Tesorería: %s aún no disponible", qUtf8Printable(que));
    core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(que));
}

// Browse is the state between edits; the navigator moves, batch actions and grid keys act only in
// it.
bool THTESORERIA::EnConsulta() const { return Tesoreria().state() == fb::DataSetState::Browse; }

// AnchoPantalla overrides the measure when positive; otherwise the window's screen, then the
// primary screen, and 1024 when neither is there.
int THTESORERIA::Ancho() const {
    if (AnchoPantalla > 0) return AnchoPantalla;
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

// Looks the column up by field name; MuestraColumna copes with a null result.
TColumn* THTESORERIA::Columna(const char* campo) const {
    return BTesoreria->Columns.Items(BTesoreria->IndiceColumna(QLatin1String(campo)));
}

void THTESORERIA::MuestraColumna(const char* campo, bool visible, int ancho) {
    TColumn* c = Columna(campo);
    if (!c) return;
    // An ancho of 0 or less keeps the current width.
    if (ancho > 0) c->SetWidth(ancho);
    c->SetVisible(visible);
}

void THTESORERIA::OcultaDatosPago() {
    MuestraColumna("SuFactura", false);
    MuestraColumna("SuFecha", false);
    if (Ancho() < 1024) MuestraColumna("Observaciones", false);
}

// ---- The list

void THTESORERIA::CargaTesoreria() {
    TIBDataGet& t = Tesoreria();
    // The payment method names cached by MuestraPie are dropped on each load.
    formasPago_.clear();
    // Closes the list, ends its transaction and starts a fresh one.
    t.NuevaSelect();
    T::Filtro f;
    f.Primario = DMTeso().PrimarioBusqueda;
    f.Cuenta = CuentaFiltro;
    f.Factura = FacturaFiltro;
    f.Periodo = PeriodoFiltro;
    // The filter carries the searched key plus the account, invoice and period filters set by
    // PonFiltroFactura.
    AsignaSentencia(t, T::SentenciaLista(f));
    STesoreria->Prepara();
    // With no searched key the list opens on its last page; with one, the pager is left where
    // Prepara placed it.
    if (DMTeso().PrimarioBusqueda == 0) STesoreria->Ultimo();
    MuestraPie();
    MuestraPasos();
}

void THTESORERIA::MuestraPasos() {
    if (!LPasos) return;
    QString aviso;
    // One account's bills are not the whole treasury: the note belongs to the full list.
    if (CuentaFiltro.trimmed().isEmpty()) {
        try {
            // Counts the pending invoices of the current period through PasoTesoreria and turns
            // them into the note text; an empty text hides the label.
            aviso = PasoTesoreria::Aviso(PasoTesoreria::Pendientes(DMFactu().DataFactu, TAp().Periodo));
        } catch (const std::exception& e) {
            // The note is a courtesy: the list stands without it.
            qCWarning(lcTesoreria, "Tesorería: facturas sin efectos no leídas: %s", e.what());
        }
    }
    LPasos->setText(aviso);
    LPasos->setVisible(!aviso.isEmpty());
}

void THTESORERIA::RefrescaTesoreria() {
    // A refresh is done only while an account filter is set; with the full list it returns at
    // once.
    if (CuentaFiltro.trimmed().isEmpty()) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, RefrescaTesoreria", [this] { CargaTesoreria(); });
}

void THTESORERIA::PonFiltroFactura(const QString&, const QString& Factura, const QString& Periodo,
                                   const QString& Cuenta) {
    // Filters are trimmed and cut to 9, 4 and 6 characters, e.g. a 10-digit account keeps its
    // first 9; the first parameter is not used.
    CuentaFiltro = Cuenta.trimmed().left(9);
    PeriodoFiltro = Periodo.trimmed().left(4);
    FacturaFiltro = Factura.trimmed().left(6);
}

void THTESORERIA::RecargaEn(double primario) {
    CargaTesoreria();
    // A key of 0 reloads without repositioning; any other is located in the new list.
    if (primario != 0) Tesoreria().locate(QStringLiteral("Primario"), fb::Value(primario));
}

void THTESORERIA::EditaTesoreria() {
    // Nothing to edit while the dataset is closed.
    if (!Tesoreria().active()) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, EditaTesoreria", [this] { BTesoreria->EditaLinea(); });
}

void THTESORERIA::InsertaTesoreria() {
    try {
        // Moves to the last page first because rows are appended; a failure clears the searched
        // key and reloads the full list.
        STesoreria->Ultimo();
        BTesoreria->InsertaLinea();
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Tesorería: no se pudo añadir un vencimiento: %s", e.what());
        DMTeso().PrimarioBusqueda = 0;
        shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
    }
}

void THTESORERIA::BuscaCuenta() {
    // While browsing, the amount search runs first; the account search below acts only in the
    // CodigoCuenta column and writes its result only while a row is being typed.
    if (EnConsulta()) BuscarImporte();
    const TColumn* c = BTesoreria->SelectedColumn();
    if (!c || c->FieldName.compare(QLatin1String("CodigoCuenta"), Qt::CaseInsensitive) != 0) return;
    // Search kind 8 returns an account; a cancel leaves the field as it was.
    const auto r = BuscaTipo(Busca, 8);
    if (!r) return;
    TIBDataGet& t = Tesoreria();
    if (t.state() == fb::DataSetState::Browse) return;
    t.fieldByName(QStringLiteral("CodigoCuenta")).setString(r->CuentaBusqueda.texto().trimmed());
}

void THTESORERIA::BuscarImporte() {
    // The service gives one select per search field, in the order of CamposBusqueda.
    const T::SelectsBusqueda s = T::BusquedaTesoreria();
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.Titulo = QStringLiteral("BUSCAR TESORERIA");
    b.CamposBusqueda = QStringLiteral("Importe,Denominacion,Fechas,Factura");
    b.Columnas = QStringLiteral("Primario, Factura, Vencimiento, Cobro, Pago, Denominacion");
    // The 0 width hides the key column.
    b.AnchosColumnas = QStringLiteral("0,80,80,80");
    b.Select1 = s.Importe;
    b.Select2 = s.Denominacion;
    b.Select3 = s.Fechas;
    b.Select4 = s.Factura;
    if (BuscaEnLista && BuscaEnLista(b)) {
        // The key is the first '|' field of the chosen line, e.g. "1234 | ..." gives 1234; a 0
        // result loads nothing.
        const double clave = FuncionesTexto::TextoToReal(b.ResultadoLinea.section(QLatin1Char('|'), 0, 0).trimmed());
        if (clave != 0) {
            DMTeso().PrimarioBusqueda = clave;
            shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
        }
    }
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

// Returns no keys on a closed or empty list, the current row's key when nothing is selected, and
// otherwise the key of each selected row read from the row buffer.
std::vector<double> THTESORERIA::ClavesElegidas() const {
    TIBDataGet& t = Tesoreria();
    std::vector<double> claves;
    if (!t.active() || t.isEmpty()) return claves;
    const fb::Field& primario = t.fieldByName(QStringLiteral("Primario"));
    const QList<int> filas = BTesoreria->SelectedRows();
    if (filas.isEmpty()) {
        claves.push_back(primario.asFloat());
        return claves;
    }
    for (int f : filas) claves.push_back(t.bufferedValue(f, primario).asDouble());
    return claves;
}

void THTESORERIA::DeshacerCobroPago() {
    if (!EnConsulta()) return;
    const std::vector<double> claves = ClavesElegidas();
    // The current row's key, used to reposition after the reload; 0 when there are no keys.
    const double actual = claves.empty() ? 0 : Tesoreria().fieldByName(QStringLiteral("Primario")).asFloat();
    shell::EjecutaComando(lcTesoreria, "Tesorería, DeshacerCobroPago", [&] {
        T::DeshaceCobroPago(claves);
        // The selection is cleared before the reload, since the selected rows refer to the old
        // list.
        BTesoreria->ClearSelectedRows();
        RecargaEn(actual);
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::BorraBills() {
    if (!EnConsulta() || !Tesoreria().active() || Tesoreria().isEmpty()) return;
    const std::vector<double> claves = ClavesElegidas();
    // The question's wording follows the number of keys.
    const QString pregunta = claves.size() > 1
                                 ? QStringLiteral("Esta Ud. seguro de Eliminar los Registros Seleccionados ... ")
                                 : QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Aviso, pregunta, core::Botones::OkCancel);
    // Either Ok or Si goes ahead; anything else returns.
    if (r != core::Respuesta::Ok && r != core::Respuesta::Si) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, BorraBills", [&] {
        T::BorraBills(claves);
        BTesoreria->ClearSelectedRows();
        // Deleted rows cannot be located, so the reload keeps no position.
        RecargaEn(0);
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::DeshacerContabilizado() {
    if (!EnConsulta()) return;
    const std::vector<double> claves = ClavesElegidas();
    const double actual = claves.empty() ? 0 : Tesoreria().fieldByName(QStringLiteral("Primario")).asFloat();
    shell::EjecutaComando(lcTesoreria, "Tesorería, DeshacerContabilizado", [&] {
        T::DeshaceContabilizado(claves);
        BTesoreria->ClearSelectedRows();
        RecargaEn(actual);
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::DeshacerSeleccion() {
    if (!EnConsulta()) return;
    const double actual = Tesoreria().active() && !Tesoreria().isEmpty()
                              ? Tesoreria().fieldByName(QStringLiteral("Primario")).asFloat()
                              : 0;
    shell::EjecutaComando(lcTesoreria, "Tesorería, DeshacerSeleccion", [&] {
        // The service undoes the selection recorded for the user code; the grid's selected rows
        // are not involved.
        T::DeshaceSeleccion(TAp().CodigoUsuario);
        RecargaEn(actual);
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::Observaciones() {
    TIBDataGet& t = Tesoreria();
    if (!t.active() || t.isEmpty() || !EnConsulta()) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, Observaciones", [&] {
        // The row is put in edit before the dialog so that an accepted dialog is saved with
        // GrabaBill; a refused one is cancelled.
        t.edit();
        if (EditaObservaciones && EditaObservaciones())
            GrabaBill();
        else
            t.cancel();
    });
    // If the save threw and left the row in edit, it is cancelled here so the list returns to
    // browsing.
    if (t.state() != fb::DataSetState::Browse) t.cancel();
}

// ---- Column checks

bool THTESORERIA::ValidaCuenta(const QString& Valor) {
    TIBDataGet& t = Tesoreria();
    fb::Field& cuenta = t.fieldByName(QStringLiteral("CodigoCuenta"));
    // An empty value opens the account search first; the code is then read back from the field,
    // which the search may have filled.
    if (Valor.trimmed().isEmpty()) BuscaCuenta();
    const QString codigo = cuenta.asString().trimmed();
    if (codigo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, T::kObligatorioCuenta);
        return false;
    }
    std::optional<T::CuentaLeida> leida;
    // A failed service call refuses the column; the wrapper reports it.
    if (!shell::EjecutaComando(lcTesoreria, "Tesorería, ValidaCuenta", [&] { leida = T::LeeCuenta(codigo); }))
        return false;
    if (!leida || leida->Denominacion.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, T::kCuentaNoValida);
        return false;
    }
    fb::Field& denominacion = t.fieldByName(QStringLiteral("Denominacion"));
    // A new row takes the account's name and default payment method; an edited row takes the name
    // only when its current name is not a bearer name, so a typed bearer name survives.
    if (t.state() == fb::DataSetState::Insert) {
        denominacion.setString(leida->Denominacion);
        t.fieldByName(QStringLiteral("FormaPago")).setValue(fb::Value(qint64(leida->FormaPago)));
    } else if (!T::EsAlPortador(denominacion.asString())) {
        denominacion.setString(leida->Denominacion);
    }
    return true;
}

bool THTESORERIA::ValidaFechaFactura() {
    if (!Tesoreria().fieldByName(QStringLiteral("FechaFra")).isNull()) return true;
    core::mensaje(core::TipoMensaje::Error, T::kObligatorioFechaFactura);
    return false;
}

bool THTESORERIA::ValidaVencimiento() {
    if (!Tesoreria().fieldByName(QStringLiteral("Vencimiento")).isNull()) return true;
    core::mensaje(core::TipoMensaje::Error, T::kObligatorioVencimiento);
    return false;
}

bool THTESORERIA::ValidaFormaPago(int Codigo) {
    TIBDataGet& t = Tesoreria();
    int codigo = Codigo;
    // A 0 opens search kind 1; a cancelled search leaves 0, which is written to the field and
    // looked up as such.
    if (codigo == 0) {
        const auto r = BuscaTipo(Busca, 1);
        codigo = r ? r->EnteroBusqueda : 0;
        t.fieldByName(QStringLiteral("FormaPago")).setValue(fb::Value(qint64(codigo)));
    }
    std::optional<T::FormaPagoLeida> leida;
    if (!shell::EjecutaComando(lcTesoreria, "Tesorería, ValidaFormaPago", [&] { leida = T::LeeFormaPago(codigo); }))
        return false;
    if (!leida) {
        core::mensaje(core::TipoMensaje::Error, T::kFormaPagoNoCorrecta);
        return false;
    }
    // The method's payment medium and document flag are copied into the row.
    t.fieldByName(QStringLiteral("MedioPago")).setString(leida->MedioPago);
    t.fieldByName(QStringLiteral("RecibeDocumento")).setString(leida->RecibeDocumento);
    return true;
}

bool THTESORERIA::ValidaCobroPago() {
    TIBDataGet& t = Tesoreria();
    const double cobro = t.fieldByName(QStringLiteral("Cobro")).asFloat();
    const double pago = t.fieldByName(QStringLiteral("Pago")).asFloat();
    // The service decides which collection and payment combinations are wrong; a row with a
    // payment then shows the columns for the supplier's invoice data.
    if (T::CobroPagoErroneo(cobro, pago)) {
        core::mensaje(core::TipoMensaje::Error, T::kCobroPagoErroneo);
        return false;
    }
    if (pago != 0) {
        MuestraColumna("SuFactura", true);
        MuestraColumna("SuFecha", true);
        if (Ancho() < 1024) MuestraColumna("Observaciones", true);
    }
    return true;
}

bool THTESORERIA::AntesGrabar() {
    // True when CompletaFila ran without failure.
    return shell::EjecutaComando(lcTesoreria, "Tesorería, AntesGrabar", [this] { T::CompletaFila(Tesoreria()); });
}

void THTESORERIA::GrabaBill() {
    TIBDataGet& t = Tesoreria();
    // The typed row is taken before the save so its key is still at hand to read the list again on
    // it.
    const negocio::FilaTecleada bill = T::BillTecleado(t);
    // A failure leaves the row as typed, to be put right or cancelled.
    T::GrabaBill(bill);
    negocio::ReleeEn(t, QStringLiteral("Primario"), bill.Clave);
}

// ---- Footer and cells

void THTESORERIA::MuestraPie() {
    TIBDataGet& t = Tesoreria();
    const bool hay = t.active() && !t.isEmpty();
    const auto campo = [&](const char* c) -> const fb::Field& { return t.fieldByName(QLatin1String(c)); };
    // On a closed or empty list every footer label is cleared.
    if (!hay) {
        for (QLabel* l : {LDenominacion, LFormaPago, LObservaciones, LFechaContable, LTercero, LSusDatos, LFechaRemesa})
            l->clear();
        return;
    }
    // A handful of payment methods serve every bill: each name is read once per list.
    const qint32 codigo = campo("FormaPago").asInteger();
    QString formaPago;
    // A name that could not be read is not cached, so it is read again when a row with that code
    // is next shown.
    if (const auto it = formasPago_.constFind(codigo); it != formasPago_.constEnd()) {
        formaPago = *it;
    } else {
        try {
            formaPago = T::NombreFormaPago(codigo);
            formasPago_.insert(codigo, formaPago);
        } catch (const std::exception& e) {
            // The footer is a courtesy: the list goes on without the name.
            qCWarning(lcTesoreria, "Tesorería: forma de pago sin nombre: %s", e.what());
        }
    }
    LDenominacion->setText(campo("Denominacion").asString().trimmed());
    // Shows the payment method name followed by the row's payment medium.
    LFormaPago->setText(formaPago + QLatin1Char(' ') + campo("MedioPago").asString().trimmed());
    LObservaciones->setText(campo("Observaciones").asString().trimmed() + QLatin1Char(' ') + Fecha(campo("FechaRE")));
    LFechaContable->setText(Fecha(campo("FechaContabilizacion")));
    LTercero->setText(campo("Tercero").asString() + QLatin1Char(' ') + campo("Norma").asString().trimmed());
    LSusDatos->setText(campo("SuFactura").asString().trimmed() + QLatin1Char(' ') + Fecha(campo("SuFecha")) +
                       QLatin1Char(' ') + campo("ReferenciaCliente").asString());
    LFechaRemesa->setText(Fecha(campo("FechaRemesa")) + QLatin1Char(' ') + campo("Referencia").asString().trimmed() +
                          QLatin1Char(' ') + campo("Riesgo").asString());
    // Searches opened next start from this bill.
    TDMFactu& f = DMFactu();
    // The account, and the invoice of bills with a collection, are left in the invoicing module as
    // the start of later searches.
    f.CuentaBusqueda = campo("CodigoCuenta").asString();
    if (campo("Cobro").asFloat() != 0) f.FacturaBusqueda = campo("Factura").asString();
}

void THTESORERIA::PintaCelda(QPainter* p, const QRect& r, int col, TColumn* c, const QStyleOptionViewItem& o) {
    TIBDataGet& t = Tesoreria();
    const QString campo = c ? c->FieldName : QString();
    const bool marca = campo.compare(QLatin1String("Contabilizado"), Qt::CaseInsensitive) == 0 ||
                       campo.compare(QLatin1String("EmitidoRecibido"), Qt::CaseInsensitive) == 0;
    if (!marca || !t.active()) {
        BTesoreria->PintaCelda(BTesoreria, p, r, col, c, o);
        return;
    }
    // The current row is read from its live fields, which carry edits not yet posted; other rows
    // from the row buffer.
    const int fila = o.index.isValid() ? o.index.row() : -1;
    const auto valor = [&](const char* nombre) -> fb::Value {
        const fb::Field& f = t.fieldByName(QLatin1String(nombre));
        if (fila == t.bookmark() || fila < 0 || fila >= t.recordCount()) return f.value();
        return t.bufferedValue(fila, f);
    };
    if (campo.compare(QLatin1String("Contabilizado"), Qt::CaseInsensitive) == 0) {
        BTesoreria->DibujaCasilla(p, r, o, valor("Contabilizado").asString().trimmed() == QLatin1String("Si"));
        return;
    }
    const QString er = valor("EmitidoRecibido").asString().trimmed();
    // Saldado decides from the issued/received flag and the amounts due and settled whether the
    // box is ticked.
    const bool saldado = T::Saldado(er, valor("Cobro").asDouble(), valor("Cobrado").asDouble(),
                                    valor("Pago").asDouble(), valor("Pagado").asDouble());
    if (!saldado && valor("Impagado").asString().trimmed() == QLatin1String("Si")) {
        // An unpaid bill charged again: a ticked radio button.
        QStyleOptionViewItem fondo = o;
        fondo.text.clear();
        BTesoreria->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &fondo, p, BTesoreria);
        QStyleOptionButton b;
        // The side is the smaller cell dimension less 4, e.g. a 20 by 33 cell gives a 16-pixel
        // button centred in it.
        const int lado = std::min(r.height(), r.width()) - 4;
        b.rect = QRect(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
        b.state = QStyle::State_Enabled | QStyle::State_On;
        BTesoreria->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &b, p, BTesoreria);
        return;
    }
    // Settled rows get a ticked box, the others an empty one.
    BTesoreria->DibujaCasilla(p, r, o, saldado);
}

// ---- Keys

bool THTESORERIA::Escape(QWidget* foco) {
    // Escape cancels a row being typed, closes the window from the grid, returns focus from the
    // menu to the grid, and otherwise is left to normal handling.
    if (!EnConsulta()) {
        BTesoreria->CancelaEdicion();
        return true;
    }
    if (foco == BTesoreria) {
        close();
        return true;
    }
    if (foco && MTesoreria->isAncestorOf(foco)) {
        BTesoreria->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool THTESORERIA::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && objeto == BTesoreria) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only keys pressed with no modifier are taken over.
        if (k->modifiers() == Qt::NoModifier) {
            if (k->key() == Qt::Key_Escape && Escape(BTesoreria)) return true;
            // Enter while browsing edits the current row instead of moving the cursor.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && EnConsulta()) {
                EditaTesoreria();
                return true;
            }
            // Delete while browsing asks and removes the chosen bills.
            if (k->key() == Qt::Key_Delete && EnConsulta()) {
                BorraBills();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void THTESORERIA::closeEvent(QCloseEvent* e) {
    // A bill being typed is the user's to keep or drop; a save that fails keeps the window open.
    if (!EnConsulta() && Tesoreria().active()) {
        if (core::mensaje(core::TipoMensaje::Confirmacion, negocio::kGrabarCambios, core::Botones::SiNo) ==
            core::Respuesta::Si) {
            if (!BTesoreria->GrabaLinea() || !EnConsulta()) {
                e->ignore();
                return;
            }
        } else {
            // On No the typed row is dropped and the window closes.
            BTesoreria->CancelaEdicion();
        }
    }
    if (abierta == this) abierta = nullptr;
    QWidget::closeEvent(e);
}

void RegistraTHTESORERIA() {
    // Registers the window class in the form registry under the name THTESORERIA.
    RegistroFormularios::instancia().RegistraUnica<THTESORERIA>(QStringLiteral("THTESORERIA"));
}
