#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"
