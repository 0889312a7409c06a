/*
 * Registers each masters form in turn by calling that form's own registration routine.
 */
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"

void RegistraFormasMaestros() {
    RegistraTHCUENTAS();
    RegistraTHCLIENTES();
    RegistraTHPROVEEDORES();
    RegistraTHREPRESENTANTES();
    RegistraTHTIPOCONTACTO();
    RegistraTHCONSULTAS();
    RegistraTHARTICULOS();
}
