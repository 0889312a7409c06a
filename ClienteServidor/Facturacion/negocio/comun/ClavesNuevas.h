// A new key drawn from a key procedure (its output COD). The key goes either with the caller's
// transaction, or with the procedure's own one committed at once when the key must be taken
// whether or not the row is saved.
#pragma once

#include <QString>

#include "IBObjetos/db/Value.h"

class TProcedimiento;
namespace fb {
class Transaction;
}

namespace claves {

// "execute procedure Procedimiento" run in t; nothing committed here.
double Nueva(fb::Transaction& t, const QString& Procedimiento);
// The same for a procedure of the data modules, by its name.
double Nueva(fb::Transaction& t, const TProcedimiento& p);
// Clave run on its own transaction, started here and committed before returning.
fb::Value NuevaConfirmada(TProcedimiento& Clave);

}  // namespace claves
