// The serving window's serving by locations.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirUbicaciones.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBXComboGet.h"

void THALBARANARPEDIDOS::ConectaUbicaciones() {
    // Offered in the list, so that serving by locations can be chosen at all.
    CCompleto->addItem(QStringLiteral("Por Ubicaciones"));
}

void THALBARANARPEDIDOS::ServirPorUbicaciones() {
    TResultadoServir r;
    {
        CursorEspera espera;
        r = ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(Documento_, CondicionesServir(), Usuario_);
    }
    if (!r.Hecho) {
        core::mensaje(core::TipoMensaje::Error, r.Error);
        return;
    }
    DMFactu().AlbaranBusqueda = r.Albaran;
    accept();
}
