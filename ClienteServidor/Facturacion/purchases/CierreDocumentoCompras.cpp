/*
 * Decides whether a purchase document screen may close. The user is asked only when something is
 * pending, and both flags are cleared whenever the answer lets the screen close.
 */
#include "ClienteServidor/Facturacion/purchases/CierreDocumentoCompras.h"

#include "IBObjetos/core/PreguntaSalida.h"

bool PermiteCerrarCompras(bool& CabeceraPendiente, bool& LineaPendiente, const std::function<bool()>& GrabaLinea,
                          const std::function<bool()>& GrabaCabecera) {
    if (!CabeceraPendiente && !LineaPendiente) return true;
    switch (core::PreguntaSalida()) {
        case core::Salida::Quedarse: return false;
        case core::Salida::Descartar: break;
        case core::Salida::Grabar:
            // The line is saved before the header. On a failed save both flags stay set and the
            // screen stays open.
            if (LineaPendiente && !GrabaLinea()) return false;
            if (CabeceraPendiente && !GrabaCabecera()) return false;
            break;
    }
    CabeceraPendiente = LineaPendiente = false;
    return true;
}
