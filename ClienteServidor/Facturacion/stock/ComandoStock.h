// One catch per user command of the stock screens: the failure is logged in the stock category
// and shown in the system's box, and the command answers false.
#pragma once

#include <QString>
#include <exception>

#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

template <class F>
bool ComandoStock(const char* nombre, F&& f, const QString& mensaje = QString()) {
    try {
        return f();
    } catch (const fb::Error& e) {
        qCWarning(lcStock, "%s: %s", nombre, qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, mensaje.isEmpty() ? e.message() : mensaje);
    } catch (const std::exception& e) {
        qCWarning(lcStock, "%s: %s", nombre, e.what());
        core::mensaje(core::TipoMensaje::Error, mensaje.isEmpty() ? QString::fromUtf8(e.what()) : mensaje);
    }
    return false;
}
