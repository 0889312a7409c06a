// The receipts of a purchase entry rebuilt inside the caller's transaction, from the entry's net
// amount (or its highest adjustment), payment method, dates and supplier, through the schema's
// procedure, so that an invoicing that fails later leaves the old receipts in place.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

class ModulosDatos;

namespace RecibosCompras {

// False, with nothing changed, when the entry is not in the period or is closed and listed.
// A database error reaches the caller.
bool Actualiza(ModulosDatos& m, fb::Transaction& tr, const QString& Entrada, const QString& Periodo);

}  // namespace RecibosCompras
