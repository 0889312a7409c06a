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
    // ---- filter, listings (filtro)
    RegistraTHTESORERIAFILTRO();
    // ---- (end)
    // ---- unpaid bills, bill actions, documents, effects (acciones)
    RegistraTHDATOSIMPAGADO();
    // ---- (end)
    // ---- statements, risk, pending lists (extractos)
    RegistraTHTESORERIAEXTRACTOS();
    // ---- (end)
    // ---- cash book, bank accounts, import of collections (caja)
    RegistraTHDIARIOCAJA();
    RegistraTHCUENTASCORRIENTES();
    // ---- (end)
    // ---- risk files, remittance bank data (riesgo)
    RegistraTHRIESGOCLIENTE();
    RegistraTHDATOSREMESA();
    // ---- (end)
}
