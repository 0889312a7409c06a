// In a worker of ConPuestosServidor: the clock fixed, the messages recorded, its own data modules
// on the copy the parent names, the go awaited and the numbers it made told, one line.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

class ModulosDatos;
namespace core {
class RegistroMensajes;
}

namespace pruebas {

class PuestoServidor {
public:
    PuestoServidor();
    // The modules disconnected and the clock released, even when the worker stopped half way.
    ~PuestoServidor();
    PuestoServidor(const PuestoServidor&) = delete;
    PuestoServidor& operator=(const PuestoServidor&) = delete;

    // Its data modules on base ("host/port:path"), whose working period must be periodo.
    ::testing::AssertionResult Conecta(const QString& base, const char* periodo);
    // Prints listo and waits for the parent's go on stdin.
    ::testing::AssertionResult EsperaAdelante(const char* listo);
    // One line: prefijo and the numbers joined by commas.
    static void Dice(const char* prefijo, const QStringList& numeros);
    // What the system said through the message service, joined by " | ".
    QString Mensajes() const;

private:
    core::RegistroMensajes* mensajes_ = nullptr;
    std::unique_ptr<ModulosDatos> modulos_;
};

}  // namespace pruebas
