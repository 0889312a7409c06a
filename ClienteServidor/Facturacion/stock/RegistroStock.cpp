#include "ClienteServidor/Facturacion/stock/RegistroStock.h"

Q_LOGGING_CATEGORY(lcStock, "dalmuro.stock")

void RegistraFormasStock() {
    // ---- transfers, counts, data collector
    // ---- (end)
    // ---- inventory, zeroing, shortage recovery, extract
    // ---- (end)
    // ---- labels, purchases and sales per article, lots
    RegistraTLCONTROLLOTES();
    // ---- (end)
    // ---- serials, third parties
    // ---- (end)
}
