// The serving window's delivery-note printer.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

void THALBARANARPEDIDOS::PreparaImpresion() {}
