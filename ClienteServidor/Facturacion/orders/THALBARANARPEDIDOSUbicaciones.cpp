// The serving window's serving by locations.
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirUbicaciones.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/ui/TIBXComboGet.h"

// Adds "Por Ubicaciones" to the end of the serving type list, after the types the list already
// holds.
void THALBARANARPEDIDOS::ConectaUbicaciones() {
    // Offered in the list, so that serving by locations can be chosen at all.
    CCompleto->addItem(QStringLiteral("Por Ubicaciones"));
}

// Serves the order kept in Documento_, with the conditions the serving page holds when "Genera" is
// pressed, limited to the lines marked by Usuario_.
void THALBARANARPEDIDOS::ServirPorUbicaciones() {
    TResultadoServir r;
    // On failure EjecutaComando returns false, so the window stays open and
    // DMFactu().AlbaranBusqueda keeps its old value.
    if (!shell::EjecutaComando(
            lcPedidos, "Genera Albarán por Ubicaciones",
            [&] {
                r = ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(Documento_, CondicionesServir(),
                                                                              Usuario_);
            },
            shell::AvisoComando(QString(), false, true)))
        return;
    // The new note number is handed over before accept(), so the opener can read it as soon as
    // exec() returns.
    DMFactu().AlbaranBusqueda = r.Albaran;
    accept();
}
