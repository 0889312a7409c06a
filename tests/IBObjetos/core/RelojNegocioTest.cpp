// The counter's business day around the 06:00 change and across the turn of the year.
#include <gtest/gtest.h>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/RelojNegocio.h"

namespace {

TEST(RelojNegocio, FechaNegocioCambiaALasSeis) {
    struct Caso {
        QDateTime momento;
        QDate negocio;
        const char* corta;  // of the calendar day, which the counter keeps apart
    };
    const Caso casos[] = {
        {{QDate(2026, 3, 15), QTime(1, 30)}, QDate(2026, 3, 14), "150326"},
        {{QDate(2026, 3, 15), QTime(5, 59, 59)}, QDate(2026, 3, 14), "150326"},
        {{QDate(2026, 3, 15), QTime(6, 0)}, QDate(2026, 3, 15), "150326"},
        {{QDate(2026, 3, 15), QTime(0, 0)}, QDate(2026, 3, 14), "150326"},
        {{QDate(2026, 3, 1), QTime(2, 0)}, QDate(2026, 2, 28), "010326"},
        {{QDate(2024, 3, 1), QTime(2, 0)}, QDate(2024, 2, 29), "010324"},
        {{QDate(2027, 1, 1), QTime(3, 0)}, QDate(2026, 12, 31), "010127"},
        {{QDate(2026, 12, 31), QTime(23, 59)}, QDate(2026, 12, 31), "311226"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(core::RelojNegocio::FechaNegocio(c.momento), c.negocio) << c.momento.toString().toStdString();
        EXPECT_EQ(core::RelojNegocio::FechaCorta(c.momento.date()), QString::fromLatin1(c.corta));
    }
    // The one without arguments reads the working clock.
    core::Reloj::fija(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
    EXPECT_EQ(core::RelojNegocio::FechaNegocio(), QDate(2026, 12, 31));
    core::Reloj::libera();
}

}  // namespace
