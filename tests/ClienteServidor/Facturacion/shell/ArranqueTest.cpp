// The start-up sequence on a company database in the workstation's server folder.
#include <QFile>
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

class EmpresaArranque : public ::testing::Test {
protected:
    void SetUp() override {
        TAp() = TRegistroAp{};
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
    }
    void TearDown() override {
        core::Reloj::libera();
        TAp() = TRegistroAp{};
    }
    // The template company as the one database of the server folder.
    void EmpresaEnCarpetaDatos() {
        empresa.db().disconnect();
        ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(EmpresaArranque, EligeConectaYCargaLaEmpresa) {
    EmpresaEnCarpetaDatos();
    ModulosDatos modulos;
    QString titulo;
    ASSERT_TRUE(PrimeraActivacion(modulos.DMFactu(), titulo));
    // No login yet, so no user warehouse: the only thing said.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().texto, "Recuerde que debe Asignar un Almacen por Defecto ...");

    TDMFactu& dm = modulos.DMFactu();
    EXPECT_TRUE(dm.DataFactu.connected());
    EXPECT_FALSE(dm.FinAplicacion);  // built at this version: nothing to adjust
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_TRUE(titulo.startsWith("Menu General ")) << titulo.toStdString();
    EXPECT_TRUE(titulo.endsWith("2026   05/03/26")) << titulo.toStdString();
    // The starting data's parameters and switches reached the record and the option variables.
    EXPECT_DOUBLE_EQ(TAp().Iva1, 7);
    EXPECT_DOUBLE_EQ(TAp().Iva2, 16);
    EXPECT_EQ(NombreArticuloLV.texto(), "Si");
    EXPECT_EQ(AlbaranCC.texto(), "Si");
}

TEST_F(EmpresaArranque, UnaBaseQueNoAbreTerminaElPrograma) {
    QFile roto(core::Carpetas::datos() + "EMPRESA26.FDB");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es una base de datos");
    roto.close();
    ModulosDatos modulos;
    QString titulo = "sin cambiar";
    EXPECT_FALSE(PrimeraActivacion(modulos.DMFactu(), titulo));
    EXPECT_TRUE(modulos.DMFactu().FinAplicacion);
    EXPECT_FALSE(modulos.DMFactu().DataFactu.connected());
    EXPECT_EQ(titulo, "sin cambiar");
    ASSERT_FALSE(mensajes->mensajes.empty());
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
}

}  // namespace
