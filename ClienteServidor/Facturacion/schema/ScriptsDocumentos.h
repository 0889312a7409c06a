// Objects that sales and purchase documents share, differing only in their tables and item names.
#pragma once

#include <QStringList>

namespace esquema {

// PrCalculaLinea<documento>( InPrimario ): units, amount, VAT quota and total of one line of
// Lin<documento>, from the unit operations of the company items "OPERACION...L<sufijo>".
QStringList LineasCalculaLinea(const char* documento, const char* sufijo);

}  // namespace esquema
