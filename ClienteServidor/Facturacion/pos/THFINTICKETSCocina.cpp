// The end-of-ticket window's kitchen page: the table's pending lines to the kitchen and bar
// printers, and the complements page.
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"

void THFINTICKETS::MontaPaginasCocina() {}
