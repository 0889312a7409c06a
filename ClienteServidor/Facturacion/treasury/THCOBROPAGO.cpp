// The window: its two pages with their filters, tool bars and lists, and the customers' and
// suppliers' search.
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGOFilas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/ModeloGrid.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

using cobropago::HayFila;
using cobropago::Texto;

// Each filter field gets the given picture and the object name it is looked up by, with
// PermiteBlanco set so the field may be left empty.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture) {
    auto* e = new TIBEditGet(padre, picture);
    e->setObjectName(QLatin1String(nombre));
    e->PermiteBlanco = true;
    return e;
}

// Fills the list and makes the first entry current. On an empty list, as with the payment-form
// lists before RellenaCombos fills them, Qt leaves no entry current.
QComboBox* Lista(QWidget* padre, const char* nombre, const QStringList& entradas) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(entradas);
    c->setCurrentIndex(0);
    return c;
}

// A text-only tool button, appended to the right of what the bar already holds, so the order of
// calls is the order on screen.
QToolButton* Herramienta(QToolBar* barra, const char* nombre, const QString& texto) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

// The filter panel: the ranges in rows ("Desde" and "Hasta" columns), the lists beside them and
// the two search buttons at the right.
struct PanelFiltro {
    // The grid of the page's panel, not owned here; the caller has already put the "Desde" and
    // "Hasta" headers in row 0.
    QGridLayout* g;
    // Both counters start at 1, below the headers. The ranges and the lists advance separately, so
    // the lists share rows with the first ranges instead of following them.
    int fila = 1, filaLista = 1;
    // Label in column 0, "Desde" widget in column 1, "Hasta" widget in column 2. For example, the
    // five ranges of a page take rows 1 to 5.
    void Par(const QString& etiqueta, QWidget* d, QWidget* h) {
        g->addWidget(new QLabel(etiqueta), fila, 0);
        g->addWidget(d, fila, 1);
        g->addWidget(h, fila, 2);
        ++fila;
    }
    // Label in column 3, list in column 4. The three lists of a page take rows 1 to 3.
    void Lista(const QString& etiqueta, QWidget* c) {
        g->addWidget(new QLabel(etiqueta), filaLista, 3);
        g->addWidget(c, filaLista, 4);
        ++filaLista;
    }
    // The buttons go in fixed rows 4 and 5, spanning columns 3 and 4, just under the three lists;
    // a fourth list would land on the first button's row. Stretch in column 5 keeps the filter
    // columns at their natural width.
    void Botones(QWidget* buscar, QWidget* contabilizar) {
        g->addWidget(buscar, 4, 3, 1, 2);
        g->addWidget(contabilizar, 5, 3, 1, 2);
        g->setColumnStretch(5, 1);
    }
};

}  // namespace

THCOBROPAGO::THCOBROPAGO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCOBROPAGO"));
    setWindowTitle(QStringLiteral("Cobros o Pagos"));
    resize(800, 568);

    auto* raiz = new QVBoxLayout(this);
    LTitulo = new QLabel(QStringLiteral("Mantenimiento Sucesos Tesoreria"), this);
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    LTitulo->setFont(grande);
    raiz->addWidget(LTitulo);

    // The two actions are added to the dialog before the menu combo is loaded: ActionList points
    // it at this window, and its Items carry the same names as the actions' object names.
    Cobros = new QAction(QStringLiteral("Cobros"), this);
    Cobros->setObjectName(QStringLiteral("Cobros"));
    Pagos = new QAction(QStringLiteral("Pagos"), this);
    Pagos->setObjectName(QStringLiteral("Pagos"));
    addAction(Cobros);
    addAction(Pagos);
    connect(Cobros, &QAction::triggered, this, [this] { CobrosExecute(); });
    connect(Pagos, &QAction::triggered, this, [this] { PagosExecute(); });
    MCCobroPago = new TIBMenuCombo(this);
    MCCobroPago->setObjectName(QStringLiteral("MCCobroPago"));
    MCCobroPago->Etiqueta = QStringLiteral("&Menu Listado");
    MCCobroPago->ActionList = this;
    MCCobroPago->Items = {QStringLiteral("Cobros"), QStringLiteral("Pagos")};
    MCCobroPago->Loaded();
    raiz->addWidget(MCCobroPago);

    // The pages are switched only through the menu combo and the two actions; FormCreate hides the
    // tab bar.
    PCobroPago = new QTabWidget(this);
    PCobroPago->setObjectName(QStringLiteral("PCobroPago"));
    // The pages are created without a parent; addTab gives the tab widget ownership of them.
    TabCobro = new QWidget;
    TabCobro->setObjectName(QStringLiteral("TabCobro"));
    TabPago = new QWidget;
    TabPago->setObjectName(QStringLiteral("TabPago"));
    PCobroPago->addTab(TabCobro, QStringLiteral("Cobro"));
    PCobroPago->addTab(TabPago, QStringLiteral("Pagos"));
    raiz->addWidget(PCobroPago, 1);

    // The lists exist before the pages are built, because the grids and MuestraPago read them
    // through the two data sources. The window owns both lists through unique_ptr; the data
    // sources only point at them.
    XCobrosPendientes = negocio::ListaPropia(DMFactu().DataFactu);
    XCobrosPendientes->setObjectName(QStringLiteral("XCobrosPendientes"));
    XPagosPendientes = negocio::ListaPropia(DMFactu().DataFactu);
    XPagosPendientes->setObjectName(QStringLiteral("XPagosPendientes"));
    SCobrosPendientes = new FuenteDatos(this);
    SCobrosPendientes->setDataSet(XCobrosPendientes.get());
    SPagosPendientes = new FuenteDatos(this);
    SPagosPendientes->setDataSet(XPagosPendientes.get());

    // Order matters here. The pages create the filter fields that the search hooks below use and
    // the tool bars that CreaBarras fills; the documents-and-effects part is built last, on top of
    // the bars.
    CreaPaginaCobro();
    CreaPaginaPago();
    CreaBarras();
    CreaDocumentosEfectos();

    // The default hook runs the dialog modally; only OK counts as true.
    EjecutaDatos = [](THDATOSTESORERIA& d) { return d.exec() == QDialog::Accepted; };
    // The input box opens with the current group already in it. On a cancel the group passed in is
    // left unchanged and the hook returns false.
    PideGrupo = [this](QString& grupo) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Cambio de Grupo"),
                                                QStringLiteral("Nuevo Grupo ..."), QLineEdit::Normal, grupo, &ok);
        if (ok) grupo = t;
        return ok;
    };

    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // Each "Desde" field passes its "Hasta" so one pick fills the whole range. The "Hasta" fields
    // pass nullptr and fill only themselves.
    EClienteD->AlBuscar = [this](QObject*) { BuscaTercero(EClienteD, EClienteH, true); };
    EClienteH->AlBuscar = [this](QObject*) { BuscaTercero(EClienteH, nullptr, true); };
    EProveedorD->AlBuscar = [this](QObject*) { BuscaTercero(EProveedorD, EProveedorH, false); };
    EProveedorH->AlBuscar = [this](QObject*) { BuscaTercero(EProveedorH, nullptr, false); };

    // Runs last, since it reads the finished grids, lists and fields.
    FormCreate();
}

THCOBROPAGO::~THCOBROPAGO() = default;

// Opens the general search as a customer search (type 0) or a supplier search (type 3), starting
// from the code already in the field. Example: EClienteD holds "120" and the user picks 345;
// EClienteD and EClienteH both become "345", and focus moves to EClienteH.
void THCOBROPAGO::BuscaTercero(TIBEditGet* Campo, TIBEditGet* Hasta, bool Clientes) {
    // With no search hook set, the field is left as it is.
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = Clientes ? 0 : 3;
    const qint32 codigo = FuncionesTexto::TextoToEntero(Campo->text());
    (Clientes ? p.ClienteBusqueda : p.ProveedorBusqueda) = codigo;
    const auto r = AbreBusqueda(p);
    // An empty result means the search was cancelled; neither field changes.
    if (!r) return;
    const QString elegido = QString::number(Clientes ? r->ClienteBusqueda : r->ProveedorBusqueda);
    // The field gives back on leaving what it held on entry unless typed into: it is left first,
    // for the next range field or the search button.
    if (Campo->hasFocus()) {
        // Focus goes to "Hasta" when there is one, otherwise to the page's search button, so the
        // new text is not replaced when the field is left.
        QWidget* siguiente = Hasta ? static_cast<QWidget*>(Hasta) : (Clientes ? BBuscarCobros : BBuscarPagos);
        siguiente->setFocus();
    }
    Campo->setText(elegido);
    if (Hasta) Hasta->setText(elegido);
}

void THCOBROPAGO::CreaPaginaCobro() {
    auto* l = new QVBoxLayout(TabCobro);
    auto* panel = new QWidget(TabCobro);
    panel->setObjectName(QStringLiteral("PanelEdits"));
    auto* g = new QGridLayout(panel);
    g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    // Rows on this page: Importe 1, Vencimiento 2, Factura 3, Cliente 4, Tesoreria 5. The lists
    // take rows 1 to 3 and the buttons rows 4 and 5.
    PanelFiltro p{g};
    EImporteCobroD = Campo(panel, "EImporteCobroD", tpEuros);
    EImporteCobroH = Campo(panel, "EImporteCobroH", tpEuros);
    p.Par(QStringLiteral("Importe"), EImporteCobroD, EImporteCobroH);
    EVencimientoCobroD = Campo(panel, "EVencimientoCobroD", tpFecha6);
    EVencimientoCobroH = Campo(panel, "EVencimientoCobroH", tpFecha6);
    p.Par(QStringLiteral("Vencimiento"), EVencimientoCobroD, EVencimientoCobroH);
    EFacturaCobroD = Campo(panel, "EFacturaCobroD", tpSinPicture);
    EFacturaCobroH = Campo(panel, "EFacturaCobroH", tpSinPicture);
    p.Par(QStringLiteral("Factura"), EFacturaCobroD, EFacturaCobroH);
    EClienteD = Campo(panel, "EClienteD", tpEntero);
    EClienteH = Campo(panel, "EClienteH", tpEntero);
    p.Par(QStringLiteral("Cliente"), EClienteD, EClienteH);
    ETesoreriaCobroD = Campo(panel, "ETesoreriaCobroD", tpSinPicture);
    ETesoreriaCobroH = Campo(panel, "ETesoreriaCobroH", tpSinPicture);
    // Both treasury bounds take at most nine characters.
    for (QLineEdit* e : {ETesoreriaCobroD, ETesoreriaCobroH}) e->setMaxLength(9);
    p.Par(QStringLiteral("Tesoreria"), ETesoreriaCobroD, ETesoreriaCobroH);
    CMedioCobro = Lista(panel, "CMedioCobro", CobrosPagos::MediosCobro());
    // Stays empty here; RellenaCombos, called from FormCreate, adds "Todas" and the payment forms.
    CFormaCobro = Lista(panel, "CFormaCobro", {});
    CDocumentoRecibido = Lista(panel, "CDocumentoRecibido", {"Todos", "Si", "No"});
    p.Lista(QStringLiteral("Medio Cobro"), CMedioCobro);
    p.Lista(QStringLiteral("Forma Cobro"), CFormaCobro);
    p.Lista(QStringLiteral("Doc. Recibido"), CDocumentoRecibido);
    BBuscarCobros = new QPushButton(QStringLiteral("&Buscar COBROS Pendientes"), panel);
    BBuscarCobros->setObjectName(QStringLiteral("BBuscarCobros"));
    BPendientesContabilizar = new QPushButton(QStringLiteral("&Buscar COBROS Pendientes CONTABILIZAR"), panel);
    BPendientesContabilizar->setObjectName(QStringLiteral("BPendientesContabilizar"));
    BPendientesContabilizar->setProperty("Tag", 0);
    p.Botones(BBuscarCobros, BPendientesContabilizar);
    connect(BBuscarCobros, &QPushButton::clicked, this, [this] { BBuscarCobrosClick(); });
    connect(BPendientesContabilizar, &QPushButton::clicked, this, [this] { BPendientesContabilizarClick(); });
    l->addWidget(panel);

    BarraCobro = new QToolBar(TabCobro);
    BarraCobro->setObjectName(QStringLiteral("BarraCobro"));
    l->addWidget(BarraCobro);

    // Sixteen columns, indices 0 to 15. COBRADO (14) and IMPAGADO (15) have width 0 and are
    // hidden, but they stay in Columns so the painting of the "C" column can find them by field
    // name.
    BCobroPendiente = RejillaConsulta(TabCobro, "BCobroPendiente", SCobrosPendientes,
                                      {{"TERCERO", "Cliente", 45},
                                       {"DENOMINACION", "Denominación", 130},
                                       {"COBRO", "Cobro", 75},
                                       {"VENCIMIENTO", "Vto.", 62},
                                       {"EMITIDORECIBIDO", "C", 20},
                                       {"NUMERORECIBO", "Nu.", 28},
                                       {"GRUPO", "G", 25},
                                       {"MEDIOPAGO", "Med.Pag.", 70},
                                       {"RECIBIDODOCUMENTO", "E/R", 30},
                                       {"FACTURA", "Factura", 55},
                                       {"FECHAFRA", "Fec.Fra.", 62},
                                       {"TESORERIA", "Tesoreria", 70},
                                       {"FECHACP", "Fec.CP", 62},
                                       {"ISELECCION", "S", 20},
                                       {"COBRADO", "", 0},
                                       {"IMPAGADO", "", 0}});
    // What the "C" box is drawn from, not shown.
    for (int i : {14, 15}) BCobroPendiente->Columns[i]->SetVisible(false);
    l->addWidget(BCobroPendiente, 1);
}

void THCOBROPAGO::CreaPaginaPago() {
    auto* l = new QVBoxLayout(TabPago);
    auto* panel = new QWidget(TabPago);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* g = new QGridLayout(panel);
    g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    PanelFiltro p{g};
    EImportePagoD = Campo(panel, "EImportePagoD", tpEuros);
    EImportePagoH = Campo(panel, "EImportePagoH", tpEuros);
    p.Par(QStringLiteral("Importe"), EImportePagoD, EImportePagoH);
    EVencimientoPagoD = Campo(panel, "EVencimientoPagoD", tpFecha6);
    EVencimientoPagoH = Campo(panel, "EVencimientoPagoH", tpFecha6);
    p.Par(QStringLiteral("Vencimiento"), EVencimientoPagoD, EVencimientoPagoH);
    EFacturaPagoD = Campo(panel, "EFacturaPagoD", tpSinPicture);
    EFacturaPagoH = Campo(panel, "EFacturaPagoH", tpSinPicture);
    p.Par(QStringLiteral("Factura"), EFacturaPagoD, EFacturaPagoH);
    EProveedorD = Campo(panel, "EProveedorD", tpEntero);
    EProveedorH = Campo(panel, "EProveedorH", tpEntero);
    p.Par(QStringLiteral("Proveedor"), EProveedorD, EProveedorH);
    ETesoreriaPagoD = Campo(panel, "ETesoreriaPagoD", tpSinPicture);
    ETesoreriaPagoH = Campo(panel, "ETesoreriaPagoH", tpSinPicture);
    for (QLineEdit* e : {ETesoreriaPagoD, ETesoreriaPagoH}) e->setMaxLength(9);
    p.Par(QStringLiteral("Tesoreria"), ETesoreriaPagoD, ETesoreriaPagoH);
    CMedioPago = Lista(panel, "CMedioPago", CobrosPagos::MediosPago());
    CFormaPago = Lista(panel, "CFormaPago", {});
    CDocumentoEmitido = Lista(panel, "CDocumentoEmitido", {"Todos", "Si", "No"});
    p.Lista(QStringLiteral("Medio Pago"), CMedioPago);
    p.Lista(QStringLiteral("Forma Pago"), CFormaPago);
    p.Lista(QStringLiteral("Doc. Emitido"), CDocumentoEmitido);
    BBuscarPagos = new QPushButton(QStringLiteral("&Buscar PAGOS Pendientes"), panel);
    BBuscarPagos->setObjectName(QStringLiteral("BBuscarPagos"));
    IBBoton2 = new QPushButton(QStringLiteral("&Buscar PAGOS Pendientes CONTABILIZAR"), panel);
    IBBoton2->setObjectName(QStringLiteral("IBBoton2"));
    p.Botones(BBuscarPagos, IBBoton2);
    connect(BBuscarPagos, &QPushButton::clicked, this, [this] { BBuscarPagosClick(); });
    connect(IBBoton2, &QPushButton::clicked, this, [this] { IBBoton2Click(); });
    l->addWidget(panel);

    BarraPago = new QToolBar(TabPago);
    BarraPago->setObjectName(QStringLiteral("BarraPago"));
    l->addWidget(BarraPago);

    // Sixteen columns: FACTURA is index 9, SUFACTURA index 10 and PAGADO index 15. The painting of
    // the "P" column reads PAGADO by field name, so it stays in the list while hidden.
    BPagoPendiente = RejillaConsulta(TabPago, "BPagoPendiente", SPagosPendientes,
                                     {{"TERCERO", "Prov.", 45},
                                      {"DENOMINACION", "Denominación", 130},
                                      {"PAGO", "Importe", 75},
                                      {"VENCIMIENTO", "Vto.", 62},
                                      {"EMITIDORECIBIDO", "P", 20},
                                      {"NUMERORECIBO", "Nu.", 28},
                                      {"GRUPO", "G", 25},
                                      {"MEDIOPAGO", "MedioPago", 70},
                                      {"RECIBIDODOCUMENTO", "E/R", 30},
                                      {"FACTURA", "Entrada", 55},
                                      {"SUFACTURA", "Su Fra.", 53},
                                      {"FECHAFRA", "Fec.Fra.", 62},
                                      {"TESORERIA", "Tesoreria", 70},
                                      {"FECHACP", "Fec.CP", 62},
                                      {"ISELECCION", "S", 20},
                                      {"PAGADO", "", 0}});
    BPagoPendiente->Columns[15]->SetVisible(false);
    // "Su Fra." shows only where payables go by the supplier's own number.
    BPagoPendiente->Columns[10]->SetVisible(false);
    l->addWidget(BPagoPendiente, 1);

    // Read-only details of the current payable, kept in step by MuestraPago.
    auto* panel3 = new QWidget(TabPago);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* h = new QHBoxLayout(panel3);
    LSuFactura = new QLabel(QStringLiteral("Su Factura"), panel3);
    ESuFactura = new QLineEdit(panel3);
    ESuFactura->setObjectName(QStringLiteral("ESuFactura"));
    EObservaciones = new QLineEdit(panel3);
    EObservaciones->setObjectName(QStringLiteral("EObservaciones"));
    for (QLineEdit* e : {ESuFactura, EObservaciones}) e->setReadOnly(true);
    h->addWidget(LSuFactura);
    h->addWidget(ESuFactura);
    h->addWidget(new QLabel(QStringLiteral("Observaciones"), panel3));
    h->addWidget(EObservaciones, 1);
    l->addWidget(panel3);
    // Both a move of the cursor and a reload of the data refresh the boxes, so they always match
    // the current row.
    connect(SPagosPendientes, &FuenteDatos::scrolled, this, [this] { MuestraPago(); });
    connect(SPagosPendientes, &FuenteDatos::dataChanged, this, [this] { MuestraPago(); });
}

// The "Su Factura" box shows whichever invoice number the grid hides. With FraProveedor "Si",
// ColumnaProveedor hides FACTURA and relabels the box "Entrada", and the box shows FACTURA.
// Otherwise the box shows SUFACTURA, which the grid hides. With no row, both boxes are cleared.
void THCOBROPAGO::MuestraPago() {
    const fb::DataSet& d = *XPagosPendientes;
    const bool fila = HayFila(d);
    // An exact match on the trimmed text "Si"; any other value, "si" included, counts as no.
    const bool fraProveedor = QString(TAp().FraProveedor).trimmed() == QLatin1String("Si");
    ESuFactura->setText(fila ? Texto(d, fraProveedor ? "FACTURA" : "SUFACTURA") : QString());
    EObservaciones->setText(fila ? Texto(d, "OBSERVACIONES") : QString());
}

void THCOBROPAGO::CreaBarras() {
    // The "Recibe Doc." button opens its menu on a plain click (InstantPopup); the actions in that
    // menu are its only effect.
    ToolButton1 = Herramienta(BarraCobro, "ToolButton1", QStringLiteral("Recibe Doc.   "));
    PMenuCobros = new QMenu(ToolButton1);
    PMenuCobros->setObjectName(QStringLiteral("PMenuCobros"));
    PMenuCobros->addAction(QStringLiteral("Ver Suma Selección"), this, [this] { VerSumaSeleccin1Click(); });
    PMenuCobros->addAction(QStringLiteral("Recalificación "), this, [this] { Recalificacin1Click(); });
    ToolButton1->setMenu(PMenuCobros);
    ToolButton1->setPopupMode(QToolButton::InstantPopup);
    ToolButton2 = Herramienta(BarraCobro, "ToolButton2", QStringLiteral("Aplicar Tes."));
    ToolButton4 = Herramienta(BarraCobro, "ToolButton4", QStringLiteral("Cobrar"));
    ToolButton5 = Herramienta(BarraCobro, "ToolButton5", QStringLiteral("Contabilizar"));
    // Added after "Contabilizar", so "Cob. y Contab." sits to its right on the bar, whatever the
    // button numbers say.
    ToolButton3 = Herramienta(BarraCobro, "ToolButton3", QStringLiteral("Cob. y Contab."));
    BCobroParcial = Herramienta(BarraCobro, "BCobroParcial", QStringLiteral("Cob. Parcial"));
    connect(ToolButton2, &QToolButton::clicked, this, [this] { AplicaTesoreriaCobro(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { CobrarClick(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ContabilizarCobrosClick(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { CobrarContabilizarClick(); });
    connect(BCobroParcial, &QToolButton::clicked, this, [this] { BCobroParcialClick(); });

    // The payments bar mirrors the collections bar. Its menu holds only "Recalificación".
    ToolButton6 = Herramienta(BarraPago, "ToolButton6", QStringLiteral("Doc. Emitido"));
    PMenuPagos = new QMenu(ToolButton6);
    PMenuPagos->setObjectName(QStringLiteral("PMenuPagos"));
    PMenuPagos->addAction(QStringLiteral("Recalificación "), this, [this] { MenuItem4Click(); });
    ToolButton6->setMenu(PMenuPagos);
    ToolButton6->setPopupMode(QToolButton::InstantPopup);
    ToolButton7 = Herramienta(BarraPago, "ToolButton7", QStringLiteral("Aplicar Tesoreria"));
    ToolButton9 = Herramienta(BarraPago, "ToolButton9", QStringLiteral("Pagar "));
    ToolButton10 = Herramienta(BarraPago, "ToolButton10", QStringLiteral("Contabilizar"));
    ToolButton8 = Herramienta(BarraPago, "ToolButton8", QStringLiteral("Pagar y Contab."));
    BPagoParcial = Herramienta(BarraPago, "BPagoParcial", QStringLiteral("Pago Parcial"));
    connect(ToolButton7, &QToolButton::clicked, this, [this] { AplicaTesoreriaPago(); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { PagarClick(); });
    connect(ToolButton10, &QToolButton::clicked, this, [this] { ContabilizarPagosClick(); });
    connect(ToolButton8, &QToolButton::clicked, this, [this] { PagarContabilizarClick(); });
    connect(BPagoParcial, &QToolButton::clicked, this, [this] { BPagoParcialClick(); });
}

void THCOBROPAGO::FormCreate() {
    // With the tab bar hidden, the collections page is the one shown at start.
    PCobroPago->tabBar()->hide();
    PCobroPago->setCurrentWidget(TabCobro);
    RellenaCombos();
    TRegistroAp& ap = TAp();
    // An empty treasury posting series is set to "0" in the shared application record itself, not
    // just for this window.
    if (QString(ap.SerieAsientoEnlaceTE).trimmed().isEmpty()) ap.SerieAsientoEnlaceTE = QStringLiteral("0");
    // Department rule, traced. User department 0 or 99 gives 1. A non-zero DepartamentoEnlaceTE
    // overrides that. If the result is still 0, the user's own department is used. Examples: user
    // 5 with link 0 gives 5; user 99 with link 0 gives 1; user 99 with link 7 gives 7.
    DepartamentoEnlace = 0;
    if (ap.DepartamentoUsuario == 0 || ap.DepartamentoUsuario == 99) DepartamentoEnlace = 1;
    if (ap.DepartamentoEnlaceTE != 0) DepartamentoEnlace = ap.DepartamentoEnlaceTE;
    if (DepartamentoEnlace == 0) DepartamentoEnlace = ap.DepartamentoUsuario;
    // Informative only: a failed count is logged and the window opens.
    try {
        // Counts the rows already marked. Any count above zero gives a warning box; a zero count
        // gives nothing.
        const qint64 n = CobrosPagos::SeleccionadosTodos();
        if (n > 0)
            core::mensaje(core::TipoMensaje::Aviso,
                          QStringLiteral("Recuerde que dispone ya de %1 SELECCIONADOS ...").arg(n));
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Marcas de tesorería sin contar: %s", qUtf8Printable(e.message()));
    }
    // Runs after both grids exist, since it changes the payments grid's columns.
    ColumnaProveedor();
    // Key and focus handling for both grids, and for the five "Desde" fields of each page, goes
    // through this window's eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(BCobroPendiente), static_cast<QWidget*>(BPagoPendiente)})
        w->installEventFilter(this);
    for (TIBEditGet* e : {EImporteCobroD, EVencimientoCobroD, EFacturaCobroD, EClienteD, ETesoreriaCobroD,
                          EImportePagoD, EVencimientoPagoD, EFacturaPagoD, EProveedorD, ETesoreriaPagoD})
        e->installEventFilter(this);
    // Each grid passes itself, so ArrancaTesoreria reads the bill from the list the user clicked.
    BCobroPendiente->OnDblClick = [this](QObject*) { ArrancaTesoreria(BCobroPendiente); };
    BPagoPendiente->OnDblClick = [this](QObject*) { ArrancaTesoreria(BPagoPendiente); };
    // Sets up the same cell painting on both grids; cobros picks the collections or the payments
    // field names.
    const auto dibuja = [](TIBGridGet* g, bool cobros) {
        g->RojoNegativo = true;
        g->OnDrawColumnCell = [g, cobros](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                                          const QStyleOptionViewItem& e) {
            // Field names are compared in upper case. A cell with no column gets an empty name and
            // falls through to the normal painting.
            const QString campo = c ? c->FieldName.toUpper() : QString();
            if (campo == QLatin1String("ISELECCION")) {
                // A check box that is ticked when the trimmed text reads as a non-zero integer.
                // For example, "1" is ticked, while "" and "0" are not.
                g->DibujaCasilla(p, r, e, e.index.data().toString().trimmed().toLongLong() != 0);
            } else if (campo == QLatin1String("EMITIDORECIBIDO")) {
                // The painted row is not always the current one: its values come from the model.
                const auto* m = qobject_cast<const ModeloGrid*>(e.index.model());
                // Finds the column by field name, hidden columns included, and reads the painted
                // row straight from the model. A missing column or a model that is not a
                // ModeloGrid gives a null value.
                const auto valor = [&](const char* nombre) -> fb::Value {
                    for (int i = 0; m && i < g->Columns.Count(); ++i)
                        if (g->Columns[i]->FieldName.toUpper() == QLatin1String(nombre))
                            return m->Valor(e.index.row(), i);
                    return fb::Value();
                };
                const auto numero = [&](const char* nombre) {
                    const fb::Value v = valor(nombre);
                    // A null value counts as 0, and amounts are rounded to two decimals before
                    // comparing, so 250.004 and 250.00 compare equal.
                    return v.isNull() ? 0.0 : FuncionesTexto::Redondea(v.asDouble(), 2);
                };
                const QString clase = e.index.data().toString().trimmed();
                // A row counts as settled when its class is "Emitido" (collections) or "Recibido"
                // (payments) and the amount settled equals the bill. Example: Emitido with COBRO
                // 250.00 and COBRADO 250.00 is ticked; with COBRADO 100.00 it is not.
                const bool saldada = cobros ? clase == QLatin1String("Emitido") && numero("COBRADO") == numero("COBRO")
                                            : clase == QLatin1String("Recibido") && numero("PAGADO") == numero("PAGO");
                // The payments grid has no IMPAGADO column, so its rows never get the radio mark.
                const fb::Value impagado = cobros ? valor("IMPAGADO") : fb::Value();
                // An unsettled bill marked unpaid gets an empty box with a radio indicator drawn
                // over it, centred, with its side equal to the smaller cell dimension minus 4. For
                // example, a 20×18 cell gives a 14-pixel indicator.
                if (!saldada && !impagado.isNull() && impagado.asString().trimmed() == QLatin1String("Si")) {
                    g->DibujaCasilla(p, r, e, false);
                    QStyleOptionButton radio;
                    radio.state = QStyle::State_Enabled | QStyle::State_On;
                    const int lado = std::min(r.height(), r.width()) - 4;
                    radio.rect = QRect(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
                    g->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, p, g);
                } else {
                    g->DibujaCasilla(p, r, e, saldada);
                }
            } else {
                // Every other column gets the grid's normal painting, which, with RojoNegativo
                // set, can show negative values in red.
                g->PintaCelda(s, p, r, col, c, e);
            }
        };
    };
    dibuja(BCobroPendiente, true);
    dibuja(BPagoPendiente, false);
}

void THCOBROPAGO::RellenaCombos() {
    // Both lists start with "Todas", whose data is an empty code, and then get each payment form
    // with its code as the item data.
    for (QComboBox* c : {CFormaPago, CFormaCobro}) {
        c->clear();
        c->addItem(QStringLiteral("Todas"), QString());
    }
    try {
        for (const auto& f : CobrosPagos::FormasPago())
            for (QComboBox* c : {CFormaPago, CFormaCobro}) c->addItem(f.Denominacion, f.Codigo);
    } catch (const fb::Error& e) {
        // On a read error, the failure is logged and handed to the data module's database error
        // handling. Any forms added before the error stay in the lists.
        qCWarning(lcTesoreria, "Formas de pago sin leer: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    // "Todas" is made current again after filling, so no form filter is applied by default.
    for (QComboBox* c : {CFormaPago, CFormaCobro}) c->setCurrentIndex(0);
}

void THCOBROPAGO::ColumnaProveedor() {
    // Only with FraProveedor "Si": the grid shows the supplier's number in place of the entry
    // number, and the box under the grid is relabelled "Entrada" for the number that is now
    // hidden.
    if (QString(TAp().FraProveedor).trimmed() != QLatin1String("Si")) return;
    BPagoPendiente->Columns[9]->SetVisible(false);
    BPagoPendiente->Columns[10]->SetVisible(true);
    BPagoPendiente->Columns[10]->SetWidth(53);
    LSuFactura->setText(QStringLiteral("Entrada"));
}

namespace {

// The menu's entry follows the page, however the action was run.
void MuestraEntrada(TIBMenuCombo* Menu, int Entrada) {
    // The list's signals are blocked while its index is set, so moving the entry emits no change
    // from the list itself.
    const QSignalBlocker bloqueo(Menu->Lista());
    Menu->Lista()->setCurrentIndex(Entrada);
}

}  // namespace

// Shows the collections page with its entry selected in the menu, and puts the cursor in the first
// amount field.
void THCOBROPAGO::CobrosExecute() {
    MuestraEntrada(MCCobroPago, 0);
    PCobroPago->setCurrentWidget(TabCobro);
    EImporteCobroD->setFocus();
}

// The same for payments, with entry 1 selected in the menu.
void THCOBROPAGO::PagosExecute() {
    MuestraEntrada(MCCobroPago, 1);
    PCobroPago->setCurrentWidget(TabPago);
    EImportePagoD->setFocus();
}

// The registry builds the window on demand, under the name "THCOBROPAGO", with the parent it is
// given.
void RegistraTHCOBROPAGO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THCOBROPAGO"),
                                              [](QWidget* padre) -> QWidget* { return new THCOBROPAGO(padre); });
}
