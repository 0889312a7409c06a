// The serving window's delivery-note printer.
#include "ClienteServidor/Facturacion/orders/ImpresionAlbaranesServir.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

// The printer is a child of the window and is destroyed with it, so RDocumento, which points into
// it, stays valid only as long as the window does.
void THALBARANARPEDIDOS::PreparaImpresion() {
    Impresion = new ImpresionAlbaranesServir(this);
    RDocumento = &Impresion->RDocumento;
}
