// The treasury forms in the form registry, each under its class name, and the treasury's logging
// category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTesoreria)

void RegistraFormasTesoreria();

// Each form registers itself from its own source.
// ---- bills maintenance (tesoreria)
void RegistraTHTESORERIA();
// ---- (end)
// ---- collections and payments (cobropago)
void RegistraTHCOBROPAGO();
// ---- (end)
// ---- posting, re-qualification (contabiliza)
void RegistraTHRECALIFICACIONDEUDA();
// ---- (end)
// ---- filter, listings (filtro)
void RegistraTHTESORERIAFILTRO();
// ---- (end)
// ---- unpaid bills, bill actions, documents, effects (acciones)
void RegistraTHDATOSIMPAGADO();
// ---- (end)
// ---- statements, risk, pending lists (extractos)
void RegistraTHTESORERIAEXTRACTOS();
// ---- (end)
// ---- cash book, bank accounts, import of collections (caja)
void RegistraTHDIARIOCAJA();
void RegistraTHCUENTASCORRIENTES();
// ---- (end)
// ---- risk files, remittance bank data (riesgo)
void RegistraTHRIESGOCLIENTE();
void RegistraTHDATOSREMESA();
// ---- (end)
