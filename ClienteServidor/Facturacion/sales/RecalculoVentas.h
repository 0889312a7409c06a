// Bulk repricing and recalculation of one sales document's lines and totals.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/RecorridoLineasVentas.h"

namespace fb {
class DataSet;
}  // namespace fb

namespace ventas {

struct TLineaVentas;

// A new exchange rate on the header `Documento`: every line with a currency price takes
// price = currency price / Cambio (rounded to 2) and its amounts again; lines without a currency
// price keep theirs. One transaction: a failure changes nothing and throws.
void RecalculaPreciosDivisa(double Documento, double Cambio);

// The rules below each run in one transaction of their own: all lines or none; a failure throws.

// Every line takes again what its article gives (`carga`, the screen's article load, on the line
// in plain values) and its amounts.
void RecalculaLineas(double Documento, const std::function<void(TLineaVentas&)>& carga);

// Lines of class 1 to `Reducido`, of class 2 to `General` (the other classes keep theirs), the
// totals' rates of classes 1 and 2 the same, and the totals worked out again.
void AjustaIva(double Documento, double Reducido, double General);

// Every line exempt: rate 0, class "0".
void PonIvaExento(double Documento);

// The totals row again from every class of the lines, as the line triggers keep it: lines with no
// class and rate 18 or 21 first take class "2"; each class's amount is its lines' sum and its rate
// the one its lines carry (the company's for a class without lines); withholding, the VAT-inclusive
// and currency sums are the lines'; then the server's totals procedure (discounts, surcharges,
// withholding, advances).
void RecalculaTotales(double Documento);

}  // namespace ventas
