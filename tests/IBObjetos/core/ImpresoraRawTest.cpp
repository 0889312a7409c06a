#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "tests/support/CarpetaPrueba.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

TEST(ImpresoraRaw, UnDispositivoRecibeLosBytesTalCual) {
    pruebas::CarpetaPrueba carpeta;
    const QString dispositivo = carpeta.fichero("lp0");
    QFile(dispositivo).open(QIODevice::WriteOnly);  // the device node exists before the job

    EXPECT_TRUE(FuncionesFicheros::WriteRawDataToPrinter(dispositivo, "A\\x1BB"));
    EXPECT_EQ(lee(dispositivo).toHex(' '), "41 1b 42");
    // A second job follows the first, as on the printer's port.
    EXPECT_TRUE(FuncionesFicheros::WriteRawDataToPrinter(dispositivo, "\\027p\\000"));
    EXPECT_EQ(lee(dispositivo).toHex(' '), "41 1b 42 1b 70 00");
}

TEST(ImpresoraRaw, FallosDelDispositivoDevuelvenFalso) {
    pruebas::CarpetaPrueba carpeta;
    core::ImpresoraRaw sinCarpeta(carpeta.fichero("no-existe/lp0"));
    EXPECT_FALSE(sinCarpeta.imprime("x"));
    EXPECT_FALSE(sinCarpeta.error().isEmpty());
    EXPECT_FALSE(core::ImpresoraRaw("").imprime("x"));
    EXPECT_FALSE(FuncionesFicheros::WriteRawDataToPrinter("  ", "x"));
}

TEST(ImpresoraRaw, UnaColaDeCupsVaPorLpEnCrudoConListaDeArgumentos) {
    EXPECT_EQ(core::ImpresoraRaw::argumentosLp("Tickets; rm -rf x", "Printer Test"),
              (QStringList{"-s", "-o", "raw", "-d", "Tickets; rm -rf x", "-t", "Printer Test"}));
    EXPECT_FALSE(core::ImpresoraRaw("Cocina").esDispositivo());
    EXPECT_TRUE(core::ImpresoraRaw("/dev/usb/lp0").esDispositivo());

    // Harmless stand-ins for lp: the answer follows its exit code.
    EXPECT_TRUE(core::ImpresoraRaw("Cocina", "true").imprime("\x1B@"));
    core::ImpresoraRaw falla("Cocina", "false");
    EXPECT_FALSE(falla.imprime("\x1B@"));
    EXPECT_FALSE(falla.error().isEmpty());
    EXPECT_FALSE(core::ImpresoraRaw("Cocina", "lp-que-no-existe").imprime("x"));
}

}  // namespace
