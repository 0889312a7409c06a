#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaDocumento::PestanaDocumento(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}
