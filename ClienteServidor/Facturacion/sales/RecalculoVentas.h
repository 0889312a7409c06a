// Bulk repricing and recalculation of one sales document's lines and totals.
#pragma once

namespace ventas {

// A new exchange rate on the header `Documento`: every line with a currency price takes
// price = currency price / Cambio (rounded to 2) and its amounts again; lines without a currency
// price keep theirs. One transaction: a failure changes nothing and throws.
void RecalculaPreciosDivisa(double Documento, double Cambio);

}  // namespace ventas
