#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

void THPEDIDOSCOMPRAS::AListadoParaPedir() {}
void THPEDIDOSCOMPRAS::ExtrasCabeceras() {}
void THPEDIDOSCOMPRAS::Observaciones() {}
void THPEDIDOSCOMPRAS::ExtractoProveedor() {}
void THPEDIDOSCOMPRAS::ExtractoArticulo() {}
void THPEDIDOSCOMPRAS::ExtractoArticuloProveedor() {}
void THPEDIDOSCOMPRAS::Recogida() {}
