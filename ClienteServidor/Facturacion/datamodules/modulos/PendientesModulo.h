// What a data module leaves uncommitted when it goes (program exit, a company closed) is not kept:
// it is rolled back, and the log names the datasets it belonged to, so that a change lost that way
// can be traced.
#pragma once

#include <vector>

namespace fb {
class DataSet;
class Transaction;
}  // namespace fb

// Rolls back every active transaction of the datasets (their own and, for the system's datasets,
// the private ones of their statement kit) and the other transactions given, each once; logs in
// the modules' category, under the module's name, whose work went. Never throws. The datasets are
// taken by copy: the list may be the attachment's own, which closing datasets must not disturb.
void DeshacePendientes(const char* modulo, std::vector<fb::DataSet*> conjuntos,
                       const std::vector<fb::Transaction*>& otras = {}) noexcept;
