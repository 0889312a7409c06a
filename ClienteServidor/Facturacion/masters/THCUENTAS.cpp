#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"

// Filled in by the form.
void RegistraTHCUENTAS() {}
