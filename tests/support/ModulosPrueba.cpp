#include "tests/support/ModulosPrueba.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/BaseDatosPrueba.h"

namespace pruebas {

QDateTime AhoraPrueba() { return QDateTime(QDate(2026, 3, 5), QTime(12, 0)); }

ConModulosEmpresa::ConModulosEmpresa() = default;
ConModulosEmpresa::~ConModulosEmpresa() = default;

void ConModulosEmpresa::SetUp() {
    core::Reloj::fija(AhoraPrueba());
    auto registro = std::make_unique<core::RegistroMensajes>();
    mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    Conecta();
}

void ConModulosEmpresa::TearDown() {
    modulos.reset();
    core::Reloj::libera();
}

void ConModulosEmpresa::Conecta() {
    modulos.reset();
    modulos = std::make_unique<ModulosDatos>();
    fb::Attachment& db = DMFactu().DataFactu;
    db.setDatabaseName(empresa.ruta());
    credencialesPrueba(db);
    db.connect();
}

}  // namespace pruebas
