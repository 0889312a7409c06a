// The sales forms reach the menus and searches through the form registry: the area registers
// each of its forms under its class name and nothing else, and each name makes that form on the
// company's data modules.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>

#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaRegistroVentas : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaRegistroVentas, RegistraCadaFormaConSuNombre) {
    QStringList esperadas{"THALBARANESFACTURAS", "THANTICIPOSPEDIDOS", "THCAMBIALOTES",
                          "THDATOSTESORERIA",    "THESTUDIOS",         "THOBSERVACIONES",
                          "THSALIDASFILTRO",     "THVENTANATEXTOS",    "THVERLINEASARTICULOCOMODIN",
                          "TLDOCUMENTOVENTA"};
    RegistroFormularios& r = RegistroFormularios::instancia();
    for (const QString& c : esperadas) r.Quita(c);
    const QStringList antes = r.Clases();
    RegistraFormasVentas();
    QStringList nuevas;
    for (const QString& c : r.Clases())
        if (!antes.contains(c)) nuevas << c.toUpper();
    nuevas.sort();
    esperadas.sort();
    EXPECT_EQ(nuevas, esperadas);

    for (const QString& c : esperadas) {
        SCOPED_TRACE(c.toStdString());
        std::unique_ptr<QWidget> w(r.Crea(c));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()).toUpper(), c);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

}  // namespace
