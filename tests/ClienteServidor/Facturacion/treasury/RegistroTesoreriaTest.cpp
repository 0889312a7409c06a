#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"

// Registering twice must not throw: the program and the tests both register at start.
TEST(RegistroTesoreriaTest, RegistraDosVeces) {
    EXPECT_NO_THROW(RegistraFormasTesoreria());
    EXPECT_NO_THROW(RegistraFormasTesoreria());
}
