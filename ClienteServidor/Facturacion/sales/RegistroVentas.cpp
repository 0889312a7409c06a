#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"

Q_LOGGING_CATEGORY(lcVentas, "dalmuro.ventas")

void RegistraFormasVentas() {}
