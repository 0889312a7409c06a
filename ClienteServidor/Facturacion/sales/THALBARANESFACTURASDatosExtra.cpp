// The sales screen's DatosExtra commands.
#include "ClienteServidor/Facturacion/sales/DatosExtraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaDatosExtra() { new DatosExtraVentasPantalla(*this); }
