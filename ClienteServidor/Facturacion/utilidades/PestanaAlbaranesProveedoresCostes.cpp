#include "ClienteServidor/Facturacion/utilidades/PestanaAlbaranesProveedoresCostes.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaAlbaranesProveedoresCostes::PestanaAlbaranesProveedoresCostes(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::AbreVistaProveedores() { Muestra(TabAlbaranesProveedoresCostes); }
