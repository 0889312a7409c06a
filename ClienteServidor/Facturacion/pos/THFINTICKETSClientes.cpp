// The end-of-ticket window's customer pages: document kind, customer list and search, cash
// customer, member cards.
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"

void THFINTICKETS::MontaPaginasClientes() {}
