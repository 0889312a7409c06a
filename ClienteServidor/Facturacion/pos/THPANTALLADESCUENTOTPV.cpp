/*
 * Runs the discount dialog shown before a ticket is closed, on three stacked pages: keyboard
 * entry, touch entry with a keypad and customer card field, and the card's ticket extract. On
 * first show the sales option picks the keyboard or the touch page, and the touch page loads the
 * card of the ticket's customer. Finishing a percentage fills the result. The card field's press,
 * focus-out and Enter events drive the card lookup, which can open the customer form. Ok hands the
 * amount, total or percentage, destination and card to DescuentoTicket::Aplica and closes with kOk
 * only if that succeeds.
 */
#include "ClienteServidor/Facturacion/pos/THPANTALLADESCUENTOTPV.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DescuentoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/TeclasPantalla.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/pos/THTELEVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace {

// Every database call in this file goes through the invoicing data module's attachment.
fb::Attachment& Base() { return DMFactu().DataFactu; }

// Numeric fields are right-aligned, 16-point bold and limited to 14 characters; the amount fields
// are made read-only.
QLineEdit* Campo(QWidget* padre, const char* nombre, bool soloLectura = false) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(soloLectura);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(14);
    QFont f = e->font();
    f.setPointSize(16);
    f.setBold(true);
    e->setFont(f);
    return e;
}

using PiezasVentana::Boton;

// Text made only of spaces counts as empty; BOkClick uses this to choose between the typed total
// and the percentage.
bool Vacio(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

}  // namespace

// The stack holds the keyboard page at index 0, the touch page at 1 and the extract at 2. It
// starts on the keyboard page, and FormActivate switches pages on first show.
THPANTALLADESCUENTOTPV::THPANTALLADESCUENTOTPV(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THPANTALLADESCUENTOTPV"));
    setWindowTitle(QStringLiteral("Pantalla Descuento TPV"));
    PDescuento = new QStackedWidget(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PDescuento);

    // Keyboard page.
    TabNormal = new QWidget(PDescuento);
    TabNormal->setObjectName(QStringLiteral("TabNormal"));
    // The amount field is read-only because the caller fills it through the Importe property
    // before showing the dialog.
    EImporte = Campo(TabNormal, "EImporte", true);
    EDescuento = Campo(TabNormal, "EDescuento");
    EResultado = Campo(TabNormal, "EResultado");
    auto* fn = new QFormLayout;
    fn->addRow(QStringLiteral("Importe TICKET"), EImporte);
    fn->addRow(QStringLiteral("Descuento"), EDescuento);
    fn->addRow(QStringLiteral("Resulta"), EResultado);
    BOk = Boton(TabNormal, "BOk", QStringLiteral("Ok"), 44);
    BCancelar = Boton(TabNormal, "BCancelar", QStringLiteral("Cancelar"), 44);
    auto* vn = new QVBoxLayout(TabNormal);
    vn->addLayout(fn);
    vn->addStretch();
    vn->addLayout(PiezasVentana::BotonesALaDerecha({BOk, BCancelar}));
    PDescuento->addWidget(TabNormal);

    // Touch page.
    TabTactil = new QWidget(PDescuento);
    TabTactil->setObjectName(QStringLiteral("TabTactil"));
    EImporteTactil = Campo(TabTactil, "EImporteTactil", true);
    EDescuentoTactil = Campo(TabTactil, "EDescuentoTactil");
    EResultadoTactil = Campo(TabTactil, "EResultadoTactil");
    EClienteTactil = Campo(TabTactil, "EClienteTactil");
    // The card field accepts at most 10 characters, fewer than the 14 of the numeric fields.
    EClienteTactil->setMaxLength(10);
    LClienteTactil = new QLabel(QStringLiteral("Tarjeta Cliente"), TabTactil);
    BTecladoDescuento = Boton(TabTactil, "BTecladoDescuento", QStringLiteral("..."), 44);
    BTecladoTotal = Boton(TabTactil, "BTecladoTotal", QStringLiteral("..."), 44);
    BTecladoCliente = Boton(TabTactil, "BTecladoCliente", QStringLiteral("..."), 44);
    auto* ft = new QGridLayout;
    ft->addWidget(new QLabel(QStringLiteral("Importe Ticket"), TabTactil), 0, 0);
    ft->addWidget(EImporteTactil, 0, 1);
    ft->addWidget(new QLabel(QStringLiteral("Descuento"), TabTactil), 1, 0);
    ft->addWidget(EDescuentoTactil, 1, 1);
    ft->addWidget(BTecladoDescuento, 1, 2);
    ft->addWidget(new QLabel(QStringLiteral("Total"), TabTactil), 2, 0);
    ft->addWidget(EResultadoTactil, 2, 1);
    ft->addWidget(BTecladoTotal, 2, 2);
    ft->addWidget(LClienteTactil, 3, 0);
    ft->addWidget(EClienteTactil, 3, 1);
    ft->addWidget(BTecladoCliente, 3, 2);
    // The keypad writes into the field whose button was pressed last.
    PTeclado = new QWidget(TabTactil);
    PTeclado->setObjectName(QStringLiteral("PTeclado"));
    // Each key press passes its text to TeclaClick, which writes it into the field chosen last by
    // a "..." button or a press on the card field.
    TeclasPantalla::PonFilas(new QGridLayout(PTeclado), PTeclado,
                             {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ",", TeclasPantalla::kBorra}},
                             48, this, [this](const QString& t) { TeclaClick(t); });
    BOkTactil = Boton(TabTactil, "BOkTactil", QStringLiteral("Ok"), 64);
    BCancelarTactil = Boton(TabTactil, "BCancelarTactil", QStringLiteral("Cancelar"), 64);
    BExtracto = Boton(TabTactil, "BExtracto", QStringLiteral("Extracto"), 64);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(ft, 3);
    arriba->addWidget(PTeclado, 2);
    auto* bt = new QHBoxLayout;
    bt->addWidget(BExtracto);
    bt->addStretch();
    bt->addWidget(BOkTactil);
    bt->addWidget(BCancelarTactil);
    auto* vt = new QVBoxLayout(TabTactil);
    vt->addLayout(arriba);
    vt->addStretch();
    vt->addLayout(bt);
    PDescuento->addWidget(TabTactil);

    // The card's tickets.
    TabClientes = new QWidget(PDescuento);
    TabClientes->setObjectName(QStringLiteral("TabClientes"));
    GClientes = new QTableWidget(0, 3, TabClientes);
    GClientes->setObjectName(QStringLiteral("GClientes"));
    GClientes->setHorizontalHeaderLabels({QStringLiteral("Ticket"), QStringLiteral("Fecha"), QStringLiteral("Totales")});
    GClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GClientes->horizontalHeader()->setStretchLastSection(true);
    BVolver = Boton(TabClientes, "BVolver", QStringLiteral("Volver"), 64);
    auto* vc = new QVBoxLayout(TabClientes);
    vc->addWidget(GClientes, 1);
    vc->addLayout(PiezasVentana::BotonesALaDerecha({BVolver}));
    PDescuento->addWidget(TabClientes);

    // The result is recomputed only when editing of the percentage finishes, not on each
    // keystroke.
    connect(EDescuento, &QLineEdit::editingFinished, this,
            [this] { EDescuentoExit(EDescuento, EImporte, EResultado); });
    connect(EDescuentoTactil, &QLineEdit::editingFinished, this,
            [this] { EDescuentoExit(EDescuentoTactil, EImporteTactil, EResultadoTactil); });
    connect(BTecladoDescuento, &QPushButton::clicked, this, [this] { Teclado(EDescuentoTactil); });
    connect(BTecladoTotal, &QPushButton::clicked, this, [this] { Teclado(EResultadoTactil); });
    connect(BTecladoCliente, &QPushButton::clicked, this, &THPANTALLADESCUENTOTPV::BClienteTactilClick);
    connect(BExtracto, &QPushButton::clicked, this, &THPANTALLADESCUENTOTPV::BExtractoClick);
    connect(BVolver, &QPushButton::clicked, this, &THPANTALLADESCUENTOTPV::BVolverClick);
    connect(BOk, &QPushButton::clicked, this, &THPANTALLADESCUENTOTPV::BOkClick);
    connect(BOkTactil, &QPushButton::clicked, this, &THPANTALLADESCUENTOTPV::BOkClick);
    // Both cancel buttons close with kCancelar (2). The Ok buttons close with kOk (1), and only
    // after the discount has been written.
    connect(BCancelar, &QPushButton::clicked, this, [this] { done(kCancelar); });
    connect(BCancelarTactil, &QPushButton::clicked, this, [this] { done(kCancelar); });
    // The card field's events go through eventFilter, which starts the card lookup.
    EClienteTactil->installEventFilter(this);
    PDescuento->setCurrentWidget(TabNormal);
    resize(640, 420);
}

QString THPANTALLADESCUENTOTPV::Importe() const { return EImporte->text(); }
void THPANTALLADESCUENTOTPV::PonImporte(const QString& Texto) { EImporte->setText(Texto); }

// Unlike the "Si" checks elsewhere, this option text is trimmed before the comparison.
bool THPANTALLADESCUENTOTPV::Tactil() const { return QString(OpVentas().PantallaTactilCV).trimmed() == QLatin1String("Si"); }

// activado_ is never reset, so FormActivate runs only on the first show and later shows keep the
// page and fields as they were left.
void THPANTALLADESCUENTOTPV::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activado_) FormActivate();
}

// Clears the card and the remembered customer, then shows the keyboard page or the touch page. The
// touch page copies the amount across and fills the card of the customer already on the ticket. A
// read failure is shown and the dialog stays open.
void THPANTALLADESCUENTOTPV::FormActivate() {
    activado_ = true;
    EClienteTactil->clear();
    chico_ = 0;
    if (!Tactil()) {
        PDescuento->setCurrentWidget(TabNormal);
        EDescuento->setFocus();
        return;
    }
    PDescuento->setCurrentWidget(TabTactil);
    EImporteTactil->setText(EImporte->text());
    BOkTactil->setFocus();
    try {
        const qint32 chico = DescuentoTicket::ChicoDelTicket(Base(), Documento);
        if (chico != 0) {
            chico_ = chico;
            // A customer without a card leaves the card field empty.
            EClienteTactil->setText(DescuentoTicket::TarjetaDeChico(Base(), chico).value_or(QString()));
        }
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Leyendo Ticket ..."), e);
    }
}

void THPANTALLADESCUENTOTPV::EDescuentoExit(QLineEdit* Descuento, QLineEdit* Importe, QLineEdit* Total) {
    const double porcentaje = LineasTactil::Numero(Descuento->text());
    // A percentage that reads as 0 leaves the result field as it was.
    if (porcentaje == 0) return;
    const double importe = LineasTactil::Numero(Importe->text());
    Total->setText(THTELEVENTAS::Mascara(DescuentoTicket::TotalConPorcentaje(importe, porcentaje)));
}

void THPANTALLADESCUENTOTPV::Teclado(QLineEdit* Campo) {
    tecleado_ = Campo;
    Campo->setFocus();
}

void THPANTALLADESCUENTOTPV::TeclaClick(const QString& Tecla) {
    // Key presses before any field has been chosen are ignored.
    if (tecleado_) tecleado_->setText(TeclasPantalla::Aplica(tecleado_->text(), Tecla));
}

// Pressing the card button or the card field arms the lookup, so the next exit from the field may
// open the customer form.
void THPANTALLADESCUENTOTPV::BClienteTactilClick() {
    LClienteTactil->setText(QStringLiteral("Cliente"));
    armado_ = true;
    Teclado(EClienteTactil);
}

bool THPANTALLADESCUENTOTPV::eventFilter(QObject* o, QEvent* e) {
    if (o == EClienteTactil) {
        if (e->type() == QEvent::MouseButtonPress) {
            LClienteTactil->setText(QStringLiteral("Cliente"));
            armado_ = true;
            tecleado_ = EClienteTactil;
        } else if (e->type() == QEvent::FocusOut && !isHidden()) {
            EClienteTactilExit();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                EClienteTactilExit();
                // Enter runs the lookup and is consumed, so neither the field nor the dialog
                // handles it further.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void THPANTALLADESCUENTOTPV::EClienteTactilExit() {
    // The card window takes the focus while it is open: its own focus-out does nothing.
    if (dentro_) return;
    dentro_ = true;
    const QString tarjeta = EClienteTactil->text().trimmed();
    try {
        // armado_ is cleared before the form opens, so later exits only re-check the card and do
        // not ask again.
        if (armado_ && !tarjeta.isEmpty()) {
            armado_ = false;
            const std::optional<qint32> chico = DescuentoTicket::ChicoDeTarjeta(Base(), tarjeta);
            int r = QDialog::Rejected;
            // An unknown card offers to register a customer, and the form opens as a new record
            // with the card filled in. A known card opens its record for editing, and the form
            // opens unchanged if that record cannot be read.
            if (!chico) {
                if (THMENSAJETACTIL::Pregunta(this, QString::fromUtf8(DescuentoTicket::kPreguntaAlta)) ==
                    THMENSAJETACTIL::kSi)
                    r = RegistroFormularios::instancia().EjecutaModal(
                        QStringLiteral("THTELEVENTAS"), this, [&](QDialog& d) {
                            auto* c = dynamic_cast<THTELEVENTAS*>(&d);
                            if (!c) return;
                            c->NuevaFicha(QString());
                            c->ETarjeta->setText(tarjeta);
                        });
            } else {
                const std::optional<TFichaCliente> f = Televenta::LeeFicha(Base(), *chico);
                r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTELEVENTAS"), this,
                                                                  [&](QDialog& d) {
                                                                      auto* c = dynamic_cast<THTELEVENTAS*>(&d);
                                                                      if (c && f) c->ModificaFichaEncontrada(*f);
                                                                  });
            }
            // When the form is not accepted, the focus returns to the card field.
            if (r != QDialog::Accepted) EClienteTactil->setFocus();
        }
        // The card is always re-checked, even when not armed. A card that matches no customer, for
        // example after a cancelled registration, empties the field and sets the remembered
        // customer to 0.
        BuscaTarjeta();
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Buscando Tarjeta ..."), e);
    }
    dentro_ = false;
}

void THPANTALLADESCUENTOTPV::BuscaTarjeta() {
    const QString tarjeta = EClienteTactil->text().trimmed();
    // An empty field is not looked up and gives no customer.
    const std::optional<qint32> chico =
        tarjeta.isEmpty() ? std::nullopt : DescuentoTicket::ChicoDeTarjeta(Base(), tarjeta);
    chico_ = chico.value_or(0);
    if (!chico) EClienteTactil->clear();
}

void THPANTALLADESCUENTOTPV::BExtractoClick() {
    // Without a customer the extract button does nothing.
    if (chico_ == 0) return;
    try {
        // The table is refilled from scratch with each ticket's number, date and total. On a read
        // error the page does not change.
        const std::vector<DescuentoTicket::TTicketTarjeta> t = DescuentoTicket::Extracto(Base(), chico_);
        GClientes->setRowCount(int(t.size()));
        for (int i = 0; i < int(t.size()); ++i) {
            const auto& f = t[size_t(i)];
            GClientes->setItem(i, 0, new QTableWidgetItem(f.Ticket));
            GClientes->setItem(i, 1, new QTableWidgetItem(f.FechaTic.toString(QStringLiteral("dd/MM/yy"))));
            auto* total = new QTableWidgetItem(THTELEVENTAS::Mascara(f.Totales));
            total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GClientes->setItem(i, 2, total);
        }
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Leyendo Extracto ..."), e);
        return;
    }
    PDescuento->setCurrentWidget(TabClientes);
}

void THPANTALLADESCUENTOTPV::BVolverClick() {
    PDescuento->setCurrentWidget(TabTactil);
    EDescuentoTactil->setFocus();
}

void THPANTALLADESCUENTOTPV::BOkClick() {
    // Any page other than the keyboard page counts as touch; the extract page has no Ok button.
    const bool tactil = PDescuento->currentWidget() != TabNormal;
    QLineEdit* descuento = tactil ? EDescuentoTactil : EDescuento;
    QLineEdit* total = tactil ? EResultadoTactil : EResultado;
    QLineEdit* importe = tactil ? EImporteTactil : EImporte;
    DescuentoTicket::TDescuento d;
    d.Destino.Documento = Documento;
    // The table is passed only from the touch page; the keyboard page writes with table 0.
    d.Destino.Mesa = tactil ? Mesa : 0;
    d.Destino.Caja = TAp().CajaUsuario;
    d.Destino.Cuenta = Cuenta;
    d.Articulo = QString(OpVentas().ArticuloDescuentoLV).trimmed();
    d.Importe = LineasTactil::Numero(importe->text());
    // A typed total wins over the percentage. When both fields are empty, d.Total keeps whatever
    // TDescuento starts with.
    if (!Vacio(total))
        d.Total = LineasTactil::Numero(total->text());
    else if (!Vacio(descuento))
        d.Total = DescuentoTicket::TotalConPorcentaje(d.Importe, LineasTactil::Numero(descuento->text()));
    try {
        if (tactil) {
            // On the touch page the card is re-checked just before writing, so the customer sent
            // matches the field as it reads now.
            BuscaTarjeta();
            d.Chico = chico_;
        }
        DescuentoTicket::Aplica(Base(), d, TTasasIva::DelPrograma());
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Grabando Descuento ..."), e);
        // A write error is shown and the dialog stays open, so Ok can be pressed again.
        return;
    }
    done(kOk);
}

void RegistraTHPANTALLADESCUENTOTPV() {
    // The dialog is registered under its class name so other screens can create it by that name.
    RegistroFormularios::instancia().Registra(QStringLiteral("THPANTALLADESCUENTOTPV"), [](QWidget* padre) -> QWidget* {
        return new THPANTALLADESCUENTOTPV(padre);
    });
}
