// Users' passwords as the users table keeps them.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"

TEST(PalabraPaso, CabeEnLaColumnaYSoloLaAbreLaPalabraBuena) {
    const QString a = esquema::CifraPalabraPaso("clave");
    const QString b = esquema::CifraPalabraPaso("clave");
    EXPECT_TRUE(a.startsWith("$argon2id$")) << a.toStdString();
    EXPECT_LE(a.size(), esquema::LongitudPalabraPaso);  // the width of Usuarios.PalabraPaso
    EXPECT_NE(a, b);                                    // salted
    EXPECT_FALSE(a.contains("clave", Qt::CaseInsensitive));
    EXPECT_FALSE(esquema::PalabraPasoPorRecifrar(a));
}

// Each stored form against right and wrong entries (the login compares passwords upper-cased),
// and whether a right entry replaces it.
TEST(PalabraPaso, CadaFormaGuardada) {
    // "Anterior" the earlier way: salt 01..06, 10000 rounds of SHA-256 over salt and upper-cased
    // password, cut to 12 bytes.
    const QString antigua = "$AQIDBAUG5gcsNQvRYQG76W0F";
    const QString argon2 = esquema::CifraPalabraPaso("Anterior");
    struct Caso {
        QString guardada;
        bool cifrada, porRecifrar;
    };
    const Caso casos[] = {{argon2, true, false}, {antigua, true, true}, {"Anterior", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardada.toStdString());
        EXPECT_EQ(esquema::EsPalabraPasoCifrada(c.guardada), c.cifrada);
        EXPECT_EQ(esquema::PalabraPasoPorRecifrar(c.guardada), c.porRecifrar);
        // Clear text is never compared: not even itself.
        for (const char* buena : {"Anterior", "ANTERIOR", "anterior"})
            EXPECT_EQ(esquema::CompruebaPalabraPaso(buena, c.guardada), c.cifrada) << buena;
        for (const char* mala : {"Anterio", "Anterior ", "", "$AQIDBAUG5gcsNQvRYQG76W0F"})
            EXPECT_FALSE(esquema::CompruebaPalabraPaso(mala, c.guardada)) << mala;
    }
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("", ""));
}

TEST(PalabraPaso, LaInicialSaleDeLosAjustes) {
    qputenv("DALMURO_PALABRA_PASO_INICIAL", "x");
    EXPECT_EQ(esquema::PalabraPasoInicial(), "x");
    qunsetenv("DALMURO_PALABRA_PASO_INICIAL");
}
