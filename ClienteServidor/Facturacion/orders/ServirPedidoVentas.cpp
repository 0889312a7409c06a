/*
 * GeneraAlbaranVenta returns a default-built TResultadoServir, whatever its arguments.
 */
#include "ClienteServidor/Facturacion/orders/ServirPedidoVentas.h"

TResultadoServir ServirPedidoVentas::GeneraAlbaranVenta(double, const TCondicionesServir&, qint32) {
    return {};
}
