// The sales screen's Correcciones commands.
#include "ClienteServidor/Facturacion/sales/CorreccionesVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaCorrecciones() { new CorreccionesVentasPantalla(*this); }
