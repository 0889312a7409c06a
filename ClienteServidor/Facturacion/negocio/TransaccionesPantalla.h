// How a document screen ends the transactions of the data module's datasets it edits. When it goes,
// what they still hold uncommitted was saved by no command, so it is rolled back (retaining, as the
// datasets stay open after the screen); only a command that saves commits.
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

// Commits, retaining, each active transaction, so that a run started from a window sees committed
// data only while the datasets on them stay open; the first failure is thrown.
void ConfirmaRetenidas(const std::vector<fb::Transaction*>& transacciones);

// A window's list on a transaction of its own (the dataset's private one), apart from the modules'
// transactions; it rolls back when the list goes.
std::unique_ptr<TIBDataGet> ListaPropia(fb::Attachment& db);

// Work over many lines of a dataset in tr, its transaction, all or none: committed, or undone and
// thrown. Either way the dataset is read again, on the line `primario` when it is still there
// (0: the last line); a failed read after undoing is logged, so that the work's own failure is the
// one thrown.
void EnTransaccionLineas(fb::DataSet& lineas, fb::Transaction& tr, const std::function<void()>& trabajo,
                         double primario = 0);

}  // namespace negocio
