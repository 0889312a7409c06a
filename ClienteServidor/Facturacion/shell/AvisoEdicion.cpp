/*
 * Asks a laboratory-edition workstation, until it answers, whether it wants the standard menu, and
 * records the answer in that workstation's ini file through QSettings in the program's ini format.
 */
#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"

#include <QDir>
#include <QSettings>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"

namespace {

// Both keys live in [System]. The question stops once EdicionCompleta has any value or
// AvisoEdicion holds exactly "Si".
const QString kEdicion = QStringLiteral("System/EdicionCompleta");
const QString kAvisado = QStringLiteral("System/AvisoEdicion");

}  // namespace

QString TextoAvisoEdicion(const QString& ficheroIni) {
    return QStringLiteral(
               "Está trabajando con el menú de Laboratorio ...\n\n"
               "¿Quiere el menú estándar? Se guarda como\n"
               "    EdicionCompleta=0\n"
               "en la sección [System] del fichero\n"
               "    %1\n"
               "y se aplica al volver a arrancar el programa.")
        .arg(QDir::toNativeSeparators(ficheroIni));
}

bool AvisaEdicionLaboratorio(const QString& ficheroIni, bool laboratorio) {
    if (!laboratorio) return false;
    QSettings ini(ficheroIni, fb::IniFile::format());
    // A workstation that wrote its edition has chosen it.
    if (ini.contains(kEdicion) || ini.value(kAvisado).toString() == QLatin1String("Si")) return false;
    const core::Respuesta r =
        core::mensaje(core::TipoMensaje::Confirmacion, TextoAvisoEdicion(ficheroIni), core::Botones::SiNo);
    // Only "Si" writes the edition. Any other answer just marks the notice as given, so the
    // laboratory menu stays.
    if (r == core::Respuesta::Si)
        ini.setValue(kEdicion, QStringLiteral("0"));
    else
        ini.setValue(kAvisado, QStringLiteral("Si"));
    // sync writes the file now so that status() reports whether this write reached it.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha podido grabar el fichero\n    %1").arg(QDir::toNativeSeparators(ficheroIni)));
    // True once asked, even when the file could not be written.
    return true;
}
