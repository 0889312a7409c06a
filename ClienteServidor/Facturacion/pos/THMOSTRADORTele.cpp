// The counter's telesales page: the orders (ReferenciasClientes from 101 up) with their states and
// buttons, and the customer cards they use. The reads and writes are the telesales service's.
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/pos/ContratosTeleventa.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THBUSCARFICHAS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace {

fb::Attachment& Base() { return DMFactu().DataFactu; }

bool Pregunta(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::SiNo) == core::Respuesta::Si;
}

QTableWidget* Rejilla(QWidget* padre, const char* nombre, const std::vector<std::pair<QString, int>>& columnas) {
    auto* g = new QTableWidget(0, int(columnas.size()), padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont f = g->font();
    f.setPixelSize(19);
    g->setFont(f);
    g->verticalHeader()->setDefaultSectionSize(28);
    g->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < int(columnas.size()); ++i) {
        auto* t = new QTableWidgetItem(columnas[i].first);
        t->setTextAlignment(Qt::AlignCenter);
        g->setHorizontalHeaderItem(i, t);
        if (columnas[i].second > 0) g->setColumnWidth(i, columnas[i].second);
    }
    return g;
}

QToolButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setFixedSize(93, 104);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The fill of an order's first three columns by its state.
QColor ColorEstado(const QString& Certificacion) {
    if (Certificacion == QLatin1String("Si")) return QColor(255, 255, 0);
    if (Certificacion == QLatin1String("No")) return QColor(255, 0, 0);
    return QColor(0, 128, 0);
}

void Mueve(QTableWidget* g, int paso) {
    if (g->rowCount() == 0) return;
    const int fila = std::clamp(g->currentRow() + paso, 0, g->rowCount() - 1);
    g->setCurrentCell(fila, 0);
    g->setFocus();
}

// A registered window of another area, made modal; prepara sets it up, recoge reads it when it
// closes (before it goes). The window's result; -1 when absent.
template <class Contrato>
int AbreContrato(QWidget* padre, const char* clase, const std::function<void(Contrato&)>& prepara,
                 const std::function<void(Contrato&, int)>& recoge) {
    return RegistroFormularios::instancia().EjecutaModal(QLatin1String(clase), padre, [&](QDialog& d) {
        auto* c = dynamic_cast<Contrato*>(&d);
        if (!c) throw fb::Error(RegistroFormularios::TextoNoDisponible(QLatin1String(clase)));
        prepara(*c);
        QObject::connect(&d, &QDialog::finished, &d, [c, recoge](int r) { recoge(*c, r); });
    });
}

}  // namespace

// Builds the telesales page once, on first use; BTeleVentaClick and CargaReferencias call it
// lazily when TabTeleventa is still null. It puts a stack of two pages, orders and cards, inside
// PTickets, adds their button rows, connects every button to its handler, and fills in any dialog
// hooks not already assigned.
void THMOSTRADOR::CreaTeleventa() {
    TabTeleventa = new QWidget(PTickets);
    TabTeleventa->setObjectName(QStringLiteral("TabTeleventa"));
    PTeleVenta = new QStackedWidget(TabTeleventa);
    PTeleVenta->setObjectName(QStringLiteral("PTeleVenta"));
    auto* v = new QVBoxLayout(TabTeleventa);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(PTeleVenta);

    // The buttons run from right to left, "Salida" at the right edge.
    auto pagina = [this](const char* nombre, QTableWidget*& grid, const char* nombreGrid,
                         const std::vector<std::pair<QString, int>>& columnas) {
        auto* p = new QWidget(PTeleVenta);
        p->setObjectName(QLatin1String(nombre));
        grid = Rejilla(p, nombreGrid, columnas);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid, 1);
        PTeleVenta->addWidget(p);
        return p;
    };
    TabPedidos = pagina("TabPedidos", BReferenciasClientes, "BReferenciasClientes",
                        {{QStringLiteral("Núm."), 49},
                         {QStringLiteral("Cód."), 54},
                         {QStringLiteral("Teléfono"), 106},
                         {QStringLiteral("Contacto"), 165},
                         {QStringLiteral("Dirección"), 0}});
    TabFichas = pagina("TabFichas", BFichas, "BFichas",
                       {{QStringLiteral("Núm."), 44},
                        {QStringLiteral("Tarjeta"), 128},
                        {QStringLiteral("Nombre"), 236},
                        {QStringLiteral("Móvil"), 165},
                        {QStringLiteral("EMail"), 159}});
    // The stretch goes in first so the buttons are pushed to the right, and they are added in
    // reverse, so the first button listed (Salida) ends up at the right edge and the last (Fichas,
    // Borrar) at the left.
    auto fila = [](QWidget* p, std::initializer_list<QToolButton*> botones) {
        auto* h = new QHBoxLayout;
        h->addStretch();
        for (auto it = std::rbegin(botones); it != std::rend(botones); ++it) h->addWidget(*it);
        static_cast<QVBoxLayout*>(p->layout())->addLayout(h);
    };
    BSalidaTeleVenta = Boton(TabPedidos, "BSalidaTeleVenta", QStringLiteral("Salida"));
    BSubeTeleVenta = Boton(TabPedidos, "BSubeTeleVenta", QStringLiteral("Arriba"));
    BBajaTeleVenta = Boton(TabPedidos, "BBajaTeleVenta", QStringLiteral("Abajo"));
    BComidaTeleVenta = Boton(TabPedidos, "BComidaTeleVenta", QStringLiteral("Ticket"));
    BNuevoTeleVenta = Boton(TabPedidos, "BNuevoTeleVenta", QStringLiteral("Nuevo"));
    BModificaTeleVenta = Boton(TabPedidos, "BModificaTeleVenta", QStringLiteral("Modifica"));
    BBorraTeleVenta = Boton(TabPedidos, "BBorraTeleVenta", QStringLiteral("Borrar"));
    BFichasTeleventa = Boton(TabPedidos, "BFichasTeleventa", QStringLiteral("Fichas"));
    fila(TabPedidos, {BSalidaTeleVenta, BSubeTeleVenta, BBajaTeleVenta, BComidaTeleVenta, BNuevoTeleVenta,
                      BModificaTeleVenta, BBorraTeleVenta, BFichasTeleventa});
    BSalidaFichas = Boton(TabFichas, "BSalidaFichas", QStringLiteral("Salida"));
    BSubeFichas = Boton(TabFichas, "BSubeFichas", QStringLiteral("Arriba"));
    BBajaFichas = Boton(TabFichas, "BBajaFichas", QStringLiteral("Abajo"));
    BBuscaFichas = Boton(TabFichas, "BBuscaFichas", QStringLiteral("Busca"));
    BNuevoFichas = Boton(TabFichas, "BNuevoFichas", QStringLiteral("Nuevo"));
    BModificaFichas = Boton(TabFichas, "BModificaFichas", QStringLiteral("Modifica"));
    BBorraFichas = Boton(TabFichas, "BBorraFichas", QStringLiteral("Borrar"));
    fila(TabFichas,
         {BSalidaFichas, BSubeFichas, BBajaFichas, BBuscaFichas, BNuevoFichas, BModificaFichas, BBorraFichas});
    PTickets->addWidget(TabTeleventa);

    // Each button maps to its click handler; adding a button means creating it, putting it in its
    // fila list and adding a pair here, or it will show but do nothing.
    const std::pair<QToolButton*, void (THMOSTRADOR::*)()> acciones[] = {
        {BSalidaTeleVenta, &THMOSTRADOR::BSalidaTeleVentaClick},
        {BSubeTeleVenta, &THMOSTRADOR::BSubeTeleVentaClick},
        {BBajaTeleVenta, &THMOSTRADOR::BBajaTeleVentaClick},
        {BComidaTeleVenta, &THMOSTRADOR::BComidaTeleVentaClick},
        {BNuevoTeleVenta, &THMOSTRADOR::BNuevoTeleVentaClick},
        {BModificaTeleVenta, &THMOSTRADOR::BModificaTeleVentaClick},
        {BBorraTeleVenta, &THMOSTRADOR::BBorraTeleVentaClick},
        {BFichasTeleventa, &THMOSTRADOR::BFichasTeleventaClick},
        {BSalidaFichas, &THMOSTRADOR::BSalidaFichasClick},
        {BSubeFichas, &THMOSTRADOR::BSubeFichasClick},
        {BBajaFichas, &THMOSTRADOR::BBajaFichasClick},
        {BBuscaFichas, &THMOSTRADOR::BBuscaFichasClick},
        {BNuevoFichas, &THMOSTRADOR::BNuevoFichasClick},
        {BModificaFichas, &THMOSTRADOR::BModificaFichasClick},
        {BBorraFichas, &THMOSTRADOR::BBorraFichasClick},
    };
    for (const auto& [b, f] : acciones) connect(b, &QToolButton::clicked, this, f);

    // The windows of other areas, through the registry until they land.
    if (!PideTelefono)
        PideTelefono = [this](QString& telefono) {
            // ok stays false when the dialog is cancelled, or when no THFINTICKETS window is
            // available, so the caller treats either as "no telephone".
            bool ok = false;
            AbreContrato<TContratoNumerico>(
                this, "THFINTICKETS", [](TContratoNumerico& c) { c.ModoNumerico(QStringLiteral("Teléfono")); },
                [&](TContratoNumerico& c, int r) {
                    ok = r == QDialog::Accepted;
                    if (ok) telefono = c.NumeroTecleado();
                });
            return ok;
        };
    if (!EditaFicha)
        EditaFicha = [this](bool nueva, const QString& telefono, qint32& codigo, QString& tarjeta) {
            bool ok = false;
            // The incoming code is saved first because the closing callback overwrites codigo with
            // the window's result.
            const qint32 actual = codigo;
            AbreContrato<TContratoTeleVentas>(
                this, "THTELEVENTAS",
                [&](TContratoTeleVentas& c) {
                    if (nueva)
                        c.NuevaFicha(telefono);
                    else
                        c.ModificaFicha(actual, PTeleVenta->currentWidget() == TabFichas);
                },
                [&](TContratoTeleVentas& c, int r) {
                    ok = r == QDialog::Accepted;
                    if (ok) {
                        codigo = c.CodigoFicha();
                        tarjeta = c.TarjetaFicha();
                    }
                });
            return ok;
        };
    if (!BuscaFichas)
        BuscaFichas = [this](QString& tarjeta) {
            // Returns true on acceptance even when no card was found; tarjeta is then left as the
            // caller passed it.
            THBUSCARFICHAS d(this);
            if (d.exec() != QDialog::Accepted) return false;
            if (d.Encontrada) tarjeta = *d.Encontrada;
            return true;
        };
}

// The order number is kept in UserRole on column 0 of each row. 0 means none: no grid yet, no
// current row, or no item in that cell.
qint32 THMOSTRADOR::PedidoActual() const {
    if (!BReferenciasClientes || BReferenciasClientes->currentRow() < 0) return 0;
    const QTableWidgetItem* i = BReferenciasClientes->item(BReferenciasClientes->currentRow(), 0);
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

// Same scheme as PedidoActual for the cards grid, returning the card's CodigoChico or 0.
qint32 THMOSTRADOR::FichaActual() const {
    if (!BFichas || BFichas->currentRow() < 0) return 0;
    const QTableWidgetItem* i = BFichas->item(BFichas->currentRow(), 0);
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

// Opens the orders page, building it if needed, refreshing the order states and reloading the
// list.
void THMOSTRADOR::BTeleVentaClick() {
    if (!TabTeleventa) CreaTeleventa();
    // The page in use is remembered only when leaving another page, so a second click while
    // already here does not store the telesales page itself as the place Salida returns to.
    if (PTickets->currentWidget() != TabTeleventa) paginaAntesTeleventa_ = PTickets->currentWidget();
    PTickets->setCurrentWidget(TabTeleventa);
    PTeleVenta->setCurrentWidget(TabPedidos);
    try {
        Televenta::RefrescaEstados(Base());
    } catch (const std::exception& e) {
        // A failed state refresh is reported but does not stop the list from loading.
        Error(QStringLiteral("Error Refrescando Pedidos ..."), e);
    }
    CargaReferencias();
    BReferenciasClientes->setFocus();
    // When the current table is an order number (101 up), the cursor goes to that order, for
    // example after returning from its ticket via BComidaTeleVentaClick.
    if (Identidad.MesaActual > 100) SituaPedido(Identidad.MesaActual);
}

// Rebuilds the orders grid from the service, keeping the cursor on the same order when it still
// exists.
void THMOSTRADOR::CargaReferencias() {
    if (!TabTeleventa) CreaTeleventa();
    // Read before the grid is refilled, since setRowCount and the new items replace the current
    // row.
    const qint32 actual = PedidoActual();
    std::vector<TPedidoTeleventa> pedidos;
    try {
        pedidos = Televenta::Pedidos(Base());
    } catch (const std::exception& e) {
        // On a load failure the grid keeps its previous rows.
        Error(QStringLiteral("Error Cargando Pedidos ..."), e);
        return;
    }
    BReferenciasClientes->setRowCount(int(pedidos.size()));
    for (int f = 0; f < int(pedidos.size()); ++f) {
        const TPedidoTeleventa& p = pedidos[size_t(f)];
        const QString textos[] = {QString::number(p.Codigo), QString::number(p.Cliente), p.Movil, p.Responsable,
                                  p.Ubicacion1};
        for (int c = 0; c < 5; ++c) {
            auto* i = new QTableWidgetItem(textos[c]);
            // Only the first three columns get the state colour, with black text so it stays
            // readable on yellow, red or green; for example an order with Certificacion "No" shows
            // Núm., Cód. and Teléfono on red.
            if (c < 3) {
                i->setBackground(ColorEstado(p.Certificacion));
                i->setForeground(Qt::black);
            }
            if (c == 0) i->setData(Qt::UserRole, p.Codigo);
            BReferenciasClientes->setItem(f, c, i);
        }
    }
    // If the previously selected order is gone, SituaPedido leaves the cursor where the reload put
    // it; with no previous selection the first row is chosen.
    if (actual != 0)
        SituaPedido(actual);
    else if (!pedidos.empty())
        BReferenciasClientes->setCurrentCell(0, 0);
}

// Linear search over the order numbers stored in column 0; when no row matches, the current row is
// unchanged.
void THMOSTRADOR::SituaPedido(qint32 Pedido) {
    for (int f = 0; f < BReferenciasClientes->rowCount(); ++f)
        if (BReferenciasClientes->item(f, 0)->data(Qt::UserRole).toInt() == Pedido) {
            BReferenciasClientes->setCurrentCell(f, 0);
            return;
        }
}

// Asks for a telephone, finds or creates the card for it, lets the user edit the card, and then
// opens a new order for that card.
void THMOSTRADOR::BNuevoTeleVentaClick() {
    QString telefono;
    // A missing hook or a cancelled telephone dialog ends the click with nothing written.
    if (!PideTelefono || !PideTelefono(telefono)) {
        BReferenciasClientes->setFocus();
        return;
    }
    try {
        const std::optional<TFichaCliente> ficha = Televenta::BuscaTelefono(Base(), telefono);
        // An existing card supplies its code; for a new one the code stays 0 until EditaFicha
        // fills it.
        qint32 codigo = ficha ? ficha->CodigoChico : 0;
        QString tarjeta;
        bool grabada = false;
        // With no card for that telephone, the user is asked before a new card is opened with the
        // number already entered; answering no ends without an order.
        if (!ficha) {
            if (Pregunta(QString::fromUtf8(Televenta::kPreguntaAlta)))
                grabada = EditaFicha && EditaFicha(true, telefono, codigo, tarjeta);
        } else {
            grabada = EditaFicha && EditaFicha(false, telefono, codigo, tarjeta);
        }
        // The order is created only if the card dialog was accepted and yielded a nonzero code.
        if (grabada && codigo != 0) CreaPedidoTeleVenta(codigo);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error Creando Pedido ..."), e);
    }
    BReferenciasClientes->setFocus();
}

// Creates the order for the card, reloads the list and puts the cursor on the new order number
// returned by the service. Exceptions are not caught here; BNuevoTeleVentaClick reports them.
void THMOSTRADOR::CreaPedidoTeleVenta(qint32 CodigoChico) {
    // EnteroBusqueda is set to the card code before the order is created.
    DMFactu().EnteroBusqueda = CodigoChico;
    const qint32 n = Televenta::CreaPedido(Base(), CodigoChico);
    BReferenciasClientes->setFocus();
    CargaReferencias();
    SituaPedido(n);
}

void THMOSTRADOR::BSalidaTeleVentaClick() {
    // Returns to the page in use before telesales was opened, or to PTickets' first page when none
    // was remembered.
    PTickets->setCurrentWidget(paginaAntesTeleventa_ ? paginaAntesTeleventa_ : PTickets->widget(0));
    if (BTickets) BTickets->setFocus();
}

// Mueve clamps the move: on row 0 of a 5-row grid, Arriba gives clamp(-1, 0, 4) = 0 and stays; on
// row 4, Abajo gives clamp(5, 0, 4) = 4.
void THMOSTRADOR::BSubeTeleVentaClick() { Mueve(BReferenciasClientes, -1); }
void THMOSTRADOR::BBajaTeleVentaClick() { Mueve(BReferenciasClientes, 1); }

// Edits the card of the selected order and, when accepted, copies the edited card onto the order.
void THMOSTRADOR::BModificaTeleVentaClick() {
    const qint32 pedido = PedidoActual();
    if (pedido != 0) {
        try {
            const int fila = BReferenciasClientes->currentRow();
            // The card code is taken from the text in the Cód. column; a row showing 0 skips the
            // edit.
            qint32 codigo = BReferenciasClientes->item(fila, 1)->text().toInt();
            QString tarjeta;
            if (codigo != 0 && EditaFicha && EditaFicha(false, QString(), codigo, tarjeta)) {
                // The order keeps the card's telephone, name and address as they are now.
                Televenta::CopiaFichaEnPedido(Base(), pedido, codigo);
                CargaReferencias();
            }
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error Modificando Ficha ..."), e);
        }
    }
    BReferenciasClientes->setFocus();
}

// Makes the selected order the current table, leaves the telesales page and loads that order's
// ticket lines and totals.
void THMOSTRADOR::BComidaTeleVentaClick() {
    const qint32 pedido = PedidoActual();
    if (pedido == 0) return;
    Identidad.MesaActual = pedido;
    BSalidaTeleVentaClick();
    CargaLineasTicket();
    CalculaTotalesTicket();
}

// Deletes the selected order after confirmation.
void THMOSTRADOR::BBorraTeleVentaClick() {
    const qint32 pedido = PedidoActual();
    if (pedido != 0 && Pregunta(QString::fromUtf8(Televenta::kPreguntaBorraPedido))) {
        try {
            Televenta::BorraPedido(Base(), pedido);
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error Borrando Pedido ..."), e);
        }
        // The list is reloaded even when the delete failed, so the grid matches the service.
        CargaReferencias();
    }
    BReferenciasClientes->setFocus();
}

// Shows the cards page with a fresh load; BSalidaFichasClick goes back to orders without reloading
// them.
void THMOSTRADOR::BFichasTeleventaClick() {
    PTeleVenta->setCurrentWidget(TabFichas);
    CargaFichas();
    BFichas->setFocus();
}

// Rebuilds the cards grid; on a load failure the previous rows stay. The cursor always goes to the
// first row, and callers that want another card call SituaFicha afterwards.
void THMOSTRADOR::CargaFichas() {
    std::vector<TFichaCliente> fichas;
    try {
        fichas = Televenta::Fichas(Base());
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error Cargando Fichas ..."), e);
        return;
    }
    BFichas->setRowCount(int(fichas.size()));
    for (int f = 0; f < int(fichas.size()); ++f) {
        const TFichaCliente& c = fichas[size_t(f)];
        const QString textos[] = {QString::number(c.CodigoChico), c.Tarjeta, c.Nombre, c.Movil, c.EMail};
        for (int k = 0; k < 5; ++k) {
            auto* i = new QTableWidgetItem(textos[k]);
            if (k == 0) i->setData(Qt::UserRole, c.CodigoChico);
            BFichas->setItem(f, k, i);
        }
    }
    if (!fichas.empty()) BFichas->setCurrentCell(0, 0);
}

// Matches on the Tarjeta column against the trimmed argument; only the argument is trimmed. When
// nothing matches, the cursor stays where CargaFichas put it, the first row.
void THMOSTRADOR::SituaFicha(const QString& Tarjeta) {
    for (int f = 0; f < BFichas->rowCount(); ++f)
        if (BFichas->item(f, 1)->text() == Tarjeta.trimmed()) {
            BFichas->setCurrentCell(f, 0);
            return;
        }
}

void THMOSTRADOR::BSalidaFichasClick() { PTeleVenta->setCurrentWidget(TabPedidos); }
void THMOSTRADOR::BSubeFichasClick() { Mueve(BFichas, -1); }
void THMOSTRADOR::BBajaFichasClick() { Mueve(BFichas, 1); }

// Opens a blank card with no telephone; on acceptance the list is reloaded and the cursor goes to
// the new card's Tarjeta, which EditaFicha returns.
void THMOSTRADOR::BNuevoFichasClick() {
    try {
        qint32 codigo = 0;
        QString tarjeta;
        if (EditaFicha && EditaFicha(true, QString(), codigo, tarjeta)) {
            CargaFichas();
            SituaFicha(tarjeta);
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error Grabando Ficha ..."), e);
    }
    BFichas->setFocus();
}

// Edits the selected card; since the cards page is current, EditaFicha opens it in card mode
// (second argument true), then reloads the list and returns to the card by its Tarjeta.
void THMOSTRADOR::BModificaFichasClick() {
    try {
        qint32 codigo = FichaActual();
        QString tarjeta;
        if (codigo != 0 && EditaFicha && EditaFicha(false, QString(), codigo, tarjeta)) {
            CargaFichas();
            SituaFicha(tarjeta);
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error Grabando Ficha ..."), e);
    }
    BFichas->setFocus();
}

// Reloads the list whenever the search dialog is accepted, then goes to the card it found, if any.
void THMOSTRADOR::BBuscaFichasClick() {
    try {
        QString tarjeta;
        if (BuscaFichas && BuscaFichas(tarjeta)) {
            CargaFichas();
            SituaFicha(tarjeta);
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error Buscando Fichas ..."), e);
    }
    BFichas->setFocus();
}

// Deletes the selected card after a confirmation that names its Tarjeta.
void THMOSTRADOR::BBorraFichasClick() {
    const qint32 codigo = FichaActual();
    if (codigo != 0) {
        // Read before deleting, because CargaFichas replaces the rows.
        const QString tarjeta = BFichas->item(BFichas->currentRow(), 1)->text();
        if (Pregunta(QString::fromUtf8(Televenta::kPreguntaBorraFicha) + tarjeta + QStringLiteral(" ..."))) {
            try {
                Televenta::BorraFicha(Base(), codigo);
            } catch (const std::exception& e) {
                Error(QStringLiteral("Error Borrando Ficha ..."), e);
            }
            // The list is reloaded whether or not the delete succeeded.
            CargaFichas();
        }
    }
    BFichas->setFocus();
}
