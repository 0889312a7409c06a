// A test on the data modules over a private copy of the template company: the clock set, the
// message boxes recorded, and the modules made and connected to the company as the start-up leaves
// them. A fixture that needs more calls SetUp and TearDown of this one around its own.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "tests/support/EmpresaPrueba.h"

class ModulosDatos;

namespace core {
class RegistroMensajes;
}

namespace pruebas {

// The moment the company tests run at unless they set another: a working day of the period.
QDateTime AhoraPrueba();

class ConModulosEmpresa : public ::testing::Test {
protected:
    ConModulosEmpresa();
    ~ConModulosEmpresa() override;

    void SetUp() override;     // the clock at AhoraPrueba(), a recorder of messages, Conecta()
    void TearDown() override;  // the modules go, the clock runs again

    // New modules connected to the company; the old ones go first.
    void Conecta();

    EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

}  // namespace pruebas
