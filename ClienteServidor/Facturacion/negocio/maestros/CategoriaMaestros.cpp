/*
 * Gives the masters' logging category its single definition, under the name "dalmuro.maestros".
 */
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"

// Only one source file may define it, because a second definition would clash at link time.
Q_LOGGING_CATEGORY(lcMaestros, "dalmuro.maestros")
