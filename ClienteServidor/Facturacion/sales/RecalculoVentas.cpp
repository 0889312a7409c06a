#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"

namespace ventas {

void RecalculaPreciosDivisa(double, double) {}

}  // namespace ventas
