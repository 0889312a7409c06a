#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
