/*
 * Shows one month of counter tickets for the user's till and the current period in a read-only,
 * multi-select grid, and applies ticket operations chosen from a combo box, buttons, keys or
 * shortcuts. CargaTablaTickets opens XTablaTickets through ListaTickets::Abre, and BTablaTickets
 * shows it through STablaTickets. Each operation reads the current row through Campo, then either
 * calls a business class (ListaTickets, BorradoTicket, PagosTicket, ImpresionTicket) or a callback
 * set by the counter screen (FacturaTicket, RecuperaTicket, EligeCliente, the vale callbacks).
 * After that it reloads the list and puts the cursor back on the row it was on.
 * DMFactu().TicketBusqueda is shared state: the search and several operations set it, month
 * navigation clears it, and BMesClick reloads starting from it.
 */
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ClaveTicketTecleada.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/BorradoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ListaTickets.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THCALCULADORA.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Gives the trimmed text of a field on the current record. It returns an empty string when the
// dataset is closed or empty, the field is missing or the value is null, so callers treat an empty
// ticket as having no row to act on.
QString Campo(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

THTABLATICKETS::THTABLATICKETS(QWidget* parent)
    : QDialog(parent), XTablaTickets(&DMFactu().DataFactu), impresion_(std::make_unique<ImpresionTicket>()) {
    setObjectName(QStringLiteral("TablaTickets"));
    setWindowTitle(QStringLiteral("Tabla de Tickets"));
    STablaTickets.setDataSet(&XTablaTickets);

    BAnteriorMes = new QPushButton(QStringLiteral("Anterior Mes"), this);
    BMes = new QPushButton(this);
    BSiguienteMes = new QPushButton(QStringLiteral("Siguiente Mes"), this);
    BTablaTickets = new TIBGridGet(this);
    BTablaTickets->setObjectName(QStringLiteral("BTablaTickets"));
    // Editing is switched off, and row and multi-row selection are switched on. The multiple
    // selection feeds SelectedRows, which BRecuperarClick, CambiaFechaTicket and
    // ticketsSeleccionados read.
    BTablaTickets->SetOptions((BTablaTickets->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgMultiSelect);
    BTablaTickets->ReadOnly = true;
    // Each pair is a field name and its column header. The loop below makes the Ticket column 70
    // wide and every other column 60.
    const std::pair<const char*, const char*> columnas[] = {{"Ticket", "Ticket"},   {"FechaTic", "Fecha.Tic."},
                                                            {"Factura", "Factura"}, {"FechaFra", "Fecha.Fra."},
                                                            {"FormaPago", "FP"},    {"Representante", "Re"},
                                                            {"ListadoTicket", "L"}, {"Caja", "Ca"},
                                                            {"Almacen", "Al."},     {"Comensales", "Co."},
                                                            {"ACuenta", "Cobro"},   {"Totales", "Totales"}};
    for (const auto& [campo, titulo] : columnas)
        BTablaTickets->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo),
                                   QLatin1String(campo) == QLatin1String("Ticket") ? 70 : 60);
    BTablaTickets->SetDataSource(&STablaTickets);

    COpcionTicket = new QComboBox(this);
    COpcionTicket->setObjectName(QStringLiteral("COpcionTicket"));
    COpcionTicket->setToolTip(QStringLiteral("Opciones del Ticket"));
    // In a textile shop "Facturar" and "Invitación" are left out of the combo box, so
    // BProcesarClick can never be given those texts there.
    const bool textil = QString(OpModulos().TextilTX) == QLatin1String("Si");
    for (const char* opcion :
         {"Visualizar", "Borrar Ticket", "Facturar", "Recuperar", "Aplicar Vale Devolución", "Invitación",
          "Recupera Entrega a Cuenta", "Cambia Número Ticket", "Asigna Ticket a Cliente", "Quitar Marca Listado",
          "Nuevo Vale Devolución", "Nuevo Compensa Vale Devolución", "Cambiar Fecha Ticket"}) {
        const QString texto = QString::fromUtf8(opcion);
        if (textil && (texto == QLatin1String("Facturar") || texto == QStringLiteral("Invitación"))) continue;
        COpcionTicket->addItem(texto);
    }
    COpcionTicket->setCurrentIndex(0);
    // Lets eventFilter catch Enter on the combo box and run the chosen entry.
    COpcionTicket->installEventFilter(this);
    BProcesar = new QPushButton(QStringLiteral("Procesar Opción"), this);
    BQuitarMarca = new QPushButton(QStringLiteral("Quitar Marca"), this);
    BFacturar = new QPushButton(QStringLiteral("Facturar Ticket"), this);
    BRecuperar = new QPushButton(QStringLiteral("Recuperar Ticket"), this);
    BBorrar = new QPushButton(QStringLiteral("Borrar Ticket"), this);
    BAsignarCliente = new QPushButton(QStringLiteral("Asignar a Cliente"), this);
    // With auto-default off, Enter does not press whichever of these buttons has focus; Enter is
    // left to eventFilter.
    for (QPushButton* b : {BProcesar, BQuitarMarca, BFacturar, BRecuperar, BBorrar, BAsignarCliente})
        b->setAutoDefault(false);

    auto* meses = new QHBoxLayout;
    meses->addWidget(BAnteriorMes);
    meses->addWidget(BMes, 1);
    meses->addWidget(BSiguienteMes);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(COpcionTicket, 1);
    opciones->addWidget(BProcesar);
    opciones->addWidget(BFacturar);
    opciones->addWidget(BQuitarMarca);
    opciones->addWidget(BRecuperar);
    opciones->addWidget(BBorrar);
    opciones->addWidget(BAsignarCliente);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(meses);
    todo->addWidget(BTablaTickets, 1);
    todo->addLayout(opciones);

    connect(BAnteriorMes, &QPushButton::clicked, this, &THTABLATICKETS::BAnteriorMesClick);
    connect(BSiguienteMes, &QPushButton::clicked, this, &THTABLATICKETS::BSiguienteMesClick);
    connect(BMes, &QPushButton::clicked, this, &THTABLATICKETS::BMesClick);
    connect(BProcesar, &QPushButton::clicked, this, &THTABLATICKETS::BProcesarClick);
    connect(BFacturar, &QPushButton::clicked, this, &THTABLATICKETS::Facturar);
    // The stored search ticket is cleared first, so a later BMesClick reloads the month from its
    // start and not from that ticket.
    connect(BQuitarMarca, &QPushButton::clicked, this, [this] {
        DMFactu().TicketBusqueda = QString();
        QuitarMarca();
    });
    connect(BRecuperar, &QPushButton::clicked, this, &THTABLATICKETS::BRecuperarClick);
    connect(BBorrar, &QPushButton::clicked, this, &THTABLATICKETS::BorraTicketProtegido);
    connect(BAsignarCliente, &QPushButton::clicked, this, [this] { AsignaTicketCliente(false); });

    // The "L" column: a check box, ticked when the ticket was printed in a listing.
    BTablaTickets->OnDrawColumnCell = [this](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                                             const QStyleOptionViewItem& e) {
        // The field name is compared ignoring case. Any other column is painted by the grid's
        // normal cell painter.
        if (c && c->FieldName.compare(QLatin1String("ListadoTicket"), Qt::CaseInsensitive) == 0) {
            BTablaTickets->DibujaCasilla(p, r, e, e.index.data().toString().trimmed() == QLatin1String("Si"));
            return;
        }
        BTablaTickets->PintaCelda(s, p, r, col, c, e);
    };
    // Enter and Delete are the list's own, before the grid's key table.
    BTablaTickets->installEventFilter(this);

    // The screen's actions, served before the grid's own keys.
    for (const auto& [tecla, accion] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_M), &THTABLATICKETS::CambiaFechaTicket},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_R), &THTABLATICKETS::RenumeraTicket},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_B), &THTABLATICKETS::BuscarTicket}}) {
        auto* atajo = new QShortcut(tecla, this);
        // With this context the shortcuts fire wherever the focus is inside the dialog, including
        // on the grid.
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, accion);
    }

    // The list starts on the current month; showEvent does the first load.
    MesTablaTickets = core::Reloj::hoy().month();
    // The user's till (Usuarios.Caja), the number the counter writes on its tickets; not the
    // cash ledger account.
    CajaUsuario = TAp().CajaUsuario;
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

THTABLATICKETS::~THTABLATICKETS() = default;

QString THTABLATICKETS::NombreMesMayusculas(int Mes) { return FuncionesFechas::NombreMes(Mes).toUpper(); }

// Uses the injected PideTexto when it is set. Otherwise it opens a QInputDialog prefilled with
// valor. It returns false when the user cancels, and callers then stop.
bool THTABLATICKETS::pide(const QString& titulo, const QString& texto, QString& valor) {
    if (PideTexto) return PideTexto(titulo, texto, valor);
    bool ok = false;
    valor = QInputDialog::getText(this, titulo, texto, QLineEdit::Normal, valor, &ok);
    return ok;
}

int THTABLATICKETS::Filas() const { return XTablaTickets.active() ? XTablaTickets.recordCount() : 0; }

QString THTABLATICKETS::TicketFila() const { return Campo(XTablaTickets, "Ticket"); }

// Clamps the row to 1..recordCount. For example, row 15 after a reload that returned 12 rows lands
// on row 12, and 0 lands on row 1. It does nothing when the dataset is closed or empty.
void THTABLATICKETS::vaAFila(int fila) {
    if (!XTablaTickets.active() || XTablaTickets.isEmpty()) return;
    XTablaTickets.setRecNo(std::max(1, std::min(fila, XTablaTickets.recordCount())));
}

// Filters by month, till and period. With an empty Desde the cursor ends on the last ticket;
// otherwise it stays where ListaTickets::Abre left it. The amount display format is set again
// after every open.
void THTABLATICKETS::CargaTablaTickets(const QString& Desde) {
    shell::EjecutaComando(lcPos, "Carga de la tabla de tickets", [&] {
        FiltroListaTickets f;
        f.Mes = MesTablaTickets;
        f.Caja = CajaUsuario;
        f.Periodo = TAp().Periodo;
        f.Desde = Desde;
        ListaTickets::Abre(XTablaTickets, f);
        // Formats the two amount columns as thousands with two decimals, e.g. 1234.5 shows as
        // 1,234.50.
        for (const char* importe : {"ACuenta", "Totales"})
            if (fb::Field* f = XTablaTickets.findField(QLatin1String(importe)))
                f->displayFormat = QStringLiteral("###,##0.00");
        if (Desde.trimmed().isEmpty()) XTablaTickets.last();
        BTablaTickets->RefrescaColumnas();
    });
}

// The month stays within 1..12 and never wraps into another year. At January the search ticket is
// still cleared, but nothing is reloaded.
void THTABLATICKETS::BAnteriorMesClick() {
    DMFactu().TicketBusqueda = QString();
    if (MesTablaTickets <= 1) return;
    --MesTablaTickets;
    CargaTablaTickets(QString());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

// At December the search ticket is cleared and nothing else happens.
void THTABLATICKETS::BSiguienteMesClick() {
    DMFactu().TicketBusqueda = QString();
    if (MesTablaTickets >= 12) return;
    ++MesTablaTickets;
    CargaTablaTickets(QString());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

// Goes back to today's month and starts the load from the stored search ticket, if there is one.
void THTABLATICKETS::BMesClick() {
    MesTablaTickets = core::Reloj::hoy().month();
    CargaTablaTickets(QString(DMFactu().TicketBusqueda).trimmed());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

// Runs the method whose text matches the combo box, ignoring case. Text that matches nothing does
// nothing.
void THTABLATICKETS::BProcesarClick() {
    const QString opcion = COpcionTicket->currentText();
    const std::pair<const char*, void (THTABLATICKETS::*)()> entradas[] = {
        {"Visualizar", &THTABLATICKETS::Visualizar},
        {"Borrar Ticket", &THTABLATICKETS::BorraTicketProtegido},
        {"Facturar", &THTABLATICKETS::Facturar},
        {"Recuperar", &THTABLATICKETS::Recuperar},
        {"Aplicar Vale Devolución", &THTABLATICKETS::AplicaValeDevolucion},
        {"Invitación", &THTABLATICKETS::Invitacion},
        {"Recupera Entrega a Cuenta", &THTABLATICKETS::RecuperaEntregaACuenta},
        {"Cambia Número Ticket", &THTABLATICKETS::CambiaNumeroTicket},
        {"Quitar Marca Listado", &THTABLATICKETS::QuitarMarca},
        {"Nuevo Vale Devolución", &THTABLATICKETS::NuevoValeDevolucion},
        {"Nuevo Compensa Vale Devolución", &THTABLATICKETS::NuevoCompensaValeDevolucion},
        {"Cambiar Fecha Ticket", &THTABLATICKETS::CambiaFechaTicket}};
    // Handled on its own because this path must refuse invoiced tickets; the button passes false
    // instead.
    if (opcion.compare(QStringLiteral("Asigna Ticket a Cliente"), Qt::CaseInsensitive) == 0) {
        AsignaTicketCliente(true);
        return;
    }
    for (const auto& [texto, accion] : entradas)
        if (opcion.compare(QString::fromUtf8(texto), Qt::CaseInsensitive) == 0) {
            (this->*accion)();
            return;
        }
}

void THTABLATICKETS::Visualizar() {
    shell::EjecutaComando(lcPos, "Reimpresión del ticket", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        // Whether the ticket is invoiced is read before printing. The print is followed by a
        // reload, and the check below reads the reloaded row again.
        const bool sinFactura = Campo(XTablaTickets, "Factura").isEmpty();
        const int fila = XTablaTickets.recNo();
        if (sinFactura) {
            TicketActual = ticket;
            impresion_->ImprimeTicket(ImpresionTicket::Documento::Ticket, ticket, TAp().Periodo, true);
            CargaTablaTickets(QString());
            vaAFila(fila);
        }
        // A ticket invoiced meanwhile prints once more, without reloading.
        if (!Campo(XTablaTickets, "Factura").isEmpty()) {
            TicketActual = TicketFila();
            impresion_->ImprimeTicket(ImpresionTicket::Documento::Ticket, TicketActual, TAp().Periodo, true);
        }
    });
}

// Not wrapped in EjecutaComando. After the callback, the list is reloaded starting from the ticket
// just invoiced.
void THTABLATICKETS::Facturar() {
    const QString ticket = TicketFila();
    if (ticket.isEmpty()) return;
    TicketActual = ticket;
    // The conversion belongs to the counter screen that opened the list; it shows its own messages.
    if (!FacturaTicket) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Facturar Ticket NO Disponible ..."));
        return;
    }
    FacturaTicket(TicketActual);
    CargaTablaTickets(TicketActual);
}

void THTABLATICKETS::CambiaNumeroTicket() {
    shell::EjecutaComando(lcPos, "Cambio de número de ticket", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        QString respuesta;
        if (!pide(QStringLiteral("Nuevo Ticket"),
                  QStringLiteral("Cambia el Ticket ") + ticket +
                      QStringLiteral(" poniendo solo el Número no Introduzca la SERIE"),
                  respuesta))
            return;
        // Only the number is typed; NuevoNumero combines it with the TPV series. An empty result
        // stops the change without any message.
        const QString nuevo = ListaTickets::NuevoNumero(QString(OpVentas().SerieTPVCV), respuesta);
        if (nuevo.isEmpty()) return;
        ListaTickets lista(DMFactu().DataFactu);
        if (!lista.CambiaNumero(ticket, nuevo, TAp().Periodo)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ticket NO Posible ..."));
            return;
        }
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
        // After a successful change the old number no longer exists, so TicketActual is cleared
        // and the list reloads onto its last row.
        TicketActual.clear();
        CargaTablaTickets(QString());
        BTablaTickets->setFocus();
    });
}

void THTABLATICKETS::QuitarMarca() {
    shell::EjecutaComando(lcPos, "Quitar marca de listado", [&] {
        // The row is saved first so that, after the unmark and reload, the cursor returns to the
        // same position.
        const int fila = XTablaTickets.recNo();
        ListaTickets(DMFactu().DataFactu).QuitaMarca(TicketFila(), TAp().Periodo);
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Ticket DesMarcado Satisfactoriamente ..."));
        CargaTablaTickets(QString());
        vaAFila(fila);
        BTablaTickets->setFocus();
    });
}

// Asks for confirmation and then a series. Only the series' first character is kept: "AB" becomes
// "A", and a blank series stops.
void THTABLATICKETS::RenumeraTicket() {
    shell::EjecutaComando(lcPos, "Renumeración de tickets", [&] {
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. seguro de Renumerar Tickets ..."),
                          core::Botones::OkCancel) != core::Respuesta::Ok)
            return;
        QString serie;
        if (!pide(QStringLiteral("Nueva Serie ..."), QStringLiteral("Nueva Serie ..."), serie)) return;
        serie = serie.left(1);
        if (serie.trimmed().isEmpty()) return;
        // From the current row to the end; the rows before it stay as they are.
        QStringList tickets;
        const int desde = XTablaTickets.recNo();
        // Walks from the current row to the last one, moving the cursor as it goes. With no
        // current record (recNo below 1) no ticket is collected.
        for (int fila = desde; fila >= 1 && fila <= Filas(); ++fila) {
            XTablaTickets.setRecNo(fila);
            tickets << TicketFila();
        }
        // Puts the cursor back on the starting row before handing the list to Renumera.
        vaAFila(desde);
        ListaTickets(DMFactu().DataFactu).Renumera(tickets, serie, TAp().Periodo);
    });
}

// Visits every selected row by bookmark to collect its ticket number. This moves the cursor, so
// the row that was current is restored when there was one.
QStringList THTABLATICKETS::ticketsSeleccionados() {
    QStringList tickets;
    const int actual = XTablaTickets.recNo();
    for (int fila : BTablaTickets->SelectedRows()) {
        XTablaTickets.gotoBookmark(fila);
        tickets << TicketFila();
    }
    if (actual > 0) XTablaTickets.setRecNo(actual);
    return tickets;
}

// With fewer than two selected rows, only the current row's Documento is used; otherwise every
// selected row's is. Rows are identified by Documento, not by ticket number, and the list is not
// reloaded afterwards.
void THTABLATICKETS::CambiaFechaTicket() {
    shell::EjecutaComando(lcPos, "Cambio de fecha del ticket", [&] {
        QString fecha;
        if (!pide(QStringLiteral("Fecha"), QStringLiteral("Fecha ddmmaa"), fecha)) return;
        // The typed date goes through PonBarrasFecha before use.
        fecha = FuncionesFechas::PonBarrasFecha(fecha);
        std::vector<double> documentos;
        const QList<int> filas = BTablaTickets->SelectedRows();
        const int actual = XTablaTickets.recNo();
        if (filas.size() < 2) {
            documentos.push_back(Campo(XTablaTickets, "Documento").toDouble());
        } else {
            for (int fila : filas) {
                XTablaTickets.gotoBookmark(fila);
                documentos.push_back(Campo(XTablaTickets, "Documento").toDouble());
            }
            vaAFila(actual);
        }
        ListaTickets(DMFactu().DataFactu).CambiaFechaTicket(documentos, fecha);
    });
}

// Reached from BRecuperarClick when two or more rows are selected. It falls back to the current
// ticket, clears the selection, and reloads starting from the first ticket changed.
void THTABLATICKETS::CambiaFechaTickets() {
    shell::EjecutaComando(lcPos, "Cambio de fecha de los tickets", [&] {
        QStringList tickets = ticketsSeleccionados();
        if (tickets.isEmpty() && !TicketFila().isEmpty()) tickets << TicketFila();
        if (tickets.isEmpty()) return;
        QString fecha;
        if (!pide(QStringLiteral("Fecha"), QStringLiteral("Fecha ddmmaa"), fecha)) return;
        ListaTickets(DMFactu().DataFactu).CambiaFechas(tickets, FuncionesFechas::PonBarrasFecha(fecha), TAp().Periodo);
        BTablaTickets->ClearSelectedRows();
        CargaTablaTickets(tickets.first());
    });
}

QString THTABLATICKETS::campoFila(const char* campo) const { return Campo(XTablaTickets, campo); }

// Returns true, after a warning naming the entry, when the callback for that entry is not set.
// Callers return at once in that case.
bool THTABLATICKETS::noDisponible(bool hay, const QString& entrada) {
    if (hay) return false;
    core::mensaje(core::TipoMensaje::Aviso, entrada + QStringLiteral(" NO Disponible ..."));
    return true;
}

// Loads only on the first show, and only if the dataset is not already open. Showing the dialog
// again keeps the loaded list and its position.
void THTABLATICKETS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Opened from the counter: the month's tickets, the last one current.
    if (!cargada_) {
        cargada_ = true;
        if (!XTablaTickets.active()) CargaTablaTickets(QString());
    }
    BTablaTickets->setFocus();
}

// Only key presses are handled here. Returning true consumes the key so the grid's own key
// handling never sees it. On the grid, only unmodified Enter and Delete are taken; on the combo
// box, Enter is taken with any modifier.
bool THTABLATICKETS::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == BTablaTickets && k->modifiers() == Qt::NoModifier) {
        if (enter) {
            // A textile shop processes the chosen entry at once; elsewhere the entry is chosen first.
            if (QString(OpModulos().TextilTX) == QLatin1String("Si"))
                BProcesarClick();
            else
                COpcionTicket->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            // Delete runs the protected erase, with all of its key and confirmation steps.
            BorraTicketProtegido();
            BTablaTickets->setFocus();
            return true;
        }
    }
    if (objeto == COpcionTicket && enter) {
        BProcesarClick();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// Uses the injected BuscaGeneral when set, and the general search dialog otherwise. On a result it
// stores the ticket, switches to that ticket's month and loads from it. A cancelled search changes
// nothing.
void THTABLATICKETS::BuscarTicket() {
    shell::EjecutaComando(lcPos, "Búsqueda de ticket", [&] {
        PeticionBusqueda p;
        p.TipoBusqueda = 5;            // sales documents
        p.ClaseDocumentoBusqueda = 2;  // by ticket number
        const std::optional<ResultadoBusqueda> r = BuscaGeneral ? BuscaGeneral(p) : THBUSCARGENERAL::Busca(p, this);
        if (r) {
            const QString ticket = QString(r->TicketBusqueda).trimmed();
            DMFactu().TicketBusqueda = ticket;
            MesTablaTickets = ListaTickets(DMFactu().DataFactu).MesTicket(ticket, TAp().Periodo);
            CargaTablaTickets(ticket);
            BMes->setText(NombreMesMayusculas(MesTablaTickets));
        }
    });
    // Outside the command, so focus returns to the grid even when the search fails.
    BTablaTickets->setFocus();
}

// The dialog closes only when the callback reports success and the dialog is on screen.
void THTABLATICKETS::Recuperar() {
    const QString ticket = TicketFila();
    if (ticket.isEmpty() || noDisponible(bool(RecuperaTicket), QStringLiteral("Recuperar Ticket"))) return;
    TicketActual = ticket;
    // Brought back: the counter shows it; the list has done its part.
    if (RecuperaTicket(TicketActual) && isVisible()) accept();
}

// Two or more selected rows turn this button into the multi-ticket date change.
void THTABLATICKETS::BRecuperarClick() {
    if (BTablaTickets->SelectedRows().size() < 2)
        Recuperar();
    else
        CambiaFechaTickets();
}

// An injected PideClave receives the touch or keyboard title and label. The touch path always
// returns true, and its result is read from the shared keyboard text, which is blanked and then
// cleared so the key does not stay there. The keyboard path returns false on cancel.
bool THTABLATICKETS::pideClave(bool tactil, QString& clave) {
    if (PideClave)
        return PideClave(tactil ? BorradoTicket::kPalabraPaso : BorradoTicket::kTituloClave,
                         tactil ? BorradoTicket::kPalabraPaso : BorradoTicket::kClave, clave);
    if (tactil) {
        // The touch keyboard, masked: what is typed is never shown.
        THCALCULADORA c(this);
        QLineEdit oculto;
        oculto.setEchoMode(QLineEdit::Password);
        c.PreparaTeclado(BorradoTicket::kPalabraPaso, &oculto);
        c.exec();
        clave = EntornoUI::instancia().TextoTeclado;
        EntornoUI::instancia().TextoTeclado.fill(QLatin1Char(' '));
        EntornoUI::instancia().TextoTeclado.clear();
        return true;
    }
    bool ok = false;
    clave = QInputDialog::getText(this, BorradoTicket::kTituloClave, BorradoTicket::kClave, QLineEdit::Password,
                                  QString(), &ok);
    return ok;
}

void THTABLATICKETS::BorraTicketProtegido() {
    shell::EjecutaComando(lcPos, "Borrado del ticket", [&] {
        if (TicketFila().isEmpty()) return;
        // Documento is read before any prompt, so the ticket erased is the one that was current
        // when the command started.
        const double documento = campoFila("Documento").toDouble();
        // Which steps apply depends on the kind of station (textile, touch screen) and on whether
        // a deletion key is stored.
        const TipoPuestoBorrado puesto =
            BorradoTicket::Puesto(QString(OpModulos().TextilTX) == QLatin1String("Si"),
                                  QString(OpVentas().PantallaTactilCV) == QLatin1String("Si"));
        QString& guardada = OpVentas().ClaveBorraTicketCV;
        const TPasosBorrado pasos = BorradoTicket::Pasos(puesto, !guardada.isEmpty());
        if (pasos.PideClave) {
            QString clave;
            const bool dada = pideClave(pasos.TecladoTactil, clave);
            // A wrong or empty key: nothing happens, and nothing is said.
            const bool correcta = dada && !clave.isEmpty() &&
                                  ClaveTicketTecleada(DMFactu(), QStringLiteral("ClaveBorraTicketCV"), guardada, clave);
            // The typed key is overwritten right after the check, whether it matched or not.
            clave.fill(QLatin1Char(' '));
            if (!correcta) return;
        }
        if (pasos.Pregunta && core::mensaje(core::TipoMensaje::Confirmacion, BorradoTicket::kPregunta,
                                            core::Botones::OkCancel) != core::Respuesta::Ok)
            return;
        // After the reload, vaAFila clamps this row, so erasing the last ticket leaves the new
        // last ticket current.
        const int fila = XTablaTickets.recNo();
        const ResultadoBorrado r = BorradoTicket::Borra(DMFactu().DataFactu, documento, TAp().CodigoUsuario,
                                                        TAp().CajaUsuario, core::Reloj::ahora());
        // A closed result only warns: the list is neither reloaded nor moved.
        if (r == ResultadoBorrado::Cerrado) {
            core::mensaje(core::TipoMensaje::Aviso, BorradoTicket::kCerrado);
            return;
        }
        CargaTablaTickets(QString());
        vaAFila(fila);
    });
    BTablaTickets->setFocus();
}

// CompruebaFactura is true from the combo box and false from the "Asignar a Cliente" button, so
// only the combo path refuses invoiced tickets.
void THTABLATICKETS::AsignaTicketCliente(bool CompruebaFactura) {
    shell::EjecutaComando(lcPos, "Asignación del ticket a un cliente", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        if (CompruebaFactura && !campoFila("Factura").isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ticket Ya FACTURADO ..."));
            return;
        }
        // The search ticket is stored before the availability check, so it is set even when the
        // callback is missing.
        DMFactu().TicketBusqueda = ticket;
        if (noDisponible(bool(EligeCliente), QStringLiteral("Asigna Ticket a Cliente"))) return;
        QString cliente;
        if (!EligeCliente(ticket, cliente)) return;
        // The list is not reloaded after the assignment.
        ListaTickets(DMFactu().DataFactu).AsignaCliente(ticket, cliente, TAp().Periodo);
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Ticket Asignado Satisfactoriamente ..."));
    });
    BTablaTickets->setFocus();
}

void THTABLATICKETS::AplicaValeDevolucion() {
    const QString ticket = TicketFila();
    // The callback receives the ticket number and the row's Documento. The search ticket is stored
    // before the call.
    if (ticket.isEmpty() || noDisponible(bool(AplicaVale), QStringLiteral("Aplicar Vale Devolución"))) return;
    DMFactu().TicketBusqueda = ticket;
    AplicaVale(ticket, campoFila("Documento").toDouble());
}

void THTABLATICKETS::RecuperaEntregaACuenta() {
    const QString ticket = TicketFila();
    // Same shape as the vale entry: it stores the search ticket and passes the ticket and its
    // Documento.
    if (ticket.isEmpty() || noDisponible(bool(RecuperaEntrega), QStringLiteral("Recupera Entrega a Cuenta"))) return;
    DMFactu().TicketBusqueda = ticket;
    RecuperaEntrega(ticket, campoFila("Documento").toDouble());
}

void THTABLATICKETS::NuevoValeDevolucion() {
    if (TicketFila().isEmpty() || noDisponible(bool(NuevoVale), QStringLiteral("Nuevo Vale Devolución"))) return;
    // Only the ticket's total is passed on; a missing or null Totales passes 0. The search ticket
    // is not set here.
    const fb::Field* f = XTablaTickets.findField(QStringLiteral("Totales"));
    NuevoVale(f && !f->isNull() ? f->asFloat() : 0);
}

void THTABLATICKETS::NuevoCompensaValeDevolucion() {
    const QString ticket = TicketFila();
    // Passes only the ticket number, after storing it as the search ticket.
    if (ticket.isEmpty() || noDisponible(bool(CompensaVale), QStringLiteral("Nuevo Compensa Vale Devolución"))) return;
    DMFactu().TicketBusqueda = ticket;
    CompensaVale(ticket);
}

void THTABLATICKETS::Invitacion() {
    shell::EjecutaComando(lcPos, "Invitación del ticket", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        // A FormaPagoInvitacion of 0 means no invitation payment method is set, and the command
        // stops with a warning.
        if (FormaPagoInvitacion == 0) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Forma de Pago Invitación NO Definida ..."));
            return;
        }
        // The sale given away: its payment method becomes the invitation's.
        const QString aviso =
            PagosTicket::CambiaFormaPago(DMFactu().DataFactu, ticket, FormaPagoInvitacion, TAp().Periodo);
        // CambiaFormaPago returns a non-empty text when the change is refused. That text is shown,
        // and the list is left as it is.
        if (!aviso.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, aviso);
            return;
        }
        // On success the list is reloaded, the row restored, and the confirmation shown after the
        // list is back in place.
        const int fila = XTablaTickets.recNo();
        CargaTablaTickets(QString());
        vaAFila(fila);
        core::mensaje(core::TipoMensaje::Informacion, PagosTicket::kCambioRealizado);
    });
    BTablaTickets->setFocus();
}
