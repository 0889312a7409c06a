// Start of the program: the data modules are created and the main menu's first activation runs.
// Until the main menu and the login exist, a small window shows the company opened and offers the
// screen components on the company's accounts.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/FormularioDemostracion.h"
#include "ClienteServidor/Facturacion/shell/ProgresoPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/TerminacionOrdenada.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/EmbeddedEngine.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/MensajesPantalla.h"

namespace {

// DALMURO_MENSAJES=consola: each box goes to the log (and stderr) and is answered as the tests'
// recorder answers, so the program runs with nobody at the screen.
class MensajesConsola : public core::RegistroMensajes {
public:
    core::Respuesta muestra(core::TipoMensaje tipo, const QString& texto, core::Botones botones,
                            const QString& titulo) override {
        qCInfo(lcShell, "Mensaje: %s", qUtf8Printable(texto));
        return core::RegistroMensajes::muestra(tipo, texto, botones, titulo);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");
    core::FicheroRegistro::instala();
    EntornoUI::preparaAplicacion();

    if (qEnvironmentVariable("DALMURO_MENSAJES") == QLatin1String("consola"))
        core::ServicioMensajes::instala(std::make_unique<MensajesConsola>());
    else
        core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());
    esquema::Progreso::instala(std::make_unique<ProgresoPantalla>());

    // Other copies of the program on this workstation open the same company files side by side.
    fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"));
    // The engine puts its own signal handlers in when it loads; the program's replace them.
    fb::EmbeddedEngine::load();
    TerminacionOrdenada terminacion;

    ModulosDatos modulos;
    TDMFactu& dm = modulos.DMFactu();
    QString titulo = QStringLiteral("Gestión Comercial");
    try {
        // What stopped the start was told to the user already; a signal meanwhile ends it too.
        if (!PrimeraActivacion(dm, titulo)) return terminacion.senal() ? 0 : 1;
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, TDMFactu::TextoErrorConexion(dm.DataFactu.databaseName(), e));
        return 1;
    }
    // A signal during the start ends it here, as a close would.
    if (terminacion.senal()) return 0;
    qCInfo(lcShell, "Empresa abierta: %s", qUtf8Printable(dm.DataFactu.databaseName()));
    const QString texto =
        QString("Empresa %1\nBase de datos %2\nPeriodo %3, fecha de trabajo %4")
            .arg(TAp().NombreEmpresa, dm.DataFactu.databaseName(), TAp().Periodo, TAp().FechaTrabajo.texto());
    QWidget ventana;
    ventana.setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel(texto));
    auto* componentes = new QPushButton(QStringLiteral("Componentes de pantalla"));
    componentes->setEnabled(dm.DataFactu.connected());
    QObject::connect(componentes, &QPushButton::clicked, &ventana, [&] {
        try {
            FormularioDemostracion f(&dm.DataFactu, &ventana);
            f.exec();
        } catch (const fb::Error& e) {
            core::mensaje(core::TipoMensaje::Error, e.message());
        }
    });
    capa->addWidget(componentes);
    ventana.resize(640, 200);
    ventana.show();
    terminacion.BuclePrincipal();
    return app.exec();
}
