// The tariff change of a whole sales document: every line to another tariff of its article.
#pragma once

namespace ventas {

// Tariffs 1 to 8: every line takes the tariff number, the article's price and discount of that
// tariff; any other number leaves prices and discounts, and the lines only have their amounts
// worked out again. Text lines ("$") and a line whose article is not in the masters keep their price. One transaction:
// all lines or none; a failure throws.
void CambiaTarifa(double Documento, int Tarifa);

}  // namespace ventas
