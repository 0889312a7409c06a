#include "ClienteServidor/Facturacion/designs/AlmacenDisenos.h"
