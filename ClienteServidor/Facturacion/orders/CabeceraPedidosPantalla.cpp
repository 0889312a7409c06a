#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

CabeceraPedidosPantalla::CabeceraPedidosPantalla(PantallaPedidos& p) : p_(p) {}
CabeceraPedidosPantalla::~CabeceraPedidosPantalla() = default;

void CabeceraPedidosPantalla::Conecta() {}

void CabeceraPedidosPantalla::CargaCliente() {}
