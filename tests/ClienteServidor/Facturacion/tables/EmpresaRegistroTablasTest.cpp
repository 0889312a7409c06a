// The code-table forms reach the menus and searches through the form registry: the area registers
// each of its forms under its class name and nothing else, and each name makes that form on the
// company's data modules.
#include <gtest/gtest.h>

#include <QMap>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaRegistroTablas : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaRegistroTablas, RegistraCadaFormaConSuNombre) {
    QStringList esperadas{"THAGENCIASTTE",    "THALMACENES",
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
                          "THZONAVENTA",      "TLREMUNERACIONES"};
    RegistroFormularios& r = RegistroFormularios::instancia();
    for (const QString& c : esperadas) r.Quita(c);
    const QStringList antes = r.Clases();
    RegistraFormasTablas();
    QStringList nuevas;
    for (const QString& c : r.Clases())
        if (!antes.contains(c)) nuevas << c.toUpper();
    nuevas.sort();
    esperadas.sort();
    EXPECT_EQ(nuevas, esperadas);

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
    for (const QString& c : esperadas) {
        SCOPED_TRACE(c.toStdString());
        std::unique_ptr<QWidget> w(r.Crea(c));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()).toUpper(), compartidas.value(c, c));
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

}  // namespace
