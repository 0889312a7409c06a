#include "ClienteServidor/Facturacion/utilidades/PestanaCambioArticulos.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCambioArticulos::PestanaCambioArticulos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}
