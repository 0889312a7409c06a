#include "ClienteServidor/Facturacion/utilidades/PestanaCalendario.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaCalendario::PestanaCalendario(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::MuestraAgendaDiaria() { Muestra(TabCalendario); }
