#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
