// Objects that sales and purchase documents share, differing only in their tables and item names.
#pragma once

#include <QStringList>

namespace fb {
class Attachment;
}  // namespace fb

namespace esquema {

// PrCalculaLinea<documento>( InPrimario ): units, amount, VAT quota and total of one line of
// Lin<documento>, from the unit operations of the company items "OPERACION...L<sufijo>".
QStringList LineasCalculaLinea(const char* documento, const char* sufijo);

// The company option "RecuperaPedido" as it stands when the scripts run: the line-delete triggers
// give units back to the order only when it is "Si". False when it cannot be read.
bool RecuperaPedido(fb::Attachment& db);

}  // namespace esquema
