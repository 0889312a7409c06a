// The common ground of the menu-dispatch tests: a message recorder, the data modules, the
// administrator logged in for period 2026, and a dispatch over a bare main window. Each suite
// sets how its fake forms are shown and registered.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"

namespace pruebas {

class DespachoPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        modulos = std::make_unique<ModulosDatos>();
        TAp().PerfilUsuario = "Administrador";
        TAp().Periodo = "2026";
        despacho = std::make_unique<DespachoMenu>(DMFactu(), &principal);
    }
    void TearDown() override {
        despacho.reset();
        registros.clear();
        LiberaCerradas();
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    }
    void LiberaCerradas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class Forma>
    Forma* InstanciaDe(const QString& clase) {
        return static_cast<Forma*>(despacho->Instancia(clase));
    }

    CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    QWidget principal;
    std::unique_ptr<DespachoMenu> despacho;
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros;
};

}  // namespace pruebas
