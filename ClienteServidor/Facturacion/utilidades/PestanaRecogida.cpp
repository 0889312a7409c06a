#include "ClienteServidor/Facturacion/utilidades/PestanaRecogida.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaRecogida::PestanaRecogida(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::MuestraRecogida() { Muestra(TabRecogida); }
