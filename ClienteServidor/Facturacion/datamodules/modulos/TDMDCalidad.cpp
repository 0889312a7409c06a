#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
