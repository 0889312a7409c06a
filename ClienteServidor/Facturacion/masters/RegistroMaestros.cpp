#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"

Q_LOGGING_CATEGORY(lcMaestros, "dalmuro.maestros")

void RegistraFormasMaestros() {
    RegistraTHCUENTAS();
    RegistraTHCLIENTES();
    RegistraTHPROVEEDORES();
    RegistraTHREPRESENTANTES();
    RegistraTHTIPOCONTACTO();
    RegistraTHCONSULTAS();
    RegistraTHARTICULOS();
}
