// The waiting state on screen: the strip with the text at the foot of the window in use and the
// hourglass while a write waits for another workstation, both gone when it ends, also when one
// wait runs inside another; and the runs' retry loop drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/ui/AvisoEsperaPantalla.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class AvisoEsperaPantallaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(480, 240);
        auto* l = new QVBoxLayout(&ventana);
        l->addWidget(new QLabel(QStringLiteral("Líneas del documento"), &ventana));
        ventana.show();
        ventana.activateWindow();
        QApplication::processEvents();
    }
    static bool Reloj() {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

    QWidget ventana;
};

TEST_F(AvisoEsperaPantallaTest, LaFranjaYElRelojMientrasSeEsperaYNadaDespues) {
    AvisoEsperaPantalla aviso;
    aviso.waiting(fb::waitingMessage());
    QLabel* franja = aviso.franja();
    ASSERT_NE(franja, nullptr);
    EXPECT_EQ(franja->text(), "Esperando a otro puesto ...");
    EXPECT_EQ(franja->window(), &ventana);
    EXPECT_TRUE(franja->isVisible());
    // Across the foot of the window, over what it shows.
    EXPECT_EQ(franja->geometry().bottom(), ventana.height() - 1);
    EXPECT_EQ(franja->width(), ventana.width());
    EXPECT_TRUE(Reloj());
    pruebas::Captura(ventana, QStringLiteral("AvisoEsperaPantalla"));

    // A wait inside the first keeps one strip and one hourglass until the outer one ends.
    aviso.waiting(fb::waitingMessage());
    EXPECT_EQ(ventana.findChildren<QLabel*>(QStringLiteral("AvisoEspera")).size(), 1);
    aviso.done();
    EXPECT_NE(aviso.franja(), nullptr);
    aviso.done();
    EXPECT_EQ(aviso.franja(), nullptr);
    EXPECT_TRUE(ventana.findChildren<QLabel*>(QStringLiteral("AvisoEspera")).isEmpty());
    EXPECT_FALSE(Reloj());
    // An end with no wait changes nothing.
    aviso.done();
    EXPECT_FALSE(Reloj());
}

TEST_F(AvisoEsperaPantallaTest, ElBucleDeReintentosLaMuestraAlPrimerConflictoYLaQuitaAlAcabar) {
    fb::WaitNotice::install(std::make_unique<AvisoEsperaPantalla>());
    auto* aviso = static_cast<AvisoEsperaPantalla*>(fb::WaitNotice::installed());
    const fb::Error conflicto(QStringLiteral("lock conflict"), -901, {335544345L});  // isc_lock_conflict
    fb::WritePolicy p;
    p.pause = [](std::chrono::milliseconds) {};
    p.maxAttempts = 3;
    struct Caso {
        const char* nombre;
        int conflictos;  // before the step goes through; past the attempts it is given up
        bool visibleAlSegundo;
    };
    for (const Caso& c :
         {Caso{"sin conflicto", 0, false}, Caso{"dos conflictos", 2, true}, Caso{"abandonada", 5, true}}) {
        SCOPED_TRACE(c.nombre);
        int intentos = 0;
        bool visible = false;
        auto paso = [&] {
            if (++intentos == 2) visible = aviso->franja() != nullptr;
            if (intentos <= c.conflictos) throw conflicto;
        };
        if (c.conflictos >= p.maxAttempts) {
            try {
                fb::retryOnConflict(paso, p);
                ADD_FAILURE() << "no abandonada";
            } catch (const fb::Error& e) {
                // The screen then says who holds it, not the engine's text.
                EXPECT_EQ(e.message(), fb::conflictMessage());
                try {
                    throw;
                } catch (...) {
                    EXPECT_EQ(fb::saveFailedText(QStringLiteral("otro")), fb::conflictMessage());
                }
            }
        } else {
            fb::retryOnConflict(paso, p);
        }
        EXPECT_EQ(visible, c.visibleAlSegundo);
        EXPECT_EQ(aviso->franja(), nullptr);
        EXPECT_FALSE(Reloj());
    }
    try {
        throw fb::Error(QStringLiteral("violation of PRIMARY or UNIQUE KEY"));
    } catch (...) {
        EXPECT_EQ(fb::saveFailedText(QStringLiteral("Ha Ocurrido un Error al Grabar Reintentelo")),
                  "Ha Ocurrido un Error al Grabar Reintentelo");
    }
    fb::WaitNotice::install(nullptr);
}

}  // namespace
