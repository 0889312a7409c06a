#pragma once

// Puts the form in the form registry under "THHIPERMODIFICADOR".
void RegistraTHHIPERMODIFICADOR();
