// The notice of the laboratory menu: shown once on a workstation that never chose an edition, with
// the ini file and key that choose the standard menu.
#include <gtest/gtest.h>

#include <QSettings>

#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

TEST(AvisoEdicion, UnaVezYSoloSiElPuestoNoEligioEdicion) {
    struct Caso {
        const char* nombre;
        bool laboratorio;
        const char* edicionEnIni;  // null: the ini names none
        bool avisa;
    };
    const Caso casos[] = {
        {"laboratorio por defecto", true, nullptr, true},
        {"laboratorio elegido", true, "1", false},
        {"estándar", false, "0", false},
        {"estándar sin ini", false, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::CarpetaPrueba carpeta;
        const QString ini = carpeta.fichero("Dalmuro.Ini");
        if (c.edicionEnIni) QSettings(ini, fb::IniFile::format()).setValue("System/EdicionCompleta", c.edicionEnIni);
        auto registro = std::make_unique<core::RegistroMensajes>();
        core::RegistroMensajes& mensajes = *registro;
        core::ServicioMensajes::instala(std::move(registro));

        EXPECT_EQ(AvisaEdicionLaboratorio(ini, c.laboratorio), c.avisa);
        // The next start says nothing again.
        EXPECT_FALSE(AvisaEdicionLaboratorio(ini, c.laboratorio));
        ASSERT_EQ(mensajes.mensajes.size(), c.avisa ? 1u : 0u);
        if (c.avisa) {
            const QString& texto = mensajes.mensajes[0].texto;
            EXPECT_EQ(mensajes.mensajes[0].tipo, core::TipoMensaje::Informacion);
            EXPECT_TRUE(texto.contains("EdicionCompleta=0")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("[System]")) << texto.toStdString();
            EXPECT_TRUE(texto.contains(ini)) << texto.toStdString();
            // The choice itself stays the user's: the edition is not written.
            EXPECT_FALSE(QSettings(ini, fb::IniFile::format()).contains("System/EdicionCompleta"));
        }
    }
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
}

}  // namespace
