#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

void THALBARANESENTRADAS::VerLineas() {}
void THALBARANESENTRADAS::ExtrasCabecera() {}
void THALBARANESENTRADAS::ExtrasFormaPago() {}
void THALBARANESENTRADAS::VerPunteroLinea() {}
void THALBARANESENTRADAS::CreaPaginaExtra() {}
