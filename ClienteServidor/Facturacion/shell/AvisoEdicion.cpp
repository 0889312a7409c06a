#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"

#include <QDir>
#include <QSettings>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"

namespace {

const QString kEdicion = QStringLiteral("System/EdicionCompleta");
const QString kAvisado = QStringLiteral("System/AvisoEdicion");

}  // namespace

QString TextoAvisoEdicion(const QString& ficheroIni) {
    return QStringLiteral(
               "Está trabajando con el menú de Laboratorio ...\n\n"
               "Para el menú estándar, ponga\n"
               "    EdicionCompleta=0\n"
               "en la sección [System] del fichero\n"
               "    %1\n"
               "y vuelva a arrancar el programa.")
        .arg(QDir::toNativeSeparators(ficheroIni));
}

bool AvisaEdicionLaboratorio(const QString& ficheroIni, bool laboratorio) {
    if (!laboratorio) return false;
    QSettings ini(ficheroIni, fb::IniFile::format());
    // A workstation that wrote its edition has chosen it.
    if (ini.contains(kEdicion) || ini.value(kAvisado).toString() == QLatin1String("Si")) return false;
    core::mensaje(core::TipoMensaje::Informacion, TextoAvisoEdicion(ficheroIni));
    ini.setValue(kAvisado, QStringLiteral("Si"));
    return true;
}
