/*
 * Builds the purchase documents listing dialog. Its main page holds number, supplier and date
 * ranges plus order, listing-state and warehouse choices for entries and delivery notes. A
 * "Pagarés" page holds entry, supplier and date ranges plus a bank account. Both pages sit in a
 * tab control whose bar is hidden, so only calls to setCurrentWidget choose the visible page. Each
 * page's Procesar turns its controls into a filter struct, Filtro or FiltroPagares, and hands it
 * to the Impresion member, which does the printing. The constructor reads the line options and
 * fills the warehouse and bank lists before it sets the first document kind. The controls listed
 * in Componentes, from both pages, are restored at start and saved after each main-page run.
 */
#include "ClienteServidor/Facturacion/purchases/TLDOCUMENTOSCOMPRAS.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"
#include "ClienteServidor/Facturacion/purchases/CamposListadosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposListadosCompras;

TLDOCUMENTOSCOMPRAS::TLDOCUMENTOSCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LDOCUMENTOSCOMPRAS"));
    setWindowTitle(QStringLiteral("Listado Documentos Compras"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The default search opens the general search dialog with this form as its parent. Because it
    // is a public member, a test can put its own search in its place before the pages use it.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // Both shared date results are cleared before the picker opens, so a cancelled pick cannot
    // leave a date from an earlier pick for a range to read. The main page reads FechaBusqueda and
    // the Pagarés page reads FechaCompletaBusqueda.
    AbreFecha = [this] {
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };

    EntradasAlbaranesPedidos =
        montaje::AccionListado(this, "EntradasAlbaranesPedidos", QStringLiteral("Entradas, Albaranes, Pedidos"),
                               [this] { EntradasAlbaranesPedidosExecute(); });
    Recibos = montaje::AccionListado(this, "Recibos", QStringLiteral("Recibos"), [this] { RecibosExecute(); });

    // The menu's two texts follow the order of the two actions. The Execute methods select index 0
    // for documents and index 1 for receipts, so that order must stay the same.
    MCListadosCompras =
        montaje::MenuListado(this, "MCListadosCompras", QStringLiteral("Opciones Listado"),
                             {QStringLiteral("Entradas, Albaranes, Pedidos"), QStringLiteral("Recibos")}, 360);

    PListaDocumentosCompras = new TIBPaginaControlGet(this);
    PListaDocumentosCompras->setObjectName(QStringLiteral("PListaDocumentosCompras"));
    // The pages are built before the header and the connects below, because those use the buttons
    // that CreaPrincipal and CreaPagares create.
    TEntradasAlbaranesPedidos = CreaPrincipal();
    PListaDocumentosCompras->addTab(TEntradasAlbaranesPedidos, QStringLiteral("Documentos"));
    TRecibos = CreaPagares();
    PListaDocumentosCompras->addTab(TRecibos, QStringLiteral("Pagarés"));
    PListaDocumentosCompras->Loaded();
    // With the tab bar hidden, the user cannot switch pages directly; only setCurrentWidget calls
    // do it.
    PListaDocumentosCompras->tabBar()->hide();
    montaje::CabeceraListado(this, EtiquetaCabecera(this, QStringLiteral("Listados Documentos Compras"), "Cabecera"),
                             MCListadosCompras, PListaDocumentosCompras);

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(BProcesarPagares, &QPushButton::clicked, this, [this] { BProcesarPagaresClick(); });
    // Both Cerrar buttons only reject the dialog. Closing saves no filters, because GuardaFiltros
    // runs only after FBProcesar.
    for (TIBBoton* b : {FBVolver, IBBoton2}) connect(b, &QPushButton::clicked, this, &QDialog::reject);

    // Restoring comes before PonTipoDocumento(0). That call greys ranges but keeps their text, so
    // restored values survive and are only disabled where kind 0 does not read them.
    RecuperaFiltros();
    LeeOpcionesLineas();
    // CAlmacenes and CBancos are not among the restored controls, so filling them after
    // RecuperaFiltros loses no saved choice.
    CargaAlmacenesBancos();
    PListaDocumentosCompras->setCurrentWidget(TEntradasAlbaranesPedidos);
    PonTipoDocumento(0);
    EEntradaD->setFocus(Qt::OtherFocusReason);
    resize(640, 480);
}

TLDOCUMENTOSCOMPRAS::~TLDOCUMENTOSCOMPRAS() = default;

// Builds the main page. Its rows start at grid row 1 because row 0 holds Etiqueta across three
// columns, and the order, listing and warehouse choices follow the five ranges.
QWidget* TLDOCUMENTOSCOMPRAS::CreaPrincipal() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TEntradasAlbaranesPedidos"));
    COrden = Lista(p, "COrden");
    CListado = Lista(p, "CListado",
                     {QStringLiteral("Todos"), QStringLiteral("Pendientes Listar"), QStringLiteral("Listados")});
    CAlmacenes = Lista(p, "CAlmacenes");
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));
    FBVolver->setShortcut(QKeySequence(Qt::Key_Escape));

    // PaginaEnMarco returns the grid inside the page's frame. Etiqueta takes that grid's widget as
    // its parent, so it is drawn inside the frame.
    QGridLayout* g = montaje::PaginaEnMarco(p, QString(), {FBProcesar, FBVolver});
    Etiqueta = new QLabel(QStringLiteral(" Entradas, Albaranes, Pedidos "), g->parentWidget());
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    g->addWidget(Etiqueta, 0, 0, 1, 3);
    montaje::MontaRangos(p, g, 1,
                         {Numeros(QStringLiteral("Pedidos"), {"EPedidoD", &EPedidoD}, {"EPedidoH", &EPedidoH}, false),
                          Numeros(QStringLiteral("Albaranes"), {"EAlbaranD", &EAlbaranD}, {"EAlbaranH", &EAlbaranH}),
                          Numeros(QStringLiteral("Entradas"), {"EEntradaD", &EEntradaD}, {"EEntradaH", &EEntradaH}),
                          Proveedores(QStringLiteral("Código"), {"ECodigoD", &ECodigoD}, {"ECodigoH", &ECodigoH},
                                      listados::RangoProveedor(Busca)),
                          Fechas(QStringLiteral("Fecha"), {"EFechaD", &EFechaD}, {"EFechaH", &EFechaH},
                                 montaje::BuscaFecha(AbreFecha, [](TIBEditGet*) { return Entorno().FechaBusqueda; })),
                          montaje::FilaControl(QStringLiteral("Orden"), COrden),
                          montaje::FilaControl(QStringLiteral("Listado"), CListado),
                          montaje::FilaControl(QStringLiteral("Almacenes"), CAlmacenes)},
                         {FBProcesar, FBVolver});
    return p;
}

// The Pagarés page has no label row, so its ranges start at row 0 and the frame carries the title.
// Its date range reads FechaCompletaBusqueda instead of FechaBusqueda.
QWidget* TLDOCUMENTOSCOMPRAS::CreaPagares() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TRecibos"));
    CBancos = Lista(p, "CBancos");
    BProcesarPagares = BotonFormulario(p, "BProcesarPagares", QStringLiteral("Procesar"));
    IBBoton2 = BotonFormulario(p, "IBBoton2", QStringLiteral("&Cerrar"));

    montaje::MontaRangos(
        p, montaje::PaginaEnMarco(p, QStringLiteral(" Pagarés "), {BProcesarPagares, IBBoton2}), 0,
        {Numeros(QStringLiteral("Entradas"), {"CEntradaD", &CEntradaD}, {"CEntradaH", &CEntradaH}),
         Proveedores(QStringLiteral("Código"), {"CCodigoD", &CCodigoD}, {"CCodigoH", &CCodigoH},
                     listados::RangoProveedor(Busca)),
         Fechas(QStringLiteral("Fecha"), {"CFechaD", &CFechaD}, {"CFechaH", &CFechaH},
                montaje::BuscaFecha(AbreFecha, [](TIBEditGet*) { return Entorno().FechaCompletaBusqueda; }), true),
         montaje::FilaControl(QStringLiteral("Bancos"), CBancos)},
        {BProcesarPagares, IBBoton2});
    return p;
}

// Reads the two line options into Impresion. With no Aplicacion, the options are left at whatever
// Impresion already holds.
void TLDOCUMENTOSCOMPRAS::LeeOpcionesLineas() {
    try {
        TIBAplicacion* ap = DMFactu().Aplicacion.get();
        if (!ap) return;
        // LeeValor takes no argument; the item it reads is chosen by setting CodigoItem just
        // before each call. Each assignment must therefore stay paired with its read, inside the
        // open/close of the configuration.
        ap->AbreConfiguracion();
        ap->Usuario = QStringLiteral("SYSDBA");
        ap->CodigoItem = QStringLiteral("OrdenarLV");
        Impresion.OrdenarLineas = ap->LeeValor();
        ap->CodigoItem = QStringLiteral("AcumularLV");
        Impresion.AcumularLineas = ap->LeeValor();
        ap->CierraConfiguracion();
    } catch (const std::exception& e) {
        // Line order only: the documents print in their natural order, the log keeps why.
        qCWarning(lcCompras, "Opciones de líneas de los documentos de compras sin leer: %s", e.what());
    }
}

// Fills the warehouse and bank lists. Each displayed item gets a code at the same index in
// ListaCodigos, which is how Filtro and FiltroPagares turn an index into a code.
void TLDOCUMENTOSCOMPRAS::CargaAlmacenesBancos() {
    CAlmacenes->Limpia();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    CAlmacenes->ListaCodigos << QStringLiteral("0");
    CBancos->Limpia();
    try {
        for (const TCodigoLista& a : ListasCompras::Almacenes()) {
            CAlmacenes->addItem(a.Denominacion);
            CAlmacenes->ListaCodigos << a.Codigo;
        }
        for (const TCodigoLista& b : ImpresionDocumentosCompras::Bancos()) {
            CBancos->addItem(b.Denominacion);
            CBancos->ListaCodigos << b.Codigo;
        }
    } catch (const std::exception& e) {
        // The form opens with what was read: the user learns why a list is short.
        qCWarning(lcCompras, "Listado documentos compras: listas sin cargar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // Runs after a failure too, so a partly filled list still starts on its first item.
    CAlmacenes->setCurrentIndex(0);
    CBancos->setCurrentIndex(0);
}

// Sets tipo_ and greys the number ranges it does not read. For kind 0 both delivery notes and
// entries stay on. Kind 1 greys entries. Kinds 2 and 3 grey delivery notes. Orders are greyed for
// every kind.
void TLDOCUMENTOSCOMPRAS::PonTipoDocumento(int Tipo) {
    tipo_ = Tipo;
    // Orders are never printed here; each kind greys the number range it does not read.
    Enciende(EPedidoD, false);
    Enciende(EPedidoH, false);
    Enciende(EAlbaranD, Tipo != 2 && Tipo != 3);
    Enciende(EAlbaranH, Tipo != 2 && Tipo != 3);
    Enciende(EEntradaD, Tipo != 1);
    Enciende(EEntradaH, Tipo != 1);
    // Only kinds 1 and 2 get a number order as their first choice, before Codigo and Fecha. Filtro
    // shifts the other kinds by one so the numbers sent stay comparable.
    COrden->clear();
    if (Tipo == 2) COrden->addItem(QStringLiteral("Entrada"));
    if (Tipo == 1) COrden->addItem(QStringLiteral("Albaran"));
    COrden->addItems({QStringLiteral("Codigo"), QStringLiteral("Fecha")});
    COrden->setCurrentIndex(0);
}

// Shows the main page again and re-applies the stored tipo_, so the greying follows the current
// kind and not whatever RecibosExecute left.
void TLDOCUMENTOSCOMPRAS::EntradasAlbaranesPedidosExecute() {
    PListaDocumentosCompras->setCurrentWidget(TEntradasAlbaranesPedidos);
    MCListadosCompras->Lista()->setCurrentIndex(0);
    Etiqueta->setText(QStringLiteral(" Facturas, Albaranes, Facturas "));
    PonTipoDocumento(tipo_);
    EEntradaD->setFocus(Qt::OtherFocusReason);
}

// Greys the order and delivery-note ranges. Entry, code and date stay as they were, and tipo_ is
// not changed.
void TLDOCUMENTOSCOMPRAS::RecibosExecute() {
    PListaDocumentosCompras->setCurrentWidget(TEntradasAlbaranesPedidos);
    MCListadosCompras->Lista()->setCurrentIndex(1);
    Etiqueta->setText(QStringLiteral(" Recibos "));
    for (TIBEditGet* e : {EPedidoD, EPedidoH, EAlbaranD, EAlbaranH}) Enciende(e, false);
    EEntradaD->setFocus(Qt::OtherFocusReason);
}

// Collects the main page into the filter. The period comes from TAp, not from a control on this
// form.
TFiltroDocumentosCompras TLDOCUMENTOSCOMPRAS::Filtro() const {
    TFiltroDocumentosCompras f;
    f.Tipo = tipo_;
    f.EntradaD = EEntradaD->text();
    f.EntradaH = EEntradaH->text();
    // A greyed delivery-note range is sent empty, so kinds 2 and 3 never filter by delivery-note
    // numbers the user cannot see. The entry range is always sent as typed.
    f.AlbaranD = EAlbaranD->isEnabled() ? EAlbaranD->text() : QString();
    f.AlbaranH = EAlbaranH->isEnabled() ? EAlbaranH->text() : QString();
    f.CodigoD = ECodigoD->text();
    f.CodigoH = ECodigoH->text();
    f.FechaD = EFechaD->text();
    f.FechaH = EFechaH->text();
    // The first order of delivery notes and entries is by number; the other kinds start at "Codigo".
    const int orden = qMax(0, COrden->currentIndex());
    f.Orden = tipo_ == 1 || tipo_ == 2 ? orden : orden + 1;
    f.Listado = qMax(0, CListado->currentIndex());
    const int almacen = CAlmacenes->currentIndex();
    f.Almacen = almacen > 0 ? CAlmacenes->ListaCodigos.value(almacen) : QString();
    f.Periodo = TAp().Periodo;
    return f;
}

// Collects the Pagarés page. An index of -1 gives an empty CuentaBanco, because QStringList::value
// returns an empty string when the index is out of range.
TFiltroPagares TLDOCUMENTOSCOMPRAS::FiltroPagares() const {
    TFiltroPagares f;
    f.EntradaD = CEntradaD->text();
    f.EntradaH = CEntradaH->text();
    f.CodigoD = CCodigoD->text();
    f.CodigoH = CCodigoH->text();
    f.FechaD = CFechaD->text();
    f.FechaH = CFechaH->text();
    f.CuentaBanco = CBancos->ListaCodigos.value(CBancos->currentIndex());
    f.Periodo = TAp().Periodo;
    return f;
}

// A failure shows its message once and leaves the form open. The count of printed documents goes
// only to the log.
void TLDOCUMENTOSCOMPRAS::FBProcesarClick() {
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int n = Impresion.Imprime(Filtro());
        QApplication::restoreOverrideCursor();
        qCInfo(lcCompras, "Listado documentos compras: %d impresos", n);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        qCWarning(lcCompras, "Listado documentos compras: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // Filters are saved after both success and failure, so a failed run still keeps the ranges the
    // user typed.
    GuardaFiltros();
}

// Runs with no wait cursor and saves no filters. Only an error message reaches the user.
void TLDOCUMENTOSCOMPRAS::BProcesarPagaresClick() {
    if (CBancos->currentIndex() < 0) return;  // no bank account: nothing to print with
    try {
        const int n = Impresion.ImprimePagares(FiltroPagares());
        qCInfo(lcCompras, "Pagarés impresos: %d", n);
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Emisión de pagarés: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

namespace {

// Names the form's key and the controls saved and restored. EPedido, COrden, CAlmacenes and
// CBancos are left out, so their state is rebuilt by code on each opening.
core::ComponentesFormulario Componentes(const TLDOCUMENTOSCOMPRAS& f) {
    return {QStringLiteral("LDOCUMENTOSCOMPRAS"),
            {f.EAlbaranD, f.EAlbaranH, f.EEntradaD, f.EEntradaH, f.ECodigoD, f.ECodigoH, f.EFechaD, f.EFechaH,
             f.CListado, f.CEntradaD, f.CEntradaH, f.CCodigoD, f.CCodigoH, f.CFechaD, f.CFechaH}};
}

}  // namespace

// RecuperaFiltros and GuardaFiltros share one Componentes list, so a control added there is both
// restored and saved.
void TLDOCUMENTOSCOMPRAS::RecuperaFiltros() { listados::RecuperaFiltros(lcCompras, Componentes(*this)); }

void TLDOCUMENTOSCOMPRAS::GuardaFiltros() { listados::GuardaFiltros(lcCompras, Componentes(*this)); }

// Registers a factory under the class name. The registry creates the dialog with the given parent.
void RegistraTLDOCUMENTOSCOMPRAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("TLDOCUMENTOSCOMPRAS"), [](QWidget* padre) -> QWidget* {
        return new TLDOCUMENTOSCOMPRAS(padre);
    });
}
