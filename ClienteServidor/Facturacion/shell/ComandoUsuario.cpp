/*
 * Runs a user command inside one try block, with an optional wait cursor. On failure it logs the
 * text under the caller's category, shows it in an error box and returns false.
 */
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QApplication>
#include <exception>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace shell {

namespace {

// The hourglass for the command's life, whichever way it ends.
class Espera {
public:
    explicit Espera(bool activa) : activa_(activa) {
        if (activa_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Espera() {
        if (activa_) QApplication::restoreOverrideCursor();
    }
    // Copying is deleted so the cursor is restored exactly once for each time it was set.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    bool activa_;
};

void Falla(QMessageLogger::CategoryFunction categoria, const char* nombre, const QString& fallo,
           const AvisoComando& aviso) {
    qCWarning(categoria, "%s: %s", nombre, qUtf8Printable(fallo));
    QString texto = aviso.Texto;
    // An empty Texto shows the failure alone. With ConFallo the failure is appended with no
    // separator, so "No se grabó: " and "disk full" read "No se grabó: disk full".
    if (texto.isEmpty())
        texto = fallo;
    else if (aviso.ConFallo)
        texto += fallo;
    core::mensaje(core::TipoMensaje::Error, texto);
}

}  // namespace

bool EjecutaComando(QMessageLogger::CategoryFunction categoria, const char* nombre, const std::function<void()>& orden,
                    const AvisoComando& aviso) {
    QString fallo;
    {
        // The hourglass is gone before the box is shown.
        Espera espera(aviso.Espera);
        try {
            orden();
            return true;
        } catch (const fb::Error& e) {
            fallo = e.message();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
    }
    Falla(categoria, nombre, fallo, aviso);
    return false;
}

}  // namespace shell
