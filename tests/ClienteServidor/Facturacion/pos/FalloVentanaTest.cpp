// A counter window's failed command shows the database's own words, after what it was doing when
// the window asks so.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace {

TEST(FalloVentana, ElMensajeEsElDeLaBaseOElDelFallo) {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    MuestraFallo("Error Leyendo Ficha ...", fb::Error(QStringLiteral("Ficha 4 No Existe ...")));
    MuestraFallo("Error Grabando Ficha ...", std::runtime_error("sin sitio"), true);
    EXPECT_EQ(mensajes->textos(), (QStringList{"Ficha 4 No Existe ...", "Error Grabando Ficha ...\nsin sitio"}));
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    core::ServicioMensajes::instala(nullptr);
}

}  // namespace
