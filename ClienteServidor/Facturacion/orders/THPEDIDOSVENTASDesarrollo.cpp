// The order screen's development of product lines and line copying.
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"

void THPEDIDOSVENTAS::PreparaDesarrollo() {}
