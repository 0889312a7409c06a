#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTemporales.h"
