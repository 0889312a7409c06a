/*
 * Runs a non-modal park desk that lists the tickets of the date in DCalendario, with the selected
 * child's photo beside the grid. Recarga fills filas_ from TicketsParque::Lista and the grid from
 * filas_ in the same order, so a grid row index is also the index into filas_, and every action
 * finds its ticket that way. New and changed tickets go through THTICKETPARQUE in AbreTicket, and
 * the list reloads only on result 1. Pick-up, search and print act on the selected row. Keys are
 * handled by one event filter on the grid, search combo and calendar, which keyPressEvent reuses.
 */
#include "ClienteServidor/Facturacion/pos/THTICKETSCHICOS.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THTICKETPARQUE.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The DataFactu connection every TicketsParque call here works on.
fb::Attachment& Base() { return DMFactu().DataFactu; }

// Tool buttons take no focus, so the grid keeps the keyboard focus the key filter relies on.
QToolButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setMinimumSize(48, 36);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

THTICKETSCHICOS::THTICKETSCHICOS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("THTICKETSCHICOS"));
    setWindowTitle(QStringLiteral("Tiquets Parque Infantil"));
    // Escape calls close(), which with this attribute also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);

    DCalendario = new QDateEdit(core::Reloj::hoy(), this);
    DCalendario->setObjectName(QStringLiteral("DCalendario"));
    DCalendario->setCalendarPopup(true);
    DCalendario->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    NPrimero = Boton(this, "NPrimero", QStringLiteral("|<"));
    NAnterior = Boton(this, "NAnterior", QStringLiteral("<"));
    NSiguiente = Boton(this, "NSiguiente", QStringLiteral(">"));
    NUltimo = Boton(this, "NUltimo", QStringLiteral(">|"));
    NInsertar = Boton(this, "NInsertar", QStringLiteral("+"));
    NEditar = Boton(this, "NEditar", QStringLiteral("Modificar"));
    NBuscar = Boton(this, "NBuscar", QStringLiteral("Buscar"));
    NImprimir = Boton(this, "NImprimir", QStringLiteral("Imprimir"));
    BRecogeChico = Boton(this, "BRecogeChico", QStringLiteral("Recoger CTRL + F12"));
    CBuscar = new QComboBox(this);
    CBuscar->setObjectName(QStringLiteral("CBuscar"));
    // The combo index, 0 Ticket, 1 Pulsera, 2 Nombre, is passed unchanged to TicketsParque::Busca,
    // so reordering these items changes which column is searched.
    CBuscar->addItems({QStringLiteral("Ticket"), QStringLiteral("Pulsera"), QStringLiteral("Nombre")});
    CBuscar->setCurrentIndex(0);
    auto* barra = new QHBoxLayout;
    for (QToolButton* b : {NPrimero, NAnterior, NSiguiente, NUltimo, NInsertar, NEditar, NBuscar, NImprimir})
        barra->addWidget(b);
    barra->addWidget(CBuscar);
    barra->addStretch();
    barra->addWidget(BRecogeChico);
    barra->addWidget(DCalendario);

    BCabVentas = new QTableWidget(0, 5, this);
    BCabVentas->setObjectName(QStringLiteral("BCabVentas"));
    BCabVentas->setHorizontalHeaderLabels({QStringLiteral("Ticket"), QStringLiteral("Pulsera"),
                                           QStringLiteral("Nombre"), QStringLiteral("Entrada"),
                                           QStringLiteral("Salida")});
    BCabVentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BCabVentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    BCabVentas->setSelectionMode(QAbstractItemView::SingleSelection);
    BCabVentas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    BCabVentas->verticalHeader()->hide();
    CGrafico = new QLabel(this);
    CGrafico->setObjectName(QStringLiteral("CGrafico"));
    CGrafico->setFixedSize(240, 300);
    CGrafico->setFrameShape(QFrame::Box);
    CGrafico->setAlignment(Qt::AlignCenter);
    auto* centro = new QHBoxLayout;
    centro->addWidget(BCabVentas, 1);
    centro->addWidget(CGrafico, 0, Qt::AlignTop);

    BEstado = new QStatusBar(this);
    BEstado->setObjectName(QStringLiteral("BEstado"));
    BEstado->setSizeGripEnabled(false);
    // Status bar panels are fixed labels with empty slots between them; the last shows the current
    // user code.
    const QString paneles[] = {QStringLiteral("Tickets Parque Infantil"), QStringLiteral("Nivel"), QString(),
                               QStringLiteral("Depart."), QString(), QStringLiteral("Usuario"),
                               QString::number(TAp().CodigoUsuario)};
    for (const QString& p : paneles) {
        auto* l = new QLabel(p, BEstado);
        l->setMinimumWidth(60);
        BEstado->addWidget(l);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addLayout(centro, 1);
    v->addWidget(BEstado);

    connect(NPrimero, &QToolButton::clicked, this, [this] { Mueve(0); });
    // Previous and next pass currentRow minus or plus one and let Mueve clamp: "<" on row 0 stays
    // on 0, and ">" with no current row (-1) goes to 0.
    connect(NAnterior, &QToolButton::clicked, this, [this] { Mueve(BCabVentas->currentRow() - 1); });
    connect(NSiguiente, &QToolButton::clicked, this, [this] { Mueve(BCabVentas->currentRow() + 1); });
    connect(NUltimo, &QToolButton::clicked, this, [this] { Mueve(BCabVentas->rowCount() - 1); });
    connect(NInsertar, &QToolButton::clicked, this, &THTICKETSCHICOS::NuevoClick);
    connect(NEditar, &QToolButton::clicked, this, &THTICKETSCHICOS::EditaClick);
    connect(NBuscar, &QToolButton::clicked, this, &THTICKETSCHICOS::BuscarClick);
    connect(NImprimir, &QToolButton::clicked, this, &THTICKETSCHICOS::ImprimeClick);
    connect(BRecogeChico, &QToolButton::clicked, this, &THTICKETSCHICOS::BRecogeChicoClick);
    connect(BCabVentas, &QTableWidget::cellDoubleClicked, this, [this] { EditaClick(); });
    // Each change of current cell refreshes the photo beside the grid.
    connect(BCabVentas, &QTableWidget::currentCellChanged, this, [this] { FilaCambiada(); });
    connect(DCalendario, &QDateEdit::dateChanged, this, &THTICKETSCHICOS::DCalendarioChange);
    // The filter goes on the three widgets that can hold focus, so the desk keys work whichever of
    // them is active.
    for (QWidget* w : {static_cast<QWidget*>(BCabVentas), static_cast<QWidget*>(CBuscar),
                       static_cast<QWidget*>(DCalendario)})
        w->installEventFilter(this);

    // Default search prompt: cancelling gives none, while OK with an empty box gives an empty
    // string that is still searched.
    PideTexto = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t =
            QInputDialog::getText(this, QStringLiteral("Buscar"), QStringLiteral("Buscar"), QLineEdit::Normal, {}, &ok);
        if (!ok) return std::nullopt;
        return t;
    };
    // Default runner shows the ticket dialog modally and returns its done() code.
    EjecutaTicket = [](QDialog& d) { return d.exec(); };
    // Default print: a compressed ticket document for the current period, returning whether it was
    // printed.
    ImprimeTicket = [](const QString& Ticket) {
        ImpresionTicket impresion;
        impresion.Opciones.TicketComprimido = true;
        return impresion.ImprimeTicket(ImpresionTicket::Documento::Ticket, Ticket, TAp().Periodo, true).Impreso;
    };
    resize(800, 600);
    // Loads today's list at once, since the calendar starts on today.
    Recarga();
}

// If the read fails, filas_ and the grid are emptied and the error is shown, leaving no row
// selected.
void THTICKETSCHICOS::Recarga(const QString& Situa) {
    try {
        filas_ = TicketsParque::Lista(Base(), DCalendario->date());
    } catch (const std::exception& e) {
        filas_.clear();
        BCabVentas->setRowCount(0);
        MuestraFallo(QStringLiteral("Error Leyendo Tickets ..."), e);
        return;
    }
    // Signals are blocked while rows are built so currentCellChanged does not reload a photo per
    // row; Mueve afterwards selects once and refreshes the photo.
    QSignalBlocker bloqueo(BCabVentas);
    BCabVentas->setRowCount(int(filas_.size()));
    for (int i = 0; i < int(filas_.size()); ++i) {
        const TicketsParque::TFilaParque& f = filas_[size_t(i)];
        const QString textos[] = {f.Ticket, f.Pulsera, f.Nombre, f.Entrada, f.Salida};
        for (int c = 0; c < 5; ++c) BCabVentas->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    bloqueo.unblock();
    // The last row is selected by default. With Situa, the row holding that ticket is chosen, the
    // last match winning; with three rows and Situa in row 1 the choice is 1, with no match it
    // stays 2, and an empty list gives -1, which Mueve ignores.
    int fila = int(filas_.size()) - 1;
    if (!Situa.isEmpty())
        for (int i = 0; i < int(filas_.size()); ++i)
            if (filas_[size_t(i)].Ticket == Situa) fila = i;
    Mueve(fila);
}

// Clamps into range, so Fila 7 with five rows becomes 4 and -1 becomes 0. FilaCambiada is called
// directly because setCurrentCell on the cell already current emits no change signal.
void THTICKETSCHICOS::Mueve(int Fila) {
    if (BCabVentas->rowCount() == 0) return;
    BCabVentas->setCurrentCell(std::clamp(Fila, 0, BCabVentas->rowCount() - 1), 0);
    FilaCambiada();
}

QString THTICKETSCHICOS::TicketSeleccionado() const {
    const int f = BCabVentas->currentRow();
    // A current row of -1 or one outside filas_ gives an empty ticket, which callers treat as
    // nothing selected.
    return f >= 0 && f < int(filas_.size()) ? filas_[size_t(f)].Ticket : QString();
}

void THTICKETSCHICOS::FilaCambiada() {
    const int f = BCabVentas->currentRow();
    // Rows with child 0, and children with no photo, leave the previous picture in CGrafico, which
    // is never cleared here.
    if (f < 0 || f >= int(filas_.size()) || filas_[size_t(f)].Chico == 0) return;
    // A photo that cannot be read leaves the one showing.
    try {
        const QPixmap foto = THTICKETPARQUE::FotoChico(filas_[size_t(f)].Chico);
        if (!foto.isNull()) CGrafico->setPixmap(foto.scaled(CGrafico->size(), Qt::KeepAspectRatio));
    } catch (const std::exception& e) {
        qCInfo(lcPos, "Foto del chico: %s", e.what());
    }
}

// Editing with no selected row does nothing. The QPointer becomes null if the dialog is destroyed
// while it runs, so its label is then not read, and delete on a null pointer is harmless.
// Delete-on-close is turned off so closing cannot destroy the dialog before its label is read.
void THTICKETSCHICOS::AbreTicket(bool Nuevo) {
    const QString ticket = Nuevo ? QString() : TicketSeleccionado();
    if (!Nuevo && ticket.isEmpty()) return;
    try {
        QPointer<THTICKETPARQUE> d = new THTICKETPARQUE(this);
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        bool listo = true;
        if (Nuevo)
            d->NuevoTicket();
        else
            listo = d->CargaTicket(ticket);
        // When CargaTicket fails the dialog is never shown and the result counts as 2, so nothing
        // reloads.
        const int r = listo ? EjecutaTicket(*d) : 2;
        const QString hecho = d ? d->LTicket->text().trimmed() : QString();
        delete d;
        // After a save the list reloads on the new ticket's number from the dialog label, or on
        // the edited ticket.
        if (r == 1) Recarga(Nuevo ? hecho : ticket);
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error en Ticket Parque ..."), e);
    }
    // Focus returns to the grid whatever happened, so the keys work again at once.
    BCabVentas->setFocus();
}

void THTICKETSCHICOS::NuevoClick() { AbreTicket(true); }
void THTICKETSCHICOS::EditaClick() { AbreTicket(false); }
// Only focuses the combo; pressing Return there runs CBuscarIntro through the filter.
void THTICKETSCHICOS::BuscarClick() { CBuscar->setFocus(); }

void THTICKETSCHICOS::CBuscarIntro() {
    const std::optional<QString> texto = PideTexto ? PideTexto() : std::nullopt;
    if (!texto) return;
    // A negative result means no match and the selection stays where it was.
    const int f = TicketsParque::Busca(filas_, CBuscar->currentIndex(), *texto);
    if (f >= 0) Mueve(f);
}

void THTICKETSCHICOS::ImprimeClick() {
    const QString ticket = TicketSeleccionado();
    if (ticket.isEmpty()) return;
    // The ticket is published in DMFactu().TicketBusqueda before printing.
    DMFactu().TicketBusqueda = ticket;
    // Printing never stops the desk: a failed print is only logged.
    try {
        if (ImprimeTicket && !ImprimeTicket(ticket)) qCInfo(lcPos, "Ticket %s no impreso", qUtf8Printable(ticket));
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Impresion del ticket %s: %s", qUtf8Printable(ticket), e.what());
    }
}

// After confirmation, the pick-up is recorded with the current time formatted by
// TicketsParque::Hora. The list reloads on the same ticket even when recording failed.
void THTICKETSCHICOS::BRecogeChicoClick() {
    const QString ticket = TicketSeleccionado();
    if (ticket.isEmpty()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, QString::fromUtf8(TicketsParque::kPreguntaRecoge),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    DMFactu().TicketBusqueda = ticket;
    try {
        TicketsParque::Recoge(Base(), ticket, TAp().Periodo, TicketsParque::Hora(core::Reloj::ahora().time()));
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Entregando Chico ..."), e);
    }
    Recarga(ticket);
    BCabVentas->setFocus();
}

// Reloads without Situa, so the new date's last ticket becomes current.
void THTICKETSCHICOS::DCalendarioChange() {
    Recarga();
    BCabVentas->setFocus();
}

// F12, Escape and Insert act from any filtered widget; Return or Enter edits on the grid and
// searches on the combo. Handled keys return true so the widget never sees them, and all other
// keys pass on.
bool THTICKETSCHICOS::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (k->key() == Qt::Key_F12) {
            BRecogeChicoClick();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            NuevoClick();
            return true;
        }
        if (intro && o == BCabVentas) {
            EditaClick();
            return true;
        }
        if (intro && o == CBuscar) {
            CBuscarIntro();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void THTICKETSCHICOS::keyPressEvent(QKeyEvent* e) {
    // Keys that reach the window itself go through the same filter with this as object, so only
    // F12, Escape and Insert match there and everything else goes to the base handler.
    if (!eventFilter(this, e)) QWidget::keyPressEvent(e);
}

// Registers a factory under the form's name so the shell can create the desk.
void RegistraTHTICKETSCHICOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTICKETSCHICOS"),
                                              [](QWidget* padre) -> QWidget* { return new THTICKETSCHICOS(padre); });
}
