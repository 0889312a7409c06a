// The sales forms reach the menus and searches through the form registry under their class names.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RegistroAreaPrueba.h"

namespace {

class EmpresaRegistroVentas : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaRegistroVentas, RegistraCadaFormaConSuNombre) {
    pruebas::CompruebaRegistroArea({"THALBARANESFACTURAS", "THANTICIPOSPEDIDOS", "THCAMBIALOTES", "THDATOSTESORERIA",
                                    "THESTUDIOS", "THOBSERVACIONES", "THSALIDASFILTRO", "THVENTANATEXTOS",
                                    "THVERLINEASARTICULOCOMODIN", "TLDOCUMENTOVENTA"},
                                   RegistraFormasVentas);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

}  // namespace
