// Copying saved lines of one order or quote and pasting them into another: the pasted lines are
// new lines of the current document, saved together by the line service.
#include <QAction>
#include <QKeySequence>
#include <QTableWidget>
#include <set>

#include "ClienteServidor/Facturacion/negocio/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/ComandoCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

void THPEDIDOSCOMPRAS::PreparaPortapapeles() {
    BLinPedidosCompras->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto accion = [this](QKeySequence::StandardKey Tecla, std::function<void()> Ejecuta) {
        auto* a = new QAction(BLinPedidosCompras);
        a->setShortcut(Tecla);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, std::move(Ejecuta));
        BLinPedidosCompras->addAction(a);
    };
    accion(QKeySequence::Copy, [this] { CopiaLineas(); });
    accion(QKeySequence::Paste, [this] { PegaLineas(); });
}

void THPEDIDOSCOMPRAS::CopiaLineas() {
    if (!BLinPedidosCompras) return;
    std::set<int> filas;
    for (const QModelIndex& i : BLinPedidosCompras->selectionModel()->selectedIndexes()) filas.insert(i.row());
    if (filas.empty() && BLinPedidosCompras->currentRow() >= 0) filas.insert(BLinPedidosCompras->currentRow());
    std::vector<TLineaPedidoCompras> copiadas;
    for (const int f : filas)
        // The row being typed and the empty new row are not lines yet.
        if (const TLineaPedidoCompras* l = LineaDeFila(f); l && l->Primario != 0 && f != filaLineaTecleada_)
            copiadas.push_back(*l);
    if (!copiadas.empty()) LineasCopiadas = std::move(copiadas);
}

bool THPEDIDOSCOMPRAS::PegaLineas() {
    if (!BLinPedidosCompras || LineasCopiadas.empty() || Filtrado() || documentoLineas_ <= 0) return false;
    // The line being typed goes first; refused, nothing is pasted behind it.
    if (LineaPendiente && !GrabaLineaActual()) return false;
    const double documento = documentoLineas_;
    std::vector<TLineaPedidoCompras> copiadas = LineasCopiadas;
    // What was to be served of the copied lines belongs to their own order.
    for (TLineaPedidoCompras& l : copiadas) l.Servidas = 0;
    return Comando("PegaLineas", [&] {
        LineasPedidosCompras::DelPrograma().PegaLineas(documento, copiadas);
        CargaLineas();
        return true;
    });
}
