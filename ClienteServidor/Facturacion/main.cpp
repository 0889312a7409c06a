// Start of the program: the data modules are created and the main menu's first activation runs.
// Until the main menu and the login exist, a small window shows the company opened and what the
// start-up said.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

int main(int argc, char** argv) {
    // Without TZ, the C library looks at /etc/localtime again for every local time it builds.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");

    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));

    ModulosDatos modulos;
    TDMFactu& dm = modulos.DMFactu();
    QString titulo = QStringLiteral("Gestión Comercial");
    QString texto;
    try {
        if (PrimeraActivacion(dm, titulo))
            texto = QString("Empresa %1\nBase de datos %2\nPeriodo %3, fecha de trabajo %4")
                        .arg(TAp().NombreEmpresa, dm.DataFactu.databaseName(), TAp().Periodo,
                             TAp().FechaTrabajo.texto());
    } catch (const fb::Error& e) {
        texto = "Error en Conexión ...\n" + e.message();
    }
    // What the routines told the user goes into the window until message boxes exist.
    for (const auto& m : mensajes->mensajes) texto += "\n" + m.texto;

    QWidget ventana;
    ventana.setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel(texto));
    ventana.resize(640, 200);
    ventana.show();
    return app.exec();
}
