/*
 * Defines lcNegocio, the logging category of the business layer's messages.
 */
#include "ClienteServidor/Facturacion/negocio/RegistroNegocio.h"

Q_LOGGING_CATEGORY(lcNegocio, "dalmuro.negocio")
