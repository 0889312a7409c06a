#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"

void RegistraTHDOCUMENTOS() {}
