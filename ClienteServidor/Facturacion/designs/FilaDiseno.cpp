#include "ClienteServidor/Facturacion/designs/FilaDiseno.h"
