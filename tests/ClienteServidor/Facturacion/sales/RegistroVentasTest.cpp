// The sales forms reach the menus through the form registry.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"

TEST(RegistroVentas, RegistraSinFallar) { RegistraFormasVentas(); }
