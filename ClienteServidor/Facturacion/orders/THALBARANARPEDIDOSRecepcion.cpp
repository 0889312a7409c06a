// The serving window's goods-receipt conversions.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecepcionAlbaranesVenta.h"
#include "ClienteServidor/Facturacion/orders/ImpresionAlbaranesServir.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The key of the receipt screen's current receipt; 0 when there is none.
double RecepcionActual() {
    // An inactive table, an empty one or a null Documento all give 0, and the generators below are
    // then called with 0 as the receipt key.
    const fb::DataSet& c = DMFactu().FCabCompras;
    if (!c.active() || c.isEmpty()) return 0;
    const fb::Field* f = c.findField(QStringLiteral("Documento"));
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// Only database errors are caught here: their message is shown and nothing is printed, because the
// notes list in r was never filled.
void THALBARANARPEDIDOS::GeneraAlbaranesVenta() {
    TResultadoRecepcionVentas r;
    try {
        r = RecepcionAlbaranesVenta::DelPrograma().GeneraAlbaranesVenta(RecepcionActual());
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    // Printing follows a successful run; its result is not used, and an empty list prints nothing.
    ImprimeAlbaranesGenerados(r.Albaranes);
}

// Same shape as GeneraAlbaranesVenta, but the outcome of the production issue is announced in a
// notice built from r.Salida instead of printed.
void THALBARANARPEDIDOS::GeneraSalidaProduccion() {
    TResultadoRecepcionVentas r;
    try {
        r = RecepcionAlbaranesVenta::DelPrograma().GeneraSalidaProduccion(RecepcionActual());
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    core::mensaje(core::TipoMensaje::Aviso, RecepcionAlbaranesVenta::AvisoSalida(r.Salida));
}

// Relies on PreparaImpresion having run first, since Impresion starts as nullptr.
bool THALBARANARPEDIDOS::ImprimeAlbaranesGenerados(const QStringList& Albaranes) {
    return Impresion->ImprimeAlbaranes(Albaranes);
}
