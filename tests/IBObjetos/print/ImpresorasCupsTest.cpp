// The CUPS printers on a machine without any: everything fails with its reason and nothing
// waits on a window. Raw bytes to a device file go through all the same.
#include <gtest/gtest.h>

#include <QFile>

#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

TEST(ImpresorasCups, SinImpresorasTodoFallaConSuMotivo) {
    ImpresorasCups cups;
    if (!cups.Impresoras().isEmpty()) GTEST_SKIP() << "this machine has printers";
    EXPECT_EQ(cups.Actual(), -1);
    EXPECT_TRUE(cups.NombreActual().isEmpty());
    cups.PonActual(0);
    EXPECT_EQ(cups.Actual(), -1);
    EXPECT_TRUE(cups.Puerto(0).isEmpty());
    EXPECT_EQ(cups.TamanoPagina(-1), QSize(827, 1169));  // A4 for engines that size pages by it

    TDocumentoImpreso documento;
    documento.Canvas().TextOut(10, 10, "Hola");
    QString error;
    EXPECT_FALSE(cups.ImprimePaginas(cups.Actual(), documento, 0, -1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(cups.Configura(nullptr));
}

TEST(ImpresorasCups, LosBytesCrudosVanAlDispositivo) {
    pruebas::CarpetaPrueba carpeta;
    const QString dispositivo = carpeta.fichero("lp0");
    ImpresorasCups cups;
    const QByteArray datos("\x1b@Ticket\r\n\xd1", 11);
    QString error;
    ASSERT_TRUE(cups.EnviaRaw(dispositivo, datos, &error)) << error.toStdString();
    QFile f(dispositivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), datos);

    EXPECT_FALSE(cups.EnviaRaw(QString(), datos, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(cups.EnviaRaw(carpeta.fichero("no-hay/lp0"), datos, &error));
}

}  // namespace
