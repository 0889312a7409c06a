#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

void THALBARANESENTRADAS::ModoCunicultor() {}
void THALBARANESENTRADAS::CreaPaginaCunicultor() {}
