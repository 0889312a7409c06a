/*
 * Asks through the message service whether to save, drop or keep a window's changes, and maps the
 * answer onto Salida.
 */
#include "IBObjetos/core/PreguntaSalida.h"

#include "IBObjetos/core/ServicioMensajes.h"

namespace core {

QString TextoPreguntaSalida() { return QStringLiteral("Desea Ud. Grabar las Modificaciones Realizadas ..."); }

Salida PreguntaSalida() {
    switch (mensaje(TipoMensaje::Confirmacion, TextoPreguntaSalida(), Botones::SiNoCancel)) {
        case Respuesta::Si: return Salida::Grabar;
        case Respuesta::No: return Salida::Descartar;
        // Any answer but Si or No means stay.
        default: return Salida::Quedarse;
    }
}

}  // namespace core
