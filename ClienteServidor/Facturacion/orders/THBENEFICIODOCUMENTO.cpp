/*
 * Shows the profit of the current sales order in DMPedidos().FCabPedidosVentas: a grid with that
 * order's header, a table of its lines and four read-only totals. Each show runs FormActivate,
 * which loads the order's lines through BeneficioDocumento::CargaLineas into lineas_ and draws
 * them. "Calcular" and the window's action both run BitBtn1Click, which passes lineas_ and the
 * order date to BeneficioDocumento::Calcula, redraws the table from lineas_ and fills the totals.
 * Database errors from either step go to DMFactu's TrataErrorBaseDatos. Escape in the header grid
 * closes the window, which deletes itself on close.
 */
#include "ClienteServidor/Facturacion/orders/THBENEFICIODOCUMENTO.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CampoFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Numeric cells are right-aligned so that figures line up; setItem hands ownership of the item to
// the table.
QTableWidgetItem* Celda(const QString& t, bool numero) {
    auto* i = new QTableWidgetItem(t);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The pattern gives thousands grouping, always two decimals and at least one integer digit, so
// zero shows as 0.00, not blank.
QString Cifra(double v) { return fb::formatNumber(v, QStringLiteral("###,##0.00")); }
// An absent value gives an empty string, so a line without a figure shows a blank cell instead of
// 0.00.
QString Cifra(const std::optional<double>& v) { return v ? Cifra(*v) : QString(); }

// The totals are read-only and take no focus, so Tab skips them and only BitBtn1Click writes them.
TIBEditGet* Total(QWidget* p, const char* nombre) {
    TIBEditGet* e = CampoFormulario(p, nombre, tpEuros, 0, 130);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

THBENEFICIODOCUMENTO::THBENEFICIODOCUMENTO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HBENEFICIODOCUMENTO"));
    setWindowTitle(QStringLiteral("Beneficio Documento"));
    // The window frees itself when closed, so the opener must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    LTitulo = new QLabel(QStringLiteral("Beneficio por Documento"), this);
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    QFont f = LTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LTitulo->setFont(f);

    // The action is added to the window and wired to the same handler as "Calcular"; the menu
    // combo gets this window as its ActionList and one item with the action's text.
    auto* calcula = new QAction(QStringLiteral("Beneficio Documento"), this);
    calcula->setObjectName(QStringLiteral("ABeneficioDocumento"));
    addAction(calcula);
    connect(calcula, &QAction::triggered, this, &THBENEFICIODOCUMENTO::BitBtn1Click);
    MCBeneficio = new TIBMenuCombo(this);
    MCBeneficio->setObjectName(QStringLiteral("MCBeneficio"));
    MCBeneficio->Etiqueta = QStringLiteral("Opciónes del Calculo");
    MCBeneficio->ActionList = this;
    MCBeneficio->Items = {QStringLiteral("Beneficio Documento")};
    MCBeneficio->setMinimumWidth(420);
    MCBeneficio->Loaded();

    PBeneficio = new TIBPaginaControlGet(this);
    PBeneficio->setObjectName(QStringLiteral("PBeneficio"));
    TBeneficio = new QWidget;
    TBeneficio->setObjectName(QStringLiteral("TBeneficio"));
    PBeneficio->addTab(TBeneficio, QStringLiteral("Beneficio"));
    // There is a single page, so the tab bar is hidden.
    PBeneficio->tabBar()->hide();
    PBeneficio->setCurrentWidget(TBeneficio);

    SCabPedidosVentas = new FuenteDatos(this);
    // The header grid is bound to the same dataset that FormActivate and BitBtn1Click read the
    // current order from.
    SCabPedidosVentas->setDataSet(&DMPedidos().FCabPedidosVentas);
    BCabPedidosVentas = RejillaConsulta(TBeneficio, "BCabPedidosVentas", SCabPedidosVentas,
                                        {{"PRESUPUESTO", "Presup.", 60},
                                         {"PROFORMA", "Proform.", 60},
                                         {"RESERVA", "Reserva", 60},
                                         {"PEDIDO", "Pedido", 60},
                                         {"CODIGO", "Cód.", 50},
                                         {"DENOMINACION", "Denominación", 260},
                                         {"FORMAPAGO", "FP", 35},
                                         {"REPRESENTANTE", "Rep.", 35}},
                                        false);
    BCabPedidosVentas->setMaximumHeight(90);
    // The filter clears the line selection when focus enters this grid and turns Escape here into
    // closing the window.
    BCabPedidosVentas->installEventFilter(this);

    // Eight columns, filled by MuestraLineas in this order: article, name, units, price, discount,
    // amount, cost and percent.
    BBeneficio = new QTableWidget(0, 8, TBeneficio);
    BBeneficio->setObjectName(QStringLiteral("BBeneficio"));
    BBeneficio->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Denominación"),
                                           QStringLiteral("Unid."), QStringLiteral("Precio"), QStringLiteral("Dto."),
                                           QStringLiteral("Importe"), QStringLiteral("Coste"), QStringLiteral("%")});
    BBeneficio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BBeneficio->setSelectionBehavior(QAbstractItemView::SelectRows);
    BBeneficio->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BBeneficio->verticalHeader()->setDefaultSectionSize(20);
    // Column 0 gets 110 and the figure columns 75; column 1 is set to 260 and then stretches to
    // take the spare width.
    for (int c : {0, 2, 3, 4, 5, 6, 7}) BBeneficio->setColumnWidth(c, c == 0 ? 110 : 75);
    BBeneficio->setColumnWidth(1, 260);
    BBeneficio->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    EImporte = Total(TBeneficio, "EImporte");
    ECoste = Total(TBeneficio, "ECoste");
    EDiferencia = Total(TBeneficio, "EDiferencia");
    ETanto = Total(TBeneficio, "ETanto");
    BCalcular = BotonFormulario(TBeneficio, "BCalcular", QStringLiteral("Calcular"));
    connect(BCalcular, &QPushButton::clicked, this, &THBENEFICIODOCUMENTO::BitBtn1Click);

    auto* totales = new QGridLayout;
    int col = 0;
    // Each title goes in row 0 above its field in row 1; after the four pairs col is 4, so the
    // stretch takes column 4 and "Calcular" sits in column 5.
    for (auto [titulo, campo] : {std::pair{"Importe", EImporte}, std::pair{"Coste", ECoste},
                                 std::pair{"Diferencia", EDiferencia}, std::pair{"% Benef.", ETanto}}) {
        totales->addWidget(new QLabel(QString::fromUtf8(titulo), TBeneficio), 0, col);
        totales->addWidget(campo, 1, col++);
    }
    totales->setColumnStretch(col, 1);
    totales->addWidget(BCalcular, 1, col + 1);

    auto* pagina = new QVBoxLayout(TBeneficio);
    pagina->addWidget(BCabPedidosVentas);
    pagina->addWidget(BBeneficio, 1);
    pagina->addLayout(totales);

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(LTitulo);
    cabeza->addStretch(1);
    cabeza->addWidget(MCBeneficio);
    raiz->addLayout(cabeza);
    raiz->addWidget(PBeneficio, 1);
    resize(820, 520);
}

void THBENEFICIODOCUMENTO::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs after the base handler on every show event, so the lines are reloaded each time the
    // window appears.
    FormActivate();
}

bool THBENEFICIODOCUMENTO::eventFilter(QObject* o, QEvent* e) {
    if (o == BCabPedidosVentas) {
        if (e->type() == QEvent::FocusIn) BCabPedidosVentasEnter();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            close();
            // Consumed, so the grid itself never receives the Escape.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void THBENEFICIODOCUMENTO::BCabPedidosVentasEnter() { BBeneficio->clearSelection(); }

void THBENEFICIODOCUMENTO::FormActivate() {
    // Lines and totals are cleared first: with no current order, or when the load throws before
    // assigning, the table ends with zero rows.
    lineas_.clear();
    for (TIBEditGet* e : {EImporte, ECoste, EDiferencia, ETanto}) e->clear();
    fb::DataSet& c = DMPedidos().FCabPedidosVentas;
    if (c.active() && !c.isEmpty()) {
        try {
            lineas_ = BeneficioDocumento::CargaLineas(DMFactu().DataFactu,
                                                      c.fieldByName(QStringLiteral("Documento")).asFloat());
        } catch (const fb::Error& e) {
            DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        }
    }
    MuestraLineas();
}

void THBENEFICIODOCUMENTO::BitBtn1Click() {
    // Totals are blanked before calculating, so a failed calculation leaves them empty instead of
    // stale.
    BBeneficio->clearSelection();
    for (TIBEditGet* e : {EImporte, ECoste, EDiferencia, ETanto}) e->clear();
    fb::DataSet& c = DMPedidos().FCabPedidosVentas;
    // It stays an invalid QDate when there is no current order or FechaPedido is null, and is
    // passed to Calcula that way.
    QDate fecha;
    if (c.active() && !c.isEmpty())
        if (const fb::Field* f = c.findField(QStringLiteral("FechaPedido")); f && !f->isNull())
            fecha = f->value().asDate();
    TTotalesBeneficio t;
    try {
        // Holds the wait cursor only for the calculation inside this block.
        CursorEspera espera;
        t = BeneficioDocumento::Calcula(DMFactu().DataFactu, lineas_, fecha);
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        // On error the table is not redrawn and the totals stay blank.
        return;
    }
    MuestraLineas();
    EImporte->setText(Cifra(t.Importe));
    ECoste->setText(Cifra(t.Coste));
    EDiferencia->setText(Cifra(t.Diferencia));
    ETanto->setText(Cifra(t.Tanto));
    BBeneficio->setFocus();
    // NoUpdate places the current cell on the first row without selecting it.
    if (BBeneficio->rowCount() > 0) BBeneficio->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void THBENEFICIODOCUMENTO::MuestraLineas() {
    // The row count is set first, so the table shrinks or grows to lineas_; an empty list leaves
    // zero rows, and setItem replaces any item already in a cell.
    BBeneficio->setRowCount(int(lineas_.size()));
    for (int i = 0; i < int(lineas_.size()); ++i) {
        const TLineaBeneficio& l = lineas_[size_t(i)];
        BBeneficio->setItem(i, 0, Celda(l.Articulo, false));
        BBeneficio->setItem(i, 1, Celda(l.Denominacion, false));
        BBeneficio->setItem(i, 2, Celda(Cifra(l.Unidades), true));
        BBeneficio->setItem(i, 3, Celda(Cifra(l.Precio), true));
        BBeneficio->setItem(i, 4, Celda(Cifra(l.Descuento), true));
        BBeneficio->setItem(i, 5, Celda(Cifra(l.Importe), true));
        BBeneficio->setItem(i, 6, Celda(Cifra(l.Coste), true));
        BBeneficio->setItem(i, 7, Celda(Cifra(l.Tanto), true));
    }
}
