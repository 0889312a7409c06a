// A test on a hub window over the template company: full edition off, the administrator's profile,
// and at the end the hub closed, with what it left to delete later, before the modules go.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

template <class Hub>
class ConHubEmpresa : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
    }
    void TearDown() override {
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    std::unique_ptr<Hub> hub;
};

}  // namespace pruebas
