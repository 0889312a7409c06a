// Start of the program. Until the main menu exists, a small window opens the default company
// database of this workstation (embedded), building it as a new company on first start, and says
// which it is.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"

namespace {

QString abreEmpresa(esquema::ContextoEsquema& ctx) {
    const QString fichero = "EMPRESA" + core::Reloj::hoy().toString("yy") + ".FDB";
    if (!esquema::CreaBaseDatosEmpresa(ctx, fichero)) return QString();
    fb::Statement s(&ctx.DataFactu);
    s.setSql("select (select count(*) from rdb$relations where coalesce(rdb$system_flag, 0) = 0), "
             "(select count(*) from Configuracion) from rdb$database");
    s.execQuery();
    const QString texto = QString("Base de datos de la empresa\n%1\n%2 tablas, %3 parámetros")
                              .arg(ctx.NombreCompleto(fichero), s.field(0).asString(), s.field(1).asString());
    s.close();
    s.transaction()->commit();
    return texto;
}

}  // namespace

int main(int argc, char** argv) {
    // Without TZ, the C library looks at /etc/localtime again for every local time it builds.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dalmuro");

    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));

    esquema::ContextoEsquema ctx;
    QString texto;
    try {
        texto = abreEmpresa(ctx);
    } catch (const fb::Error& e) {
        texto = "Error en Conexión ...\n" + e.message();
    }
    // What the routines told the user goes into the window until message boxes exist.
    for (const auto& m : mensajes->mensajes) texto += "\n" + m.texto;

    QWidget ventana;
    ventana.setWindowTitle("Gestión Comercial");
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel(texto));
    ventana.resize(560, 180);
    ventana.show();
    return app.exec();
}
