// The sales screen's Recalculo commands.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaRecalculo() {}
