#pragma once

// Puts the form in the form registry under "THINFORMACION".
void RegistraTHINFORMACION();
