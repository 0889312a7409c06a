// Access rights by profile level and the status-bar texts.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// SetUp pins the clock, installs a message recorder and only then builds the data modules.
// TearDown drops the modules before freeing the clock, the reverse order. The fixed time
// 2026-03-05 09:07:03 is what the status-bar test reads back as "05/03/26 09:07:03".
class AccesosTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        modulos = std::make_unique<ModulosDatos>();
    }
    void TearDown() override {
        modulos.reset();
        core::Reloj::libera();
    }

    // Declared before modulos, so it is destroyed after the data modules, since members are
    // destroyed in reverse order of declaration.
    pruebas::CarpetaPrueba carpeta;
    std::unique_ptr<ModulosDatos> modulos;
};

// Profile names by level.
const char* const kPerfiles[] = {"Administrador", "Gerencia",      "Jefe Contable",   "Usuario Contable",
                                 "Jefe Tienda",   "Venta General", "Venta Mostrador", "Producción",
                                 "Almacenero",    "Fichaje",       "Disenyo"};

// Each case lists the indices into kPerfiles that may open the option, and each of the other
// eleven levels must be refused. For "Tablas" {0, 1, 2, 3, 10}, level 10 "Disenyo" is allowed
// while level 4 "Jefe Tienda" is not.
TEST_F(AccesosTest, CadaNivelAbreSusOpciones) {
    // One option of each group of the rights table, with the levels it allows.
    struct Caso {
        const char* opcion;
        std::vector<int> niveles;
    };
    const Caso casos[] = {
        {"Usuarios", {0, 1}},
        {"LiberaFecha", {0, 1}},
        {"ModificaVentasCerrada", {0, 1, 2}},
        {"Estadísticas Fichajes", {0, 1, 2}},
        {"Apuntes", {0, 1, 2, 3}},
        {"EspecialCréditoYCaución", {0, 1, 2, 4}},
        {"Tesoreria", {0, 1, 2, 3, 4}},
        {"Copia Seguridad", {0, 1, 2, 3, 5}},
        {"Tablas", {0, 1, 2, 3, 10}},
        {"Estadísticas Producción", {0, 1, 2, 7, 10}},
        {"Cambio Periodo", {0, 1, 2, 3, 4, 5}},
        {"AlbaranesAridos", {0, 1, 2, 3, 4, 8}},
        {"Modifica Fichaje", {0, 1, 2, 3, 7, 10}},
        {"Reservas", {0, 1, 2, 3, 4, 5, 10}},
        {"ListadoTabularesDocumentosCompras", {0, 1, 2, 3, 4, 7, 10}},
        {"Mantenimiento OrdenesPro", {0, 1, 2, 3, 5, 7, 10}},
        {"Pedidos Ventas", {0, 1, 2, 3, 4, 5, 7, 10}},
        {"CodigosMoldes", {0, 1, 2, 3, 4, 7, 8, 10}},
        {"Articulos Pedidos", {0, 1, 2, 3, 4, 7, 9, 10}},
        {"Pedidos Compras", {0, 1, 2, 3, 4, 5, 7, 8, 10}},
        {"AlbaranesFacturas", {0, 1, 2, 3, 4, 6, 7, 8, 10}},
        {"Fichar Producción", {0, 1, 2, 3, 4, 7, 8, 9, 10}},
        {"Mensajes", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Caso& c : casos) {
        for (int nivel = 0; nivel <= 10; ++nivel) {
            // A failure names the pair it was checking, e.g. "Tablas / Jefe Tienda".
            SCOPED_TRACE(QString("%1 / %2").arg(c.opcion, kPerfiles[nivel]).toStdString());
            const bool permitido = std::find(c.niveles.begin(), c.niveles.end(), nivel) != c.niveles.end();
            EXPECT_EQ(DMFactu().TieneAcceso(kPerfiles[nivel], c.opcion), permitido);
        }
    }
}

TEST_F(AccesosTest, NombresDePerfilYDeOpcion) {
    const TDMFactu& f = DMFactu();
    // The profile in any case is the same profile; the option is compared exactly.
    for (const char* perfil : {"ADMINISTRADOR", "administrador", "aDmInIsTrAdOr"}) {
        EXPECT_TRUE(f.TieneAcceso(perfil, "Usuarios")) << perfil;
        EXPECT_FALSE(f.TieneAcceso(perfil, "usuarios")) << perfil;
    }
    // Case is ignored for profiles other than the administrator too: "Venta Mostrador" is level 6,
    // which the AlbaranesFacturas list of the first test allows.
    EXPECT_TRUE(f.TieneAcceso("VENTA MOSTRADOR", "AlbaranesFacturas"));
    EXPECT_TRUE(f.TieneAcceso("Disenyo", "Tablas"));
    for (const char* perfil : kPerfiles) {
        EXPECT_FALSE(f.TieneAcceso(perfil, "tablas")) << perfil;
        EXPECT_FALSE(f.TieneAcceso(perfil, "Diseno Documentos")) << perfil;
        EXPECT_FALSE(f.TieneAcceso(perfil, "Opción Inexistente")) << perfil;
        // An empty option name opens for every known profile.
        EXPECT_TRUE(f.TieneAcceso(perfil, "")) << perfil;
    }
    EXPECT_TRUE(f.TieneAcceso("Gerencia", "Diseño Documentos"));
}

// A trailing blank ("Administrador ") or a bare prefix ("Jefe") counts as unknown, so a profile
// name must match whole. Unknown names still get "Mensajes", which the first test opens to all
// eleven levels, and the empty option.
TEST_F(AccesosTest, UnPerfilDesconocidoNoEsAdministrador) {
    // The level lookup answers 0 for a name it does not know; that must not open the
    // administrator's options.
    for (const char* perfil : {"", "Invitado", "Administrador ", "Jefe"}) {
        SCOPED_TRACE(perfil);
        for (const char* opcion : {"Usuarios", "Datos Empresa", "Apuntes", "AlbaranesFacturas", "Fichar Producción"})
            EXPECT_FALSE(DMFactu().TieneAcceso(perfil, opcion)) << opcion;
        EXPECT_TRUE(DMFactu().TieneAcceso(perfil, "Mensajes"));
        EXPECT_TRUE(DMFactu().TieneAcceso(perfil, ""));
    }
}

// PintaBarraEstado writes the date, profile and user into entries 1, 3 and 5 and leaves the others
// as they were, here the labels and "Extra". Given an empty list, it grows it to six entries with
// blanks in the label places.
TEST_F(AccesosTest, BarraDeEstadoConFechaPerfilYUsuario) {
    TAp().PerfilUsuario = "Jefe Tienda";
    TAp().NombreUsuario = "María Pérez";
    QStringList barra{"Fecha", "", "Nivel", "", "Usuario", "", "Extra"};
    DMFactu().PintaBarraEstado(barra);
    EXPECT_EQ(barra,
              QStringList({"Fecha", "05/03/26 09:07:03", "Nivel", "Jefe Tienda", "Usuario", "María Pérez", "Extra"}));
    QStringList corta;
    DMFactu().PintaBarraEstado(corta);
    EXPECT_EQ(corta, QStringList({"", "05/03/26 09:07:03", "", "Jefe Tienda", "", "María Pérez"}));
}

}  // namespace
