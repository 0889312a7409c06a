// The code-table forms reach the menus and searches through the form registry under their class
// names; some cards are one class under several names.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RegistroAreaPrueba.h"

namespace {

// Needs nothing beyond the company modules and the captured message service that the base class
// provides.
class EmpresaRegistroTablas : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaRegistroTablas, RegistraCadaFormaConSuNombre) {
    // Cards that one class serves under several names.
    const QMap<QString, QString> compartidas{{"THFORMATO", "THAZULEJOCODIGO"},
                                             {"THCOLOR", "THAZULEJOCODIGO"},
                                             {"THCALIDAD", "THAZULEJOCODIGO"},
                                             {"THCENTROCOSTE", "FICHAENTERASENCILLA"},
                                             {"THGASTOSAUTONOMOS", "FICHAENTERASENCILLA"},
                                             {"THLINEASPRODUCCION", "FICHAENTERASENCILLA"},
                                             {"THMAQUINASPRODUCCION", "FICHAENTERASENCILLA"},
                                             {"THTIPOINCIDENCIA", "FICHAENTERASENCILLA"},
                                             {"THAREAINCIDENCIA", "FICHAENTERASENCILLA"}};
    // Every table form name is listed together with the registering function RegistraFormasTablas
    // and the shared-class map, so the check can match each name to its class.
    pruebas::CompruebaRegistroArea({"THAGENCIASTTE",    "THALMACENES",
                                    "THAREAINCIDENCIA", "THBANCO",
                                    "THCALIDAD",        "THCENTROCOSTE",
                                    "THCHICOS",         "THCOLOR",
                                    "THCONCEPTOS",      "THDIVISAS",
                                    "THFORMASDEPAGO",   "THFORMATO",
                                    "THFORMATOPRO",     "THGASTOSAUTONOMOS",
                                    "THGRAFICOS",       "THLINEASPRODUCCION",
                                    "THMAESTROCUENTAS", "THMAQUINASPRODUCCION",
                                    "THMODELO",         "THNUEVOPLAN",
                                    "THREMUNERACIONES", "THTABLAS",
                                    "THTARIFASPRECIO",  "THTARIFASTANTO",
                                    "THTIPOINCIDENCIA", "THVEHICULO",
                                    "THZONAVENTA",      "TLREMUNERACIONES"},
                                   RegistraFormasTablas, compartidas);
    // Registration must raise no message at all; if it does, every message text is joined with " |
    // " into the failure output.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

}  // namespace
