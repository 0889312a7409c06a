// The daily-closing tests' company and touch-box script; moc runs on its header through this file.
#include "tests/ClienteServidor/Facturacion/pos/CierreDiarioGuionTest.h"
