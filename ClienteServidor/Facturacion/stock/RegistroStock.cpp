#include "ClienteServidor/Facturacion/stock/RegistroStock.h"

Q_LOGGING_CATEGORY(lcStock, "dalmuro.stock")

void RegistraFormasStock() {
    // ---- transfers, counts, data collector
    RegistraTHTRASPASES();
    RegistraTHREGULASTOCKS();
    // ---- (end)
    // ---- inventory, zeroing, shortage recovery, extract
    RegistraInventarioRecuperadorExtracto();
    // ---- (end)
    // ---- labels, purchases and sales per article, lots
    RegistraTLCONTROLLOTES();
    // ---- (end)
    // ---- serials, third parties
    RegistraTHTERCEROS();
    RegistraTLSALIDASTERCEROS();
    // ---- (end)
}
