// The sales screen's format-2 and list-form invoice prints.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaFormato2() {}
