// One user command of a counter window: a failure is shown once in the system's box and logged.
#pragma once

#include <QString>
#include <exception>

#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/core/ServicioMensajes.h"

template <class F>
void OrdenPos(const char* nombre, F&& trabajo) {
    try {
        trabajo();
    } catch (const std::exception& e) {
        qCWarning(lcPos) << nombre << "fallido:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}
