// How a document screen ends the transactions of the data module's datasets it edits. When it goes,
// what they still hold uncommitted was saved by no command, so it is rolled back (retaining, as the
// datasets stay open after the screen); only a command that saves commits.
#pragma once

#include <vector>

namespace fb {
class DataSet;
}

namespace negocio {

// Rolls back, retaining, the active transaction of each dataset; a failure is logged and the
// transaction let go, so that nothing commits it later, and the others still roll back.
void DeshaceTransacciones(const std::vector<fb::DataSet*>& conjuntos) noexcept;

// A command's save of what the dataset's transaction holds: committed, started again and the dataset
// reopened on the row it was on. False when the transaction was not active (nothing to save); a
// failed commit throws with the transaction rolled back.
bool ConfirmaTransaccion(fb::DataSet& conjunto);

}  // namespace negocio
