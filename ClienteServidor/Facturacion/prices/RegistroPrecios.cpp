/*
 * Defines the prices logging category and registers every form source's forms in turn, so one call
 * adds all of them.
 */
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"

// Warnings from the prices code are filtered and shown under this category name.
Q_LOGGING_CATEGORY(lcPrecios, "dalmuro.precios")

void RegistraFormasPrecios() {
    RegistraTHGENERATARIFAS();
    RegistraTHPRECIOSESPECIALES();
    RegistraTHREFERENCIASCLIENTES();
    RegistraTHMREFERENCIASCLIENTES();
    RegistraTHAZULEJO();
    RegistraTHBUSCARCOMPUESTO();
    RegistraTHESCANDALLOS();
    RegistraTHBUSCARESCANDALLOS();
    RegistraTHARTICULOSALMACENES();
    RegistraTHARTICULOSMULTIALMACENESEDICION();
    RegistraTHMULTICODIGOS();
    RegistraTHARTICULOSULTRARAPIDO();
    RegistraTLTARIFAS();
    RegistraTHDISCOS();
}
