// The context of the data-module set a test has made, for the stand-in screens that give their
// parts one: made again when the test makes a new set.
#pragma once

#include <optional>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"

namespace pruebas {

class ContextoActual {
public:
    const ContextoPantalla& operator()() const {
        ModulosDatos* modulos = ModulosDatos::instancia();
        if (!modulos) throw std::logic_error("Módulos de datos no creados");
        if (!contexto_ || &contexto_->Modulos() != modulos) contexto_.emplace(*modulos);
        return *contexto_;
    }

private:
    mutable std::optional<ContextoPantalla> contexto_;
};

}  // namespace pruebas
