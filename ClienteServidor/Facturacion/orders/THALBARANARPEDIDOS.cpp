#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"

void RegistraTHALBARANARPEDIDOS() {}
