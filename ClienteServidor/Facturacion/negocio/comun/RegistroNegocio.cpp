/*
 * Defines the business layer's lcNegocio logging category, which its header declares.
 */
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"

Q_LOGGING_CATEGORY(lcNegocio, "dalmuro.negocio")
