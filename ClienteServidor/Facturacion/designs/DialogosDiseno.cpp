#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"
