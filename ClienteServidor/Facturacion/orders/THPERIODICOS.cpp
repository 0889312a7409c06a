/*
 * A dialog maintains the periodic charge items of one customer. It shows them in two read-only
 * grids, one per hidden-tab page, both over FPeriodicos through a single FuenteDatos, so they
 * share one current row. The navigator's insert and edit buttons, a grid double-click and the
 * Vigilancia button all open the modal THMPERIODICOS editor through AbreEditor. ReglasPeriodicos
 * loads the rows for cliente_, says whether the company uses style B, which picks the page and
 * hides listing columns, and is cancelled and stopped in FormClose. An application-wide event
 * filter turns Escape, Enter and Delete into dialog actions; it is installed in CreaControles and
 * removed in FormClose, which runs once from done or the destructor.
 */
#include "ClienteServidor/Facturacion/orders/THPERIODICOS.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"
#include "ClienteServidor/Facturacion/orders/THMPERIODICOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// True only for an open set in insert or edit state. It is used to refuse editors, keys and
// printing while a row is being edited.
bool EnEdicion(const TIBDataGet& d) {
    return d.active() && (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit);
}

// The width is narrowed to quint16.
void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = &f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
}

}  // namespace

// ReglasPeriodicos takes the same FPeriodicos set that the grids show. The default EligeSalida
// lets the user pick the output and reports false on cancel. The rows are loaded for the customer
// held in DMFactu at construction. The controls must exist before columns are removed or a page is
// chosen.
THPERIODICOS::THPERIODICOS(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Periódicos"));
    reglas_ = std::make_unique<ReglasPeriodicos>(DMFactu(), Periodicos());
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    resize(860, 500);
    cliente_ = DMFactu().ClientePeriodicos;
    reglas_->Carga(cliente_);
    // The columns the company does not use go.
    if (OpVentas().ReferenciaClientePeriodicaCV == QStringLiteral("No"))
        BPeriodicos->BorraColumna(QStringLiteral("ReferenciaCliente"));
    if (!ReglasPeriodicos::ConAlmacenes()) BPeriodicos->BorraColumna(QStringLiteral("Almacen"));
    PPeriodicos->setCurrentWidget(TPeriodicosA);
}

// FormClose is guarded, so calling it here after done does nothing more.
THPERIODICOS::~THPERIODICOS() { FormClose(); }

TIBDataGet& THPERIODICOS::Periodicos() const { return DMTablas().FPeriodicos; }

// Passing the same customer does not reload the rows.
void THPERIODICOS::PonCliente(qint32 cliente) {
    if (cliente == cliente_) return;
    cliente_ = cliente;
    reglas_->Carga(cliente_);
}

TIBGridGet* THPERIODICOS::CreaRejilla(QWidget* pagina, const char* nombre) {
    auto* g = new TIBGridGet(pagina);
    g->setObjectName(QLatin1String(nombre));
    // Every grid is bound to the single SPeriodicos source, so moving in one moves the other.
    g->SetDataSource(SPeriodicos);
    return g;
}

void THPERIODICOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    SPeriodicos = new FuenteDatos(this);
    SPeriodicos->setDataSet(&Periodicos());

    auto* barra = new QHBoxLayout;
    NPeriodicos = new TIBNavegador(this);
    NPeriodicos->setObjectName(QStringLiteral("NPeriodicos"));
    SBVigilancia = new QToolButton(this);
    SBVigilancia->setObjectName(QStringLiteral("SBVigilancia"));
    SBVigilancia->setText(QStringLiteral("Vigilancia"));
    SBVigilancia->setToolTip(QStringLiteral("Articulos de Vigilancia la Salud"));
    connect(SBVigilancia, &QToolButton::clicked, this, [this] { SBVigilanciaClick(); });
    ECliente = new QLineEdit(this);
    ECliente->setObjectName(QStringLiteral("ECliente"));
    ECliente->setReadOnly(true);
    ECliente->setFocusPolicy(Qt::NoFocus);
    Action1 = new QAction(QStringLiteral("Periodicos"), this);
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    MCPeriodicos = new TIBMenuCombo(this);
    MCPeriodicos->setObjectName(QStringLiteral("MCPeriodicos"));
    MCPeriodicos->Etiqueta = QStringLiteral("Opciones Periodicos");
    MCPeriodicos->ActionList = this;
    // The combo's only item is the Action1 caption, and that action just focuses the visible grid.
    MCPeriodicos->Items = QStringList{Action1->text()};
    MCPeriodicos->Loaded();
    MCPeriodicos->setMinimumWidth(320);
    barra->addWidget(NPeriodicos);
    barra->addWidget(SBVigilancia);
    barra->addWidget(ECliente, 1);
    barra->addWidget(MCPeriodicos);
    raiz->addLayout(barra);

    PPeriodicos = new TIBPaginaControlGet(this);
    PPeriodicos->setObjectName(QStringLiteral("PPeriodicos"));
    TPeriodicosA = new QWidget;
    TPeriodicosA->setObjectName(QStringLiteral("TPeriodicosA"));
    TPeriodicosB = new QWidget;
    TPeriodicosB->setObjectName(QStringLiteral("TPeriodicosB"));
    PPeriodicos->addTab(TPeriodicosA, QStringLiteral("Periodicos A"));
    PPeriodicos->addTab(TPeriodicosB, QStringLiteral("Periodicos B"));
    PPeriodicos->Loaded();
    // With the tab bar hidden, the page changes only through code, in FormActivate.
    PPeriodicos->tabBar()->hide();
    raiz->addWidget(PPeriodicos, 1);

    BPeriodicos = CreaRejilla(TPeriodicosA, "BPeriodicos");
    BPeriodicos->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 110);
    BPeriodicos->Columns.Add(QStringLiteral("Texto"), QStringLiteral("Texto"), 230);
    BPeriodicos->Columns.Add(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 80);
    BPeriodicos->Columns.Add(QStringLiteral("Unidades"), QStringLiteral("Unidades"), 70);
    BPeriodicos->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 70);
    BPeriodicos->Columns.Add(QStringLiteral("DESCUENTO"), QStringLiteral("Dto."), 50);
    BPeriodicos->Columns.Add(QStringLiteral("REFERENCIACLIENTE"), QStringLiteral("Ref."), 50);
    BPeriodicos->Columns.Add(QStringLiteral("ALMACEN"), QStringLiteral("Alm."), 40);
    BPeriodicos->Columns.Add(QStringLiteral("FECHACAMBIOPRECIO"), QStringLiteral("Última Fecha"), 90);

    BPeriodicosB = CreaRejilla(TPeriodicosB, "BPeriodicosB");
    BPeriodicosB->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 110);
    BPeriodicosB->Columns.Add(QStringLiteral("TEXTO"), QStringLiteral("Concepto"), 230);
    BPeriodicosB->Columns.Add(QStringLiteral("ACTIVO"), QStringLiteral("A"), 30);
    BPeriodicosB->Columns.Add(QStringLiteral("PERIODICIDADMES"), QStringLiteral("Pe."), 40);
    BPeriodicosB->Columns.Add(QStringLiteral("Unidades"), QStringLiteral("Unid."), 60);
    BPeriodicosB->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 70);
    BPeriodicosB->Columns.Add(QStringLiteral("Descuento"), QStringLiteral("Dto."), 50);
    BPeriodicosB->Columns.Add(QStringLiteral("FECHASIGCARGO"), QStringLiteral("Siguiente"), 80);
    // Both grids are set up alike: read-only, query mode, in-place editing removed, row and
    // multi-selection added, and a double-click editing the current row.
    for (auto [pagina, g] : {std::pair{TPeriodicosA, BPeriodicos}, std::pair{TPeriodicosB, BPeriodicosB}}) {
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(g, 1);
        g->ReadOnly = true;
        g->TipoEdicion = teConsulta;
        g->SetOptions((g->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgMultiSelect);
        g->Loaded();
        g->OnDblClick = [this](QObject*) { NPeriodicosAlEditar(); };
    }

    NPeriodicos->AlInsertar = [this](QObject*) { NPeriodicosAlInsertar(); };
    NPeriodicos->AlEditar = [this](QObject*) { NPeriodicosAlEditar(); };
    // Deletion goes through whichever grid is visible, while moves go straight to the data set.
    NPeriodicos->AlBorrar = [this](QObject*) { Rejilla().BorraRegistro(); };
    NPeriodicos->AlPrimero = [this](QObject*) { Periodicos().Primero(); };
    NPeriodicos->AlAnterior = [this](QObject*) { Periodicos().Anterior(); };
    NPeriodicos->AlSiguiente = [this](QObject*) { Periodicos().Siguiente(); };
    NPeriodicos->AlUltimo = [this](QObject*) { Periodicos().Ultimo(); };
    NPeriodicos->AlImprimir = [this](QObject*) { NPeriodicosAlImprimir(); };
    NPeriodicos->Loaded();
    NPeriodicos->VistaPreviaTeclas(this);

    MImprimir = new QMenu(this);
    AImprimirPlano = MImprimir->addAction(QStringLiteral("Imprimir Plano"));
    connect(AImprimirPlano, &QAction::triggered, this, [this] { ImprimePeriodicos(); });
    // The filter sees key presses for every widget in the application, so it must be removed in
    // FormClose.
    qApp->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Life

TIBGridGet& THPERIODICOS::Rejilla() const {
    // The grid on the current page; page B means BPeriodicosB, and anything else means
    // BPeriodicos.
    return PPeriodicos->currentWidget() == TPeriodicosB ? *BPeriodicosB : *BPeriodicos;
}

// This runs only on the first show. For a style-B company it switches to page B and focuses that
// grid.
void THPERIODICOS::FormActivate() {
    if (activada_) return;
    activada_ = true;
    if (!reglas_->EstiloB()) return;
    // The caller put the cursor in the style-A grid; the company works with the other one.
    PPeriodicos->setCurrentWidget(TPeriodicosB);
    BPeriodicosB->setFocus(Qt::OtherFocusReason);
}

void THPERIODICOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

// This runs once: it drops the event filter and the navigator's preview keys, cancels pending rule
// changes and ends the read.
void THPERIODICOS::FormClose() {
    if (cerrada_) return;
    cerrada_ = true;
    qApp->removeEventFilter(this);
    NPeriodicos->VistaPreviaTeclas(nullptr);
    reglas_->Cancela();
    reglas_->TerminaLectura();
}

// Closing by done tears the dialog down before the base class closes it, so the application filter
// is gone first.
void THPERIODICOS::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THPERIODICOS::AbreEditor(int modo) {
    TIBDataGet& p = Periodicos();
    if (!p.active()) reglas_->Carga(cliente_);
    if (!p.active() || EnEdicion(p)) return;
    if (modo == 1 && p.isEmpty()) return;
    // The editor's new rows and its reload follow the window's customer.
    DMFactu().ClientePeriodicos = cliente_;
    const int resultado =
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THMPERIODICOS"), this, [&](QDialog& f) {
            // The editor has taken the current item's months before the new row is appended.
            auto* editor = qobject_cast<THMPERIODICOS*>(&f);
            // Vigilancia mode leaves the current row alone and only switches the editor's mode.
            if (modo == 2) {
                if (editor) editor->ModoVigilancia();
                return;
            }
            if (modo == 0)
                p.Anade();
            else
                p.Modifica();
            if (editor) editor->Inicia();
        });
    // Any result other than Accepted cancels the rule changes and the pending insert or edit, so
    // the set is not left editing.
    if (resultado != QDialog::Accepted) {
        reglas_->Cancela();
        if (EnEdicion(p)) p.cancel();
    }
    Rejilla().setFocus(Qt::OtherFocusReason);
}

void THPERIODICOS::NPeriodicosAlInsertar() { AbreEditor(0); }

void THPERIODICOS::NPeriodicosAlEditar() { AbreEditor(1); }

void THPERIODICOS::SBVigilanciaClick() { AbreEditor(2); }

void THPERIODICOS::Action1Execute() { Rejilla().setFocus(Qt::OtherFocusReason); }

void THPERIODICOS::NPeriodicosAlImprimir() {
    QToolButton* boton = NPeriodicos->Boton(TIBNavegador::bnImprimir);
    // The menu drops under the navigator's print button, or at the mouse pointer when the
    // navigator has no such button.
    MImprimir->popup(boton ? boton->mapToGlobal(QPoint(0, boton->height())) : QCursor::pos());
}

void THPERIODICOS::ImprimePeriodicos() {
    try {
        IBQReportGet listado;
        listado.DataSource = SPeriodicos;
        listado.TituloListado = QStringLiteral("LISTADO PERIODICOS");
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.CondicionesA = QStringList{QStringLiteral("Cliente: ") + ECliente->text()};
        FuenteDatos& f = *SPeriodicos;
        Columna(listado, f, QStringLiteral("CodigoPeriodicos"), QStringLiteral("Cód."), tpEntero, 5);
        Columna(listado, f, QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 10);
        Columna(listado, f, QStringLiteral("Texto"), QStringLiteral("Texto"), tpSinPicture, 40);
        Columna(listado, f, QStringLiteral("Tipo"), QStringLiteral("Tipo"), tpSinPicture, 10);
        Columna(listado, f, QStringLiteral("Unidades"), QStringLiteral("Unid."), tpDecimal4, 5);
        Columna(listado, f, QStringLiteral("Precio"), QStringLiteral("Precio"), tpEuros, 7);
        Columna(listado, f, QStringLiteral("Descuento"), QStringLiteral("Dtos."), tpDecimal2, 5);
        Columna(listado, f, QStringLiteral("ReferenciaCliente"), QStringLiteral("Ref."), tpEntero, 5);
        Columna(listado, f, QStringLiteral("DiaCargo"), QStringLiteral("Día"), tpEntero, 3);
        Columna(listado, f, QStringLiteral("FechaSigCargo"), QStringLiteral("Próx.Cargo"), tpDate, 10);
        // For style B, the Dtos. and Ref. columns are hidden by their titles.
        if (reglas_->EstiloB()) {
            listado.OcultaColumna(QStringLiteral("Dtos."));
            listado.OcultaColumna(QStringLiteral("Ref."));
        }
        // The output is chosen before the edit check, so a row in edit ends the print silently
        // after the choice.
        if (!EligeSalida || !EligeSalida(listado)) return;
        TIBDataGet& p = Periodicos();
        if (EnEdicion(p)) return;
        // The whole list, whichever item is current.
        if (p.active()) p.first();
        listado.Imprime();
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Listado de periódicos:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// True means the key was used. While a row is being edited no key is taken. Escape closes the
// dialog from anywhere, while Enter and Return, which edit, and Delete, which deletes, act only
// when the focus is the visible grid or a widget inside it.
bool THPERIODICOS::FormKeyDown(int tecla) {
    if (EnEdicion(Periodicos())) return false;
    QWidget* foco = QApplication::focusWidget();
    TIBGridGet& g = Rejilla();
    const bool enRejilla = foco && (foco == &g || g.isAncestorOf(foco));
    switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!enRejilla) return false;
            NPeriodicosAlEditar();
            return true;
        case Qt::Key_Delete:
            if (!enRejilla) return false;
            g.BorraRegistro();
            return true;
        default: return false;
    }
}

// Only key presses aimed at widgets, and only those PrimeraEntregaTecla accepts for this window,
// reach FormKeyDown. Its true result stops the event there.
bool THPERIODICOS::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
}

// The factory is registered under "THPERIODICOS", so RegistroFormularios can build the dialog by
// name for any parent.
void RegistraTHPERIODICOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THPERIODICOS"),
                                              [](QWidget* padre) -> QWidget* { return new THPERIODICOS(padre); });
}
