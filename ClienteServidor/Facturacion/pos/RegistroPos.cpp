#include "ClienteServidor/Facturacion/pos/RegistroPos.h"

Q_LOGGING_CATEGORY(lcPos, "dalmuro.pos")

void RegistraFormasPos() {
    // ---- counter screen, open ticket, line entry
    RegistraTHMOSTRADOR();
    // ---- (end)
    // ---- closing, writing, vouchers and advances
    // ---- (end)
    // ---- ticket printing, ticket list, ticket-number dialog
    // ---- (end)
    // ---- invoice list, ticket to invoice, further payment documents
    // ---- (end)
}
