// Users' passwords as the users table keeps them.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"

TEST(PalabraPaso, CabeEnLaColumnaYSoloLaAbreLaPalabraBuena) {
    const QString a = esquema::CifraPalabraPaso("clave");
    const QString b = esquema::CifraPalabraPaso("clave");
    EXPECT_EQ(a.size(), 25);  // the width of Usuarios.PalabraPaso
    EXPECT_NE(a, b);          // salted
    EXPECT_FALSE(a.contains("clave", Qt::CaseInsensitive));
    EXPECT_TRUE(esquema::EsPalabraPasoCifrada(a));
    // The login compares passwords upper-cased.
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("clave", a));
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("CLAVE", b));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("claves", a));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("", a));
    // A password kept in clear by an older database is not taken for a hash.
    EXPECT_FALSE(esquema::EsPalabraPasoCifrada("clave"));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("clave", "clave"));
}

TEST(PalabraPaso, LaInicialSaleDeLosAjustes) {
    qputenv("DALMURO_PALABRA_PASO_INICIAL", "x");
    EXPECT_EQ(esquema::PalabraPasoInicial(), "x");
    qunsetenv("DALMURO_PALABRA_PASO_INICIAL");
}
