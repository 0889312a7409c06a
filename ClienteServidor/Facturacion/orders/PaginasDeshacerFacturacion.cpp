/*
 * Fills four pages of the delivery-note invoicing form: undoing invoices, undoing ticket invoices,
 * load notes, and a list of blocked notes. The first three grids share one data source over
 * XDocumentosCab, a dataset on its own transaction. Each loader reopens that dataset with a
 * different statement, so one list is loaded at a time and every grid shows whatever was loaded
 * last. Space toggles the user's marks on rows through DeshacerFacturacion::CambiaMarcas, and the
 * S column draws them. The command buttons run DeshacerFacturacion's undo for the user and period,
 * then reload. The control page reads the module's shared VAlbPendiente and closes it at
 * destruction only if this object opened it.
 */
#include "ClienteServidor/Facturacion/orders/PaginasDeshacerFacturacion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/orders/FilasRejilla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The "S" column: a ticked box for this user's mark, blank for another user's and for none.
void DibujaMarcas(TIBGridGet* g) {
    g->OnDrawColumnCell = [g](QObject*, QPainter* p, const QRect& r, int, TColumn* c, const QStyleOptionViewItem& e) {
        // Every column except SELECCION is drawn the grid's default way.
        if (!c || c->FieldName.toUpper() != QLatin1String("SELECCION")) {
            g->DibujoDefectoCelda(p, e, e.index);
            return;
        }
        // The cell text is read as an integer mark; empty or non-numeric text gives 0, which
        // Marcada then judges against the current user.
        const qint64 marca = e.index.data().toString().trimmed().toLongLong();
        if (FacturacionParticular::Marcada(marca, TAp().CodigoUsuario)) {
            g->DibujaCasilla(p, r, e, true);
            return;
        }
        // For any other mark the cell gets only its background, from a copy of the style option
        // with the text cleared, so a mark number is never shown.
        QStyleOptionViewItem vacia(e);
        vacia.text.clear();
        g->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &vacia, p, g);
    };
}

// The undo and load lists: their own leading columns, then the customer's and the mark's.
TIBGridGet* RejillaMarcas(QWidget* padre, const char* nombre, FuenteDatos* fuente, ColumnasConsulta columnas) {
    // The caller's leading columns come first, then the six common ones; the undo page, for
    // example, ends up with nine columns, from Albarán to S.
    columnas.insert(columnas.end(), {{"CODIGO", "Código", 80},
                                     {"DENOMINACION", "Denominación", 280},
                                     {"FORMAPAGO", "Fp", 40},
                                     {"REPRESENTANTE", "Re", 40},
                                     {"ALMACEN", "Al", 40},
                                     {"SELECCION", "S", 28}});
    TIBGridGet* g = RejillaConsulta(padre, nombre, fuente, columnas);
    DibujaMarcas(g);
    return g;
}

// The grid takes all spare height, and the buttons sit left-aligned in one row below it, in the
// order given.
void Coloca(QWidget* pagina, TIBGridGet* rejilla, std::initializer_list<QPushButton*> botones) {
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : botones) fila->addWidget(b);
    fila->addStretch(1);
    // Constructing with the page as parent installs this layout as the page's layout, so each page
    // is laid out once.
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(rejilla, 1);
    l->addLayout(fila);
}

void OcultaAlmacen(TIBGridGet* g) {
    // With one warehouse or fewer the "Al" column is hidden, though it stays in the grid; only the
    // two undo grids call this.
    if (TAp().NumeroAlmacenes > 1) return;
    for (const auto& c : g->Columns)
        if (c->FieldName.toUpper() == QLatin1String("ALMACEN")) c->SetVisible(false);
}

}  // namespace

PaginasDeshacerFacturacion::PaginasDeshacerFacturacion(THFACTURARALBARANESVENTAS& Forma) : QObject(&Forma), f_(Forma) {
    setObjectName(QStringLiteral("PaginasDeshacerFacturacion"));
    // One dataset serves the three document grids; SDocumentos is their common source.
    XDocumentosCab = negocio::ListaPropia(DMFactu().DataFactu);
    XDocumentosCab->setObjectName(QStringLiteral("XDocumentosCab"));
    SDocumentos = new FuenteDatos(this);
    SDocumentos->setObjectName(QStringLiteral("SDocumentos"));
    SDocumentos->setDataSet(XDocumentosCab.get());
    SVAlbaranPendiente = new FuenteDatos(this);
    SVAlbaranPendiente->setObjectName(QStringLiteral("SVAlbaranPendiente"));
    // The control page reads the module's shared VAlbPendiente directly.
    SVAlbaranPendiente->setDataSet(&DMKestrima().VAlbPendiente);
    // The pages are built after both sources exist, because each grid binds to its source when it
    // is created.
    CreaPaginaDeshacer();
    CreaPaginaTickets();
    CreaPaginaCarga();
    CreaPaginaControl();
    // The search runs THBUSCARGENERAL with the form as parent; the output choice opens the
    // selector and gives false when it is cancelled.
    BuscaDocumentos = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, &f_); };
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
}

PaginasDeshacerFacturacion::~PaginasDeshacerFacturacion() {
    // The form's own list is closed together with its transaction.
    if (XDocumentosCab) negocio::CierraLista(*XDocumentosCab);
    // The module's view is shared: what this form opened is given back closed.
    if (controlAbierto_) negocio::CierraLista(DMKestrima().VAlbPendiente);
}

void PaginasDeshacerFacturacion::CreaPaginaDeshacer() {
    // The tab widgets belong to the form; this object only fills them.
    QWidget* p = f_.TabDesHacerFacturacion;
    BDesHacerFacturacion =
        RejillaMarcas(p, "BDesHacerFacturacion", SDocumentos,
                      {{"ALBARAN", "Albarán", 80}, {"FACTURA", "Factura", 80}, {"FECHAFRA", "Fecha", 80}});
    OcultaAlmacen(BDesHacerFacturacion);
    BTBorrarFactura = BotonFormulario(p, "BTBorrarFactura", QStringLiteral("Deshacer Facturación"));
    BTDesHacerFacturacion = BotonFormulario(p, "BTDesHacerFacturacion", QStringLiteral("DesHacer Selección"));
    SpeedButton1 = BotonFormulario(p, "SpeedButton1", QStringLiteral("▲"));
    SpeedButton4 = BotonFormulario(p, "SpeedButton4", QStringLiteral("▼"));
    SpeedButton1->setToolTip(QStringLiteral("Anterior"));
    SpeedButton4->setToolTip(QStringLiteral("Siguiente"));
    Coloca(p, BDesHacerFacturacion, {SpeedButton1, SpeedButton4, BTDesHacerFacturacion, BTBorrarFactura});
    // Space on this grid reaches eventFilter, which toggles marks.
    BDesHacerFacturacion->installEventFilter(this);
    connect(BTBorrarFactura, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::BTBorrarFacturaClick);
    connect(BTDesHacerFacturacion, &QPushButton::clicked, this,
            &PaginasDeshacerFacturacion::BTDesHacerFacturacionClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::SpeedButton1Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::SpeedButton4Click);
}

void PaginasDeshacerFacturacion::CreaPaginaTickets() {
    QWidget* p = f_.TabDeshacerTickets;
    BDesHacerTickets = RejillaMarcas(p, "BDesHacerTickets", SDocumentos,
                                     {{"TICKET", "Ticket", 80}, {"FACTURA", "Factura", 80}, {"FECHAFRA", "Fecha", 80}});
    OcultaAlmacen(BDesHacerTickets);
    BTDesHacerTickets = BotonFormulario(p, "BTDesHacerTickets", QStringLiteral("Deshacer Facturación Tickets"));
    BTDesHacerSeleccion = BotonFormulario(p, "BTDesHacerSeleccion", QStringLiteral("DesHacer Selección"));
    Coloca(p, BDesHacerTickets, {BTDesHacerSeleccion, BTDesHacerTickets});
    BDesHacerTickets->installEventFilter(this);
    connect(BTDesHacerTickets, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::BTDesHacerTicketsClick);
    connect(BTDesHacerSeleccion, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::BTDesHacerSeleccionClick);
}

void PaginasDeshacerFacturacion::CreaPaginaCarga() {
    QWidget* p = f_.TabAlbaranesCarga;
    BAlbaranesCarga =
        RejillaMarcas(p, "BAlbaranesCarga", SDocumentos,
                      {{"FACTURA", "Factura", 80}, {"ALBARAN", "Albarán", 80}, {"FECHAALB", "Fecha", 80}});
    BImprimirAlbaranesCarga = BotonFormulario(p, "BImprimirAlbaranesCarga", QStringLiteral("Imprimir"));
    BDesHacerCarga = BotonFormulario(p, "BDesHacerCarga", QStringLiteral("DesHacer"));
    Coloca(p, BAlbaranesCarga, {BDesHacerCarga, BImprimirAlbaranesCarga});
    BAlbaranesCarga->installEventFilter(this);
    connect(BImprimirAlbaranesCarga, &QPushButton::clicked, this,
            &PaginasDeshacerFacturacion::BImprimirAlbaranesCargaClick);
    connect(BDesHacerCarga, &QPushButton::clicked, this, &PaginasDeshacerFacturacion::BDesHacerCargaClick);
}

void PaginasDeshacerFacturacion::CreaPaginaControl() {
    QWidget* p = f_.TabAlbaranesBloqueados;
    // The control grid is a plain query grid, with no S column and no custom drawing.
    BBloqueoAlbaranes = RejillaConsulta(p, "BBloqueoAlbaranes", SVAlbaranPendiente,
                                        {{"ALBARAN", "Albarán", 80},
                                         {"FECHAALB", "Fecha", 80},
                                         {"FACTURA", "Factura", 80},
                                         {"CLINICA", "Clínica", 80},
                                         {"NOMBRECLINICA", "Nombre Clínica", 220},
                                         {"NOMBREPACIENTE", "Nombre Paciente", 220},
                                         {"DOCUMENTOCERRADO", "BL", 40}},
                                        false);
    auto* l = new QVBoxLayout(p);
    l->addWidget(BBloqueoAlbaranes, 1);
}

// ---------------------------------------------------------------------------------------------
// Loaders

void PaginasDeshacerFacturacion::AbreDocumentos(const std::function<void(TIBDataGet&)>& Abre, bool AlFinal) {
    // Every loader goes through here. Abre reopens the shared dataset; then, when AlFinal is set
    // and rows came back, the cursor moves to the last row.
    TIBDataGet& d = *XDocumentosCab;
    try {
        Abre(d);
        // Otherwise the cursor stays on the first row, for example when a starting invoice was
        // given.
        if (AlFinal && !d.isEmpty()) d.last();
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Deshacer facturación: lista sin abrir: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // All three grids share the source, so all three are repainted, even after a failure.
    for (TIBGridGet* g : {BDesHacerFacturacion, BDesHacerTickets, BAlbaranesCarga}) g->viewport()->update();
}

void PaginasDeshacerFacturacion::CargaFacturasDesde() {
    // An empty search invoice means no starting point, and it also sets AlFinal.
    const QString factura = QString(buscado_.FacturaBusqueda).trimmed();
    AbreDocumentos(
        [&](TIBDataGet& d) {
            negocio::ReabreLista(d, DeshacerFacturacion::SentenciaFacturasDesde(TAp().Periodo, factura));
        },
        factura.isEmpty());
}

void PaginasDeshacerFacturacion::CargaTicketsFacturadosDesde() {
    const QString factura = QString(buscado_.FacturaBusqueda).trimmed();
    AbreDocumentos(
        [&](TIBDataGet& d) {
            negocio::ReabreLista(d, DeshacerFacturacion::SentenciaTicketsFacturadosDesde(TAp().Periodo, factura));
        },
        factura.isEmpty());
}

void PaginasDeshacerFacturacion::CargaDocumentosDesde(int Clase) {
    // All three search fields are handed over; the statement chooses among them by Clase.
    const TDesdeDocumentos desde{QString(buscado_.FacturaBusqueda), QString(buscado_.AlbaranBusqueda),
                                 QString(buscado_.TicketBusqueda)};
    // Only the invoice class with no invoice given moves to the last row; kAlbaran, for example,
    // always stays on the first.
    AbreDocumentos(
        [&](TIBDataGet& d) {
            negocio::ReabreLista(d, DeshacerFacturacion::SentenciaDocumentosDesde(Clase, TAp().Periodo, desde));
        },
        Clase == DeshacerFacturacion::kFactura && desde.Factura.trimmed().isEmpty());
}

void PaginasDeshacerFacturacion::CargaControlAlbaranes() {
    TIBDataGet& v = DMKestrima().VAlbPendiente;
    try {
        negocio::ReabreLista(v, DeshacerFacturacion::SentenciaControlAlbaranes(TAp().Periodo),
                             negocio::FinLista::Confirma);
        // Set only after a successful reopen, so the destructor closes the shared view only when
        // this form opened it.
        controlAbierto_ = true;
        if (!v.isEmpty()) v.last();
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Control de albaranes sin abrir: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

// ---------------------------------------------------------------------------------------------
// Marks

bool PaginasDeshacerFacturacion::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only Space without Shift toggles marks; Shift+Space, like any other key, is passed on to
        // the grid.
        if (k->key() == Qt::Key_Space && !(k->modifiers() & Qt::ShiftModifier)) {
            if (Objeto == BDesHacerFacturacion) {
                MarcaFacturaDesHacer();
                // The event is consumed so the grid does not also act on the Space.
                return true;
            }
            if (Objeto == BDesHacerTickets) {
                MarcaTicketDesHacer();
                return true;
            }
            if (Objeto == BAlbaranesCarga) {
                MarcaAlbaranCarga();
                return true;
            }
        }
    }
    return QObject::eventFilter(Objeto, e);
}

void PaginasDeshacerFacturacion::Marca(TIBGridGet* Rejilla) {
    TIBDataGet& d = *XDocumentosCab;
    // HayFila guards against an empty or closed list; in that case nothing happens.
    if (!HayFila(&d)) return;
    // The row number is taken before the change, because RefrescaLista below reopens the list.
    const int numero = d.recNo();
    try {
        // DocumentosElegidos takes the rows from the grid's selection and the dataset. A failure
        // goes to the data module's handler, and the refresh still runs.
        DeshacerFacturacion::CambiaMarcas(DMFactu().DataFactu, DocumentosElegidos(Rejilla, d), TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Deshacer facturación: marcas sin cambiar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    // The selection is cleared whether or not the change succeeded.
    Rejilla->ClearSelectedRows();
    // The same list again, on the same row, showing the marks as they are now.
    try {
        negocio::RefrescaLista(d);
        VuelveAFila(d, numero);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Deshacer facturación: lista sin reabrir: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    Rejilla->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Commands

void PaginasDeshacerFacturacion::Recarga(int Clase, TIBGridGet* Rejilla) {
    // Reloads with the given class, then focuses the grid that shows it.
    CargaDocumentosDesde(Clase);
    Rejilla->setFocus(Qt::OtherFocusReason);
}

void PaginasDeshacerFacturacion::BTBorrarFacturaClick() {
    try {
        // Period and user are the only arguments; which documents get undone is decided inside
        // DeshacerFacturacion. Errors go to the data module's handler, and the list reloads
        // anyway.
        DeshacerFacturacion::DeshacerFacturas(DMFactu().DataFactu, TAp().Periodo, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Deshacer facturación: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    // The reload uses the kept search, so the grid shows the state after the undo.
    Recarga(DeshacerFacturacion::kFactura, BDesHacerFacturacion);
}

void PaginasDeshacerFacturacion::BTDesHacerTicketsClick() {
    try {
        DeshacerFacturacion::DeshacerTickets(DMFactu().DataFactu, TAp().Periodo, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Deshacer facturación de tickets: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    Recarga(DeshacerFacturacion::kTicket, BDesHacerTickets);
}

void PaginasDeshacerFacturacion::BTDesHacerFacturacionClick() {
    // The form clears its selection first; the list then reloads from the kept search with
    // kFacturaBuscada.
    f_.LimpiaSeleccion();
    Recarga(DeshacerFacturacion::kFacturaBuscada, BDesHacerFacturacion);
}

void PaginasDeshacerFacturacion::BTDesHacerSeleccionClick() {
    f_.LimpiaSeleccion();
    // The tickets page also reloads with kFacturaBuscada here, while its undo button reloads with
    // kTicket.
    Recarga(DeshacerFacturacion::kFacturaBuscada, BDesHacerTickets);
}

void PaginasDeshacerFacturacion::SpeedButton1Click() {
    // This moves the shared dataset, so the other grids' current row moves too; focus always
    // returns to the invoice grid.
    if (HayFila(XDocumentosCab.get())) XDocumentosCab->prior();
    BDesHacerFacturacion->setFocus(Qt::OtherFocusReason);
}

void PaginasDeshacerFacturacion::SpeedButton4Click() {
    if (HayFila(XDocumentosCab.get())) XDocumentosCab->next();
    BDesHacerFacturacion->setFocus(Qt::OtherFocusReason);
}

void PaginasDeshacerFacturacion::BDesHacerCargaClick() {
    f_.LimpiaSeleccion();
    Recarga(DeshacerFacturacion::kAlbaran, BAlbaranesCarga);
}

void PaginasDeshacerFacturacion::BImprimirAlbaranesCargaClick() {
    // The print uses a separate dataset on its own transaction, not the shared list.
    const std::unique_ptr<TIBDataGet> lista = negocio::ListaPropia(DMFactu().DataFactu);
    TIBDataGet& XDocumentos = *lista;
    XDocumentos.setObjectName(QStringLiteral("XDocumentos"));
    // The source has this object as parent and is deleted at the end of this method.
    auto* fuente = new FuenteDatos(this);
    fuente->setDataSet(&XDocumentos);
    try {
        // The load statement selects by the current user.
        negocio::ReabreLista(XDocumentos, DeshacerFacturacion::SentenciaCarga(TAp().CodigoUsuario));
        IBQReportGet listado;
        listado.DataSource = fuente;
        listado.TituloListado = QStringLiteral("CARGA ALBARANES");
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.TamanoLetra = 7;
        listado.OrientacionPapel = opPortrait;
        // A local column helper; its last flag sets Acumula, and only TotalUnidades turns it on.
        const auto columna = [&](const char* campo, const char* titulo, TTipoPicture picture, int ancho, bool suma) {
            TGetCampoReport& c = listado.GetCamposReport.Add();
            c.Titulo = QString::fromLatin1(titulo);
            c.ListaCampos = QString::fromLatin1(campo);
            c.ListaFuente = fuente;
            c.Ancho = static_cast<quint16>(ancho);
            c.SetTipoPicture(picture);
            c.Acumula = suma;
        };
        columna("Articulo", "Articulo", tpSinPicture, 10, false);
        columna("NombreArticulo", "Nombrearticulo", tpSinPicture, 25, false);
        columna("TotalUnidades", "Totalunidades", tpEuros, 10, true);
        if (EligeSalida && EligeSalida(listado)) {
            listado.Imprime();
            if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        }
    } catch (const std::exception& e) {
        // The print's own failures do not stop the page; they are left in the log.
        qCWarning(lcPedidos, "Carga de albaranes sin imprimir: %s", e.what());
    }
    // Reached after printing, a refused choice or a logged failure alike, so the print's dataset
    // is always closed.
    negocio::CierraLista(XDocumentos);
    delete fuente;
}

bool PaginasDeshacerFacturacion::BuscarExecute() {
    // Only the undo and load pages answer the search; false tells the caller that this page did
    // not handle it.
    QWidget* pagina = f_.PFacturarAlbaranes->currentWidget();
    if (pagina != f_.TabDesHacerFacturacion && pagina != f_.TabAlbaranesCarga) return false;
    const auto r = BuscaTipo(BuscaDocumentos, 5);
    // A cancelled search still counts as handled and keeps the previous search in buscado_.
    if (!r) return true;
    // The found search is kept for later reloads, including those made by the other buttons.
    buscado_ = *r;
    // The undo page reloads with kFacturaBuscada; the load page uses the document class the search
    // returned.
    if (pagina == f_.TabDesHacerFacturacion)
        Recarga(DeshacerFacturacion::kFacturaBuscada, BDesHacerFacturacion);
    else
        Recarga(r->ClaseDocumentoBusqueda, BAlbaranesCarga);
    return true;
}
