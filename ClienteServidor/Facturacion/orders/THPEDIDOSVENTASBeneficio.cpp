// The order screen's profit view.
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"

void THPEDIDOSVENTAS::PreparaBeneficio() {}
