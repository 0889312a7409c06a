#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
