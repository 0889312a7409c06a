// The laboratory clinic pages of the masters hub.
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"

void THCONSULTAS::CreaPaginasClinica() {}
void THCONSULTAS::ConectaClinicas() {}
