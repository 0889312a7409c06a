// What the own-lot window of the sales screen reads and numbers: the production rows of the
// period's open orders, and the key of a new production row.
#pragma once

#include <QString>

#include "IBObjetos/db/Value.h"

class TDMProdu;
class TIBDataGet;

namespace LotesFacturacionVentas {

// The production dataset reopened on the rows of the period's year from the order on, of orders
// still open (with an in-order and no out-order), in order and key order. A failed open throws.
void AbreProduccion(TIBDataGet& Produccion, const QString& Orden, const QString& Periodo);
// The key of a new production row, drawn in its own transaction and kept.
fb::Value NuevoPrimarioProduccion(TDMProdu& Produ);

}  // namespace LotesFacturacionVentas
