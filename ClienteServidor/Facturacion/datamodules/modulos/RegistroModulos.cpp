/*
 * Defines the lcModulos logging category that the modules' warnings are written under.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"

Q_LOGGING_CATEGORY(lcModulos, "dalmuro.modulos")
