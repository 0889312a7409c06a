#include "ClienteServidor/Facturacion/utilidades/PestanaRepuestos.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaRepuestos::PestanaRepuestos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::NuevoRepuesto() { Muestra(TabRepuestos); }

void THVARIOSFACTURACION::CargaRepuesto() { Muestra(TabRepuestos); }
