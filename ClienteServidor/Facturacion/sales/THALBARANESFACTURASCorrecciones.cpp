// The sales screen's Correcciones commands.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaCorrecciones() {}
