// The order screen's development of product lines and line copying.
#include "ClienteServidor/Facturacion/orders/DesarrolloPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"

// Must run before CopiaLineas, PegaLineas or ImportaModelo, which all go through Desarrollo.
void THPEDIDOSVENTAS::PreparaDesarrollo() {
    Desarrollo = new DesarrolloPedidosPantalla(*this);
    Desarrollo->Conecta();
}

void THPEDIDOSVENTAS::CopiaLineas() { Desarrollo->CopiaLineas(); }

// Any nonzero int counts as true; for example, modelo 2 gives true.
void THPEDIDOSVENTAS::PegaLineas(int modelo, int opcionales) { Desarrollo->PegaLineas(modelo != 0, opcionales != 0); }

void THPEDIDOSVENTAS::ImportaModelo(int opcionales) { Desarrollo->ImportaModelo(opcionales != 0); }
