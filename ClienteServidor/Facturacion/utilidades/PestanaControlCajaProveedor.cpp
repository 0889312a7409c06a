#include "ClienteServidor/Facturacion/utilidades/PestanaControlCajaProveedor.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaControlCajaProveedor::PestanaControlCajaProveedor(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::MuestraControlCajas(const QString& /*Articulo*/) { Muestra(TabControlCajaProveedor); }
