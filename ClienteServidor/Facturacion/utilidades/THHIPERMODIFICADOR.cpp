#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"

void RegistraTHHIPERMODIFICADOR() {}
