// The order screen's profit view.
#include "ClienteServidor/Facturacion/orders/THBENEFICIODOCUMENTO.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"

void THPEDIDOSVENTAS::PreparaBeneficio() {
    ConectaAccion(QStringLiteral("Beneficio Documento"), [this] {
        // The view frees itself when it closes.
        auto* v = new THBENEFICIODOCUMENTO(this);
        v->exec();
    });
}
