// What a run threw, for the tests that check a refusal or a failure: the message to show, the
// database's reason behind it and whether it was a refusal. Nothing thrown: Fallo stays false.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"

namespace pruebas {

struct TFalloRun {
    bool Fallo = false;
    bool Rechazo = false;
    QString Mensaje, Motivo;
};

template <class F>
TFalloRun Falla(F&& Run) {
    try {
        Run();
    } catch (const negocio::Rechazo& e) {
        return {true, true, e.message(), QString()};
    } catch (const negocio::FalloRun& e) {
        return {true, false, e.message(), e.Motivo()};
    } catch (const fb::Error& e) {
        return {true, false, e.message(), QString()};
    }
    return {};
}

}  // namespace pruebas
