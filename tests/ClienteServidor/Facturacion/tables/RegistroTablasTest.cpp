/*
 * Calls the tables' form registration once and passes if it returns.
 */
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"

TEST(RegistroTablas, RegistraSinFallar) { RegistraFormasTablas(); }
