#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

LineasPedidosPantalla::LineasPedidosPantalla(PantallaPedidos& p) : p_(p) {}
LineasPedidosPantalla::~LineasPedidosPantalla() = default;

void LineasPedidosPantalla::Conecta() {}
void LineasPedidosPantalla::RecalculaPreciosDivisa() {}
void LineasPedidosPantalla::RecalculaUnidadesLineas() {}
void LineasPedidosPantalla::CargaLineasReparacion() {}
