#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

void THPEDIDOSCOMPRAS::CargaLineas() {}
bool THPEDIDOSCOMPRAS::GrabaLineaActual() { return false; }
void THPEDIDOSCOMPRAS::AInsertaLineas() {}
void THPEDIDOSCOMPRAS::MuestraStockArticulo() {}
