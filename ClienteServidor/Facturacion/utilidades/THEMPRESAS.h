#pragma once

// Puts the form in the form registry under "THEMPRESAS".
void RegistraTHEMPRESAS();
