// One catch per user command of the purchase screens: the failure is logged in the purchases
// category and shown in the system's box, and the command answers false.
#pragma once

#include <QString>
#include <exception>

#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

template <class F>
bool Comando(const char* nombre, F&& f) {
    try {
        return f();
    } catch (const fb::Error& e) {
        qCWarning(lcCompras, "%s: %s", nombre, qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "%s: %s", nombre, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    return false;
}
