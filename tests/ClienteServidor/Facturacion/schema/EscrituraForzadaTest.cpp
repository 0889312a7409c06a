// Forced writes off for a schema run: whatever happens, the database ends with the mode it had.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Runs all four combinations of starting mode and of a step that throws or not. Each pass first
// sets the mode explicitly, so no pass depends on what the previous one left.
TEST(EscrituraForzada, ElModoVuelveComoEstabaAlTerminarOAlFallar) {
    pruebas::BaseDatosPrueba b;
    const QString ruta = b.ruta();
    const QStringList params = b.db().params();
    // The attachment stays closed while the mode is read and changed through the file path, and is
    // reconnected only after every pass.
    b.db().disconnect();
    for (const bool antes : {true, false}) {
        for (const bool falla : {false, true}) {
            SCOPED_TRACE(testing::Message() << "antes " << antes << ", falla " << falla);
            esquema::FijaEscrituraForzada(ruta, params, antes);
            ASSERT_EQ(esquema::EscrituraForzada(ruta, params), antes);
            try {
                esquema::SinEscrituraForzada sinForzar(ruta, params);
                // Nothing to put back on a database that had it off already.
                EXPECT_EQ(sinForzar.desactivada(), antes);
                EXPECT_FALSE(esquema::EscrituraForzada(ruta, params));
                // Throwing here leaves the scope without termina(), so the destruction of
                // sinForzar alone has to bring the mode back, as the check after the catch
                // requires.
                if (falla) throw std::runtime_error("paso fallido");
                sinForzar.termina();
                EXPECT_FALSE(sinForzar.desactivada());
            } catch (const std::runtime_error&) {
                EXPECT_TRUE(falla);
            }
            EXPECT_EQ(esquema::EscrituraForzada(ruta, params), antes);
        }
    }
    b.db().connect();
}

TEST(EscrituraForzada, SinPoderCambiarloElTrabajoSigueSinNadaQueDevolver) {
    pruebas::BaseDatosPrueba b;
    const QStringList params = b.db().params();
    // With no file at that path the mode can be neither read nor changed, so nothing counts as
    // turned off and termina() has nothing to put back and must not throw.
    esquema::SinEscrituraForzada sinForzar(b.carpeta().fichero("NO-EXISTE.FDB"), params);
    EXPECT_FALSE(sinForzar.desactivada());
    EXPECT_NO_THROW(sinForzar.termina());
}

}  // namespace
