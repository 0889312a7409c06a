// The serving window's serving by locations.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

void THALBARANARPEDIDOS::ConectaUbicaciones() {}

void THALBARANARPEDIDOS::ServirPorUbicaciones() {}
