// The renumbering of an account or of its customer or supplier code as the bills carry them:
// each a write of the caller's transaction (the renumbering's), which decides.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

namespace CodigosTesoreria {

// The bills of the account Origen go to the account Destino.
void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino);
// The bills of the account Cuenta take the customer or supplier code Codigo.
void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo);

}  // namespace CodigosTesoreria
