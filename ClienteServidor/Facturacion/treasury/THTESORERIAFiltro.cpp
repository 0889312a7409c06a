// The bills window's filter dialog.
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"

void THTESORERIA::Filtra() { NoDisponible(QStringLiteral("THTESORERIAFILTRO")); }
