// The collection, document state and lock commands of the sales document screen.
#include "ClienteServidor/Facturacion/sales/CobroVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

void THALBARANESFACTURAS::PreparaCobroEstado() {
    cobroEstado_ = new CobroVentasPantalla(*this, Comandos());
    CobroVentasPantalla* c = cobroEstado_;
    const auto accion = [this, c](const char* caption, void (CobroVentasPantalla::*handler)()) {
        AnadeAccion(QString::fromUtf8(caption), [caption, c, handler] {
            shell::EjecutaComando(lcVentas, caption, [c, handler] { (c->*handler)(); });
        });
    };
    accion("Cobrar Documento", &CobroVentasPantalla::CobraDocumento);
    accion("Marcar Factura Cobrada", &CobroVentasPantalla::AMarcarFacturaCobradoExecute);
    accion("Marcar Albarán Cobrado", &CobroVentasPantalla::AMarcarAlbaranCobradoExecute);
    accion("Lista Factura Albarán Pendientes Marca Cobrada", &CobroVentasPantalla::ListaPendientesCobro);
    accion("Estado Documento", &CobroVentasPantalla::EstadoDocumentoExecute);
    // "Ajustar el Cobro de una Factura" has no action: the entry does nothing.
}
