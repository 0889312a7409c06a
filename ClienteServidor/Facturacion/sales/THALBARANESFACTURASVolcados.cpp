// The sales screen's Volcados commands.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/VolcadosVentasPantalla.h"

// Builds one VolcadosVentasPantalla over this screen and adds three named actions; each action's
// lambda calls one Execute method of that same shared object.
void THALBARANESFACTURAS::PreparaVolcados() {
    auto* v = new VolcadosVentasPantalla(*this);
    AnadeAccion(QStringLiteral("Sacar 1 Documento Venta"), [v] { v->Sacar1DocumentoVentaExecute(); });
    AnadeAccion(QStringLiteral("Recupera 1 Documento Venta"), [v] { v->Recupera1DocumentoVentaExecute(); });
    AnadeAccion(QStringLiteral("Recibe Ventas"), [v] { v->RecibeVentasExecute(); });
}
