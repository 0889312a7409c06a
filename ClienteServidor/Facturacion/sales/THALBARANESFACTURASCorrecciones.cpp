// The sales screen's invoicing to origin, repair-order link, credit note and header corrections.
#include "ClienteServidor/Facturacion/sales/CorreccionesVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaCorrecciones() { new CorreccionesVentasPantalla(*this); }
