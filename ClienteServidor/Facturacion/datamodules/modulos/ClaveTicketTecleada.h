// A ticket key typed at a ticket screen against the one kept in the company's parameters. A key
// kept in the earlier hashed form is replaced by today's once it has been typed right.
#pragma once

#include <QString>

class TDMFactu;

// Whether the typed key is the one kept in Guardada (the loaded value of the item). When it is
// and Guardada holds the earlier form, every row of the item with that value gets today's hash,
// and so does Guardada; a failure to write is logged and the key still counts as right.
bool ClaveTicketTecleada(TDMFactu& dm, const QString& Item, QString& Guardada, const QString& Tecleada);
