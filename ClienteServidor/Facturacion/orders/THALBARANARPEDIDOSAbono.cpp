// The serving window's credit-note page.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

void THALBARANARPEDIDOS::ConectaAbono() {}
void THALBARANARPEDIDOS::ModoAbonarVentas() {}
void THALBARANARPEDIDOS::AFechaAbonoAlBuscar() {}
void THALBARANARPEDIDOS::BGeneraAbonoClick() {}
