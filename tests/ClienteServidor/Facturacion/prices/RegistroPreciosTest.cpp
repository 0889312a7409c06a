/*
 * Checks only that RegistraFormasPrecios returns without throwing or crashing.
 */
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"

TEST(RegistroPrecios, RegistraSinFallar) { RegistraFormasPrecios(); }
