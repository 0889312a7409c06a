/*
 * Takes a new order-line key from the orders module's key procedure through filas::NuevaClave,
 * inside the caller's transaction.
 */
#include "ClienteServidor/Facturacion/negocio/PedidosVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

double PedidosVentas::NuevaClaveLinea(fb::Transaction& t) {
    return filas::NuevaClave(t, m_.DMPedidos().SPNuevaLinPedidosVentas);
}
