#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"

void RegistraTHTARIFASPRECIO() {}
