// The laboratory menu's question: asked once on a workstation that never chose an edition, naming
// the ini file and key; "Si" writes the standard edition, "No" only marks the question answered.
#include <gtest/gtest.h>

#include <QSettings>

#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// Each case runs in a fresh folder: it seeds the edition key only when the case names one, queues
// the case's answer in a new message registry, then calls AvisaEdicionLaboratorio twice, checking
// the first result and that the second call returns false. It then checks how many confirmations
// were logged and what the ini holds afterwards.
TEST(AvisoEdicion, UnaVezYSoloSiElPuestoNoEligioEdicion) {
    struct Caso {
        const char* nombre;
        bool laboratorio;
        const char* edicionEnIni;  // null: the ini names none
        core::Respuesta respuesta;
        bool avisa;
        const char* edicionDespues;  // null: still none
    };
    const Caso casos[] = {
        {"laboratorio por defecto, quiere el estándar", true, nullptr, core::Respuesta::Si, true, "0"},
        {"laboratorio por defecto, se queda", true, nullptr, core::Respuesta::No, true, nullptr},
        {"laboratorio elegido", true, "1", core::Respuesta::Si, false, "1"},
        {"estándar", false, "0", core::Respuesta::Si, false, "0"},
        {"estándar sin ini", false, nullptr, core::Respuesta::Si, false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::CarpetaPrueba carpeta;
        const QString ini = carpeta.fichero("Dalmuro.Ini");
        // The temporary QSettings is destroyed at the end of this statement, which writes the key
        // to the file before the code under test reads it.
        if (c.edicionEnIni) QSettings(ini, fb::IniFile::format()).setValue("System/EdicionCompleta", c.edicionEnIni);
        auto registro = std::make_unique<core::RegistroMensajes>();
        // Taken before the move: ServicioMensajes owns the registry after instala, and this
        // reference stays valid until the next instala.
        core::RegistroMensajes& mensajes = *registro;
        // Only one answer is queued for both calls.
        registro->respuestas = {c.respuesta};
        core::ServicioMensajes::instala(std::move(registro));

        EXPECT_EQ(AvisaEdicionLaboratorio(ini, c.laboratorio), c.avisa);
        // The next start says nothing again.
        EXPECT_FALSE(AvisaEdicionLaboratorio(ini, c.laboratorio));
        // This count covers both calls, so 1 means the question was asked exactly once.
        ASSERT_EQ(mensajes.mensajes.size(), c.avisa ? 1u : 0u);
        if (c.avisa) {
            const QString& texto = mensajes.mensajes[0].texto;
            EXPECT_EQ(mensajes.mensajes[0].tipo, core::TipoMensaje::Confirmacion);
            EXPECT_TRUE(texto.contains("EdicionCompleta=0")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("[System]")) << texto.toStdString();
            EXPECT_TRUE(texto.contains(ini)) << texto.toStdString();
        }
        // A new QSettings reads back what the calls left in the file.
        const QSettings despues(ini, fb::IniFile::format());
        if (c.edicionDespues)
            EXPECT_EQ(despues.value("System/EdicionCompleta").toString(), c.edicionDespues);
        else
            EXPECT_FALSE(despues.contains("System/EdicionCompleta"));
    }
    // Installs a fresh registry so the last case's registry is not the one left in place.
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
}

}  // namespace
