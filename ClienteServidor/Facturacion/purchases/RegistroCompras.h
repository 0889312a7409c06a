// The purchase forms in the form registry, each under its class name, and the purchases logging
// category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCompras)

void RegistraFormasCompras();

// Each form registers itself from its own source.
void RegistraTHFACTURARALBARANESCOMPRAS();
void RegistraTHCONFIRMARFACTURACIONCOMPRAS();
void RegistraTHALBARANESENTRADAS();
void RegistraTHENTRADASFILTRO();
void RegistraTHRECIBOSCOMPRAS();
void RegistraTHPEDIDOSCOMPRAS();
void RegistraTHPEDIDOSBAJOMINIMOS();
void RegistraTHDATOSPEDIDODISCO();
void RegistraTHPEDIDOBAJOMINIMOSDISCO();
void RegistraTLARTICULOSCOMPRAS();
void RegistraTLTABULARESCOMPRAS();
void RegistraTLDOCUMENTOSCOMPRAS();
