// Unpaid bills on a company copy: the dialog's checks (balance of the entry included), the new
// bill beside or in place of the old one, the entry of three or two lines that balances, bill and
// entry in one transaction when a line fails; and the window's "Control Impagados" with its
// dialog driven by keys.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImpagadosTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THDATOSIMPAGADO.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using I = ImpagadosTesoreria;
using pruebas::FilasTexto;

// Nulls are turned into the text `null`, or 0 for Cobrado, so rows compare as plain text in
// `FilasTexto`.
constexpr const char* kBills =
    "select Primario, Tercero, Denominacion, Factura, CodigoCuenta, Vencimiento, Cobro, EmitidoRecibido, FormaPago, "
    "MedioPago, coalesce(Observaciones, 'null'), coalesce(Impagado, 'null'), coalesce(Tesoreria, 'null'), "
    "coalesce(Cobrado, 0) from Tesoreria order by Primario";
constexpr const char* kLineas =
    "select Asiento, Departamento, Codigo, ContraPartida, Denominacion, Factura, Fecha, Concepto, Observaciones, "
    "coalesce(Debe, 0), coalesce(Haber, 0) from Apuntes order by Primario";
// Each row returned names an entry whose Debe and Haber sums differ under `z`. An empty result
// means every entry balances.
constexpr const char* kDescuadre =
    "select Asiento from Apuntes group by Asiento having sum( z(Debe) ) <> sum( z(Haber) )";

// Fixture with a receivable of 1.234,56 in bill 10, collected through the bank and remitted, plus
// the bank and expense accounts that `Datos` refers to.
class EmpresaImpagadosTesoreria : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        // 572000001 is the bank charged with the unpaid bill and 626000001 takes the expenses.
        // Both must exist, or the checks answer `kCuentaNoValida`.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000001', 'Banco Norte' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '626000001', 'Gastos Bancarios' )");
        TRegistroAp& ap = TAp();
        ap.Periodo = QStringLiteral("2026");
        ap.SerieAsientoEnlaceTE = QStringLiteral("I");
        ap.ConceptoImPagado = 21;
        // Reset so the test can see the service set `PrimarioBusqueda` to the new bill.
        DMTeso().PrimarioBusqueda = 0;
        // A receivable of 1.234,56 collected through the bank and remitted.
        pruebas::Vencimiento(empresa, 10, 1234.56, false, true);
    }
    FilasTexto Sql(const char* sql) { return pruebas::TextosConPunto(empresa.db(), sql); }
    I Servicio() { return I(*modulos); }
    // The valid data the check cases start from. Two percent of 1234.56 is 24.6912, rounded to
    // 24.69, and 1234.56 + 24.69 = 1259.25, so the total balances. The apostrophe in the
    // observations checks that it reaches the database unchanged.
    static I::TDatos Datos() {
        I::TDatos d;
        d.ImporteOrigen = 1234.56;
        d.TotalGastos = 24.69;
        d.ImporteTotal = 1259.25;
        d.CuentaImpago = "572000001";
        d.CuentaGastos = "626000001";
        d.Fecha = "20/05";
        d.NuevoVencimiento = "30/06/26";
        d.Contabiliza = true;
        d.Observaciones = "DEVUELTO O'NEIL";
        return d;
    }
    // Session parameters for department 4, which appears as the second column of every journal
    // line.
    I::TParametros Parametros() { return I::ParametrosSesion(4); }
};

TEST_F(EmpresaImpagadosTesoreria, Comprobaciones) {
    // Expenses are a percentage of the amount rounded to cents: 2 of 1234.56 gives 24.69.
    EXPECT_EQ(I::Gastos(2, 1234.56), 24.69);
    struct Caso {
        const char* nombre;
        std::function<void(I::TDatos&)> cambia;
        qint32 concepto;
        QString mensaje;
    };
    // Each case changes one field of valid data. When posting is off, an unbalanced total and a
    // zero concept pass, but negative expenses are still refused. With expenses at 0, no expense
    // account is asked for.
    const Caso casos[] = {
        {"bien", [](I::TDatos&) {}, 21, QString()},
        {"sin concepto", [](I::TDatos&) {}, 0, I::kSinConcepto},
        {"sin contabilizar no mira nada mas", [](I::TDatos& d) { d.Contabiliza = false, d.ImporteTotal = 5; }, 0, {}},
        {"sin fecha", [](I::TDatos& d) { d.Fecha.clear(); }, 21, I::kErrorFecha},
        {"fecha imposible", [](I::TDatos& d) { d.Fecha = "31/02"; }, 21, I::kErrorFecha},
        {"gastos sin cuenta", [](I::TDatos& d) { d.CuentaGastos.clear(); }, 21, I::kErrorCuentaGastos},
        {"cuenta gastos inexistente", [](I::TDatos& d) { d.CuentaGastos = "629999999"; }, 21, I::kCuentaNoValida},
        {"sin gastos no pide cuenta",
         [](I::TDatos& d) { d.TotalGastos = 0, d.CuentaGastos.clear(), d.ImporteTotal = 1234.56; },
         21,
         {}},
        {"cuenta impago inexistente", [](I::TDatos& d) { d.CuentaImpago = "572999999"; }, 21, I::kCuentaNoValida},
        {"total descuadrado", [](I::TDatos& d) { d.ImporteTotal = 1300; }, 21, I::kTotalDescuadrado},
        {"gastos negativos", [](I::TDatos& d) { d.TotalGastos = -10, d.ImporteTotal = 1224.56; }, 21, I::kGastosNegativos},
        {"gastos negativos sin contabilizar", [](I::TDatos& d) { d.Contabiliza = false, d.TotalGastos = -1; }, 21,
         I::kGastosNegativos},
        {"vencimiento malo", [](I::TDatos& d) { d.NuevoVencimiento = "31/13/26"; }, 21, I::kErrorVencimiento},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        I::TDatos d = Datos();
        c.cambia(d);
        // `Mensaje` is empty when the data passes. Otherwise it is the first refusal met.
        EXPECT_EQ(Servicio().Comprueba(d, c.concepto, "2026").Mensaje, c.mensaje);
    }
}

// The new bill beside the old one, and its entry: customer debited with the amount, the bank
// credited with the total, the expenses debited; balanced, in the department and series given.
TEST_F(EmpresaImpagadosTesoreria, NuevoRegistroContabilizado) {
    // Mode `NuevoRegistro` keeps bill 10 and adds a new one.
    const auto r = Servicio().AplicaImpagado(10, I::Modo::NuevoRegistro, Datos(), Parametros());
    EXPECT_EQ(r.Primario, 5001);
    EXPECT_EQ(r.Asiento, "I00001");
    EXPECT_EQ(r.Lineas, 3);
    // The service also moves the treasury search position and the current entry to what it has
    // just written.
    EXPECT_EQ(DMTeso().PrimarioBusqueda, 5001);
    EXPECT_EQ(DMConta().AsientoActual, "I00001");
    // The old bill stays collected as it was. The new bill carries the total of 1259.25, the new
    // due date, the observations and `Impagado` Si, and has no bank and nothing collected.
    EXPECT_EQ(Sql(kBills),
              FilasTexto({"10|3|Cliente Tres|F00001|430000003|01/04/26|1234.56|Emitido|2|Recibo|null|null|572000001|1234.56",
                          "5001|3|Cliente Tres|F00001|430000003|30/06/26|1259.25|Emitido|2|Recibo|DEVUELTO O'NEIL|Si|null|0"}));
    // Customer debited 1234.56 and expenses debited 24.69 against the bank credited 1259.25:
    // 1234.56 + 24.69 = 1259.25. Each line has the customer or the bank as counterpart.
    EXPECT_EQ(Sql(kLineas),
              FilasTexto({"I00001|4|430000003|572000001|Cliente Tres|F00001|2005|21|DEVUELTO O'NEIL|1234.56|0",
                          "I00001|4|572000001|430000003|Banco Norte|F00001|2005|21|DEVUELTO O'NEIL|0|1259.25",
                          "I00001|4|626000001|430000003|Gastos Bancarios|F00001|2005|21|DEVUELTO O'NEIL|24.69|0"}));
    EXPECT_TRUE(Sql(kDescuadre).empty());
}

// In place of the old bill: no trace of its key; without posting, no entry; a refusal writes
// nothing; a failure at the last line leaves bill and journal as they were.
TEST_F(EmpresaImpagadosTesoreria, ModificandoSinAsientoYFallos) {
    // Without posting and without expenses, the total must equal the original amount.
    I::TDatos d = Datos();
    d.Contabiliza = false;
    d.TotalGastos = 0;
    d.ImporteTotal = 1234.56;
    const auto r = Servicio().AplicaImpagado(10, I::Modo::Modificando, d, Parametros());
    EXPECT_TRUE(r.Asiento.isEmpty());
    // Mode `Modificando` replaces bill 10 with 5001, so only the new key remains.
    EXPECT_EQ(Sql("select Primario, Cobro, Impagado from Tesoreria"), FilasTexto({"5001|1234.56|Si"}));
    EXPECT_TRUE(Sql("select Primario from Apuntes").empty());

    const FilasTexto antes = Sql(kBills);
    d = Datos();
    d.ImporteTotal = 1300;
    // A total of 1300 against 1234.56 + 24.69 is refused with `Rechazo` before anything is
    // written.
    EXPECT_THROW(Servicio().AplicaImpagado(5001, I::Modo::Modificando, d, Parametros()), EfectosTesoreria::Rechazo);
    {
        // An insert into Apuntes is armed to fail while this scope lasts. The bill's change must
        // be undone along with the lines already written.
        fb::FalloPruebaArmado fallo("insert into Apuntes", 1, 2);
        EXPECT_ANY_THROW(Servicio().AplicaImpagado(5001, I::Modo::Modificando, Datos(), Parametros()));
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Sql(kBills), antes);
    EXPECT_TRUE(Sql("select Primario from Apuntes").empty());
}

// The window: the menu's item only warns; "Impagado con Nuevo Registro" asks, fills the dialog
// from the bill; Enter on the percentage computes expenses and total; posting opens the fields;
// OK refuses a wrong total and keeps the dialog; then the bill is made and the list starts on it.
TEST_F(EmpresaImpagadosTesoreria, VentanaControlImpagados) {
    // `QPointer` follows the window so it can be deleted explicitly at the end.
    QPointer<THTESORERIA> v = new THTESORERIA;
    v->AnchoPantalla = 1280;
    // Bill 10 is made current because the dialog is filled from the current bill.
    v->Tesoreria().locate("Primario", fb::Value(10.0));
    mensajes->limpia();
    v->EjecutaMenu("Aplicar Impagado");
    EXPECT_EQ(mensajes->textos().join('|'), I::kAvisoMenu);

    mensajes->limpia();
    // Cancel is the answer to the confirmation, so the dialog hook must never run.
    mensajes->respuestas = {core::Respuesta::Cancel};
    bool abierto = false;
    // `EjecutaImpagado` replaces the dialog's modal run. Its return value says whether the dialog
    // was accepted.
    v->EjecutaImpagado = [&](QWidget&) { return abierto = true; };
    v->Impagados("Impagado con Nuevo Registro");
    EXPECT_FALSE(abierto);

    int intentos = 0;
    v->EjecutaImpagado = [&](QWidget& w) {
        auto& d = static_cast<THDATOSIMPAGADO&>(w);
        EXPECT_EQ(d.EImporteOrigen->text(), "1234,56");
        EXPECT_EQ(d.ECuentaImpago->text(), "572000001");
        EXPECT_EQ(d.ENuevoVencimiento->text(), "01/04/26");
        // The date stays disabled until posting is chosen.
        EXPECT_FALSE(d.EFecha->isEnabled());
        d.show();
        d.ETantoGastos->setFocus();
        d.ETantoGastos->setText("2");
        // Enter on the percentage computes 2 percent of 1234,56 as 24,69 and the total as 1259,25,
        // shown with decimal commas.
        QTest::keyClick(d.ETantoGastos, Qt::Key_Return);
        EXPECT_EQ(d.ETotalGastos->text(), "24,69");
        EXPECT_EQ(d.EImporteTotal->text(), "1259,25");
        d.CContabiliza->setCurrentIndex(1);
        EXPECT_TRUE(d.EFecha->isEnabled());
        d.EFecha->setText("20/05");
        d.ECuentaGastos->setText("626000001");
        d.EObservaciones->setText("DEVUELTO");
        pruebas::Captura(d, "THDATOSIMPAGADO");
        d.EImporteTotal->setText("1300,00");
        d.BOkClick();
        ++intentos;
        // A wrong total shows `kTotalDescuadrado` and leaves the dialog open and unaccepted.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(mensajes->textos().contains(I::kTotalDescuadrado));
        d.ETotalGastos->setText("24,69");
        // Enter on the expenses recomputes the total back to 1259,25, so the second OK is
        // accepted.
        QTest::keyClick(d.ETotalGastos, Qt::Key_Return);
        d.BOkClick();
        return d.result() == QDialog::Accepted;
    };
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    v->Impagados("Impagado con Nuevo Registro");
    // A single run of the hook shows the first Cancel opened nothing.
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(Sql("select count(*) from Apuntes"), FilasTexto({"3"}));
    EXPECT_TRUE(Sql(kDescuadre).empty());
    // The list is now positioned on the new bill.
    EXPECT_EQ(v->Tesoreria().fieldByName("Primario").asFloat(), 5001);
    delete v.data();
}

}  // namespace
