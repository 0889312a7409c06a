// The bills window's listings.
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"

void THTESORERIA::Imprime() { NoDisponible(QStringLiteral("Listados Tesoreria")); }

bool THTESORERIA::EjecutaListado(const QString&) { return false; }
