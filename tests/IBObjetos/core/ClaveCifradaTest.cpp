// The one-way form of passwords and keys: the program's costs, a hash that checks only its own
// text, values that are no hash at all, and the re-hash test when the costs change.
#include <gtest/gtest.h>

#include "IBObjetos/core/ClaveCifrada.h"

using core::ClaveCifrada;

namespace {

// The program's own costs for one test, the test programs' cheap ones again after it.
struct CosteDelPrograma {
    CosteDelPrograma() { ClaveCifrada::CosteMinimoPruebas(false); }
    ~CosteDelPrograma() { ClaveCifrada::CosteMinimoPruebas(true); }
};

}  // namespace

TEST(ClaveCifrada, ElProgramaCifraConLosCostesInteractivos) {
    QString guardada;
    {
        CosteDelPrograma programa;
        guardada = ClaveCifrada::Cifra("Secreto");
        EXPECT_FALSE(ClaveCifrada::PorRecifrar(guardada));
    }
    EXPECT_TRUE(guardada.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << guardada.toStdString();
    EXPECT_LE(guardada.size(), ClaveCifrada::kLongitudMaxima);
    EXPECT_TRUE(ClaveCifrada::Comprueba("Secreto", guardada));
    // Made at other costs than today's: to be made anew at the next right entry.
    EXPECT_TRUE(ClaveCifrada::PorRecifrar(guardada));
    EXPECT_FALSE(ClaveCifrada::PorRecifrar(ClaveCifrada::Cifra("Secreto")));
}

TEST(ClaveCifrada, SoloSuTextoAcierta) {
    const QString textos[] = {"", "a", "Secreto", "contraseña € ñandú", QString(200, 'x')};
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        const QString a = ClaveCifrada::Cifra(t);
        const QString b = ClaveCifrada::Cifra(t);
        EXPECT_NE(a, b);  // each with its own salt
        EXPECT_TRUE(ClaveCifrada::EsCifrada(a));
        EXPECT_TRUE(ClaveCifrada::Comprueba(t, a));
        EXPECT_TRUE(ClaveCifrada::Comprueba(t, b));
        EXPECT_FALSE(ClaveCifrada::Comprueba(t + " ", a));
        EXPECT_FALSE(ClaveCifrada::Comprueba(t.isEmpty() ? "x" : t.left(t.size() - 1), a));
        EXPECT_FALSE(ClaveCifrada::Comprueba(t.toUpper() == t ? t.toLower() + "!" : t.toUpper(), a));
    }
}

TEST(ClaveCifrada, LoQueNoEsUnaCifraNoAciertaNunca) {
    const QString buena = ClaveCifrada::Cifra("Secreto");
    QString alterada = buena;
    alterada[alterada.size() - 2] = alterada[alterada.size() - 2] == u'A' ? u'B' : u'A';
    const QString guardadas[] = {
        "",
        "Secreto",
        "$argon2id$",
        "$argon2id$Secreto",
        buena.left(buena.size() - 4),
        alterada,
        "$argon2i$v=19$m=8,t=1,p=1$AAAAAAAAAAAAAAAAAAAAAA$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
        "$AQIDBAUG5gcsNQvRYQG76W0F"};
    for (const QString& g : guardadas) {
        SCOPED_TRACE(g.toStdString());
        EXPECT_FALSE(ClaveCifrada::Comprueba("Secreto", g));
        EXPECT_FALSE(ClaveCifrada::Comprueba(g, g));
    }
    EXPECT_FALSE(ClaveCifrada::EsCifrada("Secreto"));
    EXPECT_FALSE(ClaveCifrada::EsCifrada("$AQIDBAUG5gcsNQvRYQG76W0F"));
    EXPECT_TRUE(ClaveCifrada::PorRecifrar("Secreto"));
}
