// The sales screen's Lineas commands.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaComandosLineas() {}
