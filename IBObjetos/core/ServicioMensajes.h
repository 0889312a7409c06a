// The one way the system shows a message box. Windows install the widget implementation at start;
// tests install a recorder that answers as the test says, so no test ever waits on a window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace core {

enum class TipoMensaje { Informacion, Aviso, Error, Confirmacion };
enum class Botones { Ok, OkCancel, SiNo, SiNoCancel };
enum class Respuesta { Ok, Cancel, Si, No };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual Respuesta muestra(TipoMensaje tipo, const QString& texto, Botones botones,
                              const QString& titulo) = 0;

    // The service in force; without one installed, a recorder that answers Ok/Si.
    static ServicioMensajes& instancia();
    static void instala(std::unique_ptr<ServicioMensajes> servicio);
};

// Keeps every message shown and answers from a queue (default Ok for Ok boxes, Si otherwise).
class RegistroMensajes : public ServicioMensajes {
public:
    struct Mensaje {
        TipoMensaje tipo;
        QString texto;
        Botones botones;
        QString titulo;
    };
    Respuesta muestra(TipoMensaje tipo, const QString& texto, Botones botones,
                      const QString& titulo) override;

    std::vector<Mensaje> mensajes;
    std::vector<Respuesta> respuestas;  // taken from the front, one per box
    QStringList textos() const;
    void limpia();
};

// Shorthands used across the system.
Respuesta mensaje(TipoMensaje tipo, const QString& texto, Botones botones = Botones::Ok,
                  const QString& titulo = QString());

}  // namespace core
