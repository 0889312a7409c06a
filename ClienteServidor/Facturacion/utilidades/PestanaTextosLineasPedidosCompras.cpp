#include "ClienteServidor/Facturacion/utilidades/PestanaTextosLineasPedidosCompras.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaTextosLineasPedidosCompras::PestanaTextosLineasPedidosCompras(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::MuestraTextosPedidosCompras() { Muestra(TabTextosLineasPedidosCompras); }
