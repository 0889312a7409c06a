/*
 * Keeps one customer's references in a modal dialog. A single navigator bar drives either the
 * read-only list or the objectives grid, depending on the hidden-tab page currently shown.
 * ReglasReferencias loads the list into the shared Referencias dataset for cliente_, and every
 * scroll runs Movido, which copies the current row into Referencia and EDenominacion. The
 * reference editor and the special-prices window are opened modally through RegistroFormularios.
 * Keys arrive through an application-wide event filter installed in CreaControles; FormClose runs
 * once, from done or the destructor, removes that filter, cancels pending edits and rolls back the
 * read transaction.
 */
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <string_view>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/CostesReferencias.h"
#include "ClienteServidor/Facturacion/prices/ObjetivosReferencias.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasReferencias.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::Columna;
using AyudasPrecios::EnEdicion;

// The rule objects are built before CreaControles, and the list is loaded only after it, because
// Movido writes into EDenominacion, which must exist by then. The search, output and date hooks
// default to the real dialogs here; tests replace them after construction.
THREFERENCIASCLIENTES::THREFERENCIASCLIENTES(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Referencias de Clientes"));
    reglas_ = std::make_unique<ReglasReferencias>(DMFactu(), Referencias());
    objetivos_ = std::make_unique<ObjetivosReferencias>(DMFactu(), ObjetivosRef());
    costes_ = std::make_unique<CostesReferencias>(DMFactu());
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    // The search result field is cleared before the picker runs so that a value left by an earlier
    // search cannot count. Only an accepted dialog that leaves exactly six characters there
    // returns true.
    AbreFecha = [this] {
        THBUSCARFECHA picker(this);
        Entorno().FechaCompletaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaCompletaBusqueda.size() == 6;
    };
    CreaControles();
    resize(820, 520);
    // Assigned directly rather than through PonCliente, so the list is loaded once, by the
    // explicit CargaReferencias below.
    cliente_ = DMFactu().ClienteReferencias;
    SoloGrafico = 0;
    // SoloGrafico starts at 0, so Escape on the list page rejects the window instead of closing a
    // chart-only view.
    MuestraPagina(TReferenciasClientes);
    CargaReferencias();
}

// Covers a window destroyed without done; the cerrada_ flag keeps FormClose from running twice
// when done already ran it.
THREFERENCIASCLIENTES::~THREFERENCIASCLIENTES() { FormClose(); }

TIBDataGet& THREFERENCIASCLIENTES::Referencias() const { return DMTablas().FReferenciasClientes; }

TIBDataGet& THREFERENCIASCLIENTES::ObjetivosRef() const { return DMFactu().FObjetivoRef; }

// Setting the same customer again does nothing, so openers may set the property freely without
// forcing a reload.
void THREFERENCIASCLIENTES::PonCliente(qint32 cliente) {
    if (cliente == cliente_) return;
    cliente_ = cliente;
    CargaReferencias();
}

void THREFERENCIASCLIENTES::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    SReferenciasClientes = new FuenteDatos(this);
    SReferenciasClientes->setDataSet(&Referencias());

    auto* cabecera = new QHBoxLayout;
    ECliente = new QLineEdit(this);
    ECliente->setObjectName(QStringLiteral("ECliente"));
    // Display only: an opener fills it with the customer's name, and the listing copies its text
    // into its condition line.
    ECliente->setReadOnly(true);
    ECliente->setFocusPolicy(Qt::NoFocus);
    cabecera->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    cabecera->addWidget(ECliente, 1);
    raiz->addLayout(cabecera);

    // The navigator, copy/paste buttons and menu share one container so MuestraPagina can hide
    // them all at once on the chart and cost pages.
    BarraLista = new QWidget(this);
    auto* barra = new QHBoxLayout(BarraLista);
    barra->setContentsMargins(0, 0, 0, 0);
    NReferenciasClientes = new TIBNavegador(this);
    NReferenciasClientes->setObjectName(QStringLiteral("NReferenciasClientes"));
    SPCopiar = new QToolButton(this);
    SPCopiar->setObjectName(QStringLiteral("SPCopiar"));
    SPCopiar->setText(QStringLiteral("Copiar"));
    SPCopiar->setToolTip(QStringLiteral("Copiar al Portapapeles"));
    SPPegar = new QToolButton(this);
    SPPegar->setObjectName(QStringLiteral("SPPegar"));
    SPPegar->setText(QStringLiteral("Pegar"));
    SPPegar->setToolTip(QStringLiteral("Pegar desde el Portapapeles"));
    connect(SPCopiar, &QToolButton::clicked, this, [this] { SPCopiarClick(); });
    connect(SPPegar, &QToolButton::clicked, this, [this] { SPPegarClick(); });
    AReferencias = new QAction(QStringLiteral("Referencias Clientes"), this);
    APreciosEspeciales = new QAction(QStringLiteral("Precios Especiales"), this);
    AListaFacturas = new QAction(QStringLiteral("Lista Facturas"), this);
    AListaAlbaranes = new QAction(QStringLiteral("Lista Albaranes"), this);
    // The actions are added to the window so their shortcuts work, and the combo reads its entries
    // from them through ActionList. Items is built from the same action texts so both stay
    // identical.
    addActions({AReferencias, APreciosEspeciales, AListaFacturas, AListaAlbaranes});
    connect(AListaFacturas, &QAction::triggered, this, [this] { ListaDocumentos(true); });
    connect(AListaAlbaranes, &QAction::triggered, this, [this] { ListaDocumentos(false); });
    connect(AReferencias, &QAction::triggered, this, [this] { BReferenciasClientes->setFocus(Qt::OtherFocusReason); });
    connect(APreciosEspeciales, &QAction::triggered, this, [this] { PreciosEspecialesExecute(); });
    MCReferenciasClientes = new TIBMenuCombo(this);
    MCReferenciasClientes->setObjectName(QStringLiteral("MCReferenciasClientes"));
    MCReferenciasClientes->Etiqueta = QStringLiteral("&Menu Referencias");
    MCReferenciasClientes->ActionList = this;
    MCReferenciasClientes->Items =
        QStringList{AReferencias->text(), APreciosEspeciales->text(), AListaFacturas->text(), AListaAlbaranes->text()};
    MCReferenciasClientes->Loaded();
    MCReferenciasClientes->setMinimumWidth(380);
    SPObjetivosRef = new QToolButton(this);
    SPObjetivosRef->setObjectName(QStringLiteral("SPObjetivosRef"));
    SPObjetivosRef->setText(QStringLiteral("Objetivos"));
    SPObjetivosRef->setToolTip(QStringLiteral("Objetivos Referencias"));
    SPCostesReferencias = new QToolButton(this);
    SPCostesReferencias->setObjectName(QStringLiteral("SPCostesReferencias"));
    SPCostesReferencias->setText(QStringLiteral("Coste"));
    SPCostesReferencias->setToolTip(QStringLiteral("Coste Referencia"));
    connect(SPCostesReferencias, &QToolButton::clicked, this, [this] { SPCostesReferenciasClick(); });
    barra->addWidget(NReferenciasClientes);
    barra->addWidget(SPCopiar);
    barra->addWidget(SPPegar);
    barra->addWidget(SPObjetivosRef);
    barra->addWidget(SPCostesReferencias);
    barra->addStretch(1);
    barra->addWidget(MCReferenciasClientes);
    raiz->addWidget(BarraLista);

    PReferencias = new TIBPaginaControlGet(this);
    PReferencias->setObjectName(QStringLiteral("PReferencias"));
    // With the tab bar hidden, the only way between pages is MuestraPagina, which also decides
    // whether the list's bar is visible.
    PReferencias->tabBar()->hide();
    TReferenciasClientes = new QWidget;
    TReferenciasClientes->setObjectName(QStringLiteral("TReferenciasClientes"));
    auto* lista = new QVBoxLayout(TReferenciasClientes);
    lista->setContentsMargins(0, 0, 0, 0);
    PReferencias->addTab(TReferenciasClientes, QStringLiteral("Referencias"));
    raiz->addWidget(PReferencias, 1);

    BReferenciasClientes = new TIBGridGet(TReferenciasClientes);
    BReferenciasClientes->setObjectName(QStringLiteral("BReferenciasClientes"));
    BReferenciasClientes->SetDataSource(SReferenciasClientes);
    BReferenciasClientes->Columns.Add(QStringLiteral("CodigoReferenciasClientes"), QStringLiteral("Código"), 60);
    BReferenciasClientes->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 200);
    BReferenciasClientes->Columns.Add(QStringLiteral("Ubicacion1"), QStringLiteral("Ubicación 1"), 150);
    BReferenciasClientes->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 70);
    BReferenciasClientes->Columns.Add(QStringLiteral("Responsable"), QStringLiteral("Responsable"), 100);
    BReferenciasClientes->Columns.Add(QStringLiteral("Trayecto"), QStringLiteral("Trayecto"), 80);
    BReferenciasClientes->Columns.Add(QStringLiteral("Movil"), QStringLiteral("Móvil"), 90);
    BReferenciasClientes->Columns.Add(QStringLiteral("Ubicacion2"), QStringLiteral("Ubicación 2"), 150);
    // The list is never edited in place. Editing goes through the editor (double-click, Enter or
    // the navigator), and multi-select exists so SPCopiarClick can take several rows at once.
    BReferenciasClientes->ReadOnly = true;
    BReferenciasClientes->TipoEdicion = teConsulta;
    BReferenciasClientes->SetOptions((BReferenciasClientes->Options() & ~TDBGridOptions(dgEditing)) | dgMultiSelect);
    BReferenciasClientes->Loaded();
    BReferenciasClientes->OnDblClick = [this](QObject*) { NReferenciasClientesAlEditar(); };
    lista->addWidget(BReferenciasClientes, 1);

    CreaPaginaObjetivos();
    CreaPaginaGrafico();
    CreaPaginaCostes();

    // The navigator works on the list or, on its page, on the objectives.
    NReferenciasClientes->AlPrimero = [this](QObject*) { ConjuntoActual().Primero(); };
    NReferenciasClientes->AlAnterior = [this](QObject*) { ConjuntoActual().Anterior(); };
    NReferenciasClientes->AlSiguiente = [this](QObject*) { ConjuntoActual().Siguiente(); };
    NReferenciasClientes->AlUltimo = [this](QObject*) { ConjuntoActual().Ultimo(); };
    // On the objectives page a row is inserted inline in its grid; on the list the modal editor
    // opens; on any other page nothing happens.
    NReferenciasClientes->AlInsertar = [this](QObject*) {
        if (EnObjetivos())
            BObjetivoRef->InsertaLinea();
        else if (EnLista())
            NReferenciasClientesAlInsertar();
    };
    NReferenciasClientes->AlEditar = [this](QObject*) {
        if (EnLista()) NReferenciasClientesAlEditar();
    };
    // RejillaActual returns the list grid on every page except the objectives page, so a delete
    // fired from the chart or cost page reaches the list.
    NReferenciasClientes->AlBorrar = [this](QObject*) { RejillaActual().BorraRegistro(); };
    NReferenciasClientes->AlBuscar = [this](QObject*) {
        // Its Ctrl+B reaches the whole window: on the cost page it is the date fields' picker.
        QWidget* foco = QApplication::focusWidget();
        if (EnLista())
            NReferenciasClientesAlBuscar();
        else if (foco == EFechaD || foco == EFechaH)
            EFechaAlBuscar(static_cast<TIBEditGet*>(foco));
    };
    NReferenciasClientes->AlImprimir = [this](QObject*) {
        if (EnLista()) NReferenciasClientesAlImprimir();
    };
    NReferenciasClientes->Loaded();
    // Undone in FormClose by passing nullptr, before the window goes away.
    NReferenciasClientes->VistaPreviaTeclas(this);
    // Installed on the whole application, so key presses of every widget pass eventFilter until
    // FormClose removes it.
    qApp->installEventFilter(this);
    // Keeps Referencia and the denomination in step with whatever row the list moves to.
    connect(SReferenciasClientes, &FuenteDatos::scrolled, this, [this] { Movido(); });
}

// ---------------------------------------------------------------------------------------------
// Life

void THREFERENCIASCLIENTES::CargaReferencias() {
    // Reloads the dataset for the window's customer, then refreshes the current-row fields from
    // the new first position.
    reglas_->Carga(cliente_);
    Movido();
}

void THREFERENCIASCLIENTES::Movido() {
    const TIBDataGet& r = Referencias();
    // Values are only taken from a browsed row. While a row is being inserted or edited, or the
    // list is empty or closed, the last values stay, so half-typed data never becomes Referencia.
    if (!r.active() || r.isEmpty() || r.state() != fb::DataSetState::Browse) return;
    Referencia = r.fieldByName(QStringLiteral("CodigoReferenciasClientes")).asInteger();
    EDenominacion->setText(r.fieldByName(QStringLiteral("Denominacion")).asString().trimmed());
}

void THREFERENCIASCLIENTES::MuestraPagina(QWidget* pagina) {
    PReferencias->setCurrentWidget(pagina);
    // The list's bar serves the list and the objectives.
    BarraLista->setVisible(pagina == TReferenciasClientes || pagina == TabObjetivoRef);
}

bool THREFERENCIASCLIENTES::EnLista() const { return PReferencias->currentWidget() == TReferenciasClientes; }

bool THREFERENCIASCLIENTES::EnObjetivos() const { return PReferencias->currentWidget() == TabObjetivoRef; }

TIBGridGet& THREFERENCIASCLIENTES::RejillaActual() const {
    return EnObjetivos() ? *BObjetivoRef : *BReferenciasClientes;
}

TIBDataGet& THREFERENCIASCLIENTES::ConjuntoActual() const { return EnObjetivos() ? ObjetivosRef() : Referencias(); }

// The filter is removed first, so no key reaches a window that is half torn down. The objectives
// cancel is wrapped so that a failure there still lets the rollback below run.
void THREFERENCIASCLIENTES::FormClose() {
    if (cerrada_) return;
    cerrada_ = true;
    qApp->removeEventFilter(this);
    NReferenciasClientes->VistaPreviaTeclas(nullptr);
    reglas_->Cancela();
    try {
        if (EnEdicion(ObjetivosRef())) ObjetivosRef().Cancela();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Cerrando los objetivos:" << e.what();
    }
    // Every save committed itself; what is left is the read, ended without keeping anything.
    if (fb::Transaction* tr = Referencias().transaction()) fb::rollbackQuietly(*tr);
}

// Every close path through QDialog (accept, reject, Escape) cleans up here before the dialog
// result is set.
void THREFERENCIASCLIENTES::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THREFERENCIASCLIENTES::AbreEditor(bool alta) {
    TIBDataGet& r = Referencias();
    if (!r.active()) CargaReferencias();
    if (!r.active()) return;
    if (!alta && r.isEmpty()) return;
    // The editor's new rows and its reload follow the window's customer.
    DMFactu().ClienteReferencias = cliente_;
    const int resultado =
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THMREFERENCIASCLIENTES"), this, [&](QDialog& f) {
            // The dataset is put into insert or edit state inside the editor's setup callback,
            // before the editor is shown. On edit the code field is disabled so the key of an
            // existing reference cannot change.
            if (alta) {
                r.Anade();
            } else {
                r.Modifica();
                if (QWidget* c = f.findChild<QWidget*>(QStringLiteral("ECodigo"))) c->setEnabled(false);
            }
            if (QWidget* c = f.findChild<QWidget*>(alta ? QStringLiteral("ECodigo") : QStringLiteral("EDenominacion")))
                c->setFocus(Qt::OtherFocusReason);
        });
    // Any result other than Accepted cancels whatever the editor left pending and reloads, so
    // half-made changes never stay in the list.
    if (resultado != QDialog::Accepted) {
        reglas_->Cancela();
        CargaReferencias();
    }
    Movido();
    BReferenciasClientes->setFocus(Qt::OtherFocusReason);
}

void THREFERENCIASCLIENTES::NReferenciasClientesAlInsertar() { AbreEditor(true); }

void THREFERENCIASCLIENTES::NReferenciasClientesAlEditar() { AbreEditor(false); }

void THREFERENCIASCLIENTES::NReferenciasClientesAlBuscar() {
    TIBDataGet& r = Referencias();
    // No search while a row is being typed, and none when the hook is unset.
    if (!BuscaGeneral || EnEdicion(r)) return;
    DMFactu().ClienteReferencias = cliente_;
    const auto elegido = BuscaTipo(BuscaGeneral, 19);
    // The search leaves the field at 0; the window goes on with its own customer.
    DMFactu().ClienteReferencias = cliente_;
    // A cancelled search leaves the cursor where it was; otherwise the list moves to the chosen
    // code, and the scroll signal updates Movido.
    if (elegido && r.active())
        r.locate(QStringLiteral("CodigoReferenciasClientes"), fb::Value(elegido->EnteroBusqueda));
}

// Columns are set up before the output is chosen; a cancel returns before the cursor moves. Any
// exception is logged and shown as an error message instead of escaping the handler.
void THREFERENCIASCLIENTES::NReferenciasClientesAlImprimir() {
    try {
        IBQReportGet listado;
        listado.DataSource = SReferenciasClientes;
        listado.TituloListado = QStringLiteral("LISTADO REFERENCIAS CLIENTES");
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.CondicionesA = QStringList{QStringLiteral("Cliente: ") + ECliente->text()};
        FuenteDatos& f = *SReferenciasClientes;
        Columna(listado, f, QStringLiteral("CodigoReferenciasClientes"), QStringLiteral("Código"), tpEntero, 7);
        Columna(listado, f, QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30);
        Columna(listado, f, QStringLiteral("Movil"), QStringLiteral("Movil"), tpSinPicture, 15);
        Columna(listado, f, QStringLiteral("Responsable"), QStringLiteral("Responsable"), tpSinPicture, 15);
        Columna(listado, f, QStringLiteral("Precio"), QStringLiteral("Precio"), tpEuros, 10);
        Columna(listado, f, QStringLiteral("Ubicacion1"), QStringLiteral("Ubicación"), tpSinPicture, 20);
        if (!EligeSalida || !EligeSalida(listado)) return;
        // The whole list, whichever reference is current.
        if (Referencias().active()) Referencias().first();
        listado.Imprime();
        // A graphic output is also sent to the terminal printing process under the current user's
        // code.
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Listado de referencias:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Clearing the selection afterwards means the next copy starts from a fresh selection rather than
// adding to the old one.
void THREFERENCIASCLIENTES::SPCopiarClick() {
    reglas_->Copia(BReferenciasClientes->SelectedRows());
    BReferenciasClientes->ClearSelectedRows();
}

void THREFERENCIASCLIENTES::SPPegarClick() {
    // The paste always targets the window's customer, not whatever ClienteReferencias holds after
    // a search.
    reglas_->Pega(cliente_);
    Movido();
}

// The current row's code becomes the special-prices window's ReferenciaFiltro, so that window
// lists only this reference's rows and gives new rows this reference. The Cliente property goes
// through that window's PonCliente; both are set in the setup callback, before the window runs.
void THREFERENCIASCLIENTES::PreciosEspecialesExecute() {
    const TIBDataGet& r = Referencias();
    if (!r.active() || r.isEmpty() || EnEdicion(r)) return;
    const qint32 referencia = r.fieldByName(QStringLiteral("CodigoReferenciasClientes")).asInteger();
    const QString nombre = ECliente->text();
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THPRECIOSESPECIALES"), this, [&](QDialog& f) {
        f.setWindowTitle(QStringLiteral("Manteminimiento Precios Especiales ..."));
        f.setProperty("Cliente", cliente_);
        f.setProperty("ReferenciaFiltro", referencia);
        if (auto* e = f.findChild<QLineEdit*>(QStringLiteral("ECliente"))) e->setText(nombre);
        if (QWidget* g = f.findChild<QWidget*>(QStringLiteral("BPreciosEspeciales"))) g->setFocus(Qt::OtherFocusReason);
    });
    BReferenciasClientes->setFocus(Qt::OtherFocusReason);
}

// Each value is read from the current row before any query runs; the customer comes from the row's
// Cliente field, not from cliente_.
void THREFERENCIASCLIENTES::ListaDocumentos(bool facturas) {
    const TIBDataGet& r = Referencias();
    if (!r.active() || r.isEmpty() || EnEdicion(r)) return;
    const qint32 referencia = r.fieldByName(QStringLiteral("CodigoReferenciasClientes")).asInteger();
    const qint32 cliente = r.fieldByName(QStringLiteral("Cliente")).asInteger();
    const QString nombre = r.fieldByName(QStringLiteral("Denominacion")).asString().trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        fb::Attachment& db = DMFactu().DataFactu;
        // Its own transaction and dataset on the invoicing database. The guard is committed only
        // after the dataset is closed, at the end of the normal path.
        fb::Transaction tr(&db);
        fb::TransactionGuard lectura(tr);
        TIBDataGet documentos(&db, &tr);
        AsignaSentencia(documentos, reglas_->SentenciaDocumentos(facturas, referencia, cliente));
        documentos.open();
        if (!facturas) documentos.VuelcaSQL();
        FuenteDatos fuente;
        fuente.setDataSet(&documentos);
        IBQReportGet listado;
        listado.DataSource = &fuente;
        listado.TituloListado = facturas ? QStringLiteral("LISTADO FACTURAS VENTAS POR REFERENCIAS CLIENTES")
                                         : QStringLiteral("LISTADO ALBARANES VENTAS POR REFERENCIAS CLIENTES");
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.CondicionesA = QStringList{QStringLiteral("Referencia: ") + nombre};
        Columna(listado, fuente, QStringLiteral("Codigo"), QStringLiteral("Código"), tpEntero, 7);
        Columna(listado, fuente, QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30);
        if (facturas) {
            Columna(listado, fuente, QStringLiteral("Factura"), QStringLiteral("Factura"), tpSinPicture, 8);
            Columna(listado, fuente, QStringLiteral("FechaFra"), QStringLiteral("Fecha"), tpDate, 10);
        } else {
            Columna(listado, fuente, QStringLiteral("Albaran"), QStringLiteral("Albaran"), tpSinPicture, 8);
            Columna(listado, fuente, QStringLiteral("FechaAlb"), QStringLiteral("Fecha"), tpDate, 10);
        }
        // Four euro total columns that accumulate. Each Acumula is set on the last report field,
        // so it relies on Columna having just appended it. Only Importes gets a different title,
        // Importe.
        for (const char* total : {"Importes", "Bases", "Ivas", "Totales"}) {
            Columna(listado, fuente, QString::fromLatin1(total),
                    total == std::string_view("Importes") ? QStringLiteral("Importe") : QString::fromLatin1(total),
                    tpEuros, 12);
            listado.GetCamposReport[listado.GetCamposReport.Count() - 1].Acumula = true;
        }
        // The wait cursor is removed before the output dialog opens, so the user does not pick an
        // output under an hourglass.
        QApplication::restoreOverrideCursor();
        if (EligeSalida && EligeSalida(listado)) listado.Imprime();
        documentos.close();
        lectura.commit();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        qCWarning(lcPrecios) << "Listado de documentos de la referencia" << referencia << ":" << e.what();
        // The details go only to the log; the user sees a fixed error text.
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("ListadoFacturas"));
    }
    BReferenciasClientes->setFocus(Qt::OtherFocusReason);
}

// Escape is resolved by page: a chart-only window rejects; the chart page returns to the
// objectives; the cost page goes back through FBVolverClick; the objectives page returns to the
// list unless a row is being typed. On the list page it falls through to the switch and rejects.
bool THREFERENCIASCLIENTES::FormKeyDown(int tecla) {
    if (tecla == Qt::Key_Escape) {
        if (SoloGrafico != 0) {
            reject();
            return true;
        }
        QWidget* pagina = PReferencias->currentWidget();
        if (pagina == TabObjetivoGrafico) {
            VerObjetivos();
            return true;
        }
        if (pagina == TabCostesReferencias) {
            FBVolverClick();
            return true;
        }
        if (pagina == TabObjetivoRef) {
            // A row being typed is the grid's to cancel.
            if (EnEdicion(ObjetivosRef())) return false;
            MuestraPagina(TReferenciasClientes);
            BReferenciasClientes->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // This fill does not consume the key. Outside the list, the check below returns false, so
    // Enter still reaches the date field with its new text.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        QWidget* foco = QApplication::focusWidget();
        // Enter on an empty date leaves the whole window open at that end.
        for (TIBEditGet* fecha : {EFechaD, EFechaH})
            if (foco == fecha && fecha->text().remove(QLatin1Char('/')).trimmed().isEmpty())
                fecha->setText(CostesReferencias::FechaVacia(fecha == EFechaD));
    }
    // Enter and Delete act only on the list page, with no row being edited, and only when focus is
    // on the list grid or inside it.
    if (!EnLista() || EnEdicion(Referencias())) return false;
    switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* foco = QApplication::focusWidget();
            if (foco != BReferenciasClientes && !BReferenciasClientes->isAncestorOf(foco)) return false;
            NReferenciasClientesAlEditar();
            return true;
        }
        case Qt::Key_Delete: {
            QWidget* foco = QApplication::focusWidget();
            if (foco != BReferenciasClientes && !BReferenciasClientes->isAncestorOf(foco)) return false;
            BReferenciasClientes->BorraRegistro();
            return true;
        }
        default: return false;
    }
}

// Double-clicking the chart prints the window's picture. Key presses reach FormKeyDown only when
// PrimeraEntregaTecla accepts them, and a true result consumes the event.
bool THREFERENCIASCLIENTES::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && Grafico && objeto == Grafico->viewport()) {
        ImprimeVentana();
        return true;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
}

// Registers the factory under the same name that other windows pass to EjecutaModal to open this
// one.
void RegistraTHREFERENCIASCLIENTES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THREFERENCIASCLIENTES"), [](QWidget* padre) -> QWidget* {
        return new THREFERENCIASCLIENTES(padre);
    });
}
