#include "ClienteServidor/Facturacion/utilidades/PestanaRecibos.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaRecibos::PestanaRecibos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::MuestraRecibos() { Muestra(TabRecibos); }
