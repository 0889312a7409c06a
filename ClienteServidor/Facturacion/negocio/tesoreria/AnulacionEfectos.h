// The bills of an invoice as its un-posting takes them away: the sales and purchase families sit
// below the treasury, so their un-postings are handed these by their callers. Each is a write of
// the caller's transaction, which decides.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

namespace AnulacionEfectos {

// The bills issued for the invoice in the period's year with an amount due.
void Cobros(fb::Transaction& t, const QString& Factura, const QString& Periodo);
// The bills received for the entry in the period's year with an amount to pay.
void Pagos(fb::Transaction& t, const QString& Entrada, const QString& Periodo);

}  // namespace AnulacionEfectos
