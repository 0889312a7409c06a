/*
 * Builds a touch-sized dialog with three pages on a tab widget whose tab bar is hidden, so the
 * caller chooses the page. MuestraFacturas loads the period's invoices for the till picked in the
 * combo so one can be reprinted. MuestraFacturasCambioCobro loads the payment methods, and
 * applying one stores its code in FormaPagoCambio and accepts. The options page asks for an amount
 * to split off a ticket, checks it against the ticket's total, and stores it in DescuentoBusqueda
 * before accepting. The loaded records live in facturas_ and formas_, and each grid row number is
 * used as the index into its vector, so a grid and its vector are always refilled together.
 */
#include "ClienteServidor/Facturacion/pos/THLISTADOFACTURASTPV.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Point size for every control in the dialog; the header label uses it plus 4.
constexpr int kFuenteTactil = 14;

// Makes a button at least 56 pixels high, big enough to press on a touch screen.
QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(56);
    b->setFocusPolicy(Qt::NoFocus);  // touch buttons leave the focus on the grid
    b->setAutoDefault(false);        // Enter in a grid never presses a button
    return b;
}

// The text column Estira takes the room left, so every column shows without scrolling.
QTableWidget* Rejilla(const QString& nombre, const QStringList& titulos, int Estira, QWidget* padre) {
    // The grid is read-only and selects one whole row at a time, so currentRow always names a
    // single record. There is one column per title.
    auto* t = new QTableWidget(0, int(titulos.size()), padre);
    t->setObjectName(nombre);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(34);
    t->horizontalHeader()->setSectionResizeMode(Estira, QHeaderView::Stretch);
    return t;
}

// Numbers are passed with derecha set so they line up on the right.
QTableWidgetItem* Celda(const QString& texto, bool derecha = false) {
    auto* c = new QTableWidgetItem(texto);
    if (derecha) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

// One function-local static shared by every dialog and built on first call. While it is empty, the
// reprint falls back to ImpresionTicket. Once set, it stays in force for all later dialogs until
// it is cleared.
std::function<void(const QString&)>& THLISTADOFACTURASTPV::ImprimeFactura() {
    static std::function<void(const QString&)> imprime;
    return imprime;
}

// The pages must be built before FormCreate, which fills CCaja and hides the tab bar. The
// constructor does not load any data; a caller first picks a mode with MuestraFacturas or
// MuestraFacturasCambioCobro.
THLISTADOFACTURASTPV::THLISTADOFACTURASTPV(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HLISTADOFACTURASTPV"));
    setWindowTitle(QStringLiteral("Listado Facturas TPV"));
    QFont f = font();
    f.setPointSize(kFuenteTactil);
    setFont(f);
    auto* v = new QVBoxLayout(this);
    LCabecera = new QLabel(QStringLiteral("Listados Facturas TPV"), this);
    LCabecera->setObjectName(QStringLiteral("LCabecera"));
    LCabecera->setAlignment(Qt::AlignCenter);
    QFont fc = LCabecera->font();
    fc.setBold(true);
    fc.setPointSize(kFuenteTactil + 4);
    LCabecera->setFont(fc);
    v->addWidget(LCabecera);
    PFacturasTPV = new QTabWidget(this);
    PFacturasTPV->setObjectName(QStringLiteral("PFacturasTPV"));
    v->addWidget(PFacturasTPV, 1);
    CreaFacturas();
    CreaFormasPago();
    CreaOpciones();
    // The default prompt accepts 0 to 1e9 with two decimals. It returns false when the input
    // dialog is cancelled, and SBDesdoblarTicketClick then does nothing.
    PideImporte = [this](double& Importe) {
        bool ok = false;
        Importe = QInputDialog::getDouble(this, QStringLiteral("Desdoblar Forma Pago Ticket"),
                                          QStringLiteral("Importe"), 0, 0, 1e9, 2, &ok);
        return ok;
    };
    FormCreate();
    resize(900, 620);
}

void THLISTADOFACTURASTPV::CreaFacturas() {
    TabFacturas = new QWidget(PFacturasTPV);
    TabFacturas->setObjectName(QStringLiteral("TabFacturas"));
    PFacturasTPV->addTab(TabFacturas, QStringLiteral("Facturas"));
    auto* h = new QHBoxLayout(TabFacturas);
    // Column 3, the name, is the one that stretches; the others keep the widths set below.
    BFacturas = Rejilla(QStringLiteral("BFacturas"),
                        {QStringLiteral("Albarán"), QStringLiteral("Factura"), QStringLiteral("Fecha"),
                         QStringLiteral("Denominación"), QStringLiteral("Total"), QStringLiteral("Caja")},
                        3, TabFacturas);
    BFacturas->setColumnWidth(0, 100);
    BFacturas->setColumnWidth(1, 100);
    BFacturas->setColumnWidth(2, 80);
    BFacturas->setColumnWidth(4, 110);
    BFacturas->setColumnWidth(5, 60);
    h->addWidget(BFacturas, 1);
    auto* b = new QVBoxLayout;
    auto* lc = new QLabel(QStringLiteral("Caja"), TabFacturas);
    CCaja = new QComboBox(TabFacturas);
    CCaja->setObjectName(QStringLiteral("CCaja"));
    CCaja->setMinimumHeight(44);
    lc->setBuddy(CCaja);
    SBFacturaArriba = Boton(QStringLiteral("SBFacturaArriba"), QStringLiteral("Factura Arriba"), TabFacturas);
    SBFacturaAbajo = Boton(QStringLiteral("SBFacturaAbajo"), QStringLiteral("Factura Abajo"), TabFacturas);
    SBFacturaImprimir = Boton(QStringLiteral("SBFacturaImprimir"), QStringLiteral("Imprimir"), TabFacturas);
    SBFacturaSalida = Boton(QStringLiteral("SBFacturaSalida"), QStringLiteral("Salida"), TabFacturas);
    b->addWidget(lc);
    b->addWidget(CCaja);
    b->addSpacing(12);
    b->addWidget(SBFacturaArriba);
    b->addWidget(SBFacturaAbajo);
    b->addStretch(1);
    b->addWidget(SBFacturaImprimir);
    b->addWidget(SBFacturaSalida);
    h->addLayout(b);
    // Picking another till reloads the list straight away. FormCreate blocks this signal while it
    // fills the combo.
    connect(CCaja, &QComboBox::currentIndexChanged, this, [this] { CargaFacturas(); });
    connect(SBFacturaArriba, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBFacturaArribaClick);
    connect(SBFacturaAbajo, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBFacturaAbajoClick);
    connect(SBFacturaImprimir, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBFacturaImprimirClick);
    connect(SBFacturaSalida, &QPushButton::clicked, this, &QDialog::reject);
}

void THLISTADOFACTURASTPV::CreaFormasPago() {
    TabFormasPago = new QWidget(PFacturasTPV);
    TabFormasPago->setObjectName(QStringLiteral("TabFormasPago"));
    PFacturasTPV->addTab(TabFormasPago, QStringLiteral("Formas Pago"));
    auto* h = new QHBoxLayout(TabFormasPago);
    BFormasPago = Rejilla(QStringLiteral("BFormasPago"),
                          {QStringLiteral("Cód."), QStringLiteral("Denominación"), QStringLiteral("Medio Pago"),
                           QStringLiteral("Contable")},
                          1, TabFormasPago);
    BFormasPago->setColumnWidth(0, 70);
    BFormasPago->setColumnWidth(2, 190);
    BFormasPago->setColumnWidth(3, 110);
    // Lets eventFilter see this grid's key presses before the grid handles them.
    BFormasPago->installEventFilter(this);
    h->addWidget(BFormasPago, 1);
    auto* b = new QVBoxLayout;
    SBFormaPagoArriba = Boton(QStringLiteral("SBFormaPagoArriba"), QStringLiteral("Forma Pago Arriba"), TabFormasPago);
    SBFormaPagoAbajo = Boton(QStringLiteral("SBFormaPagoAbajo"), QStringLiteral("Forma Pago Abajo"), TabFormasPago);
    SBAplicar = Boton(QStringLiteral("SBAplicar"), QStringLiteral("Aplicar"), TabFormasPago);
    SpeedButton5 = Boton(QStringLiteral("SpeedButton5"), QStringLiteral("Salida"), TabFormasPago);
    b->addWidget(SBFormaPagoArriba);
    b->addWidget(SBFormaPagoAbajo);
    b->addStretch(1);
    b->addWidget(SBAplicar);
    b->addWidget(SpeedButton5);
    h->addLayout(b);
    connect(SBFormaPagoArriba, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBFormaPagoArribaClick);
    connect(SBFormaPagoAbajo, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBFormaPagoAbajoClick);
    connect(SBAplicar, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBAplicarClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &QDialog::reject);
    // A double click has already made the clicked row current, so applying uses that row.
    connect(BFormasPago, &QTableWidget::cellDoubleClicked, this, [this] { SBAplicarClick(); });
}

void THLISTADOFACTURASTPV::CreaOpciones() {
    TabOpciones = new QWidget(PFacturasTPV);
    TabOpciones->setObjectName(QStringLiteral("TabOpciones"));
    PFacturasTPV->addTab(TabOpciones, QStringLiteral("Opciones"));
    auto* v = new QVBoxLayout(TabOpciones);
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(QStringLiteral("Ticket"), TabOpciones);
    ETicket = new QLineEdit(TabOpciones);
    ETicket->setObjectName(QStringLiteral("ETicket"));
    // The ticket number is limited to six characters.
    ETicket->setMaxLength(6);
    l->setBuddy(ETicket);
    h->addWidget(l);
    h->addWidget(ETicket);
    h->addStretch(1);
    v->addLayout(h);
    BSeleccionaFormasPago = Boton(QStringLiteral("BSeleccionaFormasPago"), QStringLiteral("Formas Pago"), TabOpciones);
    SBDesdoblarTicket =
        Boton(QStringLiteral("SBDesdoblarTicket"), QStringLiteral("Desdoblar Forma Pago Ticket"), TabOpciones);
    SBCancela = Boton(QStringLiteral("SBCancela"), QStringLiteral("Cancelar"), TabOpciones);
    v->addWidget(BSeleccionaFormasPago);
    v->addWidget(SBDesdoblarTicket);
    v->addStretch(1);
    v->addWidget(SBCancela);
    connect(BSeleccionaFormasPago, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::BSeleccionaFormasPagoClick);
    connect(SBDesdoblarTicket, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBDesdoblarTicketClick);
    connect(SBCancela, &QPushButton::clicked, this, &THLISTADOFACTURASTPV::SBCancelaClick);
}

void THLISTADOFACTURASTPV::FormCreate() {
    // With the tab bar hidden, pages change only through MuestraFacturas,
    // MuestraFacturasCambioCobro and BSeleccionaFormasPagoClick.
    PFacturasTPV->tabBar()->hide();
    // Stops clear and addItem from firing currentIndexChanged, which would otherwise call
    // CargaFacturas before any mode is chosen. The blocker lifts at the end of the scope.
    const QSignalBlocker b(CCaja);
    CCaja->clear();
    CCaja->addItem(QStringLiteral("Todas"));
    // After "Todas" at index 0, each index i holds the text of till number i.
    for (int i = 1; i <= 9; ++i) CCaja->addItem(QString::number(i));
    CCaja->setCurrentIndex(0);
}

void THLISTADOFACTURASTPV::MuestraFacturas() {
    PFacturasTPV->setCurrentWidget(TabFacturas);
    CargaFacturas();
}

void THLISTADOFACTURASTPV::MuestraFacturasCambioCobro() {
    PFacturasTPV->setCurrentWidget(TabFormasPago);
    CargaFormasPago();
}

void THLISTADOFACTURASTPV::CargaFacturas() {
    // "Todas" (index 0) gives till 0. Any other entry gives its own number, so index 3 with text
    // "3" gives till 3.
    const int caja = CCaja->currentIndex() <= 0 ? 0 : CCaja->currentText().toInt();
    try {
        // If reading fails, the error is logged and shown, and the vector is emptied so the grid
        // shows no rows.
        facturas_ = FacturasMostrador::Facturas(DMFactu().DataFactu, TAp().Periodo, caja);
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Facturas TPV sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        facturas_.clear();
    }
    // Sizing the grid to the vector keeps row i matched to facturas_[i], which FacturaActual
    // relies on.
    BFacturas->setRowCount(int(facturas_.size()));
    for (int i = 0; i < int(facturas_.size()); ++i) {
        const TFacturaMostrador& f = facturas_[size_t(i)];
        BFacturas->setItem(i, 0, Celda(f.Albaran));
        BFacturas->setItem(i, 1, Celda(f.Factura));
        BFacturas->setItem(i, 2, Celda(FacturasMostrador::Fecha(f.FechaDocumento)));
        BFacturas->setItem(i, 3, Celda(f.Denominacion));
        BFacturas->setItem(i, 4, Celda(fb::formatNumber(f.TotalIvaIncluido, QStringLiteral("###,##0.00")), true));
        BFacturas->setItem(i, 5, Celda(fb::formatNumber(f.Caja, QStringLiteral("###")), true));
    }
    // The latest invoice is the one asked for again.
    if (!facturas_.empty()) BFacturas->selectRow(int(facturas_.size()) - 1);
    // Focus on the grid so the keyboard moves through the invoices at once.
    BFacturas->setFocus(Qt::OtherFocusReason);
}

// Works the same way as CargaFacturas, but for payment methods.
void THLISTADOFACTURASTPV::CargaFormasPago() {
    try {
        formas_ = FacturasMostrador::FormasPago(DMFactu().DataFactu);
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Formas de pago sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        formas_.clear();
    }
    BFormasPago->setRowCount(int(formas_.size()));
    for (int i = 0; i < int(formas_.size()); ++i) {
        const TFormaPagoMostrador& f = formas_[size_t(i)];
        BFormasPago->setItem(i, 0, Celda(QString::number(f.Codigo), true));
        BFormasPago->setItem(i, 1, Celda(f.Denominacion));
        BFormasPago->setItem(i, 2, Celda(f.MedioPago));
        BFormasPago->setItem(i, 3, Celda(f.Tesoreria));
    }
    // The first method is preselected, so Enter or Aplicar works without touching the grid.
    if (!formas_.empty()) BFormasPago->selectRow(0);
    BFormasPago->setFocus(Qt::OtherFocusReason);
}

// Moves the selection by paso rows but never past either end. For example, with the cursor on row
// 0 and paso -1, fila is -1, so row 0 is selected again. With no rows, currentRow is -1 and
// nothing is selected.
void THLISTADOFACTURASTPV::Mueve(QTableWidget* t, int paso) {
    const int fila = t->currentRow() + paso;
    t->clearSelection();
    if (fila >= 0 && fila < t->rowCount())
        t->selectRow(fila);
    else if (t->currentRow() >= 0)
        t->selectRow(t->currentRow());
    t->setFocus(Qt::OtherFocusReason);
}

// Only Return and Enter on the payment grid are consumed, so the grid never acts on them itself.
// Every other event goes to the base class.
bool THLISTADOFACTURASTPV::eventFilter(QObject* o, QEvent* e) {
    // Enter on a payment method applies it, as its button does.
    if (o == BFormasPago && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            SBAplicarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void THLISTADOFACTURASTPV::SBFacturaArribaClick() { Mueve(BFacturas, -1); }
void THLISTADOFACTURASTPV::SBFacturaAbajoClick() { Mueve(BFacturas, 1); }
void THLISTADOFACTURASTPV::SBFormaPagoArribaClick() { Mueve(BFormasPago, -1); }
void THLISTADOFACTURASTPV::SBFormaPagoAbajoClick() { Mueve(BFormasPago, 1); }

// The bounds check also covers a grid whose row count differs from the vector's.
QString THLISTADOFACTURASTPV::FacturaActual() const {
    const int fila = BFacturas->currentRow();
    return fila >= 0 && fila < int(facturas_.size()) ? facturas_[size_t(fila)].Factura : QString();
}

// With no current row there is nothing to reprint and the click is ignored.
void THLISTADOFACTURASTPV::SBFacturaImprimirClick() {
    const QString factura = FacturaActual();
    if (factura.isEmpty()) return;
    // A reprint never stops the counter: a failure prints nothing and is only logged.
    try {
        // If the shared hook is set it does the printing. Otherwise the invoice is printed for the
        // current period.
        if (ImprimeFactura())
            ImprimeFactura()(factura);
        else
            ImpresionTicket().ImprimeFacturaTicket(factura, TAp().Periodo);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Factura %s sin imprimir: %s", qUtf8Printable(factura), e.what());
    }
}

// With no current row the dialog stays open. Otherwise the method's code becomes FormaPagoCambio
// and exec returns Accepted.
void THLISTADOFACTURASTPV::SBAplicarClick() {
    const int fila = BFormasPago->currentRow();
    if (fila < 0 || fila >= int(formas_.size())) return;
    FormaPagoCambio = formas_[size_t(fila)].Codigo;
    accept();
}

void THLISTADOFACTURASTPV::BSeleccionaFormasPagoClick() { MuestraFacturasCambioCobro(); }

void THLISTADOFACTURASTPV::SBCancelaClick() { reject(); }

// For example, amount 20 on a ticket totalling 50 stores 20 and accepts. Amount 50 on that same
// ticket returns and leaves the dialog open. A cancelled prompt, or an amount of 0 or less,
// returns before the ticket is read.
void THLISTADOFACTURASTPV::SBDesdoblarTicketClick() {
    double importe = 0;
    if (!PideImporte || !PideImporte(importe) || importe <= 0) return;
    try {
        bool existe = false;
        const double total =
            PagosTicket::TotalTicket(DMFactu().DataFactu, ETicket->text().trimmed(), TAp().Periodo, &existe);
        // Only part of the ticket can be split off; otherwise the form stays open.
        if (!existe || !(total > importe)) return;
        DescuentoBusqueda = importe;
        accept();
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Ticket %s sin leer: %s", qUtf8Printable(ETicket->text()), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

// Registers a factory under the class name. Each form it creates deletes itself when closed and
// opens on the invoice page with the invoices already loaded.
void RegistraTHLISTADOFACTURASTPV() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THLISTADOFACTURASTPV"), [](QWidget* padre) -> QWidget* {
        auto* f = new THLISTADOFACTURASTPV(padre);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->MuestraFacturas();
        return f;
    });
}
