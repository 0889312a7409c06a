// The key procedures: each hands out the next value of its table's generator as Cod, for the
// client to key the row it is about to insert. Shared by the script steps that create them.
#pragma once

#include <QStringList>

namespace fb {
class Script;
}  // namespace fb

namespace esquema {

// "create or alter procedure <procedimiento>" returning Cod = Gen_Id( <generador>, 1 ), ended by
// "^". Executable: it returns no rows, the caller reads Cod.
QStringList LineasClave(const char* procedimiento, const char* generador);

// Puts the lines in the script in place of its text and runs them.
void CorreLineas(fb::Script& script, const QStringList& lineas);

}  // namespace esquema
