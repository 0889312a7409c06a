// The masters' forms in the form registry, each under its class name, and the masters' logging
// category.
#pragma once

#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"

void RegistraFormasMaestros();

// Each form's own registration, in the file of the form.
void RegistraTHCUENTAS();
void RegistraTHCLIENTES();
void RegistraTHPROVEEDORES();
void RegistraTHREPRESENTANTES();
void RegistraTHTIPOCONTACTO();
void RegistraTHCONSULTAS();
void RegistraTHARTICULOS();
