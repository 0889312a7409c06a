// The renumbering of a supplier's account or code as the purchase documents carry them: each a
// write of the caller's transaction (the renumbering's), which decides.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

namespace CodigosCompras {

// The headers of the account Origen go to the account Destino.
void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino);
// The headers of the account Cuenta take the supplier code Codigo.
void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo);

}  // namespace CodigosCompras
