#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"

Q_LOGGING_CATEGORY(lcTesoreria, "dalmuro.tesoreria")

void RegistraFormasTesoreria() {
    // ---- bills maintenance (tesoreria)
    RegistraTHTESORERIA();
    // ---- (end)
    // ---- collections and payments (cobropago)
    RegistraTHCOBROPAGO();
    // ---- (end)
    // ---- posting, re-qualification (contabiliza)
    RegistraTHRECALIFICACIONDEUDA();
    // ---- (end)
}
