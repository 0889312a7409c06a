// How a document screen ends the transactions of the data module's datasets it edits. When it goes,
// what they still hold uncommitted was saved by no command, so it is rolled back (retaining, as the
// datasets stay open after the screen); only a command that saves commits. The sales and order
// services share the line-dataset steps below.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
class Transaction;
}  // namespace fb

namespace negocio {

// Rolls back, retaining, the active transaction of each dataset; a failure is logged and the
// transaction let go, so that nothing commits it later, and the others still roll back.
void DeshaceTransacciones(const std::vector<fb::DataSet*>& conjuntos) noexcept;

// A command's save of what the dataset's transaction holds: committed, started again and the dataset
// reopened on the row it was on. False when the transaction was not active (nothing to save); a
// failed commit throws with the transaction rolled back.
bool ConfirmaTransaccion(fb::DataSet& conjunto);

// Work over many rows of a lines dataset in its transaction, all or none; the dataset is read
// again afterwards, on the row whose PRIMARIO is `primario` when it is still there (0: the last
// row). A failure is thrown on with nothing kept and the dataset read again.
void TrabajoEnLineas(fb::DataSet& lineas, const std::function<void(fb::Transaction&)>& trabajo, double primario = 0);

// What the dataset's transaction holds, kept (committed retaining), when it is active: the rows the
// grid deleted or posted.
void ConfirmaRetenida(fb::DataSet& conjunto);
// What the dataset has pending, undone: the edit cancelled and its transaction rolled back
// retaining (a failure of that logged).
void DeshazRetenida(fb::DataSet& conjunto) noexcept;

// Commits, retaining, each active transaction, so that a run started from a window sees committed
// data only while the datasets on them stay open; the first failure is thrown.
void ConfirmaRetenidas(const std::vector<fb::Transaction*>& transacciones);

// A window's list on a transaction of its own (the dataset's private one), apart from the modules'
// transactions; it rolls back when the list goes.
std::unique_ptr<TIBDataGet> ListaPropia(fb::Attachment& db);

}  // namespace negocio
