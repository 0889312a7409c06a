// One sales document's lines walked inside a caller's transaction, for the runs that reprice them.
#pragma once

#include <functional>

namespace fb {
class DataSet;
class Transaction;
}  // namespace fb

namespace ventas {

// Each line of `Documento` in key order inside `tr`: `cambia` changes the line in edit (false
// leaves it as it is), then its amounts are worked out and it is written.
void RecorreLineasDocumento(fb::Transaction& tr, double Documento, const std::function<bool(fb::DataSet&)>& cambia);

}  // namespace ventas
