// The stock forms in the form registry, each under its class name, and the stock logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStock)

void RegistraFormasStock();

// Each form registers itself from its own source.
// ---- transfers, counts, data collector
void RegistraTHTRASPASES();
void RegistraTHREGULASTOCKS();
// ---- (end)
// ---- inventory, zeroing, shortage recovery, extract
void RegistraInventarioRecuperadorExtracto();  // TLINVENTARIO, THRECUPERADOR, THEXTRACTODOCUMENTO
// ---- (end)
// ---- labels, purchases and sales per article, lots
void RegistraTLCONTROLLOTES();
// ---- (end)
// ---- serials, third parties
void RegistraTHTERCEROS();
void RegistraTLSALIDASTERCEROS();
// ---- (end)
