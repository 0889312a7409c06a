/*
 * Runs the counter sales screen in two layouts: a keyboard grid where typed article codes become
 * ticket lines, and a touch page with line and payment grids, article page tabs and a strip of
 * buttons. The constructor builds the widgets, then the actions and process menu, then FormCreate
 * reads the till's configuration, finds or creates the open document and starts the clock. Lines
 * are held in the Lineas vector and mirrored by index into both grids. Each edit copies a line,
 * recalculates it, writes it through TicketAbierto::GrabaLinea, redraws that one row and reads the
 * totals again. The cargando_ flag silences the cell and page handlers while the code fills cells
 * itself, and Escape, reject and the close event all lead to a charge or a guarded close.
 */
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ClaveTicketTecleada.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosLineaVentas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ClaveCifrada.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/ConversionTicketFactura.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/core/RelojNegocio.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The windows of the counter built elsewhere, by the class names they register.
const QString kFinTickets = QStringLiteral("THFINTICKETS");
const QString kListaTickets = QStringLiteral("THTABLATICKETS");
const QString kBuscarGeneral = QStringLiteral("THBUSCARGENERAL");

// Column indices of the keyboard grid BTickets; cColumnas is their count, twelve, and it sizes
// both the grid and the per-row text array in MuestraFila.
enum Columna { cArticulo, cDenominacion, cTalla, cColor, cUnidades, cTarifa, cPrecio, cDescuento, cPromocion, cImporte,
               cCuotaIva, cTotal, cColumnas };

// True only for the exact text "Si": "si", "SI" or a padded value all read as no.
bool Si(const QString& v) { return v == QLatin1String("Si"); }

// Fixed decimals with a comma as the decimal mark and no grouping: 1234.5 with two decimals gives
// "1234.50" from QString::number, then "1234,50".
QString Importe(double v, int decimales = 2) { return QString::number(v, 'f', decimales).replace('.', ','); }

// Reads a figure typed in the comma style: points count as thousands marks and go, then the comma
// becomes the decimal point, so "1.234,5" becomes "1234.5" and reads 1234.5. Empty or unreadable
// text gives 0.
double LeeNumero(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// Read-only output field for totals and stock. NoFocus keeps Tab and the arrows off it, and ancho
// caps its width (90 unless given).
QLineEdit* Campo(QWidget* padre, int ancho = 90) {
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(ancho);
    return e;
}

}  // namespace

// The order matters: CreaAcciones hangs its menu on MCMostrador, made by CreaControles, and
// FormCreate needs the widgets and the Cuenta actions, which it enables in scale mode.
THMOSTRADOR::THMOSTRADOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HMOSTRADOR"));
    setWindowTitle(QStringLiteral("Ventas Mostrador"));
    CreaControles();
    CreaAcciones();
    FormCreate();
}

THMOSTRADOR::~THMOSTRADOR() = default;

// Builds the header (title, process button, account label) and the keyboard page: entry field,
// line grid, stock footer, key legend and totals column. The touch page goes into the same stack
// afterwards.
void THMOSTRADOR::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    LTitulo = new QLabel(QStringLiteral("Ventas Mostrador Tickets"), this);
    QFont f = LTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    LTitulo->setFont(f);
    // The account label stays hidden unless FormCreate finds the till in scale mode.
    LCuentas = new QLabel(this);
    LCuentas->setVisible(false);
    cabecera->addWidget(LTitulo);
    MCMostrador = new QToolButton(this);
    MCMostrador->setObjectName(QStringLiteral("MCMostrador"));
    MCMostrador->setText(QStringLiteral("Procesos"));
    MCMostrador->setPopupMode(QToolButton::InstantPopup);
    MCMostrador->setFocusPolicy(Qt::NoFocus);
    cabecera->addSpacing(20);
    cabecera->addWidget(MCMostrador);
    cabecera->addStretch();
    cabecera->addWidget(LCuentas);
    raiz->addLayout(cabecera);

    // Page 0 of this stack is the keyboard page and page 1 the touch page. The menu's Tickets item
    // relies on index 0.
    PTickets = new QStackedWidget(this);
    auto* tabTickets = new QWidget(PTickets);
    tabTickets->setObjectName(QStringLiteral("TabTickets"));
    auto* cuerpo = new QHBoxLayout(tabTickets);
    auto* izquierda = new QVBoxLayout;
    auto* entrada = new QHBoxLayout;
    entrada->addWidget(new QLabel(QStringLiteral("Articulo"), tabTickets));
    EArticulo = new QLineEdit(tabTickets);
    EArticulo->setObjectName(QStringLiteral("EArticulo"));
    // The field accepts 100 characters, but ValidaArticuloLinea keeps only the first 20 of the
    // upper-cased code.
    EArticulo->setMaxLength(100);
    entrada->addWidget(EArticulo, 1);
    izquierda->addLayout(entrada);

    // Row f of this grid always shows Lineas[f]. MuestraFila later makes only units, price, size
    // and colour editable.
    BTickets = new QTableWidget(0, cColumnas, tabTickets);
    BTickets->setObjectName(QStringLiteral("BTickets"));
    BTickets->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Denominación"),
                                         QStringLiteral("Talla"), QStringLiteral("Color"), QStringLiteral("Ud."),
                                         QStringLiteral("T"), QStringLiteral("Precio"), QStringLiteral("Dto."),
                                         QStringLiteral("Pro."), QStringLiteral("Importe"), QStringLiteral("CuotaIva"),
                                         QStringLiteral("Total")});
    BTickets->setSelectionBehavior(QAbstractItemView::SelectRows);
    BTickets->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only on a double click or the edit key, so ordinary typing can go to
    // eventFilter, which moves it to the entry field.
    BTickets->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    BTickets->verticalHeader()->setVisible(false);
    BTickets->horizontalHeader()->setSectionResizeMode(cDenominacion, QHeaderView::Stretch);
    BTickets->setColumnWidth(cArticulo, 120);
    // Every column from Ud. onward is 72 pixels wide, except the one-letter tariff column at 30.
    for (int c = cUnidades; c < cColumnas; ++c) BTickets->setColumnWidth(c, c == cTarifa ? 30 : 72);
    izquierda->addWidget(BTickets, 1);

    auto* pie = new QHBoxLayout;
    LDenominacion = new QLabel(tabTickets);
    pie->addWidget(LDenominacion, 1);
    pie->addWidget(new QLabel(QStringLiteral("Actuales"), tabTickets));
    // These two fields show the current and minimum stock of the last article looked up by
    // CargaArticuloLinea.
    EActualesCampo = Campo(tabTickets);
    pie->addWidget(EActualesCampo);
    pie->addWidget(new QLabel(QStringLiteral("Minimos"), tabTickets));
    EMinimosCampo = Campo(tabTickets);
    pie->addWidget(EMinimosCampo);
    izquierda->addLayout(pie);
    // Escape charges the ticket: the screen says so where the cashier looks.
    LTeclas = new QLabel(QStringLiteral("Esc Cobrar Ticket     Supr Borrar Linea     F5 Abrir Cajón     "
                                        "F11 Articulos Precios"),
                         tabTickets);
    LTeclas->setObjectName(QStringLiteral("LTeclas"));
    QFont negrita = LTeclas->font();
    negrita.setBold(true);
    LTeclas->setFont(negrita);
    izquierda->addWidget(LTeclas);
    cuerpo->addLayout(izquierda, 1);

    // Kept as a member so FormCreate can hide the Ajustado row when prices are not typed
    // VAT-inclusive.
    auto* totales = PanelTotales = new QFormLayout;
    EImportes = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Importes"), EImportes);
    // Five VAT rows. FormCreate labels them with the rates from TAp, and MuestraTotales fills them
    // from Totales.Cuota.
    for (int n = 0; n < 5; ++n) {
        ECuotasIva[n] = Campo(tabTickets, 120);
        LCuotasIva[n] = new QLabel(tabTickets);
        totales->addRow(LCuotasIva[n], ECuotasIva[n]);
    }
    ETotal = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Total"), ETotal);
    ETotalIvaIncluido = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Ajustado"), ETotalIvaIncluido);
    // The last charge: handed over, change and total.
    MEntregaResumen = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Entrega"), MEntregaResumen);
    MCambioResumen = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Cambio"), MCambioResumen);
    MTotalResumen = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Total Cobro"), MTotalResumen);
    EFecha = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Fecha"), EFecha);
    EHora = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Hora"), EHora);
    EAlmacen = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Almacen"), EAlmacen);
    ESerieFacturaTPV = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Serie Fra."), ESerieFacturaTPV);
    ESerieTicketTPV = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Serie Tic."), ESerieTicketTPV);
    ESerieAbonoFra = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Serie Abo."), ESerieAbonoFra);
    EUltimoTicket = Campo(tabTickets, 120);
    totales->addRow(QStringLiteral("Ult.Ticket"), EUltimoTicket);
    cuerpo->addLayout(totales);
    PTickets->addWidget(tabTickets);
    // The touch page is added second, so it is page 1 of PTickets.
    CreaControlesTactiles();
    raiz->addWidget(PTickets, 1);

    // Keys on the entry field and the grid go through eventFilter first.
    EArticulo->installEventFilter(this);
    BTickets->installEventFilter(this);
    // Only edits by the user get through: the code's own fills set cargando_. The edited cell goes
    // to the handler for its column, and units and price are read with LeeNumero. Each handler
    // ends in GuardaLinea, whose MuestraFila raises cargando_ again, so the redraw does not come
    // back here.
    connect(BTickets, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (cargando_) return;
        if (i->column() == cUnidades) CambiaUnidades(i->row(), LeeNumero(i->text()));
        else if (i->column() == cPrecio) CambiaPrecio(i->row(), LeeNumero(i->text()));
        else if (i->column() == cTalla) CambiaTalla(i->row(), i->text());
        else if (i->column() == cColor) CambiaColor(i->row(), i->text());
    });
    // Row -1 (empty grid) or a row past the vector clears the name under the grid instead of
    // indexing out of range.
    connect(BTickets, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        LDenominacion->setText(fila >= 0 && fila < int(Lineas.size()) ? Lineas[fila].Denominacion : QString());
    });
    // An accepted article clears the field for the next code; a refusal selects the text so the
    // next key replaces it.
    connect(EArticulo, &QLineEdit::returnPressed, this, [this] {
        if (ValidaArticuloLinea(EArticulo->text())) EArticulo->clear();
        else EArticulo->selectAll();
    });

    // Ticks each second to update the time field. FormCreate starts it and closeEvent stops it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &THMOSTRADOR::Timer1Timer);
    resize(1000, 640);
    // The counter is the cashier's whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void THMOSTRADOR::CreaControlesTactiles() {
    // The touch station: lines and totals on the left, the article pages on the right, the strip
    // of line and page buttons below them.
    TabTactil = new QWidget(PTickets);
    TabTactil->setObjectName(QStringLiteral("TabTactil"));
    auto* cuerpo = new QHBoxLayout(TabTactil);
    auto* izquierda = new QVBoxLayout;
    EMesa = new QLineEdit(TabTactil);
    EMesa->setObjectName(QStringLiteral("EMesa"));
    EMesa->setReadOnly(true);
    EMesa->setFocusPolicy(Qt::NoFocus);
    EMesa->setVisible(false);
    izquierda->addWidget(EMesa);
    PRejillas = new QStackedWidget(TabTactil);
    TabLineasVisual = new QWidget(PRejillas);
    TabLineasVisual->setObjectName(QStringLiteral("TabLineasVisual"));
    auto* lineas = new QVBoxLayout(TabLineasVisual);
    lineas->setContentsMargins(0, 0, 0, 0);
    // Six columns. Column 3 is hidden and MuestraFila leaves it blank.
    BTicketsTactil = new QTableWidget(0, 6, TabLineasVisual);
    BTicketsTactil->setObjectName(QStringLiteral("BTicketsTactil"));
    BTicketsTactil->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Denominación"),
                                               QStringLiteral("Ud."), QStringLiteral("RU."), QStringLiteral("Precio U."),
                                               QStringLiteral("Total")});
    BTicketsTactil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BTicketsTactil->setSelectionBehavior(QAbstractItemView::SelectRows);
    BTicketsTactil->setSelectionMode(QAbstractItemView::SingleSelection);
    BTicketsTactil->verticalHeader()->setVisible(false);
    BTicketsTactil->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    BTicketsTactil->setColumnWidth(0, 64);
    // Units and pending units get 36 pixels, and unit price and total get 60.
    for (int c = 2; c < 6; ++c) BTicketsTactil->setColumnWidth(c, c == 2 || c == 3 ? 36 : 60);
    BTicketsTactil->setMinimumWidth(340);
    BTicketsTactil->setColumnHidden(3, true);  // pending units: shown only while a table is split
    lineas->addWidget(BTicketsTactil);
    PRejillas->addWidget(TabLineasVisual);
    TabPagos = new QWidget(PRejillas);
    TabPagos->setObjectName(QStringLiteral("TabPagos"));
    auto* pagos = new QVBoxLayout(TabPagos);
    pagos->setContentsMargins(0, 0, 0, 0);
    // Payment rows. Selecting one moves PagoActual, within the PagosCaja range only.
    BPagos = new QTableWidget(0, 2, TabPagos);
    BPagos->setObjectName(QStringLiteral("BPagos"));
    BPagos->setHorizontalHeaderLabels({QStringLiteral("Observaciones"), QStringLiteral("Importe")});
    BPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BPagos->setSelectionMode(QAbstractItemView::SingleSelection);
    BPagos->verticalHeader()->setVisible(false);
    BPagos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    BPagos->setColumnWidth(1, 80);
    pagos->addWidget(BPagos);
    PRejillas->addWidget(TabPagos);
    izquierda->addWidget(PRejillas, 1);
    ETotalTactil = new QLineEdit(TabTactil);
    ETotalTactil->setObjectName(QStringLiteral("ETotalTactil"));
    ETotalTactil->setReadOnly(true);
    ETotalTactil->setFocusPolicy(Qt::NoFocus);
    ETotalTactil->setAlignment(Qt::AlignRight);
    QFont grande = ETotalTactil->font();
    grande.setPointSize(20);
    grande.setBold(true);
    ETotalTactil->setFont(grande);
    izquierda->addWidget(ETotalTactil);
    // Stays hidden until MuestraResumenCobro shows the first charge's handed-over amount, change
    // and total.
    PanelResumen = new QWidget(TabTactil);
    PanelResumen->setObjectName(QStringLiteral("PanelResumen"));
    auto* resumen = new QFormLayout(PanelResumen);
    EEntregaResumen = Campo(PanelResumen, 120);
    ECambioResumen = Campo(PanelResumen, 120);
    ETotalResumen = Campo(PanelResumen, 120);
    resumen->addRow(QStringLiteral("Entrega"), EEntregaResumen);
    resumen->addRow(QStringLiteral("Cambio"), ECambioResumen);
    resumen->addRow(QStringLiteral("Total"), ETotalResumen);
    PanelResumen->setVisible(false);
    izquierda->addWidget(PanelResumen);
    cuerpo->addLayout(izquierda, 2);

    auto* derecha = new QVBoxLayout;
    PPaginas = new QTabWidget(TabTactil);
    PPaginas->setObjectName(QStringLiteral("PPaginas"));
    PPaginas->setUsesScrollButtons(true);
    // The on-screen keyboard is tab 0 and starts hidden. The other tabs are the article pages.
    TabTeclado = new TTecladoTactil(PPaginas);
    PPaginas->addTab(TabTeclado, QStringLiteral("Teclado"));
    PPaginas->setTabVisible(0, false);
    derecha->addWidget(PPaginas, 1);

    // Both scroll bars are off: the strip moves only by the arrow buttons beside it, 58 pixels per
    // click.
    SCaja = new QScrollArea(TabTactil);
    SCaja->setObjectName(QStringLiteral("SCaja"));
    SCaja->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SCaja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SCaja->setWidgetResizable(true);
    SCaja->setFixedHeight(64);
    auto* tira = new QWidget;
    auto* botones = new QHBoxLayout(tira);
    botones->setContentsMargins(2, 2, 2, 2);
    // Adds one strip button of at least 54 by 54 pixels. NoFocus keeps the keyboard focus on the
    // line grid when a button is tapped.
    auto boton = [&](QToolButton*& b, const char* nombre, const QString& texto, const QString& ayuda) {
        b = new QToolButton(tira);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(54, 54);
        botones->addWidget(b);
    };
    boton(SPTeclado, "SPTeclado", QStringLiteral("Teclado"), QStringLiteral("Teclado Visual"));
    boton(SPArriba, "SPArriba", QStringLiteral("▲"), QStringLiteral("Linea Arriba"));
    boton(SPAbajo, "SPAbajo", QStringLiteral("▼"), QStringLiteral("Linea Abajo"));
    boton(SPBorra, "SPBorra", QStringLiteral("Borra"), QStringLiteral("Borra Linea / Borrar Pago"));
    boton(SPImagenArriba, "SPImagenArriba", QStringLiteral("Fotos\nArriba"), QStringLiteral("Fotos Arriba"));
    boton(SPImagenAbajo, "SPImagenAbajo", QStringLiteral("Fotos\nAbajo"), QStringLiteral("Fotos Abajo"));
    boton(SPTicketResta, "SPTicketResta", QStringLiteral("Pago\nParcial"), QStringLiteral("Ticket Retroceso"));
    boton(SPPagos, "SPPagos", QStringLiteral("Pagos"), QStringLiteral("Pagos"));
    boton(SPMesas, "SPMesas", QStringLiteral("Mesas"), QStringLiteral("Mesas"));
    // Left without text here: PreparaTactil writes the active tariff number on it.
    boton(SPCambiarTarifa, "SPCambiarTarifa", QString(), QStringLiteral("Tarifa"));
    boton(SPTactilBarra, "SPTactilBarra", QStringLiteral("Barra\nNuevo"), QStringLiteral("Barra / Nuevo"));
    boton(SPImprimirTicket, "SPImprimirTicket", QStringLiteral("Cobrar"), QStringLiteral("Imprimir Ticket"));
    botones->addStretch();
    SCaja->setWidget(tira);
    auto* pie = new QHBoxLayout;
    SPIzquierda = new QToolButton(TabTactil);
    SPIzquierda->setObjectName(QStringLiteral("SPIzquierda"));
    SPIzquierda->setArrowType(Qt::LeftArrow);
    SPDerecha = new QToolButton(TabTactil);
    SPDerecha->setObjectName(QStringLiteral("SPDerecha"));
    SPDerecha->setArrowType(Qt::RightArrow);
    pie->addWidget(SPIzquierda);
    pie->addWidget(SCaja, 1);
    pie->addWidget(SPDerecha);
    derecha->addLayout(pie);
    cuerpo->addLayout(derecha, 5);
    PTickets->addWidget(TabTactil);

    // Watched for Resize, so eventFilter can lay the article buttons out again for the new width.
    PPaginas->installEventFilter(this);
    // Page changes made while cargando_ is set are ignored, so filling the tabs does not load a
    // page.
    connect(PPaginas, &QTabWidget::currentChanged, this, [this] {
        if (!cargando_) PPaginasChange();
    });
    connect(SPTeclado, &QToolButton::clicked, this, [this] { SPTecladoClick(); });
    // The keyboard's own JvXPButton2 acts like SPTeclado, but only while the keyboard tab is
    // showing.
    connect(TabTeclado->JvXPButton2, &QPushButton::clicked, this, [this] {
        if (PPaginas->isTabVisible(0)) SPTecladoClick();
    });
    connect(SPArriba, &QToolButton::clicked, this, [this] { LineaArriba(); });
    connect(SPAbajo, &QToolButton::clicked, this, [this] { LineaAbajo(); });
    connect(SPBorra, &QToolButton::clicked, this, [this] { BorraLineaProtegida(FilaTactil()); });
    connect(SPImprimirTicket, &QToolButton::clicked, this, [this] { SPImprimirTicketClick(); });
    connect(SPImagenArriba, &QToolButton::clicked, this, [this] { SPImagenArribaClick(); });
    connect(SPImagenAbajo, &QToolButton::clicked, this, [this] { SPImagenAbajoClick(); });
    connect(SPTactilBarra, &QToolButton::clicked, this, [this] { SPTactilBarraClick(); });
    connect(SPPagos, &QToolButton::clicked, this, [this] { SPPagosClick(); });
    // Row -1, or a row without a matching PagosCaja entry, leaves PagoActual as it was.
    connect(BPagos, &QTableWidget::currentCellChanged, this, [this](int fila) {
        if (fila >= 0 && fila < int(PagosCaja.size())) PagoActual = fila;
    });
    connect(SPDerecha, &QToolButton::clicked, this,
            [this] { SCaja->horizontalScrollBar()->setValue(SCaja->horizontalScrollBar()->value() + 58); });
    connect(SPIzquierda, &QToolButton::clicked, this,
            [this] { SCaja->horizontalScrollBar()->setValue(SCaja->horizontalScrollBar()->value() - 58); });
    // The touch grid shows the same line name under it as the keyboard grid.
    connect(BTicketsTactil, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        LDenominacion->setText(fila >= 0 && fila < int(Lineas.size()) ? Lineas[size_t(fila)].Denominacion : QString());
    });
}

void THMOSTRADOR::CreaAcciones() {
    // Action shortcuts come before the form's keys, in list order: F5 opens the drawer, so the
    // fifth account has no key.
    auto accion = [this](const QString& nombre, const QString& titulo, const QKeySequence& tecla) {
        // Each action is added to the dialog with WindowShortcut, so its key works from any widget
        // of this window. An empty sequence leaves the action without a key.
        auto* a = new QAction(titulo, this);
        a->setObjectName(nombre);
        if (!tecla.isEmpty()) a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    AbrirCajon = accion(QStringLiteral("AbrirCajon"), QStringLiteral("Abrir Cajón"), QKeySequence(Qt::Key_F5));
    // Accounts 1 to 4 get F1 to F4 (n = 2 gives "Cuenta3" on F3), and account 5 gets none. All
    // stay disabled until FormCreate finds scale mode, and SeleccionaCuenta checks that mode
    // again.
    for (int n = 0; n < 5; ++n) {
        Cuenta[n] = accion(QStringLiteral("Cuenta%1").arg(n + 1), QStringLiteral("Cuenta%1").arg(n + 1),
                           n < 4 ? QKeySequence(Qt::Key_F1 + n) : QKeySequence());
        Cuenta[n]->setEnabled(false);
        connect(Cuenta[n], &QAction::triggered, this, [this, n] { SeleccionaCuenta(n + 1); });
    }
    ArticulosPrecios = accion(QStringLiteral("ArticulosPrecios"), QStringLiteral("Articulos Precios"),
                              QKeySequence(Qt::Key_F11));
    BuscarTicket = accion(QStringLiteral("BuscarTicket"), QStringLiteral("Buscar Ticket"), QKeySequence(Qt::CTRL | Qt::Key_B));
    RenumeraTicket =
        accion(QStringLiteral("RenumeraTicket"), QStringLiteral("Renumera Ticket"), QKeySequence(Qt::CTRL | Qt::Key_R));
    TablaDeTickets = accion(QStringLiteral("TablaDeTickets"), QStringLiteral("Tabla de Tickets"), QKeySequence());
    Cobrar = accion(QStringLiteral("Cobrar"), QStringLiteral("Cobrar"), QKeySequence());
    // Ctrl+F12 reloads the touch article pages, and does nothing on a keyboard till.
    QAction* fuerza = accion(QStringLiteral("Action1"), QStringLiteral("FuerzaBorrado"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    connect(fuerza, &QAction::triggered, this, [this] {
        if (Identidad.PantallaTactil) RecargaPaginasTactiles();
    });
    // The end-of-ticket window on its other-operations page (drawer, manual tickets, discount).
    connect(AbrirCajon, &QAction::triggered, this, [this] {
        RegistroFormularios::instancia().EjecutaModal(kFinTickets, this, [](QDialog& d) {
            // If the window has no ModoOtros method the failure is only logged.
            if (!QMetaObject::invokeMethod(&d, "ModoOtros", Qt::DirectConnection))
                qCWarning(lcPos, "THFINTICKETS sin ModoOtros");
        });
    });
    connect(ArticulosPrecios, &QAction::triggered, this,
            [this] { AbreForma(kBuscarGeneral, QStringLiteral("Buscar Articulos")); });
    // The three list actions open the same ticket list, titled with the action's caption.
    // AbreForma passes that title on to ConectaTablaTickets as well.
    connect(BuscarTicket, &QAction::triggered, this, [this] { AbreForma(kListaTickets, BuscarTicket->text()); });
    connect(RenumeraTicket, &QAction::triggered, this, [this] { AbreForma(kListaTickets, RenumeraTicket->text()); });
    connect(TablaDeTickets, &QAction::triggered, this, [this] { AbreForma(kListaTickets, TablaDeTickets->text()); });
    connect(Cobrar, &QAction::triggered, this, [this] { CobraTicket(); });

    // The process menu: the actions by their captions, the other windows by their class names.
    auto* menu = new QMenu(MCMostrador);
    CreaAccionesResto(menu);
    // Goes back to the ticket page that matches the station, with the focus where input starts:
    // the touch grid or the article field.
    menu->addAction(QStringLiteral("Tickets"), this, [this] {
        if (Identidad.PantallaTactil) {
            PTickets->setCurrentWidget(TabTactil);
            BTicketsTactil->setFocus();
            return;
        }
        PTickets->setCurrentIndex(0);
        EArticulo->setFocus();
    });
    menu->addAction(TablaDeTickets);
    menu->addAction(ResumenVentasDiario);
    menu->addAction(AbrirCajon);
    menu->addAction(BorrartodoslosTicketsRecuperados);
    menu->addSeparator();
    menu->addAction(MNuevoValeDevolucion);
    menu->addAction(MRecuperaValeDevolucion);
    menu->addSeparator();
    menu->addAction(ArticulosPrecios);
    menu->addAction(QStringLiteral("Buscar General"), this,
                    [this] { AbreForma(kBuscarGeneral, QStringLiteral("Buscar General")); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Estadística Comensales"), this, [this] {
        AbreForma(QStringLiteral("THESTADISTICACOMENSALES"), QStringLiteral("Estadística Comensales"));
    });
    menu->addAction(BorrarComensalesdeTodaslasMesas);
    menu->addSeparator();
    menu->addAction(AplicarValeDevolucion);
    menu->addAction(OrdenArticulos);
    MCMostrador->setMenu(menu);
}

// Reads the till's identity and configuration into Identidad and Configuracion. If
// ConfiguracionMostrador::Lee throws, Configuracion keeps its earlier values and the screen still
// opens.
void THMOSTRADOR::FormCreate() {
    TRegistroAp& ap = TAp();
    Identidad.Caja = ap.CajaUsuario;
    Identidad.ModoMesas = Si(OpVentas().MesasTactilCV);
    Identidad.PantallaTactil = Si(OpVentas().PantallaTactilCV);
    TEntradaMostrador e;
    e.Periodo = ap.Periodo;
    e.NumeroAlmacenes = ap.NumeroAlmacenes;
    e.AlmacenUsuario = ap.AlmacenUsuario;
    e.CajaUsuario = ap.CajaUsuario;
    e.SerieTPVFraCV = OpVentas().SerieTPVFraCV;
    e.SerieTPVCV = OpVentas().SerieTPVCV;
    e.CtaTpvCV = OpVentas().CtaTpvCV;
    e.EdicionCompleta = ap.EdicionCompleta != 0;
    try {
        Configuracion = ConfiguracionMostrador::Lee(DMFactu().DataFactu, e);
        // The till's own series and account stand for the whole program while it sells.
        OpVentas().SerieTPVFraCV = Configuracion.SerieFactura;
        OpVentas().SerieTPVCV = Configuracion.SerieTicket;
        OpVentas().CtaTpvCV = Configuracion.CtaTpv;
        DMFactu().PonItemCache(QStringLiteral("CONTROLCAMARERO"), Configuracion.ControlCamarero);
        const auto cliente =
            ClientesVentas::LeeCliente(DMFactu().DataFactu, Configuracion.CodigoClienteMostrador, false);
        // The counter customer's tariff decides TarifaCliente. Without that customer,
        // TarifaPropuesta gets 0.
        TarifaCliente = ClientesVentas::TarifaPropuesta(cliente ? FuncionesTexto::TextoToEntero(cliente->Tarifa) : 0);
    } catch (const std::exception& ex) {
        // CompruebaConfiguracion tells what is missing; the reason goes to the log.
        qCWarning(lcPos) << "No se ha leído la configuración del mostrador:" << ex.what();
    }
    const TOpcionesTPV& o = Configuracion.Opciones;
    Identidad.ModoBascula = Si(o.BasculaTPV);
    // Unlike Si, these columns are hidden only by the exact text "No", so an empty option shows
    // them.
    BTickets->setColumnHidden(cTarifa, o.TarifaTPV == QLatin1String("No"));
    BTickets->setColumnHidden(cDescuento, o.DescuentoTPV == QLatin1String("No"));
    // Sizes and colours only where the company sells them.
    BTickets->setColumnHidden(cTalla, !Si(OpVentas().TallasLV));
    BTickets->setColumnHidden(cColor, !Si(OpVentas().TallasLV));
    if (Si(OpVentas().IvaIncluidoLV))
        BTickets->horizontalHeaderItem(cTotal)->setText(QStringLiteral("Total Ajustado"));
    // The adjusted total is the sum of VAT-inclusive prices: only a till that types them has one.
    PanelTotales->setRowVisible(ETotalIvaIncluido, Si(OpVentas().IvaIncluidoLV));

    EFecha->setText(ap.FechaTrabajo);
    EAlmacen->setText(ap.AlmacenUsuario);
    ESerieFacturaTPV->setText(Configuracion.SerieFactura);
    ESerieTicketTPV->setText(Configuracion.SerieTicket);
    ESerieAbonoFra->setText(Configuracion.SerieAbono);
    EUltimoTicket->setText(Configuracion.UltimoTicket);
    // The label is the rate as QString::number writes it: 21 gives "21%" and 10.5 gives "10.5%".
    const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    for (int n = 0; n < 5; ++n) LCuotasIva[n]->setText(QString::number(tipos[n]) + QStringLiteral("%"));

    Identidad.DocumentoActual = 0;
    // Scale mode starts on account 1 and enables all five account actions.
    if (Identidad.ModoBascula) {
        Identidad.CuentaActual = 1;
        for (QAction* a : Cuenta) a->setEnabled(true);
        LCuentas->setText(QStringLiteral("Cuenta de Caja 1"));
        LCuentas->setVisible(true);
    }
    setWindowTitle(windowTitle() + QStringLiteral("    Numero de Caja ") + QString::number(ap.CajaUsuario) +
                   QStringLiteral(" ") + ap.NombreUsuario + QStringLiteral("  Serie Ticket ") + ESerieTicketTPV->text());
    // Called once here so the time shows before the first tick a second later.
    Timer1Timer();
    Timer1->start();
    try {
        if (Identidad.ModoBascula) {
            // The open accounts of the scale survive the screen: take their document again.
            for (const TLineaTicket& l : TicketAbierto::Lineas(DMFactu().DataFactu, [&] {
                     TIdentidadTicket todas = Identidad;
                     todas.ModoBascula = false;
                     todas.ModoMesas = true;  // every table of this till: any document
                     return todas;
                 }())) {
                Identidad.DocumentoActual = qint64(l.Documento);
                break;
            }
        }
        PreparaTicket();
    } catch (const std::exception& ex) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), ex);
    }
    // Runs after PreparaTicket, so the lines are already loaded when PreparaTactil draws the touch
    // grid.
    if (Identidad.PantallaTactil) PreparaTactil();
}

// Switches the screen to the touch page. HoraNocturna comes from the shared ini file, and a
// missing or non-numeric value gives 0 through toInt.
void THMOSTRADOR::PreparaTactil() {
    QSettings ini(core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini"), fb::IniFile::format());
    HoraNocturna = ini.value(QStringLiteral("System/HoraNocturna")).toString().trimmed().toInt();
    SPCambiarTarifa->setText(QString::number(Configuracion.Opciones.TarifaActiva));
    LTitulo->hide();
    PTickets->setCurrentWidget(TabTactil);
    if (Si(OpVentas().IvaIncluidoLV)) {
        BTicketsTactil->horizontalHeaderItem(4)->setText(QStringLiteral("Precio U."));
    } else {
        // Without VAT-inclusive prices the last touch column shows the line's Importe, so it is
        // titled that way.
        BTicketsTactil->horizontalHeaderItem(5)->setText(QStringLiteral("Importe"));
    }
    // Table mode starts at the bar, table 0, and names it in the EMesa field.
    if (Identidad.ModoMesas) {
        Identidad.MesaActual = 0;
        EMesa->setText(QStringLiteral("BARRA"));
        EMesa->setVisible(true);
        SPTactilBarra->setToolTip(QStringLiteral("Mostrador"));
    }
    RecargaPaginasTactiles();
    ConectaTactil();
    MuestraLineas();
    BTicketsTactil->setFocus();
}

// An empty text from CompruebaConfiguracion means the configuration is complete. Otherwise the
// text is shown as an error and the answer is false.
bool THMOSTRADOR::CompruebaConfiguracion() {
    const QString fallo = ConfiguracionMostrador::CompruebaConfiguracion(Configuracion);
    if (fallo.isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Error, fallo);
    return false;
}

// Logs the exception and shows the text with the exception's what() on a second line.
void THMOSTRADOR::Error(const QString& texto, const std::exception& e) {
    qCWarning(lcPos) << texto << e.what();
    core::mensaje(core::TipoMensaje::Error, texto + QStringLiteral("\n") + QString::fromUtf8(e.what()));
}

// Asks for a new document only when none is open, clears the DMFactu handed-over amount, then
// reloads lines and totals. Anything these throw reaches the caller.
void THMOSTRADOR::PreparaTicket() {
    if (Identidad.DocumentoActual == 0) Identidad.DocumentoActual = TicketAbierto::NuevoDocumento(DMFactu().DataFactu);
    DMFactu().EntregaCobro = 0;
    CargaLineasTicket();
    CalculaTotalesTicket();
    EArticulo->setFocus();
}

// The lines come from the database for the document, account and table in Identidad, and they
// replace the vector whole.
void THMOSTRADOR::CargaLineasTicket() {
    Lineas = TicketAbierto::Lineas(DMFactu().DataFactu, Identidad);
    MuestraLineas();
    // The marker of a reopened ticket is never the line the cursor starts on.
    if (!Lineas.empty() && Lineas.front().Marcador() && Lineas.size() > 1) BTickets->setCurrentCell(1, cArticulo);
}

// Resizes both grids to the vector and redraws every row, with cargando_ raised so itemChanged
// ignores the new items. The cursor ends on the last line. Unlike MuestraFila, this clears
// cargando_ at the end instead of restoring it.
void THMOSTRADOR::MuestraLineas() {
    cargando_ = true;
    BTickets->setRowCount(int(Lineas.size()));
    BTicketsTactil->setRowCount(int(Lineas.size()));
    for (int f = 0; f < int(Lineas.size()); ++f) MuestraFila(f);
    if (!Lineas.empty()) {
        BTickets->setCurrentCell(int(Lineas.size()) - 1, cArticulo);
        BTicketsTactil->setCurrentCell(int(Lineas.size()) - 1, 0);
    }
    cargando_ = false;
}

// Redraws one row, growing the grid when the row is new. It saves and restores cargando_, so
// calling it inside MuestraLineas does not end that guard early.
void THMOSTRADOR::MuestraFila(int f) {
    const bool antes = cargando_;
    cargando_ = true;
    if (BTickets->rowCount() <= f) BTickets->setRowCount(f + 1);
    // Amounts use three decimals only when DecimalImporteLV is 3; every other setting gives two.
    const int decimales = Formatos().DecimalImporteLV == 3 ? 3 : 2;
    const TLineaTicket& l = Lineas[f];
    const bool incluido = Si(OpVentas().IvaIncluidoLV);
    // Whole units show no decimals and others show three: 2 gives "2" and 1.25 gives "1,250". With
    // VAT-inclusive prices, a line priced by hand (tariff 0) shows its VAT-inclusive price. Zero
    // discount and promotion cells stay blank.
    const QString textos[cColumnas] = {
        l.Marcador() ? TicketAbierto::kMarcaRecuperado : l.Articulo,
        l.Denominacion,
        l.Talla.trimmed(),
        l.Color.trimmed(),
        Importe(l.Unidades, l.Unidades == qint64(l.Unidades) ? 0 : 3),
        l.Tarifa,
        Importe(incluido && l.NumeroTarifa() == 0 ? l.PrecioIvaIncluido : l.Precio),
        l.Descuento != 0 ? Importe(l.Descuento) : QString(),
        l.Promocion != 0 ? Importe(l.Promocion) : QString(),
        Importe(l.Importe, decimales),
        Importe(l.CuotaIva),
        Importe(incluido ? l.TotalIvaIncluido : l.Total)};
    for (int c = 0; c < cColumnas; ++c) {
        auto* i = new QTableWidgetItem(textos[c]);
        if (c >= cUnidades) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A reopened ticket's marker line is read-only in every column.
        const bool editable = !l.Marcador() && (c == cUnidades || c == cPrecio || c == cTalla || c == cColor);
        if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        BTickets->setItem(f, c, i);
    }
    // Only a touch station fills the touch grid.
    if (!Identidad.PantallaTactil) {
        cargando_ = antes;
        return;
    }
    if (BTicketsTactil->rowCount() <= f) BTicketsTactil->setRowCount(f + 1);
    // The touch row shows VAT-inclusive price and total when prices are typed that way, and
    // otherwise the net price and Importe. Column 3 stays empty.
    const QString tactil[6] = {textos[cArticulo], textos[cDenominacion], textos[cUnidades], QString(),
                               Importe(incluido ? l.PrecioIvaIncluido : l.Precio),
                               Importe(incluido ? l.TotalIvaIncluido : l.Importe, decimales)};
    for (int c = 0; c < 6; ++c) {
        auto* i = new QTableWidgetItem(tactil[c]);
        if (c >= 2) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BTicketsTactil->setItem(f, c, i);
    }
    cargando_ = antes;
}

int THMOSTRADOR::CuentaLineasTicket(qint64 documento) {
    return TicketAbierto::CuentaLineas(DMFactu().DataFactu, Identidad, documento);
}

// The totals are read from the database for the whole ticket, not summed from Lineas.
void THMOSTRADOR::CalculaTotalesTicket() {
    const TRegistroAp& ap = TAp();
    const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    try {
        Totales = TicketAbierto::Totales(DMFactu().DataFactu, Identidad, tipos);
    } catch (const std::exception& e) {
        // The panel keeps the last figures; the charge reads the ticket again anyway.
        qCWarning(lcPos) << "Totales del ticket no leídos:" << e.what();
        return;
    }
    MuestraTotales();
}

void THMOSTRADOR::MuestraTotales() {
    EImportes->setText(Importe(Totales.Importes));
    for (int n = 0; n < 5; ++n) ECuotasIva[n]->setText(Importe(Totales.Cuota[n]));
    ETotal->setText(Importe(Totales.Total));
    ETotalIvaIncluido->setText(Importe(Totales.TotalIvaIncluido));
    // The large touch total is the adjusted VAT-inclusive one only when prices are typed
    // VAT-inclusive.
    ETotalTactil->setText(Importe(Si(OpVentas().IvaIncluidoLV) ? Totales.TotalIvaIncluido : Totales.Total));
    EActualesCampo->setText(Importe(EActuales));
    EMinimosCampo->setText(Importe(EMinimos));
}

// Only the time part of the ticket's date-time for this period is shown.
void THMOSTRADOR::Timer1Timer() {
    EHora->setText(TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo).toString(QStringLiteral("HH:mm:ss")));
}

// Gathers the price rules LineaTicket::AplicaArticulo needs. TarifaVisible follows the column
// state FormCreate set, and FechaTicket is the ticket date for the current period.
TReglasPrecio THMOSTRADOR::Reglas() const {
    const TRegistroAp& ap = TAp();
    TReglasPrecio r;
    r.TarifaActiva = Configuracion.Opciones.TarifaActiva;
    r.TarifaCliente = TarifaCliente;
    r.Disco = Si(OpVentas().DiscoCV);
    r.DescuentoTPV = Si(Configuracion.Opciones.DescuentoTPV);
    r.TarifaVisible = !BTickets->isColumnHidden(cTarifa);
    r.Tactil = Identidad.PantallaTactil;
    r.Canon = Si(OpVentas().CanonLV);
    r.ModoMesas = Identidad.ModoMesas;
    r.MesaActual = Identidad.MesaActual;
    r.TarifaBoton = QString::number(Configuracion.Opciones.TarifaActiva);
    r.Periodo = ap.Periodo;
    r.TramoPeriodo = ap.TramoPeriodo;
    r.FamiliaPrensa = OpVentas().FamiliaPrensaCV;
    r.FechaTicket = TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), ap.Periodo).date();
    const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    for (int n = 0; n < 5; ++n) r.Iva[n] = tipos[n];
    return r;
}

// Looks the article up in the user's store, given as a number (a non-numeric store gives 0). The
// stock fields are updated even for an existing line.
THMOSTRADOR::CargaArticulo THMOSTRADOR::CargaArticuloLinea(TLineaTicket& linea, bool nueva) {
    try {
        const TRegistroAp& ap = TAp();
        const TArticuloTicket a = LineaTicket::BuscaArticulo(DMFactu().DataFactu, linea.Articulo, ap.Periodo,
                                                             ap.NumeroAlmacenes, QString(ap.AlmacenUsuario).toInt());
        if (!a.Encontrado) return CargaArticulo::NoExiste;
        EActuales = a.UnidadesA;
        EMinimos = a.Minimos;
        // An existing line priced by hand only takes the found article's code, leaving price and
        // amounts as they were.
        if (!nueva && linea.NumeroTarifa() == 0) {
            // A line priced by hand keeps its price.
            linea.Articulo = a.Codigo;
            return CargaArticulo::Cargado;
        }
        TReglasPrecio reglas = Reglas();
        // A special customer price is looked up only with active tariff 0 and customer tariff 9.
        if (reglas.TarifaActiva == 0 && reglas.TarifaCliente == 9)
            if (const auto p = PreciosLineaVentas(DMFactu().DataFactu)
                                   .PrecioEspecial(Configuracion.CodigoClienteMostrador, a.Codigo))
                reglas.PrecioEspecial = p->Precio;
        LineaTicket::AplicaArticulo(linea, a, reglas);
        LineaTicket::CalculaLinea(linea);
        return CargaArticulo::Cargado;
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Precio ..."), e);
        return CargaArticulo::Fallo;
    }
}

// Primario 0 marks a line not yet written. An existing line replaces the vector entry with the
// same Primario. Then that row is redrawn and selected, and the totals are read again.
bool THMOSTRADOR::GuardaLinea(TLineaTicket& linea) {
    try {
        const bool nueva = linea.Primario == 0;
        TicketAbierto::GrabaLinea(DMFactu().DataFactu, Identidad, linea);
        // A new line goes last (keys grow); only the totals are read again.
        int fila = int(Lineas.size());
        if (nueva) {
            Lineas.push_back(linea);
        } else {
            for (int f = 0; f < int(Lineas.size()); ++f)
                if (Lineas[f].Primario == linea.Primario) Lineas[fila = f] = linea;
        }
        MuestraFila(fila);
        BTickets->setCurrentCell(fila, cArticulo);
        CalculaTotalesTicket();
        return true;
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        return false;
    }
}

// Returns true only when the line was written, and the entry field keeps a refused code selected.
// An empty code opens the general search instead.
bool THMOSTRADOR::ValidaArticuloLinea(const QString& valor) {
    // The last charge's summary is cleared as soon as a new line starts.
    for (QLineEdit* e : {MEntregaResumen, MCambioResumen, MTotalResumen}) e->clear();
    const QString texto = valor.trimmed().toUpper();
    if (texto.isEmpty()) {
        AbreForma(kBuscarGeneral, QStringLiteral("Buscar General"));
        return false;
    }
    try {
        // A ticket left without a document (DocumentoActual 0) gets one before its first line.
        if (Identidad.DocumentoActual == 0) PreparaTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
        return false;
    }
    TLineaTicket linea;
    linea.Articulo = texto.left(20);
    linea.Unidades = 1;
    switch (CargaArticuloLinea(linea, true)) {
        case CargaArticulo::Cargado: break;
        case CargaArticulo::NoExiste: Aviso(QStringLiteral("Articulo No Existe ...")); return false;
        case CargaArticulo::Fallo: return false;  // already shown
    }
    // A "$" in the code or name asks for a free text, cut to 50 characters. Cancelling keeps the
    // article's own name.
    if (linea.Articulo.contains(QLatin1Char('$')) || linea.Denominacion.contains(QLatin1Char('$'))) {
        QString descripcion = linea.Denominacion;
        const bool ok = PideTexto ? PideTexto(QStringLiteral("Texto"), QStringLiteral("Texto"), descripcion) : [&] {
            bool acepta = false;
            descripcion = QInputDialog::getText(this, QStringLiteral("Texto"), QStringLiteral("Texto"), QLineEdit::Normal,
                                                descripcion, &acepta);
            return acepta;
        }();
        if (ok) linea.Denominacion = descripcion.left(50);
    }
    // The two checks exclude each other. Stock under its minimum only warns and the line goes on;
    // negative stock refuses the line only when negatives are not allowed and the minimum warning
    // did not fire.
    if (Si(OpVentas().AvisaBajoMinimosLV) && EMinimos > EActuales && EMinimos > 0) {
        Aviso(QStringLiteral("Articulo con Stock Bajo Minimos, Consulte Encargado Almacen ..."));
    } else if (Si(OpVentas().NoPermiteNegativosLV) && EActuales < 0) {
        Aviso(QStringLiteral("Articulo con Stock Negativo, Consulte Encargado Almacen ..."));
        return false;
    }
    // In scale mode a weighed article takes its units from the scale's answer. A weight of 0
    // leaves the one unit.
    if (Identidad.ModoBascula) {
        try {
            if (LineaTicket::ArticuloPesado(DMFactu().DataFactu, linea.Articulo)) {
                // Amount decimals unset are two, as for the line's amounts.
                const int decimales = Formatos().DecimalImporteLV == 0 ? 2 : Formatos().DecimalImporteLV;
                const double peso = LineaTicket::PesoRespuesta(
                    FuncionesFicheros::EscribeBalanza(LineaTicket::kOrdenBascula), decimales);
                if (peso != 0) {
                    linea.Unidades = peso;
                    LineaTicket::CalculaLinea(linea);
                }
            }
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Cargar Precio ..."), e);
            return false;
        }
    }
    if (!GuardaLinea(linea)) return false;
    PreguntaEscandallo(linea.Articulo);
    return true;
}

// Marker rows and rows out of range are refused. The change is made on a copy, so Lineas changes
// only when GuardaLinea writes it.
bool THMOSTRADOR::CambiaUnidades(int fila, double unidades) {
    if (fila < 0 || fila >= int(Lineas.size()) || Lineas[fila].Marcador()) return false;
    TLineaTicket linea = Lineas[fila];
    linea.Unidades = unidades;
    LineaTicket::CalculaLinea(linea);
    return GuardaLinea(linea);
}

bool THMOSTRADOR::CambiaPrecio(int fila, double precio) {
    if (fila < 0 || fila >= int(Lineas.size()) || Lineas[fila].Marcador()) return false;
    TLineaTicket linea = Lineas[fila];
    // Tariff "0" marks the line as priced by hand, so CargaArticuloLinea and MuestraFila treat its
    // price as typed.
    linea.Tarifa = QStringLiteral("0");  // priced by hand
    // With VAT-inclusive prices the typed figure is the gross price: PrecioSinIva works out the
    // net price at the price decimals from the five rates.
    if (Si(OpVentas().IvaIncluidoLV)) {
        const TRegistroAp& ap = TAp();
        const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
        LineaTicket::PrecioSinIva(linea, precio, LineasFactu::AjustesLineaVentas().DecimalesPrecio, tipos);
    } else {
        linea.Precio = precio;
        LineaTicket::CalculaLinea(linea);
    }
    return GuardaLinea(linea);
}

// The size is trimmed and cut to 10 characters. With the textile module it may bring a special
// price, and on a failure the row is redrawn to show the old value.
bool THMOSTRADOR::CambiaTalla(int fila, const QString& talla) {
    if (fila < 0 || fila >= int(Lineas.size()) || Lineas[fila].Marcador()) return false;
    TLineaTicket linea = Lineas[fila];
    linea.Talla = talla.trimmed().left(10);
    if (Si(OpModulos().TextilTX)) {
        try {
            LineaTicket::PrecioEspecialTalla(DMFactu().DataFactu, linea);
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Cargar Precio ..."), e);
            MuestraFila(fila);
            return false;
        }
    }
    return GuardaLinea(linea);
}

bool THMOSTRADOR::CambiaColor(int fila, const QString& color) {
    if (fila < 0 || fila >= int(Lineas.size()) || Lineas[fila].Marcador()) return false;
    TLineaTicket linea = Lineas[fila];
    linea.Color = color.trimmed();
    // A sale of any amount ("$") takes any colour text.
    if (linea.Articulo != QLatin1String("$") && !BuscaColor(linea.Color)) {
        MuestraFila(fila);
        return false;
    }
    // The colour is checked at full length and then cut to 10 characters for the line.
    linea.Color = linea.Color.left(10);
    return GuardaLinea(linea);
}

// An empty colour opens a colour search, through the BuscadorColor hook when set and
// THBUSCARGENERAL otherwise, and the chosen colour is written back through the reference. A
// cancelled search leaves the text empty for the check that follows.
bool THMOSTRADOR::BuscaColor(QString& Color) {
    try {
        if (Color.trimmed().isEmpty()) {
            PeticionBusqueda p;
            p.TipoBusqueda = 34;
            const std::optional<ResultadoBusqueda> r =
                BuscadorColor ? BuscadorColor(p) : THBUSCARGENERAL::Busca(p, this);
            if (r) Color = QString(r->ColorBusqueda).trimmed();
        }
        if (!MovimientosStock::Consultas::DelPrograma().ExisteColor(Color)) {
            Aviso(QStringLiteral("Color NO CORRECTO ..."));
            return false;
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Buscar Color ..."), e);
        return false;
    }
    return true;
}

// Refuses the reopened ticket's marker line and asks for confirmation. After deleting, all lines
// are read again, so the rows below move up.
bool THMOSTRADOR::BorraLinea(int fila) {
    if (fila < 0 || fila >= int(Lineas.size())) return false;
    if (Lineas[fila].Marcador()) {
        Aviso(QStringLiteral("Primera Linea NO BORRABLE ..."));
        return false;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Borrar Registro ..."), core::Botones::OkCancel) !=
        core::Respuesta::Ok)
        return false;
    try {
        TicketAbierto::BorraLinea(DMFactu().DataFactu, Lineas[fila]);
        CargaLineasTicket();
        CalculaTotalesTicket();
        return true;
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Borrar Linea ..."), e);
        return false;
    }
}

// Works only in scale mode and only for accounts 1 to 5. The label changes before the load, so a
// failed load still names the new account.
void THMOSTRADOR::SeleccionaCuenta(int cuenta) {
    if (!Identidad.ModoBascula || cuenta < 1 || cuenta > 5) return;
    LCuentas->setText(QStringLiteral("Cuenta de Caja ") + QString::number(cuenta));
    Identidad.CuentaActual = cuenta;
    try {
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
}

// Charges the open ticket through CierreMostrador::Cobra. It is refused at once when the
// end-of-ticket window is not registered.
bool THMOSTRADOR::CobraTicket() {
    // Without the end-of-ticket window nothing can be charged: the registry says so.
    if (!RegistroFormularios::instancia().Disponible(kFinTickets, Cobrar->text())) return false;
    CalculaTotalesTicket();
    // The discount screen appears only when the option is on and a discount article is set. Its
    // answer 1 means the lines changed, so they are read again.
    if (Si(Configuracion.Opciones.PantallaDescuentoTPV) && !QString(OpVentas().ArticuloDescuentoLV).trimmed().isEmpty()) {
        const double total = Si(OpVentas().IvaIncluidoLV) ? Totales.TotalIvaIncluido : Totales.Total;
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THPANTALLADESCUENTOTPV"), this, [&](QDialog& d) {
                d.setProperty("Documento", double(Identidad.DocumentoActual));
                d.setProperty("Mesa", int(Identidad.MesaActual));
                d.setProperty("Cuenta", int(Identidad.CuentaActual));
                d.setProperty("Importe", Importe(total));
            });
        if (r == 1) {
            CargaLineasTicket();
            CalculaTotalesTicket();
        }
    }
    TSituacionCierre s;
    s.Ticket.DocumentoActual = double(Identidad.DocumentoActual);
    s.Ticket.DocumentoSegundo = double(Identidad.DocumentoSegundo);
    s.Ticket.Mesa = Identidad.MesaActual;
    s.Ticket.FechaHoraTicket = core::Reloj::ahora();
    // The charge gets the totals just read: net amounts, total and VAT-inclusive total.
    s.Totales = {Totales.Importes, Totales.Total, Totales.TotalIvaIncluido};
    s.DocumentoRecuperado = DocumentoRecuperado;
    s.Cuenta = Identidad.CuentaActual;
    TOpcionesCierre o;
    o.IvaIncluidoLV = Si(OpVentas().IvaIncluidoLV);
    o.SinCambioTPV = Si(Configuracion.Opciones.SinCambioTPV);
    o.NoImprimeTicketTPV = Si(Configuracion.Opciones.NoImprimeTicketTPV);
    o.PantallaTactilCV = Identidad.PantallaTactil;
    o.FormaPagoEfectivo = Configuracion.FormaPagoEfectivo;
    o.NumeroVendedores = Configuracion.NumeroVendedores;
    OpcionesCierreResto(o);
    TCobroTicket cobro;
    cobro.FormaPagoCobro = Configuracion.FormaPagoMostrador;
    cobro.VendedorTicket = Configuracion.VendedorTicket;
    // A return voucher applied earlier goes into the charge.
    if (!TicketValeDevolucion.isEmpty()) cobro.ValesAplicados << TicketValeDevolucion;
    const TResultadoCierre r = CierreMostrador::Cobra(this, s, cobro, true, o);
    if (!r.Escrito && !r.SoloMarcador) {
        // Refused or failed: the ticket stays as it was on the screen.
        CargaLineasTicket();
        CalculaTotalesTicket();
        return false;
    }
    // Written, or marker only: the recovered document is released. The voucher is cleared and the
    // summary shown only when the ticket was written.
    DocumentoRecuperado = 0;
    if (r.Escrito) TicketValeDevolucion.clear();
    if (r.Escrito) MuestraResumenCobro(r.Resumen);
    return true;
}

// The touch station shows the charge in its summary panel, and the keyboard page in the three
// fields of its totals column.
void THMOSTRADOR::MuestraResumenCobro(const TResumenCobro& r) {
    if (Identidad.PantallaTactil) {
        PanelResumen->setVisible(true);
        EEntregaResumen->setText(Importe(r.Entrega));
        ECambioResumen->setText(Importe(r.Cambio));
        ETotalResumen->setText(Importe(r.Total));
        return;
    }
    MEntregaResumen->setText(Importe(r.Entrega));
    MCambioResumen->setText(Importe(r.Cambio));
    MTotalResumen->setText(Importe(r.Total));
}

// A ticket with lines is charged, and PreparaTicket runs only after a charge that went through. An
// empty ticket first releases a recovered document, through the RegrabaTicket hook and by
// cancelling its handed-over amounts, and then the window closes. An error keeps it open.
void THMOSTRADOR::EscapeTickets() {
    try {
        CalculaTotalesTicket();
        if (CuentaLineasTicket(Identidad.DocumentoActual) > 0) {
            if (CobraTicket()) PreparaTicket();
            return;
        }
        if (DocumentoRecuperado > 0) {
            if (RegrabaTicket) RegrabaTicket();
            TicketAbierto::AnulaEntregasRecuperado(DMFactu().DataFactu, TicketBusqueda, TAp().Periodo);
            DocumentoRecuperado = 0;
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cerrar Ticket ..."), e);
        return;
    }
    // Set before accept, so PuedeCerrar lets any later close through.
    cerrando_ = true;
    accept();
}

// Asks for the recovery key through the PideClave hook or a password dialog. A cancelled or empty
// key returns false without a check.
bool THMOSTRADOR::PideClaveRecuperacion() {
    QString clave;
    const bool ok = PideClave ? PideClave(QStringLiteral("Recuperara Ticket"), QStringLiteral("Clave Recuperación ..."), clave)
                              : [&] {
                                    bool acepta = false;
                                    clave = QInputDialog::getText(this, QStringLiteral("Recuperara Ticket"),
                                                                  QStringLiteral("Clave Recuperación ..."),
                                                                  QLineEdit::Password, QString(), &acepta);
                                    return acepta;
                                }();
    if (!ok || clave.isEmpty()) return false;
    // The key is accepted as typed or through the stored salted hash.
    QString& guardada = OpVentas().ClaveBorraTicketCV;
    // The key counts as typed or upper-cased; only its salted hash is kept.
    const bool correcta = ClaveTicketTecleada(DMFactu(), QStringLiteral("ClaveBorraTicketCV"), guardada, clave) ||
                          (core::ClaveCifrada::EsCifrada(guardada) && core::ClaveCifrada::Comprueba(clave, guardada));
    // The typed key is overwritten with spaces once it has been checked.
    clave.fill(QLatin1Char(' '));
    if (!correcta) return false;
    Aviso(QStringLiteral("Situate encima del Ticket que quieres Recuperar \r               y pulsa Return"));
    AbreForma(kListaTickets, QStringLiteral("Recuperar"));
    return true;
}

// Opens a registered window modally under the given title. A ticket list also gets
// ConectaTablaTickets with that title.
void THMOSTRADOR::AbreForma(const QString& clase, const QString& titulo) {
    RegistroFormularios::instancia().EjecutaModal(clase, this, [&](QDialog& d) {
        d.setWindowTitle(titulo);
        if (auto* lista = qobject_cast<THTABLATICKETS*>(&d)) ConectaTablaTickets(*lista, titulo);
    });
}

// Fills the conversion data from the series shown on screen, which FormCreate took from
// Configuracion, and uses the business date. The "::" reaches the free function of the same name
// instead of this method.
QString THMOSTRADOR::ConvierteTicketFactura(const QString& Ticket) {
    TConversionTicketFactura c;
    c.Datos.Ticket = Ticket;
    c.Datos.SerieAbono = ESerieAbonoFra->text();
    c.Datos.SerieFactura = ESerieFacturaTPV->text();
    c.Datos.FechaTicket = core::RelojNegocio::FechaNegocio(core::Reloj::ahora());
    c.Datos.NumeroAlmacenes = TAp().NumeroAlmacenes;
    c.Datos.AlmacenUsuario = QString(TAp().AlmacenUsuario);
    c.Datos.ReferenciaCliente = Si(QString(OpVentas().ReferenciaClienteCV));
    c.PantallaTactil = Identidad.PantallaTactil;
    return ::ConvierteTicketFactura(this, c);
}

bool THMOSTRADOR::eventFilter(QObject* objeto, QEvent* e) {
    // The article buttons fill the page's width: a new width lays them out again.
    if (objeto == PPaginas && e->type() == QEvent::Resize && Identidad.PantallaTactil && ZonaBotones &&
        PPaginas->currentWidget() == ZonaBotones->parentWidget() && !cargando_) {
        CargaArticulosFamilia();
        return false;
    }
    // While a cell is edited its editor has the keys: what reaches the grid is browsing.
    if (e->type() == QEvent::KeyPress && (objeto == BTickets || objeto == EArticulo)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Delete on the grid removes the current line, after BorraLinea's confirmation.
        if (objeto == BTickets && k->key() == Qt::Key_Delete) {
            BorraLinea(BTickets->currentRow());
            return true;
        }
        // Keypad minus turns the current line's units negative: 2 becomes -2, and -2 becomes 2.
        // Rows without an article code are left alone.
        if (objeto == BTickets && k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier)) {
            const int f = BTickets->currentRow();
            if (f >= 0 && f < int(Lineas.size()) && !Lineas[f].Articulo.isEmpty()) CambiaUnidades(f, -Lineas[f].Unidades);
            return true;
        }
        // Down from the entry field moves into the grid, but only when it has lines.
        if (objeto == EArticulo && k->key() == Qt::Key_Down && !Lineas.empty()) {
            BTickets->setFocus();
            return true;
        }
        // F7 starts ticket recovery, and only with the textile module.
        if (objeto == BTickets && k->key() == Qt::Key_F7 && Si(OpModulos().TextilTX)) {
            PideClaveRecuperacion();
            return true;
        }
        // In the units and price columns the key goes on to the grid.
        if (objeto == BTickets && k->modifiers() == Qt::NoModifier && !k->text().isEmpty() &&
            k->text().at(0).isLetterOrNumber() &&
            BTickets->currentColumn() != cUnidades && BTickets->currentColumn() != cPrecio) {
            // Typing on the grid starts a new line.
            EArticulo->setFocus();
            EArticulo->setText(k->text());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// Escape never takes QDialog's own path: it charges or closes through EscapeTickets.
void THMOSTRADOR::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        EscapeTickets();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Every other reject, including the dialog's own, ends in EscapeTickets too.
void THMOSTRADOR::reject() { EscapeTickets(); }

// Once closing has started the answer is always yes. In table mode the lines stay with their
// table, so closing is allowed; otherwise it needs a ticket with no lines.
bool THMOSTRADOR::PuedeCerrar() {
    if (cerrando_) return true;
    try {
        return Identidad.ModoMesas || CuentaLineasTicket(Identidad.DocumentoActual) == 0;
    } catch (const std::exception& e) {
        // Unknown lines: the screen stays open rather than leave a ticket behind unseen.
        qCWarning(lcPos) << "Lineas del ticket no contadas al cerrar:" << e.what();
        return false;
    }
}

void THMOSTRADOR::closeEvent(QCloseEvent* e) {
    // The window's own close is no charge: it only refuses while the ticket has lines.
    if (!PuedeCerrar()) {
        e->ignore();
        return;
    }
    // Stops the clock and marks the close. A window still showing is accepted, so its modal result
    // is Accepted.
    Timer1->stop();
    cerrando_ = true;
    if (isVisible()) accept();
    e->accept();
}

// Registers the screen under its class name, so the form registry can build it by name, as this
// file opens other windows by theirs.
void RegistraTHMOSTRADOR() {
    RegistroFormularios::instancia().RegistraForma<THMOSTRADOR>(QStringLiteral("THMOSTRADOR"));
}
