#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
