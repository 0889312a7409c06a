#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
