// The tables hub opens the code changes of the utilities window: "Cambio Códigos" on the accounts
// page with the current account, its number and kind, on the vehicles page with the current plate,
// nothing on other pages; the renumbering items open the grid of customer or supplier accounts.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambiaCodigoVelmorg.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"

namespace {

// Account 430000001 with customer number 5 and vehicle 1234ABC give the hub rows to start from.
// The dialog runner is replaced: each dialog must be a THVARIOSFACTURACION, is handed to alAbrir
// while still open, is counted in abiertas and is closed as Rejected without being shown.
class EmpresaTablasCambioCodigos : public pruebas::ConHubEmpresa<THTABLAS> {
protected:
    void SetUp() override {
        ConHubEmpresa::SetUp();
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "430000001"}, {"Denominacion", "CLIENTE UNO"}, {"Periodo", "2026"}});
        // The customer number 5 set here is what the code-change page must show in ECodigoOrigen.
        empresa.ejecuta("update Cuentas set Codigo = 5 where CodigoCuentas = '430000001'");
        empresa.ejecuta(
            "insert into Vehiculo( CodigoFlota, Denominacion, Matricula ) values( 1, 'FURGONETA', '1234ABC' )");
        hub = std::make_unique<THTABLAS>();
        hub->EjecutaDialogo = [this](QDialog& d) {
            auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
            EXPECT_NE(v, nullptr);
            if (v && alAbrir) alAbrir(*v);
            ++abiertas;
            return int(QDialog::Rejected);
        };
    }
    // The row of the page's list with that value in that column made current.
    void Situa(int tipo, const char* columna, const QString& valor) {
        // ConjuntoTipo gives the list of the hub page opened just before, and the located row
        // becomes the one the hub reads as current.
        TIBDataGet* d = hub->ConjuntoTipo(tipo);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->locate(QLatin1String(columna), fb::Value(valor)));
    }

    // Registers the utilities window under the name THVARIOSFACTURACION, so the hub can build it
    // by that name while the fixture lives.
    RegistroFormularios::Temporal varios_{"THVARIOSFACTURACION",
                                          [](QWidget* p) -> QWidget* { return new THVARIOSFACTURACION(p); }};
    std::function<void(THVARIOSFACTURACION&)> alAbrir;
    int abiertas = 0;
};

}  // namespace

TEST_F(EmpresaTablasCambioCodigos, CambioDeLaCuentaOMatriculaDeLaFila) {
    ASSERT_TRUE(hub->EjecutaAccion("Cuentas Contabilidad"));
    Situa(8, "CodigoCuentas", "430000001");
    // Inside the open dialog the accounts page must start on the code-change tab with the current
    // account, its number 5, kind "CLI" and CuentaBusqueda set. The new account is then typed,
    // checked and applied before the dialog closes.
    alAbrir = [&](THVARIOSFACTURACION& v) {
        EXPECT_EQ(v.PVariosFacturacion->currentWidget(), v.TabCambioCodigos);
        PestanaCambioCodigos& p = *v.TabCambioCodigos;
        EXPECT_EQ(p.ECuentaOrigen->text(), "430000001");
        EXPECT_EQ(p.ECodigoOrigen->text(), "5");
        EXPECT_FALSE(p.ECodigoOrigen->isHidden());
        EXPECT_EQ(v.TipoCuentaCambio, "CLI");
        EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000001");
        p.ECuentaDestino->setText("430000009");
        p.BComprobarClick();
        p.BRealizarClick();
    };
    ASSERT_TRUE(hub->EjecutaAccion("Cambio Códigos"));
    EXPECT_EQ(abiertas, 1);
    // The check message comes first and the success message second, one for each button pressed.
    EXPECT_EQ(mensajes->textos(), (QStringList{"Código Cuenta comprobado, Ejecute Cambio ...",
                                               "Operación Ocurrida Satisfactoriamente ..."}));
    // The page comes back from the new account.
    TIBDataGet* cuentas = hub->ConjuntoTipo(8);
    EXPECT_TRUE(cuentas->locate("CodigoCuentas", fb::Value(QString("430000009"))));
    EXPECT_FALSE(cuentas->locate("CodigoCuentas", fb::Value(QString("430000001"))));

    ASSERT_TRUE(hub->EjecutaAccion("Vehiculos"));
    Situa(37, "Matricula", "1234ABC");
    // From the vehicles page the dialog starts on the plate tab with the current plate as the
    // source.
    alAbrir = [&](THVARIOSFACTURACION& v) {
        EXPECT_EQ(v.PVariosFacturacion->currentWidget(), v.TabCambioMatricula);
        EXPECT_EQ(v.TabCambioMatricula->EMatriculaOrigen->text(), "1234ABC");
    };
    ASSERT_TRUE(hub->EjecutaAccion("Cambio Códigos"));
    EXPECT_EQ(abiertas, 2);

    // Other pages: nothing.
    mensajes->limpia();
    ASSERT_TRUE(hub->EjecutaAccion("Formas Pago"));
    ASSERT_TRUE(hub->EjecutaAccion("Cambio Códigos"));
    // abiertas stays at 2, so no dialog was opened from that page.
    EXPECT_EQ(abiertas, 2);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaTablasCambioCodigos, RenumeracionDeClientesYProveedores) {
    pruebas::InsertaFila(empresa.db(), "Cuentas",
                         {{"CodigoCuentas", "400000001"}, {"Denominacion", "PROVEEDOR UNO"}, {"Periodo", "2026"}});
    QStringList vistas;
    // Each renumbering item must open the dialog on TabCambiaCodigoVelmorg; the first row of
    // FCuentas records which accounts the grid was given.
    alAbrir = [&](THVARIOSFACTURACION& v) {
        EXPECT_EQ(v.PVariosFacturacion->currentWidget(), v.TabCambiaCodigoVelmorg);
        TIBDataGet& c = DMFactu().FCuentas;
        c.first();
        vistas << c.fieldByName("CodigoCuentas").asString().trimmed();
    };
    // Object names are looked up exactly as the menu declares them, "Clinetes1" included.
    for (const char* item : {"Clinetes1", "Proveedores1"}) {
        QAction* a = hub->PopupMenu1->findChild<QAction*>(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    // The customer item shows the 430 account and the supplier item shows the 400 account, in that
    // order.
    EXPECT_EQ(vistas, (QStringList{"430000001", "400000001"}));
    EXPECT_TRUE(mensajes->textos().isEmpty());
}
