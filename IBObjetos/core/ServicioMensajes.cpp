/*
 * Keeps the message service in force in a function-local static that starts as a RegistroMensajes,
 * so mensaje works even before anything is installed. A RegistroMensajes records every box and
 * answers from its queue or by default.
 */
#include "IBObjetos/core/ServicioMensajes.h"

namespace core {

namespace {
std::unique_ptr<ServicioMensajes>& actual() {
    static std::unique_ptr<ServicioMensajes> servicio = std::make_unique<RegistroMensajes>();
    return servicio;
}
}  // namespace

ServicioMensajes& ServicioMensajes::instancia() { return *actual(); }

void ServicioMensajes::instala(std::unique_ptr<ServicioMensajes> servicio) {
    // Installing null puts a new, empty recorder back rather than leaving no service.
    actual() = servicio ? std::move(servicio) : std::make_unique<RegistroMensajes>();
}

Respuesta RegistroMensajes::muestra(TipoMensaje tipo, const QString& texto, Botones botones,
                                    const QString& titulo) {
    mensajes.push_back({tipo, texto, botones, titulo});
    if (!respuestas.empty()) {
        Respuesta r = respuestas.front();
        // Answers are consumed in order. Example: with respuestas {No}, the first box gets No and
        // the next one gets the default.
        respuestas.erase(respuestas.begin());
        return r;
    }
    // Without a queued answer, Ok for Ok and OkCancel boxes and Si for SiNo and SiNoCancel, so
    // every box is accepted.
    return (botones == Botones::Ok || botones == Botones::OkCancel) ? Respuesta::Ok : Respuesta::Si;
}

QStringList RegistroMensajes::textos() const {
    QStringList l;
    for (const auto& m : mensajes) l << m.texto;
    return l;
}

void RegistroMensajes::limpia() {
    // The answers still queued are also dropped, so they cannot carry over into the next run.
    mensajes.clear();
    respuestas.clear();
}

Respuesta mensaje(TipoMensaje tipo, const QString& texto, Botones botones, const QString& titulo) {
    return ServicioMensajes::instancia().muestra(tipo, texto, botones, titulo);
}

}  // namespace core
