// The main menu's first activation, as far as the data modules go: settings, database choice,
// connection (with its version adjustment), company parameters and option switches, the title,
// the 2012 VAT change, the user's warehouse and the laboratory options. The login and the menu
// itself come with their own screens.
#pragma once

#include <QString>

class TDMFactu;

// False when the program must end: no company, a failed connection, or an adjustment that asks
// for a restart; what happened was told through the message service. Titulo gets the menu's
// caption when it goes through.
bool PrimeraActivacion(TDMFactu& dm, QString& Titulo);

// Until the configurator exists: with no company database in the server folder, the default
// one of this period is built there and chosen.
void CreaEmpresaInicial(TDMFactu& dm);
