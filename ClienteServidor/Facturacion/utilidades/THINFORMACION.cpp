#include "ClienteServidor/Facturacion/utilidades/THINFORMACION.h"

void RegistraTHINFORMACION() {}
