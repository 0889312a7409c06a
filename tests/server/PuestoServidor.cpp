/*
 * Sets up one worker process. The constructor fixes the clock to the test's time and installs a
 * message registry before it builds the data modules. Conecta attaches those modules to the
 * company copy and checks its period. EsperaAdelante and Dice talk to the parent over stdin and
 * stdout. The destructor disconnects the modules and releases the clock.
 */
#include "tests/server/PuestoServidor.h"

#include <QFile>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

PuestoServidor::PuestoServidor() {
    core::Reloj::fija(AhoraPrueba());
    auto registro = std::make_unique<core::RegistroMensajes>();
    // The message service owns the registry after the move, so this pointer does not own it;
    // Mensajes reads the texts through it.
    mensajes_ = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    // The modules after the clock and the messages, as the program makes them.
    modulos_ = std::make_unique<ModulosDatos>();
}

PuestoServidor::~PuestoServidor() {
    // Checked first, so a worker that never got as far as Conecta skips the disconnect.
    if (DMFactu().DataFactu.connected()) DMFactu().DataFactu.disconnect();
    core::Reloj::libera();
}

::testing::AssertionResult PuestoServidor::Conecta(const QString& base, const char* periodo) {
    ::testing::AssertionResult conectado = ConectaModulosPuesto(base);
    if (!conectado) return conectado;
    if (TAp().Periodo != QString::fromLatin1(periodo))
        return ::testing::AssertionFailure() << "El periodo de la empresa es " << TAp().Periodo.toStdString()
                                             << ", no " << periodo;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PuestoServidor::EsperaAdelante(const char* listo) {
    std::fputs(listo, stdout);
    // Flushed because stdout to the parent is a pipe: without it the ready line could sit in the
    // buffer while this process blocks on stdin, and the parent would wait forever.
    std::fflush(stdout);
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "Sin entrada estándar";
    // The line's content is ignored; any line, such as the "\n" from Adelante, counts as the go.
    entrada.readLine();
    return ::testing::AssertionSuccess();
}

void PuestoServidor::Dice(const char* prefijo, const QStringList& numeros) {
    // With prefijo "N:" and numbers {"1","2"} this prints "N:1,2", the form Dichos splits back.
    std::printf("%s%s\n", prefijo, qUtf8Printable(numeros.join(',')));
    std::fflush(stdout);
}

QString PuestoServidor::Mensajes() const { return mensajes_->textos().join(" | "); }

}  // namespace pruebas
