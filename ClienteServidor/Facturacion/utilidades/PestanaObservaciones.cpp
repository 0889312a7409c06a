#include "ClienteServidor/Facturacion/utilidades/PestanaObservaciones.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaObservaciones::PestanaObservaciones(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}
