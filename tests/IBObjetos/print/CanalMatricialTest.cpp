// Matrix output: bytes to a file with CR LF, or gathered and sent raw to the printer's port.
#include <gtest/gtest.h>

#include <QFile>

#include "IBObjetos/print/CanalMatricial.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Each character goes out as one byte, so QChar(164) becomes 0xA4 and the control codes 0x0F and
// 0x12 pass through untouched. Every line gains CR LF, and an empty line still writes CR LF.
TEST(CanalMatricialTest, UnFicheroRecibeCadaLineaConSusCodigosComoBytes) {
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = carpeta.fichero(QStringLiteral("lista.PRN"));
    CanalMatricial canal;
    ASSERT_TRUE(canal.Abre(CanalMatricial::Tipo::Fichero, fichero));
    canal.EscribeLinea(QStringLiteral("\x0F") + QChar(164) + QStringLiteral("and\x12"));
    canal.EscribeLinea(QString());
    ASSERT_TRUE(canal.Cierra());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x0F\xA4" "and\x12\r\n\r\n"));
}

// A path inside a missing folder makes Abre fail; the channel then reports a non-empty Error and
// stays closed.
TEST(CanalMatricialTest, UnFicheroQueNoSePuedeCrearLoDice) {
    CanalMatricial canal;
    EXPECT_FALSE(canal.Abre(CanalMatricial::Tipo::Fichero, QStringLiteral("/no/existe/x.PRN")));
    EXPECT_FALSE(canal.Error().isEmpty());
    EXPECT_FALSE(canal.Abierto());
}

// The fake printer system is installed before the channel opens. Its Envios list stays empty while
// lines are written and gets exactly one job when Cierra runs. At the end a fresh fake replaces
// this one, so these sends do not carry over into other tests.
TEST(CanalMatricialTest, UnPuertoRecibeUnSoloTrabajoAlCerrar) {
    auto impresoras = std::make_unique<ImpresorasPrueba>();
    ImpresorasPrueba* fake = impresoras.get();
    EntornoImpresion::reinicia(std::move(impresoras));
    {
        CanalMatricial canal;
        ASSERT_TRUE(canal.Abre(CanalMatricial::Tipo::Puerto, QStringLiteral("Epson_LX")));
        canal.EscribeLinea(QStringLiteral("uno"));
        canal.EscribeLinea(QStringLiteral("dos"));
        EXPECT_TRUE(fake->Envios.empty());
        ASSERT_TRUE(canal.Cierra());
    }
    ASSERT_EQ(fake->Envios.size(), 1u);
    EXPECT_EQ(fake->Envios[0].destino, QStringLiteral("Epson_LX"));
    EXPECT_EQ(fake->Envios[0].datos, QByteArray("uno\r\ndos\r\n"));
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

// A name holding "com" and a digit, in any letter case and anywhere in the name, maps to the
// serial device one number lower (COM2 to /dev/ttyS1). A name without it keeps the printer given
// as the second argument.
TEST(CanalMatricialTest, LosNombresConComLlevanAlPuertoSerie) {
    struct Caso {
        const char* nombre;
        const char* puerto;
    };
    const Caso casos[] = {{"Epson COM2 Almacen", "/dev/ttyS1"}, {"matricial com1", "/dev/ttyS0"},
                          {"Oki Com3", "/dev/ttyS2"},            {"Epson Matricial", "Epson_LX"}};
    for (const Caso& c : casos)
        EXPECT_EQ(EntornoImpresion::PuertoMatricial(QString::fromUtf8(c.nombre), QStringLiteral("Epson_LX")),
                  QString::fromUtf8(c.puerto));
}

}  // namespace
