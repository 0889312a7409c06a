// The daily closing's cash count: what the till should hold, the count typed, and its save.
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"

void THCIERREDIARIOVENTAS::MontaPaginasCaja() {}
