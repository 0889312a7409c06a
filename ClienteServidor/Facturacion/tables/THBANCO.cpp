#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"

void RegistraTHBANCO() {}
