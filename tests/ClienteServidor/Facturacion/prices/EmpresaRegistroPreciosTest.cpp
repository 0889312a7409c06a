// The price and article forms reach the menus and searches through the form registry under their
// class names.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RegistroAreaPrueba.h"

namespace {

class EmpresaRegistroPrecios : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaRegistroPrecios, RegistraCadaFormaConSuNombre) {
    pruebas::CompruebaRegistroArea({"THARTICULOSALMACENES", "THARTICULOSMULTIALMACENESEDICION", "THARTICULOSULTRARAPIDO",
                                    "THAZULEJO", "THBUSCARCOMPUESTO", "THBUSCARESCANDALLOS", "THDISCOS",
                                    "THESCANDALLOS", "THGENERATARIFAS", "THMREFERENCIASCLIENTES", "THMULTICODIGOS",
                                    "THPRECIOSESPECIALES", "THREFERENCIASCLIENTES", "TLTARIFAS"},
                                   RegistraFormasPrecios);
    // The tariff listing says so on a machine without a printer; nothing else is told.
    QStringList textos = mensajes->textos();
    textos.removeAll(QStringLiteral("Parece que no tiene Instalada una Impresora ...."));
    EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
}

}  // namespace
