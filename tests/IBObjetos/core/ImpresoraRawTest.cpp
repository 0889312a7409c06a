#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/PaginasCodigosRaw.h"
#include "tests/support/CarpetaPrueba.h"

#include <QDir>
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

// The letters a Spanish counter prints, as the makers' tables give them: in PC858 "ñ" is A4,
// "€" D5 and the accented capitals have their own places; PC850 has no euro; ASCII and control
// codes pass unchanged in every page.
TEST(ImpresoraRaw, LasPaginasDeCodigosDanLosBytesDeLasTablas) {
    const QString texto = QString::fromUtf8("Caña €1,50 ÁÉÍÓÚ Ññ ªº ¿¡ Ü");
    // C a ñ a _ € 1 , 5 0 _ Á É Í Ó Ú _ Ñ ñ _ ª º _ ¿ ¡ _ Ü
    struct Caso {
        const char* pagina;
        const char* bytes;
    };
    const Caso casos[] = {
        {"PC858", "43 61 a4 61 20 d5 31 2c 35 30 20 b5 90 d6 e0 e9 20 a5 a4 20 a6 a7 20 a8 ad 20 9a"},
        {"pc850", "43 61 a4 61 20 3f 31 2c 35 30 20 b5 90 d6 e0 e9 20 a5 a4 20 a6 a7 20 a8 ad 20 9a"},
        {"PC437", "43 61 a4 61 20 3f 31 2c 35 30 20 3f 90 3f 3f 3f 20 a5 a4 20 a6 a7 20 a8 ad 20 9a"},
        {"Latin1", "43 61 f1 61 20 3f 31 2c 35 30 20 c1 c9 cd d3 da 20 d1 f1 20 aa ba 20 bf a1 20 dc"},
        {"desconocida", "43 61 a4 61 20 d5 31 2c 35 30 20 b5 90 d6 e0 e9 20 a5 a4 20 a6 a7 20 a8 ad 20 9a"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(core::PaginasCodigosRaw::codifica(texto, c.pagina).toHex(' '), QByteArray(c.bytes)) << c.pagina;
    // Printer codes, C1 bytes included, go out as they are.
    const QChar cs[] = {QChar(0x1B), QChar(u'p'), QChar(0), QChar(0x19), QChar(0x9B)};
    const QString codigos(cs, 5);
    EXPECT_EQ(core::PaginasCodigosRaw::codifica(codigos, "PC858").toHex(' '), "1b 70 00 19 9b");
}

TEST(ImpresoraRaw, CadaImpresoraTieneSuPaginaDeCodigos) {
    pruebas::CarpetaPrueba carpeta;
    const QString ticketera = carpeta.fichero("usb/lp0");
    QDir().mkpath(carpeta.fichero("usb"));
    QFile(ticketera).open(QIODevice::WriteOnly);
    EXPECT_EQ(core::ImpresoraRaw::paginaCodigos(ticketera), "PC858");
    core::ImpresoraRaw::ponPaginaCodigos("Cocina", "Latin1");
    core::ImpresoraRaw::ponPaginaCodigos(ticketera, "PC850");
    EXPECT_EQ(core::ImpresoraRaw::paginaCodigos("Cocina"), "Latin1");
    EXPECT_EQ(core::ImpresoraRaw::paginaCodigos(ticketera), "PC850");
    // A page nobody knows reads as the default one rather than as raw Latin-1.
    core::ImpresoraRaw::ponPaginaCodigos("Barra", "EBCDIC");
    EXPECT_EQ(core::ImpresoraRaw::paginaCodigos("Barra"), "PC858");

    EXPECT_TRUE(core::ImpresoraRaw(ticketera).imprimeTexto(QString::fromUtf8("Ñ")));
    EXPECT_EQ(lee(ticketera).toHex(' '), "a5");
}

}  // namespace
