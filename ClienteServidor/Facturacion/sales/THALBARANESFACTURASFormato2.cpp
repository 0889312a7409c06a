// The sales screen's format-2 and list-form invoice prints.
#include "ClienteServidor/Facturacion/sales/CobroVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaFormato2() {
    ComandosVentasPantalla* c = &Comandos();
    AnadeAccion(QStringLiteral("Listar Formato 2"), [c] {
        CobroVentasPantalla::Protege("Listar formato 2", [c] { c->ListarFormato2Execute(); });
    });
}
