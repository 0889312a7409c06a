// The masters hub's article tools.
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"

void THCONSULTAS::ConectaHerramientasArticulos() {}
