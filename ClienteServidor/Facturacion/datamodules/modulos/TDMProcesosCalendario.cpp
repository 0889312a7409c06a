#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"
