// The masters' forms in the form registry, each under its class name.
#pragma once

void RegistraFormasMaestros();

// Each form's own registration, in the file of the form.
void RegistraTHCUENTAS();
void RegistraTHCLIENTES();
void RegistraTHPROVEEDORES();
void RegistraTHREPRESENTANTES();
void RegistraTHTIPOCONTACTO();
void RegistraTHCONSULTAS();
