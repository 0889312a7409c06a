// Start of the program. Until the main menu exists, a small window opens the default company
// database of this workstation (embedded), creating it on first start, and says which it is.
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"

namespace {

QString abreBaseDatos(fb::Attachment& db) {
    const QString ruta = core::Carpetas::datos() + "EMPRESA" + core::Reloj::hoy().toString("yy") + ".FDB";
    const fb::Credentials c = fb::Credentials::administrator(core::Carpetas::compartidos() + "Dalmuro.Ini");
    db.setDatabaseName(ruta);
    db.setCredentials(c.user, c.password);
    const bool nueva = !QFileInfo::exists(ruta);
    if (nueva) db.createDatabase();
    else db.connect();
    fb::Statement s(&db);
    s.setSql("select mon$sql_dialect, rdb$character_set_name from mon$database, rdb$database");
    s.execQuery();
    const QString texto = QString("%1 la base de datos\n%2\n(dialecto %3, juego de caracteres %4)")
                              .arg(nueva ? "Creada" : "Abierta", ruta, s.field(0).asString(),
                                   s.field(1).asString().trimmed());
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
    fb::Attachment db;
    QString texto;
    try {
        texto = abreBaseDatos(db);
    } catch (const fb::Error& e) {
        texto = "Error en Conexión ...\n" + e.message();
    }
    QWidget ventana;
    ventana.setWindowTitle("Gestión Comercial");
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel(texto));
    ventana.resize(520, 160);
    ventana.show();
    return app.exec();
}
