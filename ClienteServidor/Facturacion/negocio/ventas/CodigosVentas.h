// The renumbering of a customer's account, code or vehicle as the sales documents carry them:
// each a write of the caller's transaction (the renumbering's), which decides.
#pragma once

#include <QString>

namespace fb {
class Transaction;
}

namespace CodigosVentas {

// The headers of the account Origen go to the account Destino.
void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino);
// The headers of the account Cuenta take the customer code Codigo.
void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo);
// The period's lines of the vehicle Origen take the vehicle Destino.
void CambiaVehiculo(fb::Transaction& t, const QString& Origen, const QString& Destino, const QString& Periodo);

}  // namespace CodigosVentas
