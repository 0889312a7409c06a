// The message service on screen: the system's message boxes as QMessageBox, installed by the
// program at start (tests keep the recorder).
#pragma once

#include "IBObjetos/core/ServicioMensajes.h"

class MensajesPantalla : public core::ServicioMensajes {
public:
    core::Respuesta muestra(core::TipoMensaje tipo, const QString& texto, core::Botones botones,
                            const QString& titulo) override;

    // A warning whose text says that something went well ("... Satisfactoriamente ...",
    // "... Correctamente ...", "... con Exito ..."): the system sends its success notices as
    // warnings, and the box shows them with the information icon.
    static bool EsTextoExito(const QString& texto);
};
