#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

void THPEDIDOSCOMPRAS::ConvertirAlbaran() {}
void THPEDIDOSCOMPRAS::ServirPedido() {}
void THPEDIDOSCOMPRAS::ServirLineaALinea() {}
void THPEDIDOSCOMPRAS::SBServirPedidoParcialClick() {}
