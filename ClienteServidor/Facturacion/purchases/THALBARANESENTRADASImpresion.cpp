#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

bool THALBARANESENTRADAS::CompruebaEntradaAgrupada() { return false; }
void THALBARANESENTRADAS::ImprimeDocumento() {}
void THALBARANESENTRADAS::CreaPaginaRecibos() {}
