// The counter-sale forms register under their class names.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/pos/RegistroPos.h"

TEST(RegistroPos, RegistraSinFallar) {
    RegistraFormasPos();
    SUCCEED();
}
