#include "ClienteServidor/Facturacion/utilidades/THEMPRESAS.h"

void RegistraTHEMPRESAS() {}
