/*
 * Checks at compile time that TIBFunciones derives from the six helper groups, and at run time
 * that DesCifra with the same key gives back what Cifra made, at the same length.
 */
#include "IBObjetos/core/TIBFunciones.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace {

static_assert(std::is_base_of_v<FuncionesTexto, TIBFunciones> &&
              std::is_base_of_v<FuncionesFechas, TIBFunciones> &&
              std::is_base_of_v<FuncionesIdentificadores, TIBFunciones> &&
              std::is_base_of_v<FuncionesAeat, TIBFunciones> &&
              std::is_base_of_v<FuncionesImpresion, TIBFunciones> &&
              std::is_base_of_v<FuncionesFicheros, TIBFunciones>);

TEST(TIBFunciones, CifraConClaveSeDeshace) {
    QString texto;
    // Character codes 32 + (i * 7) % 224 run from 32 to 249 in steps of 7, so the pattern repeats
    // every 32 characters.
    for (int i = 0; i < 255; ++i) texto += QChar(char16_t(32 + (i * 7) % 224));
    // Keys 0 and 65535 are the two ends of the quint16 range.
    for (quint16 clave : {quint16(0), quint16(1), quint16(1234), quint16(65535)}) {
        for (const QString& t : {QString(), QString("a"), texto}) {
            const QString cifrado = TIBFunciones::Cifra(t, clave);
            EXPECT_EQ(cifrado.size(), t.size());
            EXPECT_EQ(TIBFunciones::DesCifra(cifrado, clave), t) << clave;
        }
        // Even key 0 must change a non-empty text.
        EXPECT_NE(TIBFunciones::Cifra(texto, clave), texto);
    }
    // A wrong key must not give back the text.
    EXPECT_NE(TIBFunciones::DesCifra(TIBFunciones::Cifra(texto, 1), 2), texto);
}

}  // namespace
