// The price, rate, reference and tile forms in the form registry, each under its class name, and
// the prices logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrecios)

void RegistraFormasPrecios();

// Each source registers its own forms.
void RegistraTHGENERATARIFAS();
void RegistraTHPRECIOSESPECIALES();
void RegistraTHREFERENCIASCLIENTES();
void RegistraTHMREFERENCIASCLIENTES();
void RegistraTHAZULEJO();
void RegistraTHBUSCARCOMPUESTO();
void RegistraTHESCANDALLOS();
void RegistraTHBUSCARESCANDALLOS();
void RegistraTHARTICULOSALMACENES();
void RegistraTHARTICULOSMULTIALMACENESEDICION();
void RegistraTHMULTICODIGOS();
void RegistraTHARTICULOSULTRARAPIDO();
void RegistraTLTARIFAS();
void RegistraTHDISCOS();
