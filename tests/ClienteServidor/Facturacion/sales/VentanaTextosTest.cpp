// The line text window: its width from the shared text width, and its lines handed back only when
// the user keeps them.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/THVENTANATEXTOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using EmpresaVentanaTextos = pruebas::ConModulosEmpresa;

// Each case is the width asked, the width AnchoVentana writes back through its reference argument,
// and the pixel width it returns. 0 and 9 are both raised to 40 and give 287; 10 and 60 are kept.
TEST_F(EmpresaVentanaTextos, AnchoPorElTextoDeLasLineas) {
    struct Caso {
        int ancho, fijado, pixeles;
    };
    for (const Caso& c : std::vector<Caso>{{0, 40, 287}, {9, 40, 287}, {10, 10, 77}, {60, 60, 427}}) {
        int a = c.ancho;
        EXPECT_EQ(THVENTANATEXTOS::AnchoVentana(a), c.pixeles) << c.ancho;
        EXPECT_EQ(a, c.fijado);
    }
    // The shared width is set to 0 so that showing the window has to correct it. After show the
    // window is 287 pixels wide and the setting is 40.
    DMFactu().AnchoTextoLV = 0;
    THVENTANATEXTOS v;
    v.show();
    EXPECT_EQ(v.width(), 287);
    EXPECT_EQ(DMFactu().AnchoTextoLV, 40);
    EXPECT_EQ(v.windowTitle(), "Ventana Textos");
    EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
}

// Escape asks; OK hands every line back, the empty one between included; Cancel hands nothing.
TEST_F(EmpresaVentanaTextos, LineasDevueltasSoloConOk) {
    {
        THVENTANATEXTOS v;
        v.show();
        QTest::keyClicks(v.RTextos, "Primera linea");
        // Two Returns in a row leave an empty line between the two texts, and Lines keeps it.
        QTest::keyClick(v.RTextos, Qt::Key_Return);
        QTest::keyClick(v.RTextos, Qt::Key_Return);
        QTest::keyClicks(v.RTextos, "Tercera");
        EXPECT_EQ(v.Lineas(), (QStringList{"Primera linea", "", "Tercera"}));
        pruebas::Captura(v, "THVENTANATEXTOS");
        // Escape asks whether to save the texts. Answering Cancel rejects the dialog and leaves
        // LineasDevueltas empty.
        mensajes->respuestas = {core::Respuesta::Cancel};
        QTest::keyClick(v.RTextos, Qt::Key_Escape);
        EXPECT_EQ(v.result(), QDialog::Rejected);
        EXPECT_TRUE(v.LineasDevueltas.isEmpty());
        EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. Grabar los Textos ..."});

        // The same window is shown again with its text intact. This time Ok accepts the dialog and
        // hands back all three lines.
        v.show();
        mensajes->respuestas = {core::Respuesta::Ok};
        QTest::keyClick(v.RTextos, Qt::Key_Escape);
        EXPECT_EQ(v.result(), QDialog::Accepted);
        EXPECT_EQ(v.LineasDevueltas, (QStringList{"Primera linea", "", "Tercera"}));
    }
    // A window where nothing was typed gives an empty list, not a single empty line.
    THVENTANATEXTOS vacia;
    EXPECT_TRUE(vacia.Lineas().isEmpty());
}

}  // namespace
