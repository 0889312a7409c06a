// The bills window's unpaid bills.
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"

void THTESORERIA::Impagados(const QString& Caption) { NoDisponible(Caption); }
