#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
