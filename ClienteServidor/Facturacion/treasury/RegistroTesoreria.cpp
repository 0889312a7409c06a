#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"

Q_LOGGING_CATEGORY(lcTesoreria, "dalmuro.tesoreria")

void RegistraFormasTesoreria() {
    // ---- bills maintenance (tesoreria)
    RegistraTHTESORERIA();
    // ---- (end)
    // ---- collections and payments (cobropago)
    // ---- (end)
    // ---- posting, re-qualification (contabiliza)
    // ---- (end)
}
