// The masters hub's drawings, spreadsheet bills of materials and product price files.
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"

void THCONSULTAS::ConectaPlanos() {}
