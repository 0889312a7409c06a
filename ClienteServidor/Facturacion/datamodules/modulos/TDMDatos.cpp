#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDatos.h"
