#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
