#include "ClienteServidor/Facturacion/designs/ArchivoFormato.h"
