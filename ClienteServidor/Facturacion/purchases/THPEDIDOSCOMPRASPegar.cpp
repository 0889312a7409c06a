// Copying saved lines of one order or quote and pasting them into another: the pasted lines are
// new lines of the current document, saved together by the line service.
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableWidget>
#include <set>

#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

namespace {

// Ctrl+C and Ctrl+V on the line grid while no cell is being edited; an open cell editor keeps
// them for its own text.
class TeclasPortapapeles : public QObject {
public:
    TeclasPortapapeles(QTableWidget* Rejilla, THPEDIDOSCOMPRAS* Pantalla)
        : QObject(Rejilla), rejilla_(Rejilla), pantalla_(Pantalla) {}

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override {
        if (Objeto != rejilla_ || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy)) {
            pantalla_->CopiaLineas();
            return true;
        }
        if (k->matches(QKeySequence::Paste)) {
            pantalla_->PegaLineas();
            return true;
        }
        return false;
    }

private:
    QTableWidget* rejilla_;
    THPEDIDOSCOMPRAS* pantalla_;
};

}  // namespace

void THPEDIDOSCOMPRAS::PreparaPortapapeles() {
    BLinPedidosCompras->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BLinPedidosCompras->installEventFilter(new TeclasPortapapeles(BLinPedidosCompras, this));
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
    return shell::EjecutaComando(lcCompras, "PegaLineas", [&] {
        LineasPedidosCompras::DelPrograma().PegaLineas(documento, copiadas);
        CargaLineas();
        return true;
    });
}
