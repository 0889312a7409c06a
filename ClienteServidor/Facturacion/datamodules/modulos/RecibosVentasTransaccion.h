// A sales invoice's receivables rebuilt inside the caller's transaction, for a run that makes an
// invoice and its receivables as one unit: the rules of TDMProcesos::ActualizaRecibosFacturaVentas
// without its message; a posted invoice, a missing one and a split-payment one are left alone, and
// a database error is passed on for the caller's transaction to roll back.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

void ActualizaRecibosFacturaVentas(fb::Transaction& tr, const QString& Factura);
