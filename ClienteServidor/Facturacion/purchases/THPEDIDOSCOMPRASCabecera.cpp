#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

bool THPEDIDOSCOMPRAS::GrabaCabeceraActual() { return false; }
