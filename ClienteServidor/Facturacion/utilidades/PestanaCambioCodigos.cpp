#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCambioCodigos::PestanaCambioCodigos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}
