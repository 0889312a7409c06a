#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
