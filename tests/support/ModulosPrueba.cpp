/*
 * Sets up and takes down the data-module fixture. SetUp fixes the clock and installs a message
 * recorder, keeping a plain pointer to it. It then replaces the print environment with one that
 * declines every question a print asks, and finally connects fresh modules. TearDown undoes this
 * in the opposite order.
 */
#include "tests/support/ModulosPrueba.h"

#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "tests/support/BaseDatosPrueba.h"

namespace pruebas {

QDateTime AhoraPrueba() { return QDateTime(QDate(2026, 3, 5), QTime(12, 0)); }

ConModulosEmpresa::ConModulosEmpresa() = default;
ConModulosEmpresa::~ConModulosEmpresa() = default;

void ConModulosEmpresa::SetUp() {
    core::Reloj::fija(AhoraPrueba());
    auto registro = std::make_unique<core::RegistroMensajes>();
    // The pointer is taken before ownership moves into the service; tests read the recorded
    // messages through it.
    mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    // A company has its standard designs, so a command may print: here no print waits on a
    // window unless the test answers it (the output choice is cancelled, nothing is shown).
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA&) { return static_cast<int>(QDialog::Rejected); };
    // No window is ever shown. A text prompt reports cancel and a file prompt returns an empty
    // name. Opening a written file reports success without opening anything.
    EntornoImp().MuestraVentana = [](QDialog&) {};
    EntornoImp().PideTexto = [](const QString&, const QString&, QString&) { return false; };
    EntornoImp().PideFichero = [](const QString&, const QString&, const QString&) { return QString(); };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    // Connecting comes last, so the modules are made with the clock, messages and print
    // environment already in place.
    Conecta();
}

void ConModulosEmpresa::TearDown() {
    // Opposite order to SetUp: the modules go first, while the print environment and the fixed
    // clock still stand.
    modulos.reset();
    EntornoImpresion::reinicia();
    core::Reloj::libera();
}

void ConModulosEmpresa::Conecta() {
    // The old modules are destroyed before the new ones are made, so two sets never exist at once.
    modulos.reset();
    modulos = std::make_unique<ModulosDatos>();
    fb::Attachment& db = DMFactu().DataFactu;
    // The attachment points at this fixture's private copy of the company.
    db.setDatabaseName(empresa.ruta());
    // The credentials must be set before connect().
    credencialesPrueba(db);
    db.connect();
}

}  // namespace pruebas
