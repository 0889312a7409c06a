/*
 * Checks that AnioTrabajo returns Periodo when one is set and the fixed clock's year otherwise,
 * restoring both afterwards.
 */
#include <gtest/gtest.h>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/ui/EntornoUI.h"

TEST(EntornoUI, AnioDeTrabajoDelPeriodoOElDelReloj) {
    EntornoUI::reinicia();
    core::Reloj::fija(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    EXPECT_EQ(Entorno().AnioTrabajo(), "2026");
    Entorno().Periodo = "2025";
    EXPECT_EQ(Entorno().AnioTrabajo(), "2025");
    EntornoUI::reinicia();
    core::Reloj::libera();
}
