#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

void THPEDIDOSCOMPRAS::ImprimeDocumento() {}
