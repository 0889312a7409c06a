// The end-of-ticket window's payment methods: the list and its eight buttons, the customers who pay
// at month end or by delivery note, and the mixed payment of up to six parts.
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FinTickets.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETSComun.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"

using namespace fintickets;

namespace {

// Recognises payment methods by a word in their names, ignoring case, as with MIXTO and ALBAR.
bool Contiene(const QString& Texto, const char* Parte) {
    return Texto.contains(QLatin1String(Parte), Qt::CaseInsensitive);
}

// Shows amounts with thousands grouping and two decimals, as when receipts fill the mixed-payment
// parts.
QString Cifra(double v) { return fb::formatNumber(v, QStringLiteral("#,##0.00")); }

}  // namespace

// Builds three pages into the PFinTickets stack: the method buttons, the customer picker for
// month-end and delivery-note payment, and the six-part mixed payment.
void THFINTICKETS::MontaPaginasPago() {
    // The eight payment-method buttons and the mixed payment.
    TabFormasPago = Pagina(PFinTickets, "TabFormasPago");
    auto* g = new QGridLayout(TabFormasPago);
    // Eight buttons sit two to a row. Button i goes to row i / 2, column i % 2 and reports number
    // i + 1, so the sixth (i = 5) sits on row 2, column 1 and passes 6. CargaFormasPago fills
    // their captions and pictures later from the methods with codes 1 to 8.
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(TabFormasPago);
        b->setObjectName(QStringLiteral("SBFormaPago%1").arg(i + 1));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(48, 48));
        b->setMinimumSize(170, 70);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFont(Grande(b->font(), 12));
        g->addWidget(b, i / 2, i % 2);
        SBFormaPago[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { EligeFormaPago(i + 1); });
    }
    BPagoMixto = Boton(TabFormasPago, "BPagoMixto", QStringLiteral("Pago Mixto"));
    BVolverFormasPago = Boton(TabFormasPago, "BVolverFormasPago", QStringLiteral("Volver"));
    // Row 4 lies below the four button rows.
    g->addWidget(BPagoMixto, 4, 0);
    g->addWidget(BVolverFormasPago, 4, 1);
    // An empty invoice number opens the page with no receipts filled in.
    connect(BPagoMixto, &QPushButton::clicked, this, [this] { PreparaPagoMixto(QString()); });
    connect(BVolverFormasPago, &QPushButton::clicked, this, &THFINTICKETS::VuelveDeFormasPago);

    // Customers who pay at month end or by delivery note.
    TabClientesMostrador = Pagina(PFinTickets, "TabClientesMostrador");
    auto* v = new QGridLayout(TabClientesMostrador);
    // A read-only two-column grid where a row is picked whole. The code column also holds the
    // numeric code in Qt::UserRole for EligeClienteMostrador.
    GClientesMostrador = new QTableWidget(0, 2, TabClientesMostrador);
    GClientesMostrador->setObjectName(QStringLiteral("GClientesMostrador"));
    GClientesMostrador->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Denominación")});
    GClientesMostrador->setSelectionBehavior(QAbstractItemView::SelectRows);
    GClientesMostrador->setSelectionMode(QAbstractItemView::SingleSelection);
    GClientesMostrador->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GClientesMostrador->horizontalHeader()->setStretchLastSection(true);
    GClientesMostrador->verticalHeader()->hide();
    BSubeClientesMostrador = Boton(TabClientesMostrador, "BSubeClientesMostrador", QStringLiteral("Arriba"));
    BBajaClientesMostrador = Boton(TabClientesMostrador, "BBajaClientesMostrador", QStringLiteral("Abajo"));
    BCancelaClientesMostrador = Boton(TabClientesMostrador, "BCancelaClientesMostrador", QStringLiteral("Cancelar"));
    v->addWidget(GClientesMostrador, 0, 0, 3, 1);
    v->addWidget(BSubeClientesMostrador, 0, 1);
    v->addWidget(BBajaClientesMostrador, 1, 1);
    v->addWidget(BCancelaClientesMostrador, 2, 1);
    // Arriba and Abajo focus the grid and send it arrow keys, so the grid's own key handling moves
    // the current row and stops at the ends.
    connect(BSubeClientesMostrador, &QPushButton::clicked, this, [this] {
        GClientesMostrador->setFocus();
        EnviaTecla(Qt::Key_Up);
    });
    connect(BBajaClientesMostrador, &QPushButton::clicked, this, [this] {
        GClientesMostrador->setFocus();
        EnviaTecla(Qt::Key_Down);
    });
    connect(BCancelaClientesMostrador, &QPushButton::clicked, this, &THFINTICKETS::CancelaClientesMostrador);
    // A double-click on any cell picks the current row's customer.
    connect(GClientesMostrador, &QTableWidget::cellDoubleClicked, this, [this] { EligeClienteMostrador(); });

    // Mixed payment: six parts of method, amount and collection date.
    TabPagoMixto = Pagina(PFinTickets, "TabPagoMixto");
    auto* m = new QGridLayout(TabPagoMixto);
    m->addWidget(Etiqueta(TabPagoMixto, QStringLiteral("Total Ticket")), 0, 0);
    ETotalTicket = Campo(TabPagoMixto, "ETotalTicket", true);
    m->addWidget(ETotalTicket, 0, 1);
    m->addWidget(Etiqueta(TabPagoMixto, QStringLiteral("Forma de Pago")), 1, 0);
    m->addWidget(Etiqueta(TabPagoMixto, QStringLiteral("Importe")), 1, 1);
    m->addWidget(Etiqueta(TabPagoMixto, QStringLiteral("Fecha Cobro")), 1, 3);
    // Each of the six parts takes grid row i + 2. It gets numbered object names (CFormaPago1,
    // EImporte1, ...) that replace the shared names given by Campo and Boton.
    for (int i = 0; i < 6; ++i) {
        CFormaPagoMixto[i] = new QComboBox(TabPagoMixto);
        CFormaPagoMixto[i]->setObjectName(QStringLiteral("CFormaPago%1").arg(i + 1));
        CFormaPagoMixto[i]->setFont(Grande(CFormaPagoMixto[i]->font(), 12));
        EImporteMixto[i] = Campo(TabPagoMixto, "EImporte");
        EImporteMixto[i]->setObjectName(QStringLiteral("EImporte%1").arg(i + 1));
        EImporteMixto[i]->setAlignment(Qt::AlignRight);
        // Keys and focus changes on each amount field also pass through this window's event
        // filter.
        EImporteMixto[i]->installEventFilter(this);
        SBImporte[i] = Boton(TabPagoMixto, "SBImporte", QStringLiteral("..."));
        SBImporte[i]->setObjectName(QStringLiteral("SBImporte%1").arg(i + 1));
        SBImporte[i]->setMinimumHeight(36);
        EFechaMixto[i] = Campo(TabPagoMixto, "EFecha");
        EFechaMixto[i]->setObjectName(QStringLiteral("EFecha%1").arg(i + 1));
        // The date mask takes digits as dd/mm/yy. An empty masked field reads back as its slashes,
        // which is why callers strip them before testing for a date.
        EFechaMixto[i]->setInputMask(QStringLiteral("99/99/99;_"));
        m->addWidget(CFormaPagoMixto[i], i + 2, 0);
        m->addWidget(EImporteMixto[i], i + 2, 1);
        m->addWidget(SBImporte[i], i + 2, 2);
        m->addWidget(EFechaMixto[i], i + 2, 3);
        // Each amount button focuses its own amount field.
        connect(SBImporte[i], &QPushButton::clicked, this, [this, i] {
            // The focus moves only when tactil_ is set.
            if (tactil_) EImporteMixto[i]->setFocus();
        });
    }
    BAplicarPagoMixto = Boton(TabPagoMixto, "BAplicarPagoMixto", QStringLiteral("Aplicar Pago Mixto"));
    BCancelarPagoMixto = Boton(TabPagoMixto, "BCancelarPagoMixto", QStringLiteral("Cancelar Pago Mixto"));
    // Row 8 follows the six part rows, 2 to 7.
    m->addWidget(BAplicarPagoMixto, 8, 0, 1, 2);
    m->addWidget(BCancelarPagoMixto, 8, 2, 1, 2);
    m->setColumnStretch(0, 2);
    m->setColumnStretch(1, 1);
    m->setColumnStretch(3, 1);
    connect(BAplicarPagoMixto, &QPushButton::clicked, this, &THFINTICKETS::AplicaPagoMixto);
    connect(BCancelarPagoMixto, &QPushButton::clicked, this, &THFINTICKETS::CancelaPagoMixto);
}

// Rebuilds every payment list from FinTickets::FormasPago. All methods go to CFormaPago and
// codigosFormaPago_. Methods named MIXTO are kept out of the six part lists and codigosMixto_, so
// a part can never itself be a mixed payment.
void THFINTICKETS::CargaFormasPago() {
    CFormaPago->clear();
    codigosFormaPago_.clear();
    codigosMixto_.clear();
    for (QComboBox* c : CFormaPagoMixto) c->clear();
    const std::vector<TFormaPagoFin> formas = FinTickets(DMFactu().DataFactu).FormasPago();
    const QString carpeta = FuncionesFicheros::TemporalDalmuro();
    for (const TFormaPagoFin& f : formas) {
        CFormaPago->addItem(f.Denominacion, f.Codigo);
        codigosFormaPago_.push_back(f.Codigo);
        if (!Contiene(f.Denominacion, "MIXTO")) {
            for (QComboBox* c : CFormaPagoMixto) c->addItem(f.Denominacion, f.Codigo);
            codigosMixto_.push_back(f.Codigo);
        }
        // Only codes 1 to 8 have a button, at index Codigo - 1; other methods are listed but get
        // no button.
        if (f.Codigo < 1 || f.Codigo > 8) continue;
        QToolButton* b = SBFormaPago[f.Codigo - 1];
        b->setText(f.Denominacion);
        // The method's picture, when one is stored, through the temporary file the pictures use.
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("UltimoFormasPago"));
        QDir().mkpath(carpeta);
        try {
            if (DMProcesos().ExtraeGrafico(QStringLiteral("FormaPago"), QString::number(f.Codigo), fichero))
                b->setIcon(QIcon(fichero));
        } catch (const std::exception& e) {
            qCWarning(lcPos, "Imagen de la forma de pago %d: %s", f.Codigo, e.what());
        }
    }
    // The first method becomes current, or none when the list is empty.
    CFormaPago->setCurrentIndex(CFormaPago->count() > 0 ? 0 : -1);
    for (QComboBox* c : CFormaPagoMixto) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    BAparcar->show();
}

void THFINTICKETS::EligeFormaPago(int Boton) {
    // Button numbers outside 1 to 8 are ignored. The button's caption is matched exactly in
    // CFormaPago, so an empty caption, or one not in the list, does nothing.
    if (Boton < 1 || Boton > 8) return;
    const QString nombre = SBFormaPago[Boton - 1]->text();
    const int i = nombre.isEmpty() ? -1 : CFormaPago->findText(nombre, Qt::MatchExactly);
    if (i < 0) return;
    CFormaPago->setCurrentIndex(i);
    // The branches test the upper-cased name in order, so a name containing CONTADO takes the cash
    // path even if it also holds another word.
    const QString forma = nombre.toUpper();
    // For cash, the final page opens with the tendered amount and the change empty, ready for the
    // customer's cash to be typed.
    if (forma.contains(QLatin1String("CONTADO"))) {
        MuestraPagina(TabFinal);
        EEntrega->clear();
        ECambio->clear();
        EEntrega->setFocus();
        return;
    }
    // An invitation needs the voucher article; without one, Contado is selected instead and the
    // page stays. If no method is named exactly Contado, findText gives -1 and the combo is left
    // with nothing selected.
    if (forma.contains(QLatin1String("INVITACI")) && QString(OpVentas().ArticuloAbonoLV).trimmed().isEmpty()) {
        // Without a voucher article an invitation is charged as cash.
        CFormaPago->setCurrentIndex(CFormaPago->findText(QStringLiteral("Contado"), Qt::MatchExactly));
        return;
    }
    // Month-end and delivery-note methods first load the customer list. A failure is shown and the
    // method page stays.
    if (forma.contains(QLatin1String("A FIN MES")) || forma.contains(QLatin1String("ALBAR"))) {
        try {
            CargaClientesMostrador();
        } catch (const std::exception& e) {
            qCWarning(lcPos, "Clientes a fin de mes: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            return;
        }
        MuestraPagina(TabClientesMostrador);
        GClientesMostrador->setFocus();
        return;
    }
    // Any other method pays the full amount: tendered is set to the ticket amount and the focus
    // goes to the dependiente field.
    MuestraPagina(TabFinal);
    EEntrega->setText(EImporte->text());
    EDependiente->setFocus();
}

// Volver returns to the final page with tendered and change cleared. The method selected in
// CFormaPago stays as it is.
void THFINTICKETS::VuelveDeFormasPago() {
    EEntrega->clear();
    ECambio->clear();
    MuestraPagina(TabFinal);
    EEntrega->setFocus();
}

// Runs when the method combo is confirmed. A MIXTO method opens the mixed-payment page.
// "Devolución Vale" is refused while Importe() is above zero, and the focus goes back to the
// combo.
void THFINTICKETS::CFormaPagoIntro() {
    const QString nombre = FormaPagoActual();
    if (Contiene(nombre, "MIXTO")) {
        PreparaPagoMixto(QString());
        ETotalTicket->setFocus();
        return;
    }
    if (nombre == QStringLiteral("Devolución Vale") && Importe() > 0) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Operación no Aplicable ..."));
        CFormaPago->setFocus();
    }
}

void THFINTICKETS::CargaClientesMostrador() {
    // The query runs before the grid is cleared, so an exception, caught by EligeFormaPago, leaves
    // the previous rows in place. The first customer becomes current on the name column.
    const std::vector<TClienteFin> clientes = FinTickets(DMFactu().DataFactu).ClientesMostrador();
    GClientesMostrador->setRowCount(0);
    for (const TClienteFin& c : clientes) {
        const int f = GClientesMostrador->rowCount();
        GClientesMostrador->insertRow(f);
        auto* codigo = new QTableWidgetItem(QString::number(c.Codigo));
        codigo->setData(Qt::UserRole, c.Codigo);
        GClientesMostrador->setItem(f, 0, codigo);
        GClientesMostrador->setItem(f, 1, new QTableWidgetItem(c.Denominacion));
    }
    if (!clientes.empty()) GClientesMostrador->setCurrentCell(0, 1);
}

void THFINTICKETS::EligeClienteMostrador() {
    const int f = GClientesMostrador->currentRow();
    // With no current row, nothing happens.
    if (f < 0) return;
    const qint32 cliente = GClientesMostrador->item(f, 0)->data(Qt::UserRole).toInt();
    // Whether the current method names a delivery note decides both how the ticket is marked and
    // how the final page is filled.
    const bool albaran = Contiene(FormaPagoActual(), "ALBAR");
    try {
        // The ticket is marked only when a document is being prepared. A failure is shown and the
        // picker stays open.
        if (Preparacion.Documento != 0)
            FinTickets(DMFactu().DataFactu).MarcaClienteTicket(Preparacion.Documento, cliente, albaran);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Cliente del ticket: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    MuestraPagina(TabFinal);
    ECambio->clear();
    EEntrega->setFocus();
    // A delivery note is charged in full, like a plain method: tendered gets the ticket amount and
    // the focus moves to the dependiente field. At month end, tendered keeps the focus for typing.
    if (albaran) {
        EEntrega->setText(EImporte->text());
        EDependiente->setFocus();
    }
}

void THFINTICKETS::CancelaClientesMostrador() {
    // The final page is shown before the ticket's customer is cleared (code 0, no delivery note),
    // so a failure is reported over that page.
    MuestraPagina(TabFinal);
    try {
        if (Preparacion.Documento != 0)
            FinTickets(DMFactu().DataFactu).MarcaClienteTicket(Preparacion.Documento, 0, false);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Cliente del ticket: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void THFINTICKETS::PreparaPagoMixto(const QString& Factura) {
    // When CFormaPago is not on a mixed method, the first method whose name contains MIXTO is
    // selected. If there is none, the selection stays as it was.
    if (!Contiene(FormaPagoActual(), "MIXTO"))
        for (int i = 0; i < CFormaPago->count(); ++i)
            if (Contiene(CFormaPago->itemText(i), "MIXTO")) {
                CFormaPago->setCurrentIndex(i);
                break;
            }
    MuestraPagina(TabPagoMixto);
    Dimensiona(718);
    ETotalTicket->setText(EImporte->text());
    // Part i starts on the i-th method of its list, so the third part starts on the third method,
    // or on none when the list is shorter.
    for (int i = 0; i < 6; ++i) {
        QComboBox* c = CFormaPagoMixto[i];
        c->setCurrentIndex(i < c->count() ? i : -1);
    }
    // Receipts are filled in only when an invoice is given. The lookup itself uses
    // DMFactu().FacturaBusqueda and the current TAp().Periodo, while Factura also names the
    // invoice in the log.
    if (Factura.trimmed().isEmpty()) return;
    std::vector<TReciboFin> recibos;
    try {
        recibos = FinTickets(DMFactu().DataFactu).RecibosFactura(QString(DMFactu().FacturaBusqueda), TAp().Periodo);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Recibos de la factura %s: %s", qUtf8Printable(Factura), e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // Up to six receipts fill the parts in order, and extra receipts are ignored. A receipt whose
    // method is not in the part list, such as a mixed one, leaves that part with no method, since
    // findData gives -1.
    for (size_t i = 0; i < recibos.size() && i < 6; ++i) {
        EImporteMixto[i]->setText(Cifra(recibos[i].Importe));
        EFechaMixto[i]->setText(recibos[i].FechaCP);
        CFormaPagoMixto[i]->setCurrentIndex(CFormaPagoMixto[i]->findData(recibos[i].FormaPago));
    }
}

void THFINTICKETS::SalidaImportePagoMixto(int Parte) {
    const QString fecha = EFechaMixto[Parte]->text();
    const bool sinFecha = QString(fecha).remove(u'/').trimmed().isEmpty();
    // A part with a nonzero amount and no date is dated today as dd/MM/yy; a date already typed is
    // kept.
    if (FuncionesTexto::TextoToReal(EImporteMixto[Parte]->text()) != 0 && sinFecha)
        EFechaMixto[Parte]->setText(core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy")));
}

void THFINTICKETS::AplicaPagoMixto() {
    // The focused amount field has not been left yet, so its default date is set here before the
    // parts are read.
    for (int i = 0; i < 6; ++i)
        if (EImporteMixto[i]->hasFocus()) SalidaImportePagoMixto(i);
    std::vector<double> partes;
    for (QLineEdit* e : EImporteMixto) partes.push_back(FuncionesTexto::TextoToReal(e->text()));
    // When FinTickets::PagoMixtoCuadra rejects the six amounts against the total, the focus
    // returns to the first part and nothing is stored.
    if (!FinTickets::PagoMixtoCuadra(partes, FuncionesTexto::TextoToReal(ETotalTicket->text()))) {
        CFormaPagoMixto[0]->setFocus();
        return;
    }
    std::vector<TCobroMixto> pagos;
    for (int i = 0; i < 6; ++i) {
        // Parts with a zero amount are dropped; amounts 30, 0 and 20 give two payments.
        if (partes[size_t(i)] == 0) continue;
        TCobroMixto p;
        // A part with no method chosen is stored with method 0.
        p.FormaPago = CFormaPagoMixto[i]->currentIndex() < 0 ? 0 : CFormaPagoMixto[i]->currentData().toInt();
        p.Importe = partes[size_t(i)];
        const QString fecha = EFechaMixto[i]->text();
        // A blank date is stored as an empty string rather than as bare slashes.
        p.FechaCP = QString(fecha).remove(u'/').trimmed().isEmpty() ? QString() : fecha;
        pagos.push_back(p);
    }
    // The counter's charge takes the parts in its charge state; an invoice, in the data module.
    if (Cobro) {
        Cobro->PagosMixtos.clear();
        for (const TCobroMixto& p : pagos) Cobro->PagosMixtos.push_back({p.FormaPago, p.Importe});
    } else {
        DMFactu().ListaCobros = pagos;
    }
    // After storing, the part fields go back to their defaults and the searched customer and
    // ticket discount are reset. The final page then opens with the full amount tendered and the
    // change field cleared and disabled.
    ReiniciaPagoMixto();
    DMFactu().ClienteBusqueda = 0;
    DMFactu().PonItemCache(QStringLiteral("ImporteDescuentoTicket"), QStringLiteral("0"));
    MuestraPagina(TabFinal);
    EDependiente->setFocus();
    EEntrega->setText(EImporte->text());
    ECambio->clear();
    ECambio->setEnabled(false);
}

void THFINTICKETS::ReiniciaPagoMixto() {
    // The defaults are the first method of each list, amount "0" and an empty date.
    for (int i = 0; i < 6; ++i) {
        CFormaPagoMixto[i]->setCurrentIndex(CFormaPagoMixto[i]->count() > 0 ? 0 : -1);
        EImporteMixto[i]->setText(QStringLiteral("0"));
        EFechaMixto[i]->clear();
    }
}

void THFINTICKETS::CancelaPagoMixto() {
    // Discards the stored parts from the same place AplicaPagoMixto would have put them; the part
    // fields keep what was typed.
    if (Cobro)
        Cobro->PagosMixtos.clear();
    else
        DMFactu().ListaCobros.clear();
    MuestraPagina(TabFinal);
    EEntrega->setFocus();
}
