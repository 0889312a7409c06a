// The serving window's purchase-order receiving.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

void THALBARANARPEDIDOS::ConectaCompras() {}

void THALBARANARPEDIDOS::RecibePedidoCompra() {}
