#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"

void RegistraTHMREFERENCIASCLIENTES() {}
