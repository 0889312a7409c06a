// The design forms reach the menus through the form registry.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

TEST(RegistroDisenos, RegistraLasFormasDeDisenos) {
    RegistraFormasDisenos();
    for (const char* clase : {"THAGRUPAPDF"})
        EXPECT_TRUE(RegistroFormularios::instancia().Disponible(QLatin1String(clase))) << clase;
}
