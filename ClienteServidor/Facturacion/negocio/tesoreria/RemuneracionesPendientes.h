// The pending remunerations: the accounts of ledger 465 that have a name, for the modal list of
// the tables hub.
#pragma once

#include <memory>

class TIBDataGet;
namespace fb {
class Attachment;
}

namespace RemuneracionesPendientes {

// The list's dataset, on a read transaction of its own that rolls back when the list goes.
std::unique_ptr<TIBDataGet> Lista(fb::Attachment& Db);

// The list read again in a fresh read, in code order. A failed read throws.
void Abre(TIBDataGet& Lista);

}  // namespace RemuneracionesPendientes
