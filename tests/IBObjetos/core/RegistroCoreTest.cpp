// The day's log file: a warning of any category lands in the shared folder's temporary folder, in
// the file of the working clock's day, so that a user can send it.
#include "IBObjetos/core/RegistroCore.h"

#include <gtest/gtest.h>

#include <QFile>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/RegistroDb.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

QString lee(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sin fichero>");
    return QString::fromUtf8(f.readAll());
}

// SetUp installs the log-file handler and keeps the Qt handler it replaced; TearDown puts that
// handler back and releases the fixed clock, so later tests neither write to this folder nor see a
// frozen time.
class RegistroCoreTest : public ::testing::Test {
protected:
    void SetUp() override { anterior_ = core::FicheroRegistro::instala(); }
    void TearDown() override {
        qInstallMessageHandler(anterior_);
        core::Reloj::libera();
    }

    pruebas::CarpetaPrueba carpeta_;
    QtMessageHandler anterior_ = nullptr;
};

TEST_F(RegistroCoreTest, warningsGoToTheDaysFile) {
    const QString temporal = carpeta_.ruta() + QStringLiteral("/compartidos/TemporalDalmuro/");

    // The log file's name comes from the working clock's date, not the system's: fixing it at
    // 2026-03-05 gives "Dalmuro-20260305.log" in the temporary folder under the test folder's
    // "compartidos".
    core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(core::FicheroRegistro::fichero(), temporal + QStringLiteral("Dalmuro-20260305.log"));
    qCWarning(lcCore) << "No se pudo leer" << QStringLiteral("ÍTEM ñ");
    qCWarning(lcDb, "Conexión perdida: %d", 335544721);

    // At 00:00:01 on the 6th the warning already goes to the 6th's file: the file follows the
    // calendar date at each message, not a business day.
    core::Reloj::fija(QDateTime(QDate(2026, 3, 6), QTime(0, 0, 1)));
    qCWarning(lcCore, "Otro día");

    const QString primero = lee(temporal + QStringLiteral("Dalmuro-20260305.log"));
    // Each line reads date, time, "aviso", the category's name and the message; streaming a
    // QString puts it in quotes, and the accented letters come back intact.
    EXPECT_TRUE(
        primero.contains(QStringLiteral("2026-03-05 10:20:30 aviso dalmuro.core: No se pudo leer \"ÍTEM ñ\"\n")))
        << primero.toStdString();
    EXPECT_TRUE(primero.contains(QStringLiteral("aviso dalmuro.db: Conexión perdida: 335544721\n")))
        << primero.toStdString();
    EXPECT_FALSE(primero.contains(QStringLiteral("Otro día")));
    EXPECT_TRUE(lee(temporal + QStringLiteral("Dalmuro-20260306.log")).contains(QStringLiteral("Otro día")));
}

}  // namespace
