// The bills window's maintenance actions.
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"

bool THTESORERIA::EjecutaAccion(const QString&) { return false; }
