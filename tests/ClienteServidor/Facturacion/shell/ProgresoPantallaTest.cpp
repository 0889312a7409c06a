// The progress window of the first start: on screen from the first step to the last, with the
// steps' texts in their order, painted as the build goes on, and gone with the hourglass at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/ProgresoPantalla.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// What the screen showed each time the event loop ran.
struct Vista {
    bool visible;
    QString titulo;
    QString texto;
};

TEST(ProgresoPantalla, LaPrimeraCreacionMuestraSusPasosEnOrden) {
    core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    pruebas::CarpetaPrueba carpeta;
    qputenv("DALMURO_DATOS_INICIALES", QFile::encodeName(pruebas::DatosPrueba()));
    qputenv("DALMURO_PALABRA_PASO_INICIAL", "a");
    auto pantalla = std::make_unique<ProgresoPantalla>();
    ProgresoPantalla* progreso = pantalla.get();
    esquema::Progreso::instala(std::move(pantalla));

    std::vector<Vista> vistas;
    QTimer mira;
    mira.setInterval(0);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        const Vista v{progreso->ventana()->isVisible(), progreso->ventana()->windowTitle(), progreso->texto()};
        if (vistas.empty() || vistas.back().visible != v.visible || vistas.back().texto != v.texto) vistas.push_back(v);
    });
    mira.start();
    {
        ModulosDatos modulos;
        modulos.DMFactu().LeeIniSistema();
        CreaEmpresaInicial(modulos.DMFactu());
        EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    }
    mira.stop();
    const bool visible = progreso->ventana()->isVisible();
    const bool cursor = QApplication::overrideCursor() != nullptr;
    esquema::Progreso::instala(nullptr);
    qunsetenv("DALMURO_DATOS_INICIALES");
    qunsetenv("DALMURO_PALABRA_PASO_INICIAL");
    core::Reloj::libera();

    EXPECT_TRUE(QFileInfo::exists(core::Carpetas::datos() + "EMPRESA26.FDB"));
    // Texts of the table steps, the laboratory views, the sales and accounting scripts and the
    // foreign keys, in the order they run.
    const QStringList esperados{"Borrado A",
                                "Borrado B",
                                "Cuentas",
                                "Maestro Cuentas",
                                "Cuentas Anuales",
                                "Lineas Terceros",
                                "Vista Clinica",
                                "Vista Albaranes Pendientes",
                                "Scripts Cuentas ",
                                "Scripts Información",
                                "Apuntes",
                                "Accesos",
                                "Integridad Referencial"};
    QStringList vistos;
    for (const Vista& v : vistas) vistos << v.texto;
    qsizetype desde = 0;
    for (const QString& t : esperados) {
        const qsizetype i = vistos.indexOf(t, desde);
        ASSERT_GE(i, 0) << t.toStdString() << " no se vio después de " << vistos.value(desde - 1).toStdString();
        desde = i + 1;
    }
    // On screen from its first text to the end of the build, never blank between the runs.
    const auto primera = std::find_if(vistas.begin(), vistas.end(), [](const Vista& v) { return v.visible; });
    ASSERT_NE(primera, vistas.end());
    const auto oculta = std::find_if(primera, vistas.end(), [](const Vista& v) { return !v.visible; });
    ASSERT_NE(oculta, vistas.end());
    EXPECT_EQ((oculta - 1)->texto.toStdString(), "Integridad Referencial");
    EXPECT_EQ(primera->titulo.toStdString(), "Ajustando Versión ...");
    EXPECT_FALSE(visible);
    EXPECT_FALSE(cursor);
}

TEST(ProgresoPantalla, LaBarraSeLlenaYSeQueda) {
    ProgresoPantalla p;
    auto* barra = p.ventana()->findChild<QProgressBar*>();
    ASSERT_NE(barra, nullptr);
    p.Abre("Ajustando Versión ...", 0);
    p.Abre("Ajustando Versión ...", 2);
    for (int i = 0; i < 3; ++i) p.Avanza();
    EXPECT_EQ(barra->value(), 2);
    EXPECT_EQ(barra->maximum(), 2);
    p.PonTexto("Vista Clinica");
    p.Cierra();
    // The outer window gets its bar back, keeps the last text, and stays until it closes itself.
    EXPECT_TRUE(p.ventana()->isVisible());
    EXPECT_EQ(barra->maximum(), 0);
    EXPECT_EQ(p.texto(), "Vista Clinica");
    p.Cierra();
    EXPECT_FALSE(p.ventana()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
