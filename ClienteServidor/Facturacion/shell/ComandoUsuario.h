// The one runner of user commands (button, key, menu item): what fails under a command is caught
// here once, logged in the caller's category with the command's name and shown in the system's
// box; the caller learns whether the command ran. Nothing below a command shows its own failure.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace shell {

// What the box says when the command fails, and how it runs.
struct AvisoComando {
    AvisoComando(QString texto = QString(), bool conFallo = false, bool espera = false)
        : Texto(std::move(texto)), ConFallo(conFallo), Espera(espera) {}
    QString Texto;          // the caller's Spanish text; empty: the failure's own text
    bool ConFallo = false;  // the failure's own text after the caller's
    bool Espera = false;    // the hourglass while the command runs
};

// True when the command ran to its end; false when it failed (already shown and logged).
bool EjecutaComando(QMessageLogger::CategoryFunction categoria, const char* nombre, const std::function<void()>& orden,
                    const AvisoComando& aviso = {});

// The same for a command that answers itself: its answer, false when it failed.
template <class F>
requires std::is_same_v < std::invoke_result_t<F&>,
bool > bool EjecutaComando(QMessageLogger::CategoryFunction categoria, const char* nombre, F&& orden,
                           const AvisoComando& aviso = {}) {
    bool respuesta = false;
    const bool hecho = EjecutaComando(categoria, nombre, std::function<void()>([&] { respuesta = orden(); }), aviso);
    return hecho && respuesta;
}

// A QString name for the commands named at run time (menu captions).
inline bool EjecutaComando(QMessageLogger::CategoryFunction categoria, const QString& nombre,
                           const std::function<void()>& orden, const AvisoComando& aviso = {}) {
    return EjecutaComando(categoria, qUtf8Printable(nombre), orden, aviso);
}

}  // namespace shell
