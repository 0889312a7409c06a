// The customer windows that "Mantenimiento Tablas" opens on the customer current in the customers
// view: the real special-prices and references windows, with their own "Cliente" set to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture: registers the table and price forms so the hub can create its windows by class name,
// gives the user the "Administrador" profile, and adds customer 25 (account 430000025) as the only
// row of the customers view, so it is the current customer when Edita runs.
class EmpresaTablasClientes : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasTablas();
        RegistraFormasPrecios();
        TAp().PerfilUsuario = "Administrador";
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
            "values( '430000025', 25, 'CLI', 'CLIENTE VEINTICINCO' )");
        // The view is closed and its transaction rolled back before the select is replaced, so
        // that open() runs the new query instead of keeping rows read earlier.
        TIBDataGet& v = DMVistas().VClientes;
        v.close();
        if (v.transaction()->active()) v.transaction()->rollback();
        v.selectSql = QStringList{"select * from VClientes where Codigo = 25"};
        v.open();
    }
    void TearDown() override {
        // Dialogs closed during the test are deleted later; their deferred deletes are flushed
        // here while the modules still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }
};

TEST_F(EmpresaTablasClientes, PreciosYReferenciasDelClienteActual) {
    ASSERT_FALSE(DMVistas().VClientes.isEmpty());
    // Each query kind names the window Edita must open: 17 the special prices and 19 the customer
    // references.
    const std::pair<int, const char*> casos[] = {{17, "THPRECIOSESPECIALES"}, {19, "THREFERENCIASCLIENTES"}};
    for (const auto& [tipo, clase] : casos) {
        SCOPED_TRACE(tipo);
        THTABLAS hub;
        QString abierta, nombre;
        QVariant cliente;
        // No modal loop runs: the runner records the class, the "Cliente" property and the
        // ECliente text, then answers Rejected.
        hub.EjecutaDialogo = [&](QDialog& d) {
            abierta = d.metaObject()->className();
            cliente = d.property("Cliente");
            if (auto* e = d.findChild<QLineEdit*>("ECliente")) nombre = e->text().trimmed();
            return int(QDialog::Rejected);
        };
        // Edita reads TipoConsulta to choose the window, so it is set before the call.
        DMFactu().TipoConsulta = quint8(tipo);
        hub.Comandos().Edita();
        EXPECT_EQ(abierta, clase);
        EXPECT_EQ(cliente.toInt(), 25);
        EXPECT_EQ(nombre, "CLIENTE VEINTICINCO");
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    }
}

}  // namespace
