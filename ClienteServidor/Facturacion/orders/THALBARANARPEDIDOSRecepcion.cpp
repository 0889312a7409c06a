// The serving window's goods-receipt conversions.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

void THALBARANARPEDIDOS::ConectaRecepcion() {}
