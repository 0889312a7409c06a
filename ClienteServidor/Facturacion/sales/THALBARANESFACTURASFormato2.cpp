// The sales screen's format-2 and list-form invoice prints.
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

// The commands object's address is taken once, when the screen is prepared, and the action keeps
// it; each trigger runs the format-2 listing through shell::EjecutaComando under lcVentas.
void THALBARANESFACTURAS::PreparaFormato2() {
    ComandosVentasPantalla* c = &Comandos();
    AnadeAccion(QStringLiteral("Listar Formato 2"),
                [c] { shell::EjecutaComando(lcVentas, "Listar formato 2", [c] { c->ListarFormato2Execute(); }); });
}
