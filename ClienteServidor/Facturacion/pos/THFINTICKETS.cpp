// The end-of-ticket window: creation, the payment page with its clerk, validation and the close.
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FinTickets.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETSComun.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"

using namespace fintickets;

// Creates every page inside the one stacked widget. The touch and disc options are read before the
// page builders run.
THFINTICKETS::THFINTICKETS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HFINTICKETS"));
    setWindowTitle(QStringLiteral("Pantalla Final de Ticket"));
    PFinTickets = new QStackedWidget(this);
    PFinTickets->setObjectName(QStringLiteral("PFinTickets"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(PFinTickets);
    tactil_ = EsSi(OpVentas().PantallaTactilCV);
    disco_ = EsSi(OpVentas().DiscoCV);
    // The builders must run before the rest of the constructor. It uses the fields they create,
    // such as EEntrega and EDependiente, and the button loop below only finds buttons that already
    // exist.
    MontaPaginaFinal();
    MontaPaginasPago();
    MontaPaginasPequenas();
    MontaPaginasClientes();
    MontaPaginasCocina();
    // Touch buttons: Enter in a field never presses one of them behind the user's back.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The window always opens on the payment page, with the cursor in Entrega.
    MuestraPagina(TabFinal);
    EEntrega->setFocus();
    // A failure loading the payment methods is logged and shown, but the window still opens. The
    // combo may then be empty, and CodigoFormaPagoActual gives 0 for its index -1.
    try {
        CargaFormasPago();
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Formas de pago de la pantalla final: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // The drawer settings are cut to 50 and 15 characters, the widths the header notes for these
    // fields.
    AperturaCajonCV = DMFactu().SacaItemConfiguracion(QStringLiteral("AperturaCajonCV")).left(50);
    PuertoCajonCV = DMFactu().SacaItemConfiguracion(QStringLiteral("PuertoCajonCV")).left(15);
    EstadoFinTicket = 0;
    // Cleared so that a previous ticket's collections do not carry into this one.
    DMFactu().ListaCobros.clear();
    // With the disc option the clerk starts as "1". EntradaDependiente leaves the field alone in
    // this mode, so the preset survives focusing it.
    if (disco_) EDependiente->setText(QStringLiteral("1"));
    // The width is 790 on a touch till and 380 otherwise. With no height given, Dimensiona keeps
    // the current height. Neither side goes below minimumSizeHint.
    Dimensiona(tactil_ ? 790 : 380);
    FiltroClientes.clear();
    ModoSeleccion = 1;
    // Looked up by object name; the null check covers a page set where no such button was built.
    if (EsSi(TAp().Peluqueria))
        if (auto* b = findChild<QWidget*>(QStringLiteral("BClienteTemporal"))) b->hide();
}

THFINTICKETS::~THFINTICKETS() = default;

// Registers factories under the class names, so other code can create these windows by name
// through RegistroFormularios.
void RegistraFinTickets() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THFINTICKETS"),
                                              [](QWidget* padre) { return new THFINTICKETS(padre); });
    RegistroFormularios::instancia().Registra(QStringLiteral("THMENSAJETACTIL"),
                                              [](QWidget* padre) { return new THMENSAJETACTIL(padre); });
}

// A page pointer that is still null is ignored, and the current page stays on screen.
void THFINTICKETS::MuestraPagina(QWidget* Pagina) {
    if (Pagina) PFinTickets->setCurrentWidget(Pagina);
}

// Example: Dimensiona(380) with a minimum width of 420 resizes to 420 wide. Alto 0 keeps height(),
// raised to the minimum height if that is larger.
void THFINTICKETS::Dimensiona(int Ancho, int Alto) {
    const QSize minimo = minimumSizeHint();
    resize(qMax(Ancho, minimo.width()), qMax(Alto > 0 ? Alto : height(), minimo.height()));
}

// Each move is undone by re-centring on the current screen. move() raises another moveEvent;
// centrando_ and the equality check stop that nested call from recentring again. Example: a
// 790-wide window on a 1920-wide screen at x 0 goes to x 565.
void THFINTICKETS::moveEvent(QMoveEvent* Evento) {
    QDialog::moveEvent(Evento);
    // Wherever it is dragged, the window goes back to the centre of the screen.
    const QScreen* s = screen();
    if (!s || centrando_) return;
    const QRect r = s->geometry();
    const QPoint centro(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    if (pos() == centro) return;
    centrando_ = true;
    move(centro);
    centrando_ = false;
}

// ---- Payment page.

void THFINTICKETS::MontaPaginaFinal() {
    TabFinal = Pagina(PFinTickets, "TabFinal");
    auto* g = new QGridLayout(TabFinal);
    EImporte = Campo(TabFinal, "EImporte", true);
    EImporte->setAlignment(Qt::AlignRight);
    EEntrega = Campo(TabFinal, "EEntrega");
    EEntrega->setAlignment(Qt::AlignRight);
    ECambio = Campo(TabFinal, "ECambio", true);
    ECambio->setAlignment(Qt::AlignRight);
    CFormaPago = new QComboBox(TabFinal);
    CFormaPago->setObjectName(QStringLiteral("CFormaPago"));
    CFormaPago->setFont(Grande(CFormaPago->font(), 14));
    EDependiente = Campo(TabFinal, "EDependiente");
    // fila counts the label rows and ends at 5. The keypad then spans rows 0 to 4 in column 3, the
    // buttons go in row 5 and the key caption in row 6.
    int fila = 0;
    for (const auto& [texto, w] : {std::pair{"Importe", static_cast<QWidget*>(EImporte)},
                                   std::pair{"Entrega", static_cast<QWidget*>(EEntrega)},
                                   std::pair{"Cambio", static_cast<QWidget*>(ECambio)},
                                   std::pair{"Forma de Pago", static_cast<QWidget*>(CFormaPago)},
                                   std::pair{"Dependiente", static_cast<QWidget*>(EDependiente)}}) {
        g->addWidget(Etiqueta(TabFinal, QString::fromUtf8(texto)), fila, 0);
        g->addWidget(w, fila++, 1, 1, 2);
    }
    // The keypad: its keys act on the focused field.
    auto* teclado = new QGridLayout;
    // The 14 keys are laid out three per row: row i/3, column i%3. For example "<-" (index 12)
    // lands at row 4, column 0, and "R" (index 13) at row 4, column 1.
    const char* teclas[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "+", "<-", "R"};
    for (int i = 0; i < int(std::size(teclas)); ++i) {
        const QString t = QLatin1String(teclas[i]);
        QPushButton* b = Tecla(TabFinal, t);
        teclado->addWidget(b, i / 3, i % 3);
        // t is captured by value so each button keeps its own key. A digit maps to Key_0 plus its
        // value; for example "7" sends Key_7 with the text "7".
        connect(b, &QPushButton::clicked, this, [this, t] {
            if (t == QLatin1String("<-"))
                EnviaTecla(Qt::Key_Backspace);
            else if (t == QLatin1String("R"))
                EnviaTecla(Qt::Key_Return);
            else if (t == QLatin1String("+"))
                EnviaTecla(Qt::Key_Plus, t);
            else if (t == QLatin1String("."))
                EnviaTecla(Qt::Key_Comma, QStringLiteral(","));  // the pad's decimal key writes the comma
            else
                EnviaTecla(Qt::Key_0 + t.toInt(), t);
        });
    }
    // The keypad sits to the right of all the labelled rows, spanning their full height.
    g->addLayout(teclado, 0, 3, fila, 1);
    BFormasPago = Boton(TabFinal, "BFormasPago", QStringLiteral("Formas Pago"));
    BAparcar = Boton(TabFinal, "BAparcar", QStringLiteral("Aparcar"));
    BValidar = Boton(TabFinal, "BValidar", QStringLiteral("Grabar"));
    BVolver = Boton(TabFinal, "BVolver", QStringLiteral("Volver"));
    // Grabar and Volver take the keyboard (the left arrow goes from one to the other), not a click.
    BValidar->setFocusPolicy(Qt::TabFocus);
    BVolver->setFocusPolicy(Qt::TabFocus);
    auto* botones = new QGridLayout;
    botones->addWidget(BFormasPago, 0, 0);
    botones->addWidget(BAparcar, 0, 1);
    botones->addWidget(BValidar, 1, 0);
    botones->addWidget(BVolver, 1, 1);
    g->addLayout(botones, fila, 0, 1, 4);
    // Escape leaves without charging; only Grabar charges.
    LTeclasFinal = Etiqueta(TabFinal, QStringLiteral("Intro Grabar: Cobra el Ticket     Esc Volver: sin Cobrar"));
    LTeclasFinal->setObjectName(QStringLiteral("LTeclasFinal"));
    g->addWidget(LTeclasFinal, fila + 1, 0, 1, 4);
    g->setColumnStretch(1, 1);

    connect(BValidar, &QPushButton::clicked, this, &THFINTICKETS::BValidarClick);
    connect(BVolver, &QPushButton::clicked, this, &THFINTICKETS::BVolverClick);
    connect(BAparcar, &QPushButton::clicked, this, &THFINTICKETS::BAparcarClick);
    connect(BFormasPago, &QPushButton::clicked, this, [this] { MuestraPagina(TabFormasPago); });
    // These four widgets report to eventFilter, which drives focus and Enter handling on the
    // payment page.
    for (QWidget* w : {static_cast<QWidget*>(EEntrega), static_cast<QWidget*>(EDependiente),
                       static_cast<QWidget*>(CFormaPago), static_cast<QWidget*>(BValidar)})
        w->installEventFilter(this);
}

// Enter walks the page: Entrega goes to Dependiente, Dependiente goes to Grabar, and Enter on
// Grabar clicks it. Returning true consumes the key so the field never sees it. Focus events are
// never consumed: their handlers run and the event continues to the default handling.
bool THFINTICKETS::eventFilter(QObject* Objeto, QEvent* Evento) {
    const QEvent::Type tipo = Evento->type();
    if (tipo == QEvent::FocusIn && Objeto == EDependiente) EntradaDependiente();
    if (tipo == QEvent::FocusOut && Objeto == EEntrega) SalidaEntrega();
    if (tipo == QEvent::FocusOut && Objeto == EDependiente) ValidaDependiente(true);
    if (tipo == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(Evento)->key();
        const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (intro && Objeto == EEntrega) {
            EDependiente->setFocus();
            return true;
        }
        if (intro && Objeto == EDependiente) {
            BValidar->setFocus();
            return true;
        }
        if (intro && Objeto == CFormaPago) {
            CFormaPagoIntro();
            return true;
        }
        if (Objeto == BValidar && k == Qt::Key_Left) {
            BVolver->setFocus();
            return true;
        }
        if (Objeto == BValidar && intro) {
            BValidar->click();
            return true;
        }
    }
    // Leaving any of the six mixed-payment amounts recalculates that part by its index. Null slots
    // never match, since Objeto is never null.
    for (int i = 0; i < 6; ++i)
        if (tipo == QEvent::FocusOut && Objeto == EImporteMixto[i]) SalidaImportePagoMixto(i);
    return QDialog::eventFilter(Objeto, Evento);
}

// Builds a press-and-release pair aimed at whatever holds focus. sendEvent passes through
// installed event filters, so the pad's "R" on Entrega moves to the clerk just like the keyboard's
// Enter. Keys with text carry KeypadModifier; Backspace and Return carry none.
void THFINTICKETS::EnviaTecla(int Tecla, const QString& Texto) {
    QWidget* w = focusWidget();
    if (!w) return;
    const Qt::KeyboardModifiers m = Texto.isEmpty() ? Qt::NoModifier : Qt::KeypadModifier;
    QKeyEvent pulsa(QEvent::KeyPress, Tecla, m, Texto);
    QApplication::sendEvent(w, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, Tecla, m, Texto);
    QApplication::sendEvent(w, &suelta);
}

double THFINTICKETS::Importe() const { return FuncionesTexto::TextoToReal(EImporte->text()); }
double THFINTICKETS::Entrega() const { return FuncionesTexto::TextoToReal(EEntrega->text()); }

// An empty Entrega is taken as the exact amount. Empty Cambio and Importe fields become "0" before
// the change is worked out. Example: Importe 12,50 and Entrega 20 give a change of 7.5, shown in
// the "###,###,###.##" format.
void THFINTICKETS::SalidaEntrega() {
    if (EEntrega->text().trimmed().isEmpty()) EEntrega->setText(EImporte->text());
    if (ECambio->text().trimmed().isEmpty()) ECambio->setText(QStringLiteral("0"));
    if (EImporte->text().trimmed().isEmpty()) EImporte->setText(QStringLiteral("0"));
    ECambio->setText(fb::formatNumber(Entrega() - Importe(), QStringLiteral("###,###,###.##")));
}

// Aparcar pays exactly the amount, leaves no change and moves on to the clerk.
void THFINTICKETS::BAparcarClick() {
    EEntrega->setText(EImporte->text());
    ECambio->clear();
    EDependiente->setFocus();
}

void THFINTICKETS::EntradaDependiente() {
    if (!disco_) EDependiente->clear();
}

// A typed code is resolved to a name and stored. The name itself and "99" are skipped, so the
// field is not read twice. An unknown code, or a failed lookup, shows a notice and empties the
// field, which sends focus back to Entrega and returns false. On touch tills, leaving the field
// posts BValidarClick with a zero timer, so the charge runs after the focus change has finished
// rather than inside the event filter.
bool THFINTICKETS::ValidaDependiente(bool PulsaGrabar) {
    const QString texto = EDependiente->text().trimmed();
    // The name a code was already turned into is not read as a code again.
    if (!texto.isEmpty() && texto != QLatin1String("99") && texto != nombreDependiente_) {
        const std::optional<qint32> codigo = FinTickets::CodigoDependiente(texto);
        std::optional<QString> nombre;
        if (codigo) {
            DependienteTicket = *codigo;
            try {
                nombre = FinTickets(DMFactu().DataFactu).Dependiente(*codigo);
            } catch (const std::exception& e) {
                qCWarning(lcPos, "Dependiente %d: %s", *codigo, e.what());
            }
        }
        if (!nombre) THMENSAJETACTIL::Avisa(this, QStringLiteral("Código NO VALIDO ..."));
        nombreDependiente_ = nombre.value_or(QString());
        EDependiente->setText(nombreDependiente_);
    }
    if (EDependiente->text().trimmed().isEmpty()) {
        EEntrega->setFocus();
        return false;
    }
    if (PulsaGrabar && tactil_) QTimer::singleShot(0, this, [this] { BValidarClick(); });
    return true;
}

QString THFINTICKETS::FormaPagoActual() const { return CFormaPago->currentText(); }

// The codes run parallel to the combo's items. An index of -1 (an empty combo) or one past the
// codes gives 0.
qint32 THFINTICKETS::CodigoFormaPagoActual() const {
    const int i = CFormaPago->currentIndex();
    return i >= 0 && i < int(codigosFormaPago_.size()) ? codigosFormaPago_[size_t(i)] : 0;
}

// PagoIncompleto keeps the window open. DevolucionIncompleta and SinDependiente set state 1 or 2
// and call done(1), which refuses to close while the payment page shows. Only Valida opens the
// drawer, resets the state to 0 and closes with the charge written.
void THFINTICKETS::BValidarClick() {
    // A touch button takes no focus: the field being typed in is left now.
    if (EEntrega->hasFocus()) SalidaEntrega();
    if (EDependiente->hasFocus()) ValidaDependiente(false);
    const TValidacionFin v =
        FinTickets::Valida(FormaPagoActual(), Importe(), Entrega(), !EDependiente->text().trimmed().isEmpty());
    switch (v) {
    case TValidacionFin::PagoIncompleto:
        EstadoFinTicket = 1;
        THMENSAJETACTIL::Avisa(this, QStringLiteral("Obligatorio Pagar Documento COMPLETO ..."));
        EEntrega->setFocus();
        return;
    case TValidacionFin::DevolucionIncompleta:
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Obligatorio Pagar Documento Completo ..."));
        EstadoFinTicket = 1;
        EEntrega->setFocus();
        done(1);
        return;
    case TValidacionFin::SinDependiente:
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Obligatorio Aplicar Dependiente ..."));
        EstadoFinTicket = 2;
        EDependiente->setFocus();
        done(1);
        return;
    case TValidacionFin::Valida:
        break;
    }
    try {
        DMProcesos().AbreCajon(PuertoCajonCV, AperturaCajonCV);
    } catch (const std::exception& e) {
        // The drawer does not stop the charge: the printing layer has told the user.
        qCWarning(lcPos, "Apertura del cajón: %s", e.what());
    }
    EstadoFinTicket = 0;
    done(1);
}

// done(2) on the payment page passes this state 1 to the caller's charge as "not charged".
void THFINTICKETS::BVolverClick() {
    EstadoFinTicket = 1;
    done(2);
}

// On any other page Escape just closes with 2 and leaves EstadoFinTicket untouched.
void THFINTICKETS::reject() {
    // Escape is the cancel button.
    if (PFinTickets->currentWidget() == TabFinal)
        BVolverClick();
    else
        done(2);
}

// The close is ignored so Qt does not hide the window itself; reject decides what happens.
void THFINTICKETS::closeEvent(QCloseEvent* Evento) {
    // Closed by the title bar: a cancel, never a charge.
    Evento->ignore();
    reject();
}

// Any result but 2 on the payment page is refused while the state is 1 or 2: the message shows and
// the window stays open. Otherwise the method, tendered amount and change go to the counter's
// charge, or to DMFactu when no charge was handed in. A cancel reports state 0 as 1, so leaving
// without Grabar is never read as a charge.
void THFINTICKETS::done(int r) {
    if (r != 2 && PFinTickets->currentWidget() == TabFinal) {
        if (EstadoFinTicket == 1) {
            core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral(" Obligado Cobrar Ticket ... "));
            EEntrega->setFocus();
            return;
        }
        if (EstadoFinTicket == 2) {
            core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral(" Salida No valida ... "));
            EDependiente->setFocus();
            return;
        }
        const qint32 formaPago = CodigoFormaPagoActual();
        const double entrega = Entrega(), cambio = FuncionesTexto::TextoToReal(ECambio->text());
        if (Cobro) {
            Cobro->EstadoCobro = 0;
            Cobro->FormaPagoCobro = formaPago;
            Cobro->EntregaCobro = entrega;
            Cobro->DevueltaCobro = cambio;
            // A zero clerk keeps the seller the charge already had.
            if (DependienteTicket != 0) Cobro->VendedorTicket = DependienteTicket;
        } else {
            DMFactu().FormaPagoCobro = static_cast<quint16>(formaPago);
            DMFactu().EntregaCobro = entrega;
        }
    } else if (r == 2 && Cobro && PFinTickets->currentWidget() == TabFinal) {
        Cobro->EstadoCobro = EstadoFinTicket == 0 ? 1 : EstadoFinTicket;
    } else if (r == 1 && Cobro && Preparacion.PaginaDocumento) {
        // A table's bill: the document kind (and its customer) chosen is the acceptance.
        Cobro->EstadoCobro = 0;
    }
    QDialog::done(r);
}

// Keeps a pointer to the caller's charge, so that object must outlive the window until done runs.
// Earlier mixed payments are cleared. The clerk starts as the charge's seller.
void THFINTICKETS::PreparaCobro(const TPreparacionFin& p, TCobroTicket& c) {
    Preparacion = p;
    Cobro = &c;
    FilasTicket.Documento = p.Documento;
    FilasTicket.Mesa = p.Mesa;
    FilasTicket.Caja = p.Caja;
    c.PagosMixtos.clear();
    DependienteTicket = c.VendedorTicket;
    EImporte->setText(fb::formatNumber(p.EImporte, QStringLiteral("#,##0.00")));
    CFormaPago->setEnabled(p.FormaPagoActiva);
    if (p.EntregaPuesta) EEntrega->setText(fb::formatNumber(p.EEntrega, QStringLiteral("#,##0.00")));
    // One seller only: the clerk is taken without asking.
    if (p.UnSoloVendedor) {
        EDependiente->setText(QStringLiteral("1"));
        EDependiente->selectAll();
    }
    // A reopened ticket is written again as a ticket only.
    if (p.SoloTicket)
        for (QPushButton* b : {BFactura, BTicketCliente, BAlbaran})
            if (b) b->setEnabled(false);
    if (p.PaginaDocumento) ModoDocumento();
}

// An empty caption keeps whatever the plain ModoNumerico() put in the label.
void THFINTICKETS::ModoNumerico(const QString& Etiqueta) {
    ModoNumerico();
    if (!Etiqueta.isEmpty()) LNumerico->setText(Etiqueta);
}

// Returns the stored numeroTecleado_ as it stands.
QString THFINTICKETS::NumeroTecleado() const { return numeroTecleado_; }
