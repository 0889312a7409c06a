/*
 * Builds the manual-ticket dialog, with a grid of amount lines and the total on the left and, on
 * the right, the amount field, an on-screen keypad and the save buttons. The window owns a
 * TicketsManuales service, which the constructor creates together with a fresh work document;
 * every read and write goes through shell::EjecutaComando against that document. CargaLineas
 * rebuilds the grid from the service and then refreshes the total. "+" turns the typed amount into
 * a line and enables saving; F9 takes the payment first and then saves, while F10 saves, records
 * the payment on the saved ticket number and prints. Keys on the grid and the amount field are
 * routed through eventFilter, and the dialog will not close while lines remain.
 */
#include "ClienteServidor/Facturacion/pos/THTICKETSMANUALES.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketManual.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Display mask shared by the grid's amount column and the total field.
const QString kMascara = QStringLiteral("###,###,###.##");

// The buttons never take the focus, so pressing one leaves the cursor in the amount field or the
// grid where the key handlers expect it.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(64, 48);
    return b;
}

// A zero total shows as an empty field rather than a formatted zero.
QString Importe(double v) { return v == 0 ? QString() : fb::formatNumber(v, kMascara); }

}  // namespace

THTICKETSMANUALES::THTICKETSMANUALES(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THTICKETSMANUALES"));
    setWindowTitle(QStringLiteral("Tickets Manuales"));
    setMaximumSize(800, 600);

    PTickets = new QStackedWidget(this);
    TabTickets = new QWidget(PTickets);
    TabTickets->setObjectName(QStringLiteral("TabTickets"));
    PTickets->addWidget(TabTickets);

    // Three read-only columns with whole-row single selection; the event filter gives the grid its
    // Return, Delete and Escape keys.
    BTickets = new QTableWidget(0, 3, TabTickets);
    BTickets->setObjectName(QStringLiteral("BTickets"));
    BTickets->setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Denominación"), QStringLiteral("Importe")});
    BTickets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BTickets->setSelectionBehavior(QAbstractItemView::SelectRows);
    BTickets->setSelectionMode(QAbstractItemView::SingleSelection);
    BTickets->verticalHeader()->hide();
    BTickets->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    BTickets->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    BTickets->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    BTickets->installEventFilter(this);

    // Builds the big right-aligned amount fields, six points larger than the default font.
    auto euro = [this](const char* nombre) {
        auto* e = new QLineEdit(TabTickets);
        e->setObjectName(QLatin1String(nombre));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = e->font();
        f.setPointSize(f.pointSize() + 6);
        e->setFont(f);
        return e;
    };
    // The filter on the amount field handles Return, "+", Escape and the keypad point.
    ENumerico = euro("ENumerico");
    ENumerico->installEventFilter(this);
    ETotal = euro("ETotal");
    // The total is display only: it cannot be edited and is skipped by the focus chain.
    ETotal->setReadOnly(true);
    ETotal->setFocusPolicy(Qt::NoFocus);

    // Digits 1 to 9 and 0, as the keypad's buttons are named.
    const char* nombres[] = {"SpeedButton25", "SpeedButton15", "SpeedButton16", "SpeedButton17", "SpeedButton18",
                             "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton22", "SpeedButton24"};
    // Digitos is filled in digit order, so Digitos[d] is the button for digit d, and nombres[d]
    // gives it its object name.
    for (int d = 0; d <= 9; ++d) {
        QPushButton* b = Boton(TabTickets, nombres[d], QString::number(d));
        connect(b, &QPushButton::clicked, this, [this, d] { PulsaDigito(QString::number(d)); });
        Digitos.push_back(b);
    }
    SpeedButton26 = Boton(TabTickets, "SpeedButton26", QStringLiteral("."));
    SpeedButton29 = Boton(TabTickets, "SpeedButton29", QStringLiteral("<-"));
    SpeedButton27 = Boton(TabTickets, "SpeedButton27", QStringLiteral("-"));
    SBTeclaMas = Boton(TabTickets, "SBTeclaMas", QStringLiteral("+"));
    SpeedButton4 = Boton(TabTickets, "SpeedButton4", QStringLiteral("▲"));
    SpeedButton6 = Boton(TabTickets, "SpeedButton6", QStringLiteral("▼"));
    SBBorrar = Boton(TabTickets, "SBBorrar", QStringLiteral("BORRAR"));
    SBGrabarTicket = Boton(TabTickets, "SBGrabarTicket", QStringLiteral("F09 GRABAR TICKET"));
    SBGrabarImprimirTicket = Boton(TabTickets, "SBGrabarImprimirTicket", QStringLiteral("F10 IMPRIMIR GRABAR TICKET"));
    SBSalida = Boton(TabTickets, "SBSalida", QStringLiteral("SALIDA"));

    auto* teclado = new QGridLayout;
    // Keypad layout row by row: -1 marks the decimal key and -2 the backspace, which gives a
    // bottom row of 0, "." and "<-".
    const int orden[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, -1, -2}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 3; ++c) {
            const int d = orden[f][c];
            teclado->addWidget(d >= 0 ? Digitos[d] : d == -1 ? SpeedButton26 : SpeedButton29, f, c);
        }
    teclado->addWidget(SpeedButton27, 0, 3);
    // "+" fills column 3 from row 1 through row 3 and is allowed to stretch vertically to cover
    // them.
    teclado->addWidget(SBTeclaMas, 1, 3, 3, 1);
    SBTeclaMas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* flechas = new QHBoxLayout;
    flechas->addWidget(SpeedButton4);
    flechas->addWidget(SpeedButton6);
    flechas->addWidget(SBBorrar);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(ENumerico);
    derecha->addLayout(teclado);
    derecha->addLayout(flechas);
    derecha->addWidget(SBGrabarTicket);
    derecha->addWidget(SBGrabarImprimirTicket);
    derecha->addWidget(SBSalida);

    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total"), TabTickets));
    total->addWidget(ETotal, 1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(BTickets, 1);
    izquierda->addLayout(total);

    auto* pagina = new QHBoxLayout(TabTickets);
    pagina->addLayout(izquierda, 3);
    pagina->addLayout(derecha, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(PTickets);

    connect(SpeedButton26, &QPushButton::clicked, this, [this] { PulsaDigito(QStringLiteral(".")); });
    connect(SpeedButton29, &QPushButton::clicked, this, [this] { PulsaDigito(QStringLiteral("<-")); });
    // The "-" key does not type a sign; it empties the amount field so a new amount can be
    // entered.
    connect(SpeedButton27, &QPushButton::clicked, this, [this] {
        ENumerico->clear();
        ENumerico->setFocus();
    });
    connect(SBTeclaMas, &QPushButton::clicked, this, &THTICKETSMANUALES::SBTeclaMasClick);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Mueve(-1); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { Mueve(1); });
    connect(SBBorrar, &QPushButton::clicked, this, &THTICKETSMANUALES::SBBorrarClick);
    connect(SBGrabarTicket, &QPushButton::clicked, this, &THTICKETSMANUALES::SBGrabarTicketClick);
    connect(SBGrabarImprimirTicket, &QPushButton::clicked, this, &THTICKETSMANUALES::SBGrabarImprimirTicketClick);
    connect(SBSalida, &QPushButton::clicked, this, &QDialog::close);
    // F9 and F10 act only while their button does.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] {
        // The shortcut checks the button state itself, so F9 saves only while ActivaGrabar has the
        // save buttons on.
        if (SBGrabarTicket->isEnabled()) SBGrabarTicket->click();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        if (SBGrabarImprimirTicket->isEnabled()) SBGrabarImprimirTicket->click();
    });

    // Default payment step. It sends the total, document and cash register (0 without a service)
    // to the registered end-of-ticket window. EstadoCobro is set to 1 beforehand, so only a window
    // that sets it back to 0 counts as accepted, and one that returns without touching it counts
    // as cancelled.
    VentanaPago = [this](double Total) {
        TPreparacionFin p;
        p.EImporte = Total;
        p.FormaPagoActiva = false;
        p.Documento = double(Documento);
        p.Caja = servicio_ ? servicio_->Puesto().Caja : 0;
        Cobro.EstadoCobro = 1;
        CierreMostrador::VentanaRegistrada(this)(p, Cobro);
        return Cobro.EstadoCobro == 0;
    };
    // Default printing: the ticket number is printed with the program's manual-ticket options and
    // the current period from TAp.
    Impresion = [](const QString& Ticket) {
        ImpresionTicketManual impresion;
        impresion.Opciones = OpcionesTicketManual::DelPrograma();
        impresion.ImprimeTicket(Ticket, TAp().Periodo);
    };

    // The save buttons start disabled. If creating the service fails, servicio_ stays null, and
    // every method that checks it then does nothing.
    ActivaGrabar(false);
    shell::EjecutaComando(lcPos, "Creación de los tickets manuales", [this] {
        servicio_ = std::make_unique<TicketsManuales>(TicketsManuales::DelPrograma(negocio::ModulosDelPrograma()));
        Documento = servicio_->NuevoDocumento();
    });
}

THTICKETSMANUALES::~THTICKETSMANUALES() = default;

// Both save keys are always switched together.
void THTICKETSMANUALES::ActivaGrabar(bool Activo) {
    SBGrabarTicket->setEnabled(Activo);
    SBGrabarImprimirTicket->setEnabled(Activo);
}

void THTICKETSMANUALES::ModoTickets() {
    PTickets->setCurrentWidget(TabTickets);
    ENumerico->setFocus();
    CargaLineas();
}

// Reloads the document's lines and rebuilds the grid, then puts the cursor back on the row it was
// on, clamped to the new size. For example, row 4 with 3 lines left becomes row 2, and no current
// row (-1) becomes row 0. The total is recomputed last.
void THTICKETSMANUALES::CargaLineas() {
    if (!servicio_) return;
    const int fila = BTickets->currentRow();
    shell::EjecutaComando(lcPos, "Lectura de los tickets manuales", [this] { lineas_ = servicio_->Lineas(Documento); });
    BTickets->setRowCount(0);
    for (const TLineaTicket& l : lineas_) {
        const int f = BTickets->rowCount();
        BTickets->insertRow(f);
        BTickets->setItem(f, 0, new QTableWidgetItem(l.Articulo));
        BTickets->setItem(f, 1, new QTableWidgetItem(l.Denominacion));
        auto* importe = new QTableWidgetItem(fb::formatNumber(l.TotalIvaIncluido, kMascara));
        importe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BTickets->setItem(f, 2, importe);
    }
    if (!lineas_.empty()) BTickets->setCurrentCell(std::clamp(fila, 0, int(lineas_.size()) - 1), 0);
    CalculaTotal();
}

// The total comes from the service, not from adding up the grid.
void THTICKETSMANUALES::CalculaTotal() {
    if (!servicio_) return;
    shell::EjecutaComando(lcPos, "Total de los tickets manuales",
                          [this] { total_ = servicio_->Total(Documento).TotalIvaIncluido; });
    ETotal->setText(Importe(total_));
}

// Deletes all of the document's lines through the service and redraws the now-reloaded grid.
void THTICKETSMANUALES::BorraLineas() {
    if (!servicio_) return;
    shell::EjecutaComando(lcPos, "Borrado de los tickets manuales", [this] { servicio_->BorraLineas(Documento); });
    CargaLineas();
}

// The focus is set first so that backspace and insert act at the amount field's cursor.
void THTICKETSMANUALES::PulsaDigito(const QString& Tecla) {
    ENumerico->setFocus();
    if (Tecla == QLatin1String("<-")) {
        ENumerico->backspace();
        return;
    }
    // The keypad's decimal key writes the system's decimal separator, once.
    if (Tecla == QLatin1String(".")) {
        // Only one comma is allowed: with "12,5" already typed, the decimal key changes nothing.
        if (!ENumerico->text().contains(u',')) ENumerico->insert(QStringLiteral(","));
        return;
    }
    ENumerico->insert(Tecla);
}

// The amount is parsed by TicketsManuales::LeeImporte, and a zero amount adds nothing. The field
// is cleared and saving enabled only when the line was written. The grid is reloaded in either
// case.
void THTICKETSMANUALES::SBTeclaMasClick() {
    const double importe = TicketsManuales::LeeImporte(ENumerico->text());
    if (importe != 0 && servicio_) {
        const bool hecho =
            shell::EjecutaComando(lcPos, "Línea de ticket manual", [&] { servicio_->AnadeLinea(Documento, importe); });
        if (hecho) {
            ActivaGrabar(true);
            ENumerico->clear();
        }
        CargaLineas();
        // After the reload the cursor goes to the last row instead of the restored one.
        if (!lineas_.empty()) BTickets->setCurrentCell(int(lineas_.size()) - 1, 0);
    }
    ENumerico->setFocus();
}

// Acts on the grid's current row if it is within the loaded lines. A line whose Primario is 0 is
// not sent for deletion, but the grid is still reloaded. Saving is switched off once no lines
// remain.
void THTICKETSMANUALES::SBBorrarClick() {
    BTickets->setFocus();
    const int f = BTickets->currentRow();
    if (!servicio_ || f < 0 || f >= int(lineas_.size())) return;
    if (lineas_[f].Primario != 0)
        shell::EjecutaComando(lcPos, "Borrado de línea de ticket manual", [&] { servicio_->BorraLinea(lineas_[f]); });
    CargaLineas();
    if (lineas_.empty()) ActivaGrabar(false);
}

// Moves the grid cursor by Paso rows and ignores moves past either end; at row 0, "▲" stays put.
void THTICKETSMANUALES::Mueve(int Paso) {
    BTickets->setFocus();
    const int f = BTickets->currentRow() + Paso;
    if (f >= 0 && f < BTickets->rowCount()) BTickets->setCurrentCell(f, 0);
}

// Writes the document as a ticket, with the payment or without it (Pago null), and keeps the grid
// disabled while it does. NumeroTicket changes only when the result reports a saved ticket. An
// exhausted series shows its own message, and any other std::exception shows a generic save-failed
// text; both return false.
bool THTICKETSMANUALES::GrabaTicket(const TPagoManual* Pago) {
    if (!servicio_) return false;
    BTickets->setEnabled(false);
    bool grabado = false;
    try {
        const TTicketGrabado r = servicio_->GrabaTicket(Documento, core::Reloj::ahora(), Cobro, Pago);
        if (r.Grabado()) {
            NumeroTicket = r.TicketActual;
            grabado = true;
        }
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        qCWarning(lcPos, "Grabación del ticket manual: %s", qUtf8Printable(e.mensaje()));
        core::mensaje(core::TipoMensaje::Error, e.mensaje());
    } catch (const std::exception& e) {
        // Nothing was written: the lines stay to be saved again.
        const QString texto = fb::saveFailedText(QStringLiteral("Error Grabando Ticket Manual ..."));
        qCWarning(lcPos, "Grabación del ticket manual: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, texto);
    }
    BTickets->setEnabled(true);
    return grabado;
}

// Payment comes first here. A cancelled payment window leaves everything as it was, and the ticket
// is written with the method and clerk the window left in Cobro. On a failed save the lines are
// reloaded and stay available to save again.
void THTICKETSMANUALES::SBGrabarTicketClick() {
    CalculaTotal();
    const double total = total_;
    if (!VentanaPago(total)) return;  // cancelled: nothing saved, the lines stay
    const TPagoManual pago{total, Cobro.FormaPagoCobro, Cobro.VendedorTicket};
    if (!GrabaTicket(&pago)) {
        CargaLineas();
        return;
    }
    // Only after a successful save are the save keys switched off and the total cleared.
    ActivaGrabar(false);
    CargaLineas();
    ETotal->clear();
    ENumerico->setFocus();
}

// The save comes first, without a payment. Payment is then taken for the ticket now in
// NumeroTicket. The ticket prints even if the payment window is cancelled.
void THTICKETSMANUALES::SBGrabarImprimirTicketClick() {
    CalculaTotal();
    const double total = total_;
    if (!GrabaTicket(nullptr)) {
        CargaLineas();
        return;
    }
    if (VentanaPago(total)) {
        const TPagoManual pago{total, Cobro.FormaPagoCobro, Cobro.VendedorTicket};
        shell::EjecutaComando(lcPos, "Cobro del ticket manual", [&] { servicio_->RegistraPago(NumeroTicket, pago); });
        // This payment's cash belongs to the ticket already written, not to the next one.
        Cobro.EntregaCobro = 0;
        Cobro.DevueltaCobro = 0;
    }
    CargaLineas();
    ETotal->clear();
    ActivaGrabar(false);
    ImprimeTicket();
    ENumerico->setFocus();
}

// Nothing prints before the first successful save or when no printing function is set.
void THTICKETSMANUALES::ImprimeTicket() {
    if (NumeroTicket.isEmpty() || !Impresion) return;
    shell::EjecutaComando(lcPos, "Impresión del ticket manual", [this] { Impresion(NumeroTicket); });
}

// Handles key presses only. Each handled key returns true, so the amount field or grid never sees
// it. Return moves the focus between the field and the grid. Escape clicks SALIDA, whose close is
// stopped by closeEvent while lines remain.
bool THTICKETSMANUALES::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() != QEvent::KeyPress) return QDialog::eventFilter(Objeto, Evento);
    auto* k = static_cast<QKeyEvent*>(Evento);
    if (Objeto == ENumerico) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BTickets->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Plus) {
            SBTeclaMas->click();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            SBSalida->click();
            return true;
        }
        // The point of the keypad is the decimal separator.
        if (k->key() == Qt::Key_Period && (k->modifiers() & Qt::KeypadModifier)) {
            PulsaDigito(QStringLiteral("."));
            return true;
        }
    } else if (Objeto == BTickets) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ENumerico->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            SBBorrar->click();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            SBSalida->click();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void THTICKETSMANUALES::closeEvent(QCloseEvent* Evento) {
    // Unsaved lines keep the window open.
    if (HayLineas()) {
        Evento->ignore();
        return;
    }
    QDialog::closeEvent(Evento);
}

// QDialog's Escape handling calls reject, which hides the dialog without sending a close event.
// The same unsaved-lines check is therefore repeated here.
void THTICKETSMANUALES::reject() {
    if (HayLineas()) return;
    QDialog::reject();
}

// Registers a factory under the dialog's object name so the shell can create the window by that
// name.
void RegistraTHTICKETSMANUALES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTICKETSMANUALES"),
                                              [](QWidget* padre) { return new THTICKETSMANUALES(padre); });
}
