#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
