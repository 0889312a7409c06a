/*
 * Lists deleted ticket lines in a reusable dialog and lets the user remove records from that log.
 * The grid stays empty until "Ver Tickets" is chosen in its menu, which runs CargaBorrados. filas_
 * holds the loaded rows in grid order, so a selected row index maps to that row's Primario key.
 * The arrow buttons move the current row, and the minus button or Delete removes the selected
 * records after a permission check and a confirmation, then reloads.
 */
#include "ClienteServidor/Facturacion/pos/THTICKETSELIMINADOS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// The confirmation text is singular or plural by how many rows are chosen.
const QString kBorrarUno = QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");
const QString kBorrarVarios = QStringLiteral("Esta Ud. seguro de Eliminar los Registros Seleccionados ... ");

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    b->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus the navigator needs
    return b;
}

// Numeric columns are right-aligned so their digits line up.
QTableWidgetItem* Celda(const QString& texto, bool numero = false) {
    auto* c = new QTableWidgetItem(texto);
    if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

THTICKETSELIMINADOS::THTICKETSELIMINADOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THTICKETSELIMINADOS"));
    setWindowTitle(QStringLiteral("Tickets Eliminados"));
    // Closing with Escape only hides the dialog; its owner keeps and reuses it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    MCTicketsEliminados = new QToolButton(this);
    MCTicketsEliminados->setObjectName(QStringLiteral("MCTicketsEliminados"));
    MCTicketsEliminados->setText(QStringLiteral("&Menu Tickets Eliminados"));
    MCTicketsEliminados->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(MCTicketsEliminados);
    menu->addAction(QStringLiteral("Ver Tickets"), this, &THTICKETSELIMINADOS::CargaBorrados);
    MCTicketsEliminados->setMenu(menu);

    NPrimero = Boton(this, "NPrimero", QStringLiteral("|<"), QStringLiteral("Primero"));
    NAnterior = Boton(this, "NAnterior", QStringLiteral("<"), QStringLiteral("Anterior"));
    NSiguiente = Boton(this, "NSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"));
    NUltimo = Boton(this, "NUltimo", QStringLiteral(">|"), QStringLiteral("Último"));
    NBorrar = Boton(this, "NBorrar", QStringLiteral("-"), QStringLiteral("Borrar"));

    // A stacked widget holding one page with the grid; that page is made current at the end of the
    // constructor.
    PTicketsEliminados = new QStackedWidget(this);
    auto* pagina = new QWidget(PTicketsEliminados);
    pagina->setObjectName(QStringLiteral("TabTicketsEliminados"));
    PTicketsEliminados->addWidget(pagina);
    BTicketsEliminados = new QTableWidget(0, 10, pagina);
    BTicketsEliminados->setObjectName(QStringLiteral("BTicketsEliminados"));
    BTicketsEliminados->setHorizontalHeaderLabels({QStringLiteral("Ticket"), QStringLiteral("Fecha Doc."),
                                                   QStringLiteral("Us."), QStringLiteral("Fecha Bor."),
                                                   QStringLiteral("Caja"), QStringLiteral("Articulo"),
                                                   QStringLiteral("Denominación"), QStringLiteral("Unid."),
                                                   QStringLiteral("Precio"), QStringLiteral("Dto.")});
    BTicketsEliminados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BTicketsEliminados->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets Shift and Ctrl pick several rows for a single delete.
    BTicketsEliminados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BTicketsEliminados->verticalHeader()->hide();
    BTicketsEliminados->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    BTicketsEliminados->installEventFilter(this);
    auto* enPagina = new QVBoxLayout(pagina);
    enPagina->setContentsMargins(0, 0, 0, 0);
    enPagina->addWidget(BTicketsEliminados);

    auto* barra = new QHBoxLayout;
    barra->addWidget(MCTicketsEliminados);
    barra->addStretch();
    for (QPushButton* b : {NPrimero, NAnterior, NSiguiente, NUltimo, NBorrar}) barra->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(barra);
    todo->addWidget(PTicketsEliminados, 1);
    resize(900, 500);

    // Navega codes: 0 first, 1 previous, 2 next, 3 last.
    connect(NPrimero, &QPushButton::clicked, this, [this] { Navega(0); });
    connect(NAnterior, &QPushButton::clicked, this, [this] { Navega(1); });
    connect(NSiguiente, &QPushButton::clicked, this, [this] { Navega(2); });
    connect(NUltimo, &QPushButton::clicked, this, [this] { Navega(3); });
    connect(NBorrar, &QPushButton::clicked, this, &THTICKETSELIMINADOS::BorraRegistro);
    PTicketsEliminados->setCurrentWidget(pagina);
}

// If the read throws, filas_ is never assigned and the grid keeps its previous rows; the error is
// logged and shown.
void THTICKETSELIMINADOS::CargaBorrados() {
    try {
        filas_ = TicketsEliminados::CargaBorrados(DMFactu().DataFactu);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Tickets eliminados: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // The grid is rebuilt from empty, one row per entry of filas_ in the same order, which keeps
    // the row-to-key mapping BorraRegistro relies on.
    BTicketsEliminados->setRowCount(0);
    for (const TFilaBorrado& f : filas_) {
        const int r = BTicketsEliminados->rowCount();
        BTicketsEliminados->insertRow(r);
        BTicketsEliminados->setItem(r, 0, Celda(f.Ticket));
        BTicketsEliminados->setItem(r, 1, Celda(TicketsEliminados::TextoFechaDoc(f.FechaDoc)));
        BTicketsEliminados->setItem(r, 2, Celda(QString::number(f.IUsuario), true));
        BTicketsEliminados->setItem(r, 3, Celda(f.FechaBorrado.toString(QStringLiteral("dd/MM/yy HH:mm"))));
        BTicketsEliminados->setItem(r, 4, Celda(QString::number(f.Caja), true));
        BTicketsEliminados->setItem(r, 5, Celda(f.Articulo));
        BTicketsEliminados->setItem(r, 6, Celda(f.Denominacion));
        // Units show no decimals, price shows thousands grouping and two decimals, and discount
        // shows two decimals.
        BTicketsEliminados->setItem(r, 7, Celda(fb::formatNumber(f.Unidades, QStringLiteral("##0")), true));
        BTicketsEliminados->setItem(r, 8, Celda(fb::formatNumber(f.Precio, QStringLiteral("###,##0.00")), true));
        BTicketsEliminados->setItem(r, 9, Celda(fb::formatNumber(f.Descuento, QStringLiteral("##0.00")), true));
    }
    BTicketsEliminados->resizeColumnsToContents();
    // The first row becomes current when anything was loaded.
    if (!filas_.empty()) BTicketsEliminados->setCurrentCell(0, 0);
}

// Works only while the grid has focus, which the no-focus buttons leave with it. Moves are
// clamped: previous on row 0 stays at 0, and next with no current row (-1) gives min(last, 0) = 0.
// Clearing the selection collapses a multi-row selection to the destination, and the current
// column is kept, or 0 when there is none.
void THTICKETSELIMINADOS::Navega(int Boton) {
    if (!BTicketsEliminados->hasFocus() || BTicketsEliminados->rowCount() == 0) return;
    const int ultima = BTicketsEliminados->rowCount() - 1;
    const int actual = BTicketsEliminados->currentRow();
    const int destino = Boton == 0 ? 0 : Boton == 1 ? std::max(0, actual - 1) : Boton == 2 ? std::min(ultima, actual + 1) : ultima;
    BTicketsEliminados->clearSelection();
    BTicketsEliminados->setCurrentCell(destino, BTicketsEliminados->currentColumn() < 0 ? 0 : BTicketsEliminados->currentColumn());
}

// Selected rows are gathered as a set of distinct row numbers; with no selection the current row
// is used, and with neither nothing happens.
void THTICKETSELIMINADOS::BorraRegistro() {
    std::set<int> filas;
    for (const QModelIndex& i : BTicketsEliminados->selectionModel()->selectedRows()) filas.insert(i.row());
    if (filas.empty() && BTicketsEliminados->currentRow() >= 0) filas.insert(BTicketsEliminados->currentRow());
    if (filas.empty()) return;
    try {
        // The right is checked before asking, and again by the service that deletes.
        if (!TicketsEliminados::Autorizado(TAp().PerfilUsuario)) throw fb::Error(TicketsEliminados::kNoAutorizado);
        // Two or more rows use the plural question; answering No returns without reloading.
        if (core::mensaje(core::TipoMensaje::Confirmacion, filas.size() > 1 ? kBorrarVarios : kBorrarUno,
                          core::Botones::SiNo) != core::Respuesta::Si)
            return;
        std::vector<double> claves;
        // Rows beyond filas_ are skipped, and the keys follow ascending row order because the set
        // is ordered.
        for (int f : filas)
            if (f < int(filas_.size())) claves.push_back(filas_[f].Primario);
        // The deleting service receives the user profile as well as the keys.
        TicketsEliminados::BorraRegistros(DMFactu().DataFactu, TAp().PerfilUsuario, claves);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Borrado de tickets eliminados: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Reloads after a delete and after a refusal or failure, but not after the user answers No.
    CargaBorrados();
}

// Delete and Escape are taken only from the grid; both are consumed, and any other key or object
// goes to the base filter.
bool THTICKETSELIMINADOS::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == BTicketsEliminados && Evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(Evento)->key();
        if (tecla == Qt::Key_Delete) {
            BorraRegistro();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, Evento);
}

// Registers a factory under the form's name with RegistroFormularios.
void RegistraTHTICKETSELIMINADOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTICKETSELIMINADOS"),
                                              [](QWidget* padre) { return new THTICKETSELIMINADOS(padre); });
}
