#include "ClienteServidor/Facturacion/utilidades/PestanaCambioValoracion.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCambioValoracion::PestanaCambioValoracion(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::PreparaCambioValoracion() { Muestra(TabCambioValoracion); }
