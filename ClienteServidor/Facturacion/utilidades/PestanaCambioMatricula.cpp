#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCambioMatricula::PestanaCambioMatricula(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}
