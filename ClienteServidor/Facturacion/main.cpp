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
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/MensajesPantalla.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");
    core::FicheroRegistro::instala();

    core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());

    ModulosDatos modulos;
    TDMFactu& dm = modulos.DMFactu();
    QString titulo = QStringLiteral("Gestión Comercial");
    QString texto;
    try {
        if (PrimeraActivacion(dm, titulo))
            texto =
                QString("Empresa %1\nBase de datos %2\nPeriodo %3, fecha de trabajo %4")
                    .arg(TAp().NombreEmpresa, dm.DataFactu.databaseName(), TAp().Periodo, TAp().FechaTrabajo.texto());
    } catch (const fb::Error& e) {
        // Shown in the window below; the log keeps it for whoever is asked to look.
        qCWarning(lcShell, "Error en Conexión: %s", qUtf8Printable(e.message()));
        texto = "Error en Conexión ...\n" + e.message();
    }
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
    return app.exec();
}
