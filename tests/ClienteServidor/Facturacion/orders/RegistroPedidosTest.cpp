#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"

// The orders library answers under its own logging category.
TEST(RegistroPedidos, CategoriaPropia) { EXPECT_STREQ(lcPedidos().categoryName(), "dalmuro.pedidos"); }
