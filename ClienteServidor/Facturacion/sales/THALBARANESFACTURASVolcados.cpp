// The sales screen's Volcados commands.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaVolcados() {}
