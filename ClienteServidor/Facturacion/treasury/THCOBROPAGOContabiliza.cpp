// The collections window's posting: the collected or paid bills of a run to one journal entry.
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"

void THCOBROPAGO::ContabilizaCobros() {}

void THCOBROPAGO::ContabilizaPagos() {}
