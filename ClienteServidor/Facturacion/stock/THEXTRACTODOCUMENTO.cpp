/*
 * Shows one of several views in a single dialog: purchase or sales document lines, an article's
 * stock movements, or a compact purchase strip. Each view is a page of a tab control whose tab bar
 * is hidden, so only code switches pages. The window owns a ConjuntosExtracto whose datasets reach
 * the six grids through three FuenteDatos sources, and the header and line grids of a page share
 * one source and differ only in their columns. On first show, FormActivate reads the mode from the
 * caption and runs the matching loader, unless MuestraExtractoCompras has already set up the
 * strip. Enter on a line grid copies the line's price and discount into DMFactu and accepts the
 * dialog, and done closes every dataset.
 */
#include "ClienteServidor/Facturacion/stock/THEXTRACTODOCUMENTO.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/AlmacenesStock.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConjuntosExtracto.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace ExtractoDocumento;

namespace {

// Points at the most recently constructed window; QPointer turns null once that window is
// destroyed, so Instancia then returns null.
QPointer<THEXTRACTODOCUMENTO> abierta;

// One grid column: the dataset field name, its caption and its width.
struct Col {
    const char* campo;
    const char* titulo;
    int ancho;
};

// Builds a read-only query grid on the given source with the columns in the order listed, so a
// column's index is its position in the list. Loaded runs only after all columns are added.
TIBGridGet* Rejilla(QWidget* padre, const char* nombre, FuenteDatos* fuente, std::initializer_list<Col> columnas) {
    auto* g = new TIBGridGet(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->SetDataSource(fuente);
    for (const Col& c : columnas) g->Columns.Add(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.ancho);
    g->ReadOnly = true;
    g->TipoEdicion = teConsulta;
    g->Loaded();
    return g;
}

// Reads a numeric field of the dataset's current record and gives 0 when the field is absent or
// null, so a null Descuento yields 0 rather than an error.
double Numero(fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

THEXTRACTODOCUMENTO* THEXTRACTODOCUMENTO::Instancia() { return abierta.data(); }

THEXTRACTODOCUMENTO::THEXTRACTODOCUMENTO(QWidget* parent)
    : QDialog(parent), conjuntos_(std::make_unique<ConjuntosExtracto>(DMFactu().DataFactu)) {
    setObjectName(QStringLiteral("HEXTRACTODOCUMENTO"));
    setWindowTitle(QStringLiteral("Extracto"));
    // Registers this window for Instancia; a window constructed later replaces it.
    abierta = this;
    // Default output step: the report asks for its destination, and printing goes ahead unless the
    // user cancels. Callers may replace this, and BImprimirClick prints nothing when it is empty
    // or returns false.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    // Each source is parented to the window and bound to its dataset before CreaControles hands
    // the sources to the grids.
    SCompras = new FuenteDatos(this);
    SCompras->setDataSet(&conjuntos_->QCompras);
    SVentas = new FuenteDatos(this);
    SVentas->setDataSet(&conjuntos_->QVentas);
    SExtracto = new FuenteDatos(this);
    SExtracto->setDataSet(&conjuntos_->QExtracto);
    CreaControles();
    resize(960, 560);
}

THEXTRACTODOCUMENTO::~THEXTRACTODOCUMENTO() {
    // The grids let go of the datasets before they go.
    for (TIBGridGet* g : {BCabCompra, BLinCompra, BCabVenta, BLinVenta, BExtractoArticulo, BExtractoCompras})
        g->SetDataSource(nullptr);
    // conjuntos_ is destroyed right after this body, while the grids and sources are child objects
    // that live on until the QDialog base destructor. Their links to its datasets are therefore
    // cut here.
    for (FuenteDatos* f : {SCompras, SVentas, SExtracto}) f->setDataSet(nullptr);
}

void THEXTRACTODOCUMENTO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    PExtracto = new TIBPaginaControlGet(this);
    PExtracto->setObjectName(QStringLiteral("PExtracto"));

    TDocumentoCompra = new QWidget;
    TDocumentoCompra->setObjectName(QStringLiteral("TDocumentoCompra"));
    auto* lc = new QVBoxLayout(TDocumentoCompra);
    BCabCompra = Rejilla(TDocumentoCompra, "BCabCompra", SCompras,
                         {{"Albaran", "Albarán", 70}, {"FechaAlb", "Fecha Alb.", 80}, {"Entrada", "Entrada ", 70},
                          {"FechaFra", "Fecha Ent.", 80}, {"SuAlbaran", "SuAlbarán", 90}, {"SuFactura", "Su Factura", 90},
                          {"Codigo", "Código", 70}, {"Proveedor", "Proveedor", 300}});
    // Uses the same source as BCabCompra, so both grids show the rows of QCompras: one with header
    // columns and one with line columns. The sales page pairs its two grids on SVentas the same
    // way.
    BLinCompra = Rejilla(TDocumentoCompra, "BLinCompra", SCompras,
                         {{"Articulo", "Articulo", 110}, {"Denominacion", "Denominación", 300},
                          {"TotalUnidades", "Unid.", 80}, {"Precio", "Precio", 80}, {"Descuento", "Dto.", 60},
                          {"Importe", "Importe", 90}, {"Iva", "Iva", 50}});
    lc->addWidget(BCabCompra, 1);
    lc->addWidget(BLinCompra, 1);
    PExtracto->addTab(TDocumentoCompra, QStringLiteral("DocumentoCompra"));

    TDocumentoVenta = new QWidget;
    TDocumentoVenta->setObjectName(QStringLiteral("TDocumentoVenta"));
    auto* lv = new QVBoxLayout(TDocumentoVenta);
    BCabVenta = Rejilla(TDocumentoVenta, "BCabVenta", SVentas,
                        {{"Albaran", "Albarán", 70}, {"FechaAlb", "Fecha Alb.", 80}, {"Factura", "Factura", 70},
                         {"FechaFra", "Fecha Fra..", 80}, {"Codigo", "Código", 70}, {"Cliente", "Cliente", 300}});
    BLinVenta = Rejilla(TDocumentoVenta, "BLinVenta", SVentas,
                        {{"Articulo", "Articulo", 110}, {"Denominacion", "Denominación", 280},
                         {"TotalUnidades", "Unid.", 80}, {"Precio", "Precio", 80}, {"PrecioPieza", "Pr. Pieza", 80},
                         {"Descuento", "Dto.", 60}, {"Importe", "Importe", 90}, {"Iva", "Iva", 50}});
    lv->addWidget(BCabVenta, 1);
    lv->addWidget(BLinVenta, 1);
    PExtracto->addTab(TDocumentoVenta, QStringLiteral("DocumentoVenta"));

    TabExtractoArticulo = new QWidget;
    TabExtractoArticulo->setObjectName(QStringLiteral("TabExtractoArticulo"));
    auto* la = new QVBoxLayout(TabExtractoArticulo);
    auto* panel = new QHBoxLayout;
    BImprimir = new TIBBoton(TabExtractoArticulo);
    BImprimir->setObjectName(QStringLiteral("BImprimir"));
    BImprimir->setText(QStringLiteral("Imprimir"));
    BImprimir->setAutoDefault(false);
    LArticulo = new QLabel(TabExtractoArticulo);
    LArticulo->setObjectName(QStringLiteral("LArticulo"));
    LDenominacion = new QLabel(TabExtractoArticulo);
    LDenominacion->setObjectName(QStringLiteral("LDenominacion"));
    CAlmacenes = new TIBXComboGet(TabExtractoArticulo);
    CAlmacenes->setObjectName(QStringLiteral("CAlmacenes"));
    CTipos = new TIBXComboGet(TabExtractoArticulo);
    CTipos->setObjectName(QStringLiteral("CTipos"));
    // The item order must follow the TipoMovimiento enum, because CargaExtractoArticulo and
    // BImprimirClick cast the current index straight to it; index 0 is the starting choice.
    CTipos->addItems(TextosTipoMovimiento());
    CTipos->setCurrentIndex(0);
    panel->addWidget(BImprimir);
    panel->addWidget(LArticulo);
    panel->addWidget(LDenominacion, 1);
    panel->addWidget(CAlmacenes);
    panel->addWidget(CTipos);
    la->addLayout(panel);
    BExtractoArticulo = Rejilla(TabExtractoArticulo, "BExtractoArticulo", SExtracto,
                                {{"ExTipo", "T", 24}, {"ExFactura", "Fac/Ent.", 70}, {"ExAlbaran", "Albarán", 70},
                                 {"ExOrden", "Parte", 60}, {"ExTraspase", "Traspase", 80}, {"ExFecha", "Fecha", 80},
                                 {"ExUnidades", "Unid.", 80}, {"ExPrecio", "Precio", 80}, {"ExDescuento", "Dto.", 60},
                                 {"ExReferenciaCliente", "Ref. Cli.", 60}, {"ExTercero", "Denominación", 260}});
    la->addWidget(BExtractoArticulo, 1);
    PExtracto->addTab(TabExtractoArticulo, QStringLiteral("Extracto Articulo"));

    TabExtractoCompras = new QWidget;
    TabExtractoCompras->setObjectName(QStringLiteral("TabExtractoCompras"));
    auto* le = new QVBoxLayout(TabExtractoCompras);
    LDenominacionCompras = new QLabel(TabExtractoCompras);
    LDenominacionCompras->setObjectName(QStringLiteral("LDenominacionCompras"));
    le->addWidget(LDenominacionCompras);
    // Also reads QCompras, so the strip and the purchase document page show the same rows
    // whichever page is current.
    BExtractoCompras = Rejilla(TabExtractoCompras, "BExtractoCompras", SCompras,
                               {{"Albaran", "Albarán", 70}, {"SuAlbaran", "Su Albarán", 90}, {"FechaAlb", "Fecha", 80},
                                {"Entrada", "Entrada", 70}, {"SuFactura", "Su Factura", 90}, {"FechaFra", "FechaFra", 80},
                                {"Proveedor", "Denominación", 260}, {"Precio", "Precio", 80}, {"Descuento", "Dto.", 60}});
    le->addWidget(BExtractoCompras, 1);
    PExtracto->addTab(TabExtractoCompras, QStringLiteral("Extracto Compras"));
    PExtracto->Loaded();
    // Pages are switched only by code, through FormActivate, CargaCompras and CargaVentas.
    PExtracto->tabBar()->hide();
    raiz->addWidget(PExtracto, 1);

    // Enter reaches eventFilter only from these three line grids; the header grids and the article
    // extract grid keep their own key handling.
    for (TIBGridGet* g : {BLinCompra, BLinVenta, BExtractoCompras}) g->installEventFilter(this);
    connect(BImprimir, &QPushButton::clicked, this, [this] { BImprimirClick(); });
    // Changing the warehouse or the movement type re-runs the movement query; choosing a type also
    // moves focus to the grid.
    connect(CAlmacenes, &QComboBox::activated, this, [this] { CargaExtractoArticulo(); });
    connect(CTipos, &QComboBox::activated, this, [this] {
        CargaExtractoArticulo();
        BExtractoArticulo->setFocus();
    });
}

// A dynamic property ArticuloExtracto set by the caller takes precedence over
// DMFactu().ArticuloBusqueda. Either value is trimmed, so "  A1 " becomes "A1".
QString THEXTRACTODOCUMENTO::ArticuloExtracto() const {
    const QVariant v = property("ArticuloExtracto");
    return (v.isValid() ? v.toString() : DMFactu().ArticuloBusqueda.texto()).trimmed();
}

// Activation happens once: FormActivate sets activado_, so hiding the window and showing it again
// does not reload anything.
void THEXTRACTODOCUMENTO::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activado_) FormActivate();
}

void THEXTRACTODOCUMENTO::FormActivate() {
    activado_ = true;
    if (tira_) return;  // the purchase strip is loaded by its own call
    // The caption is the contract with the caller, so it must be set before the window is first
    // shown.
    modo_ = ModoDeTitulo(windowTitle());
    // The warehouse combo matters only to the movement extract.
    CAlmacenes->setVisible(modo_ == Modo::ExtractoArticulo);
    switch (modo_) {
        case Modo::ComprasProveedor: CargaComprasProveedor(); break;
        case Modo::ComprasArticulo: CargaDocumentoCompra(); break;
        case Modo::ComprasProveedorArticulo: CargaComprasProveedorArticulo(); break;
        case Modo::VentasCliente: CargaVentasCliente(); break;
        case Modo::VentasArticulo: CargaVentasArticulo(); break;
        case Modo::VentasClienteArticulo:
        // Both modes share one loader, which decides the anticipo case itself from ModoAnticipo
        // and a sales option, not from this mode.
        case Modo::AnticipoCliente: CargaVentasClienteArticulo(); break;
        case Modo::ExtractoArticulo: {
            PExtracto->setCurrentWidget(TabExtractoArticulo);
            if (QTableView* g = BExtractoArticulo) g->setColumnHidden(4, true);  // the transfer number
            // Warehouses are loaded before the query because CargaExtractoArticulo reads the
            // combo's current index.
            CargaAlmacenes();
            const QString codigo = DMFactu().CodigoBusqueda.texto().trimmed();
            QString denominacion;
            try {
                DMFactu().SacaDenominacionArticulo(codigo, denominacion);
            } catch (const std::exception& e) {
                // The movements are still worth showing: the name is said to be unread, not absent.
                qCWarning(lcStock) << "Denominación del extracto:" << e.what();
                core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
            }
            LArticulo->setText(codigo);
            LDenominacion->setText(denominacion);
            CargaExtractoArticulo();
            break;
        }
        case Modo::Ninguno: break;
    }
}

// Applies display formats to both the purchase and the sales dataset, whether or not each is open.
// findField gives null for a field a dataset lacks, so such fields are skipped; PrecioPieza, for
// example, is listed only by the sales line grid. The grids are then refreshed so the new formats
// show.
void THEXTRACTODOCUMENTO::FormatosLineas() {
    const QString unidades = FormatoUnidades(Formatos().TipoPictureUnidadesLV);
    for (TIBDataGet* d : {&conjuntos_->QCompras, &conjuntos_->QVentas}) {
        if (fb::Field* f = d->findField(QStringLiteral("TotalUnidades"))) f->displayFormat = unidades;
        for (const char* c : {"Precio", "Importe", "PrecioPieza"})
            if (fb::Field* f = d->findField(QLatin1String(c))) f->displayFormat = QStringLiteral("###,##0.00");
        if (fb::Field* f = d->findField(QStringLiteral("Descuento"))) f->displayFormat = QStringLiteral("#0.00");
    }
    for (TIBGridGet* g : {BCabCompra, BLinCompra, BCabVenta, BLinVenta, BExtractoCompras}) g->RefrescaColumnas();
}

void THEXTRACTODOCUMENTO::CargaCompras(const TFiltroExtracto& f, bool Recientes) {
    // In strip mode the purchases go to the compact page; otherwise they go to the document page.
    PExtracto->setCurrentWidget(tira_ ? TabExtractoCompras : TDocumentoCompra);
    try {
        // A failed query is logged and reported with a fixed message, but formatting and row
        // selection still run on whatever state the dataset is left in.
        conjuntos_->Abre(conjuntos_->QCompras, ConsultaCompras(f, Recientes));
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Extracto de compras:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Vista Extracto Documentos Compras ..."));
    }
    FormatosLineas();
    BLinCompra->ActivaSeleccionFila();
}

void THEXTRACTODOCUMENTO::CargaVentas(const TFiltroExtracto& f, bool Recientes) {
    PExtracto->setCurrentWidget(TDocumentoVenta);
    try {
        conjuntos_->Abre(conjuntos_->QVentas, ConsultaVentas(f, Recientes));
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Extracto de ventas:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Vista Extracto Documentos Ventas ..."));
    }
    FormatosLineas();
    BLinVenta->ActivaSeleccionFila();
}

void THEXTRACTODOCUMENTO::CargaComprasProveedor() {
    // Filtro takes the mode, supplier, customer, article and period in that order, with 0 or an
    // empty string for an unused key; here only the supplier is set.
    CargaCompras(Filtro(Modo::ComprasProveedor, DMFactu().ProveedorBusqueda, 0, QString(), TAp().Periodo), false);
}

void THEXTRACTODOCUMENTO::CargaDocumentoCompra() {
    CargaCompras(Filtro(Modo::ComprasArticulo, 0, 0, ArticuloExtracto(), TAp().Periodo), false);
    BLinCompra->setFocus();
}

void THEXTRACTODOCUMENTO::CargaComprasProveedorArticulo() {
    CargaCompras(Filtro(Modo::ComprasProveedorArticulo, DMFactu().ProveedorBusqueda, 0, ArticuloExtracto(), TAp().Periodo),
                 false);
    BLinCompra->setFocus();
}

void THEXTRACTODOCUMENTO::CargaVentasCliente() {
    // Among the caption-driven loaders, only this one asks for the recent documents; the purchase
    // strip asks for them too.
    CargaVentas(Filtro(Modo::VentasCliente, 0, DMFactu().ClienteBusqueda, QString(), TAp().Periodo), true);
}

void THEXTRACTODOCUMENTO::CargaVentasArticulo() {
    CargaVentas(Filtro(Modo::VentasArticulo, 0, 0, ArticuloExtracto(), TAp().Periodo), false);
}

void THEXTRACTODOCUMENTO::CargaVentasClienteArticulo() {
    // The anticipo query applies only when both the ModoAnticipo property and the
    // ReferenciaClienteCV option say yes. In that case DMFactu().EnteroBusqueda is added as an
    // extra key; otherwise no extra key is passed.
    const bool anticipo = ModoAnticipo && FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV);
    CargaVentas(Filtro(anticipo ? Modo::AnticipoCliente : Modo::VentasClienteArticulo, 0, DMFactu().ClienteBusqueda,
                       ArticuloExtracto(), TAp().Periodo,
                       anticipo ? std::optional<qint32>(DMFactu().EnteroBusqueda) : std::nullopt),
                false);
}

void THEXTRACTODOCUMENTO::CargaAlmacenes() {
    CAlmacenes->clear();
    codigos_.clear();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    codigos_.push_back(0);
    try {
        for (const AlmacenesStock::TAlmacen& a : AlmacenesStock::Almacenes(DMFactu().DataFactu)) {
            CAlmacenes->addItem(a.Denominacion);
            codigos_.push_back(a.Codigo);
        }
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Almacenes del extracto:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    const int posicion = FuncionesTexto::TextoToEntero(TAp().AlmacenUsuario);
    CAlmacenes->setCurrentIndex(posicion >= 0 && posicion < CAlmacenes->count() ? posicion : 0);
}

void THEXTRACTODOCUMENTO::CargaExtractoArticulo() {
    const int i = CAlmacenes->currentIndex();
    const qint32 almacen = i > 0 && size_t(i) < codigos_.size() ? codigos_[size_t(i)] : 0;
    try {
        conjuntos_->Abre(conjuntos_->QExtracto,
                         ConsultaMovimientos(DMFactu().CodigoBusqueda.texto(), TAp().Periodo, almacen, TAp().NumeroAlmacenes,
                                             static_cast<TipoMovimiento>(qMax(0, CTipos->currentIndex()))));
        const QString unidades = FormatoUnidades(Formatos().TipoPictureUnidadesLV);
        // Only ExUnidades gets a display format here, from the same units picture the line grids
        // use.
        if (fb::Field* f = conjuntos_->QExtracto.findField(QStringLiteral("ExUnidades"))) f->displayFormat = unidades;
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Extracto del artículo:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Vista Extracto Articulos ..."));
    }
    BExtractoArticulo->RefrescaColumnas();
    // Column 4 of the list given to Rejilla is ExTraspase; it is hidden again after every reload,
    // as FormActivate also does.
    BExtractoArticulo->setColumnHidden(4, true);
}

// When this is called before the window is shown, tira_ makes the later FormActivate return at
// once, so the caption is never read. It also makes CargaCompras use the compact page.
void THEXTRACTODOCUMENTO::MuestraExtractoCompras(const QString& Articulo, const QString& Denominacion) {
    tira_ = true;
    modo_ = Modo::ComprasArticulo;
    LDenominacionCompras->setText(Denominacion);
    // The window is shrunk to the strip grid's preferred height plus a fixed margin and moved
    // toward the bottom of the screen, keeping its x position.
    const int alto = BExtractoCompras->sizeHint().height();
    resize(width(), alto + 40);
    if (const QScreen* s = screen()) move(x(), s->geometry().height() - alto - 70);
    TFiltroExtracto f = Filtro(Modo::ComprasArticulo, 0, 0, Articulo, TAp().Periodo);
    // Asks for recent documents only, as CargaVentasCliente does.
    CargaCompras(f, true);
    if (fb::Field* d = conjuntos_->QCompras.findField(QStringLiteral("Descuento"))) d->displayFormat = QStringLiteral("#0.00");
    BExtractoCompras->setFocus();
}

// Both purchase pages read QCompras, so the fallback covers the document page and the strip; a
// closed dataset counts as 0 rows.
int THEXTRACTODOCUMENTO::Filas() const {
    const QWidget* p = PExtracto->currentWidget();
    const TIBDataGet& d = p == TabExtractoArticulo ? conjuntos_->QExtracto
                          : p == TDocumentoVenta   ? conjuntos_->QVentas
                                                   : conjuntos_->QCompras;
    return d.active() ? d.recordCount() : 0;
}

void THEXTRACTODOCUMENTO::EligeLinea(TIBGridGet* Rejilla) {
    // The strip grid accepts without touching DMFactu; the other line grids copy values from the
    // current record of the dataset behind them.
    if (Rejilla != BExtractoCompras) {
        TIBDataGet& d = Rejilla == BLinVenta ? conjuntos_->QVentas : conjuntos_->QCompras;
        // An empty or closed dataset leaves the window open.
        if (!d.active() || d.isEmpty()) return;
        TDMFactu& f = DMFactu();
        // Each value is written to both the Busqueda field and the Elegido field; a null price
        // gives 0 through Numero.
        f.PrecioBusqueda = f.PrecioElegido = Numero(d, "Precio");
        f.DescuentoBusqueda = f.DescuentoElegido = Numero(d, "Descuento");
    }
    accept();
}

// The filter is installed only on BLinCompra, BLinVenta and BExtractoCompras, so o is one of those
// grids here. Return or Enter is consumed so the grid does not handle it too.
bool THEXTRACTODOCUMENTO::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EligeLinea(static_cast<TIBGridGet*>(o));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void THEXTRACTODOCUMENTO::BImprimirClick() {
    const int i = CAlmacenes->currentIndex();
    const qint32 almacen = i > 0 && size_t(i) < codigos_.size() ? codigos_[size_t(i)] : 0;
    try {
        // The listing rebuilds the movement query from the same inputs CargaExtractoArticulo uses:
        // the search code, the period, and the current warehouse and type combos.
        IBQReportGet l;
        PreparaListado(l, DMFactu().DataFactu,
                       ConsultaMovimientos(DMFactu().CodigoBusqueda.texto(), TAp().Periodo, almacen, TAp().NumeroAlmacenes,
                                           static_cast<TipoMovimiento>(qMax(0, CTipos->currentIndex()))),
                       LArticulo->text(), LDenominacion->text(),
                       TAp().NumeroAlmacenes > 1 ? CAlmacenes->currentText() : QString(), TAp().Periodo,
                       TAp().NombreEmpresa);
        if (EligeSalida && EligeSalida(l)) l.Imprime();
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Extracto del artículo impreso:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Closing the datasets here covers accept, reject and the Enter path through EligeLinea, since all
// of them end in done.
void THEXTRACTODOCUMENTO::done(int r) {
    conjuntos_->Cierra();
    QDialog::done(r);
}
