// Start of the program: the log, the database engine shared with the other copies on this
// workstation, the forms built so far, and the program block (data modules, main window, loop).
#include <QApplication>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/db/EmbeddedEngine.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");
    // Before the log and the engine write their first file.
    core::Carpetas::protege();
    core::FicheroRegistro::instala();

    // Other copies of the program on this workstation open the same company files side by side.
    fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"));
    // The engine puts its own signal handlers in when it loads; the program's replace them.
    fb::EmbeddedEngine::load();

    RegistraFormasPrograma();
    Programa programa;
    return programa.Ejecuta();
}
