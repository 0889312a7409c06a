#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
