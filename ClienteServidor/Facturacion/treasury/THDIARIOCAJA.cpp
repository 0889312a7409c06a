/*
 * Builds the cash-journal dialog as two pages of a tab widget whose tab bar is hidden, so pages
 * change only from code: FormCreate shows the posting page, CargaTesorerias the list page. Posting
 * completes the Desde/Hasta dates with the session period and runs DiarioCaja::Contabiliza. When
 * FormCreate found collections to import, it then runs the other payment means and reports the
 * count and each failed pass. The list page builds a DiarioCaja filter from its combos and prints
 * through IBQReportGet; the output choice and the date picker are std::function members set in the
 * constructor so they can be replaced.
 */
#include "ClienteServidor/Facturacion/treasury/THDIARIOCAJA.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

// Auto-default is off so Enter in a date field never presses a button. The button has no parent
// until its layout is installed on a widget.
QPushButton* Boton(const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

THDIARIOCAJA::THDIARIOCAJA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDIARIOCAJA"));
    setWindowTitle(QStringLiteral("Diario Caja"));
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout;
    LCabecera = new QLabel(QStringLiteral("Diarios Caja"));
    QFont f = LCabecera->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    LCabecera->setFont(f);
    cabecera->addWidget(LCabecera, 1);
    MCDiarioCaja = new TIBMenuCombo(this);
    MCDiarioCaja->setObjectName(QStringLiteral("MCDiarioCaja"));
    MCDiarioCaja->Etiqueta = QStringLiteral("&Menu Diario Caja");
    auto* contabilizacion = new QAction(QStringLiteral("Contabilización"), this);
    auto* resumen = new QAction(QStringLiteral("Diario Resumen"), this);
    addAction(contabilizacion);
    addAction(resumen);
    connect(contabilizacion, &QAction::triggered, this, [this] { ContabilizacionExecute(); });
    connect(resumen, &QAction::triggered, this, [this] { DiarioResumenExecute(); });
    MCDiarioCaja->ActionList = this;
    // "Diario Tesorería" names no action: choosing it does nothing.
    MCDiarioCaja->Items = {QStringLiteral("Contabilización "), QStringLiteral("Diario Tesorería"),
                           QStringLiteral("Diario Resumen")};
    raiz->addLayout(cabecera);
    raiz->addWidget(MCDiarioCaja);

    PDiarioCaja = new QTabWidget;
    PDiarioCaja->setObjectName(QStringLiteral("PDiarioCaja"));
    // With the bar hidden the user cannot switch pages; only setCurrentWidget calls do.
    PDiarioCaja->tabBar()->hide();
    raiz->addWidget(PDiarioCaja, 1);

    // Posting page.
    TDiarioCaja = new QWidget;
    TDiarioCaja->setObjectName(QStringLiteral("TDiarioCaja"));
    PDiarioCaja->addTab(TDiarioCaja, QStringLiteral("Diario Caja"));
    auto* vp = new QVBoxLayout(TDiarioCaja);
    auto* fechas = new QGroupBox(QStringLiteral("Fechas"));
    auto* hf = new QHBoxLayout(fechas);
    EFechaD = new TIBEditGet(fechas, tpFecha4, QStringLiteral("Desde"));
    EFechaD->setObjectName(QStringLiteral("EFechaD"));
    EFechaH = new TIBEditGet(fechas, tpFecha4, QStringLiteral("Hasta"));
    EFechaH->setObjectName(QStringLiteral("EFechaH"));
    // The label widget is optional and is added only when the edit has one.
    for (TIBEditGet* e : {EFechaD, EFechaH}) {
        if (e->EtiquetaControl()) hf->addWidget(e->EtiquetaControl());
        hf->addWidget(e);
    }
    hf->addStretch();
    vp->addWidget(fechas);
    vp->addStretch();
    auto* bp = new QHBoxLayout;
    BProcesar = Boton("BProcesar", QStringLiteral("Procesar"));
    BVolver = Boton("BVolver", QStringLiteral("Volver"));
    bp->addStretch();
    bp->addWidget(BProcesar);
    bp->addWidget(BVolver);
    vp->addLayout(bp);

    // List page.
    TabListaDiarioTesoreria = new QWidget;
    TabListaDiarioTesoreria->setObjectName(QStringLiteral("TabListaDiarioTesoreria"));
    PDiarioCaja->addTab(TabListaDiarioTesoreria, QStringLiteral("Lista Diario Tesoreria"));
    auto* vl = new QVBoxLayout(TabListaDiarioTesoreria);
    auto* rejilla = new QGridLayout;
    LFechaD = new TIBEditGet(TabListaDiarioTesoreria, tpFecha6);
    LFechaD->setObjectName(QStringLiteral("LFechaD"));
    LFechaH = new TIBEditGet(TabListaDiarioTesoreria, tpFecha6);
    LFechaH->setObjectName(QStringLiteral("LFechaH"));
    LTesoreria = new QComboBox;
    LTesoreria->setObjectName(QStringLiteral("LTesoreria"));
    LTesoreria->setMinimumContentsLength(25);
    LTipoTesoreria = new QComboBox;
    LTipoTesoreria->setObjectName(QStringLiteral("LTipoTesoreria"));
    LOrden = new QComboBox;
    LOrden->setObjectName(QStringLiteral("LOrden"));
    int fila = 0;
    // The row counter is captured by reference, so each call takes the next grid row. The stretch
    // on column 2 keeps the fields packed at the left.
    auto campo = [&](const QString& texto, QWidget* w) {
        auto* l = new QLabel(texto);
        l->setBuddy(w);
        rejilla->addWidget(l, fila, 0);
        rejilla->addWidget(w, fila, 1);
        ++fila;
    };
    campo(QStringLiteral("Desde"), LFechaD);
    campo(QStringLiteral("Hasta"), LFechaH);
    campo(QStringLiteral("Tesorería"), LTesoreria);
    campo(QStringLiteral("Tipo Tesorería"), LTipoTesoreria);
    campo(QStringLiteral("Orden"), LOrden);
    rejilla->setColumnStretch(2, 1);
    vl->addLayout(rejilla);
    vl->addStretch();
    auto* bl = new QHBoxLayout;
    BProcesarDiarioTesoreria = Boton("BProcesarDiarioTesoreria", QStringLiteral("Procesar"));
    BCancelarDiarioTesoreria = Boton("BCancelarDiarioTesoreria", QStringLiteral("Volver"));
    bl->addStretch();
    bl->addWidget(BProcesarDiarioTesoreria);
    bl->addWidget(BCancelarDiarioTesoreria);
    vl->addLayout(bl);

    connect(BProcesar, &QPushButton::clicked, this, [this] { BProcesarClick(); });
    connect(BVolver, &QPushButton::clicked, this, [this] { BVolverClick(); });
    connect(BProcesarDiarioTesoreria, &QPushButton::clicked, this, [this] { BProcesarDiarioTesoreriaClick(); });
    // Cancelling the list page closes the whole dialog, the same as Volver.
    connect(BCancelarDiarioTesoreria, &QPushButton::clicked, this, [this] { BVolverClick(); });
    // The Desde search fills both ends with the chosen day, the Hasta search only its own. The
    // list page takes the full date from the environment, the posting page the short one.
    EFechaD->AlBuscar = [this](QObject*) { EFechaDAlBuscar(); };
    EFechaH->AlBuscar = [this](QObject*) { EFechaHAlBuscar(); };
    LFechaD->AlBuscar = [this](QObject*) { LFechaDAlBuscar(); };
    LFechaH->AlBuscar = [this](QObject*) { LFechaHAlBuscar(); };

    // The default asks the user for an output and reports false when that choice was cancelled.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    // The environment's search dates are cleared first, so a cancelled or empty pick cannot leave
    // a stale date for PonFecha to read.
    AbreFecha = [this] {
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };
    resize(534, 348);
}

THDIARIOCAJA::~THDIARIOCAJA() = default;

// ExisteCobros is reset before the query, so a failed query leaves it false and BProcesarClick
// skips the other payment means.
void THDIARIOCAJA::FormCreate() {
    PDiarioCaja->setCurrentWidget(TDiarioCaja);
    ExisteCobros = false;
    shell::EjecutaComando(lcTesoreria, "Diario caja, hay cobros",
                          [this] { ExisteCobros = ImportacionCobros::DelPrograma().ExisteCobros(); });
    EFechaD->setFocus();
}

void THDIARIOCAJA::CargaTesorerias() {
    LTesoreria->clear();
    LTesoreria->addItem(QStringLiteral("Todos"), QString());
    shell::EjecutaComando(lcTesoreria, "Diario tesorería, cuentas", [this] {
        for (const auto& t : DiarioCaja::DelPrograma().Tesorerias()) LTesoreria->addItem(t.Denominacion, t.CodigoBanco);
    });
    LTesoreria->setCurrentIndex(0);
    LTipoTesoreria->clear();
    // The index is cast straight to DiarioCaja::Tipo, and in LOrden to DiarioCaja::Orden, so these
    // item orders must follow those enums.
    LTipoTesoreria->addItems({QStringLiteral("Cobros y Pagos"), QStringLiteral("Cobros"), QStringLiteral("Pagos")});
    LTipoTesoreria->setCurrentIndex(0);
    LOrden->clear();
    LOrden->addItems({QStringLiteral("Fecha"), QStringLiteral("Tesoreria"), QStringLiteral("Código")});
    LOrden->setCurrentIndex(0);
    PDiarioCaja->setCurrentWidget(TabListaDiarioTesoreria);
    LFechaD->setFocus();
}

// The count is reset before the dates are checked, so a refused date leaves it at zero. The focus
// goes to Desde when Desde is bad, otherwise to Hasta.
void THDIARIOCAJA::BProcesarClick() {
    NumeroContabilizados = 0;
    const TRegistroAp& ap = TAp();
    const QDate d = DiarioCaja::CompletaFecha(EFechaD->text(), ap.Periodo);
    const QDate h = DiarioCaja::CompletaFecha(EFechaH->text(), ap.Periodo);
    if (!d.isValid() || !h.isValid()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        (d.isValid() ? EFechaH : EFechaD)->setFocus();
        return;
    }
    const DiarioCaja::TParametros p = DiarioCaja::ParametrosSesion(d, h);
    // The import of Cobros failing keeps nothing of it, and no pass runs.
    shell::EjecutaComando(lcTesoreria, "Diario caja", [&] {
        DiarioCaja servicio = DiarioCaja::DelPrograma();
        DiarioCaja::TResultado r = servicio.Contabiliza(p);
        NumeroContabilizados = r.NumeroContabilizados;
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("%1 Registros Contabilizados").arg(NumeroContabilizados));
        // This pass runs after the count message, so that count covers only the main posting; it
        // receives that posting's result r.
        if (ExisteCobros) servicio.ContabilizaOtrosMedios(p, r);
        // A pass that failed was rolled back whole: its bills stay for the next run.
        if (!r.Fallos.empty()) {
            QStringList lineas;
            // One line per failure: the pass name, then " (Almacén n)" only when the store number
            // is nonzero, then the text; a failure of store 2 reads "<pass> (Almacén 2): <text>".
            for (const auto& f : r.Fallos)
                lineas << QStringLiteral("%1%2: %3")
                              .arg(DiarioCaja::NombrePase(f.pase),
                                   f.Almacen ? QStringLiteral(" (Almacén %1)").arg(f.Almacen) : QString(), f.Texto);
            core::mensaje(core::TipoMensaje::Error,
                          QStringLiteral("No Contabilizado ...\n") + lineas.join(QLatin1Char('\n')));
        }
    });
}

void THDIARIOCAJA::BProcesarDiarioTesoreriaClick() { ListaDiarioTesoreria(); }

void THDIARIOCAJA::BVolverClick() { close(); }

// Both menu actions only move the focus to the posting page's Desde date; neither switches page.
void THDIARIOCAJA::ContabilizacionExecute() { EFechaD->setFocus(); }

void THDIARIOCAJA::DiarioResumenExecute() { EFechaD->setFocus(); }

// Nothing is written when there is no picker, the pick was cancelled, or the chosen date is empty.
// With a null desde only hasta is set; otherwise both get the same date and desde is selected for
// retyping.
void THDIARIOCAJA::PonFecha(TIBEditGet* desde, TIBEditGet* hasta, bool completa) {
    if (!AbreFecha || !AbreFecha()) return;
    const QString fecha = completa ? Entorno().FechaCompletaBusqueda : Entorno().FechaBusqueda;
    if (fecha.isEmpty()) return;
    if (desde) desde->setText(fecha);
    hasta->setText(fecha);
    if (desde) desde->selectAll();
}

void THDIARIOCAJA::EFechaDAlBuscar() { PonFecha(EFechaD, EFechaH, false); }
void THDIARIOCAJA::EFechaHAlBuscar() { PonFecha(nullptr, EFechaH, false); }
void THDIARIOCAJA::LFechaDAlBuscar() { PonFecha(LFechaD, LFechaH, true); }
void THDIARIOCAJA::LFechaHAlBuscar() { PonFecha(nullptr, LFechaH, true); }

// Both dates must read as valid, and the focus goes to the first bad one. The result is
// EjecutaComando's, so a cancelled output choice returns false without printing.
bool THDIARIOCAJA::ListaDiarioTesoreria() {
    DiarioCaja::TFiltroLista f;
    f.FechaD = THBUSCARFECHA::LeeFecha(LFechaD->text());
    f.FechaH = THBUSCARFECHA::LeeFecha(LFechaH->text());
    if (!f.FechaD.isValid() || !f.FechaH.isValid()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        (f.FechaD.isValid() ? LFechaH : LFechaD)->setFocus();
        return false;
    }
    f.Tesoreria = LTesoreria->currentData().toString();
    // qMax turns the -1 index of an empty combo into the first enum value.
    f.tipo = static_cast<DiarioCaja::Tipo>(qMax(0, LTipoTesoreria->currentIndex()));
    f.orden = static_cast<DiarioCaja::Orden>(qMax(0, LOrden->currentIndex()));
    const TRegistroAp& ap = TAp();
    return shell::EjecutaComando(lcTesoreria, "Lista diario tesorería", [&] {
        IBQReportGet QDiarioCaja(this);
        DiarioCaja::PreparaLista(QDiarioCaja, DMFactu().DataFactu, f, ap.NombreEmpresa, ap.Periodo, LFechaD->text(),
                                 LFechaH->text(), LTesoreria->currentText());
        if (!EligeSalida(QDiarioCaja)) return false;
        QDiarioCaja.Imprime();
        // Only graphic output is also sent to the terminal print queue of the current user.
        if (QDiarioCaja.EsGrafico()) DMProcesos().EnviaImpresionTerminal(ap.CodigoUsuario);
        return true;
    });
}

// The factory runs FormCreate, so a dialog opened through the registry starts on the posting page
// with ExisteCobros already checked.
void RegistraTHDIARIOCAJA() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THDIARIOCAJA"), [](QWidget* padre) -> QWidget* {
        auto* w = new THDIARIOCAJA(padre);
        w->FormCreate();
        return w;
    });
}
