#include "ClienteServidor/Facturacion/utilidades/PestanaCambiaCodigoVelmorg.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCambiaCodigoVelmorg::PestanaCambiaCodigoVelmorg(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::AbreCuentasProveedores() { Muestra(TabCambiaCodigoVelmorg); }

void THVARIOSFACTURACION::AbreCuentasClientes() { Muestra(TabCambiaCodigoVelmorg); }
