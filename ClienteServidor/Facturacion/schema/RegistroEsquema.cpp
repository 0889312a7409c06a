/*
 * Defines the lcEsquema category under the name "dalmuro.esquema".
 */
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"

Q_LOGGING_CATEGORY(lcEsquema, "dalmuro.esquema")
