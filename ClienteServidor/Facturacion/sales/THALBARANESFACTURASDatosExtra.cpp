// The sales screen's extra data and receipts pages, header events and inspection actions.
#include "ClienteServidor/Facturacion/sales/DatosExtraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaDatosExtra() { new DatosExtraVentasPantalla(*this); }
