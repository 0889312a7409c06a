// The bills maintenance window on a company copy, driven through its grid, navigator and menu: the
// pages of the list and where it opens, the one-account mode, a bill typed in and one corrected
// (with the refusals of its columns), the undo of a collection on the selection, and its picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

using T = TesoreriaMantenimiento;

class EmpresaTesoreriaPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        DMTeso().PrimarioBusqueda = 0;
    }
    void TearDown() override {
        delete ventana.data();
        ConModulosEmpresa::TearDown();
    }
    THTESORERIA& Ventana() {
        ventana = new THTESORERIA;
        ventana->AnchoPantalla = 1280;
        ventana->Busca = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            return respuesta;
        };
        return *ventana;
    }
    double Clave() { return ventana->Tesoreria().fieldByName("Primario").asFloat(); }
    QString Mensajes() { return mensajes->textos().join('|'); }

    QPointer<THTESORERIA> ventana;
    QList<int> busquedas;
    std::optional<ResultadoBusqueda> respuesta;
};

// 250 bills: the list opens on the page of the newest, the navigator reaches the first and back;
// a start key opens it on that bill, and undoing the filter brings back the last page.
TEST_F(EmpresaTesoreriaPantalla, PaginasYDondeEmpieza) {
    for (int i = 1; i <= 250; ++i) pruebas::Vencimiento(empresa, i, i);
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    EXPECT_EQ(Clave(), 250);
    t.first();
    EXPECT_GT(Clave(), 100);
    v.NTesoreria->AlPrimero(nullptr);
    EXPECT_EQ(Clave(), 1);
    v.NTesoreria->AlUltimo(nullptr);
    EXPECT_EQ(Clave(), 250);

    DMTeso().PrimarioBusqueda = 120;
    v.CargaTesoreria();
    EXPECT_EQ(Clave(), 120);
    t.first();
    EXPECT_EQ(Clave(), 120);
    v.NTesoreria->AlDesHacerFiltro(nullptr);
    EXPECT_EQ(DMTeso().PrimarioBusqueda, 0);
    EXPECT_EQ(Clave(), 250);
}

// The main window's one-account mode: that account's bills of the invoice's year, by due date.
TEST_F(EmpresaTesoreriaPantalla, UnaCuentaDeUnAno) {
    pruebas::Vencimiento(empresa, 1, 10);
    pruebas::Vencimiento(empresa, 2, 20, true);
    pruebas::Vencimiento(empresa, 3, 30, false, false, "F00002", "2025-06-01");
    pruebas::Vencimiento(empresa, 4, 40, false, false, "F00003");
    empresa.ejecuta("update Tesoreria set Vencimiento = '2026-01-15' where Primario = 4");
    THTESORERIA& v = Ventana();
    v.PonFiltroFactura(QString(), QString(), "2026", "430000003");
    v.RefrescaTesoreria();
    TIBDataGet& t = v.Tesoreria();
    QStringList claves;
    for (t.first(); !t.eof(); t.next()) claves << t.fieldByName("Primario").asString();
    EXPECT_EQ(claves.join(','), "4,1");
    v.PonFiltroFactura(QString(), "F00001", "2026", "430000003");
    v.RefrescaTesoreria();
    t.first();
    EXPECT_EQ(Clave(), 1);
    EXPECT_EQ(t.recordCount(), 1);
}

// A receivable typed in: the account gives its name and payment method, the method its medium;
// the key comes from the procedure, the side from the amount; the refusals keep the column.
TEST_F(EmpresaTesoreriaPantalla, VencimientoNuevoYSusRechazos) {
    pruebas::Vencimiento(empresa, 1, 10);
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    TIBGridGet& g = *v.BTesoreria;
    // Each refusal on a new line: a refused column keeps what was typed in it.
    const auto nueva = [&] {
        if (t.state() != fb::DataSetState::Browse) g.CancelaEdicion();
        v.InsertaTesoreria();
        ASSERT_EQ(t.state(), fb::DataSetState::Insert);
        mensajes->limpia();
    };
    // An empty account opens the account search; cancelled, the column is refused.
    nueva();
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "CodigoCuenta", ""));
    EXPECT_EQ(busquedas, QList<int>{8});
    EXPECT_EQ(Mensajes(), T::kObligatorioCuenta);
    nueva();
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "CodigoCuenta", "439999999"));
    EXPECT_EQ(Mensajes(), T::kCuentaNoValida);
    nueva();
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "CodigoCuenta", "430000003")) << Mensajes().toStdString();
    EXPECT_EQ(t.fieldByName("Denominacion").asString(), "Cliente Tres");
    EXPECT_EQ(t.fieldByName("FormaPago").asInteger(), 2);
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "FormaPago", "99"));
    EXPECT_EQ(Mensajes(), T::kFormaPagoNoCorrecta);

    nueva();
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "CodigoCuenta", "430000003"));
    // Method 0 opens the payment-method search, whose choice is written in.
    busquedas.clear();
    respuesta = ResultadoBusqueda{};
    respuesta->EnteroBusqueda = 2;
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "FormaPago", "0"));
    EXPECT_EQ(busquedas, QList<int>{1});
    EXPECT_EQ(t.fieldByName("MedioPago").asString(), "Recibo");
    EXPECT_EQ(t.fieldByName("RecibeDocumento").asString(), "Si");

    g.SetSelectedIndex(g.IndiceColumna("FechaFra"));
    t.fieldByName("FechaFra").clear();
    g.Valid = true;
    EXPECT_FALSE(g.ValidaCampo());
    EXPECT_EQ(Mensajes(), T::kObligatorioFechaFactura);
    mensajes->limpia();
    t.fieldByName("FechaFra").setValue(QDateTime(QDate(2026, 3, 5), QTime()));
    t.fieldByName("Vencimiento").setValue(QDateTime(QDate(2026, 4, 5), QTime()));
    t.fieldByName("Factura").setString("F00009");
    t.fieldByName("Cobro").setValue(55.25);
    EXPECT_FALSE(pruebas::TecleaColumna(g, t, "Pago", "3"));
    EXPECT_EQ(Mensajes(), T::kCobroPagoErroneo);
    mensajes->limpia();
    EXPECT_TRUE(pruebas::TecleaColumna(g, t, "Pago", "0"));
    g.GuardaValoresFila();
    g.GrabaRegistro();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Primario, Factura, FechaFra, Vencimiento, CodigoCuenta, Tercero, "
                                      "Denominacion, Cobro, FormaPago, MedioPago, EmitidoRecibido, "
                                      "FechaContabilizacion from Tesoreria where Primario > 1"),
              (pruebas::FilasTexto{"5001|F00009|05/03/26|05/04/26|430000003|3|Cliente Tres|55.25|2|Recibo|Emitido|null"}));
}

// Corrections: a bill to the bearer keeps its name, an edited remitted receivable counts as
// collected, and a list read before another station collected a bill does not undo it.
TEST_F(EmpresaTesoreriaPantalla, CorreccionesEscribenSoloLoCambiado) {
    pruebas::Vencimiento(empresa, 1, 100);
    pruebas::Vencimiento(empresa, 2, 200);
    pruebas::Vencimiento(empresa, 3, 300);
    empresa.ejecuta("update Tesoreria set Denominacion = 'AL portador' where Primario = 1");
    empresa.ejecuta("update Tesoreria set NumeroRemesa = 7 where Primario = 2");
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    TIBGridGet& g = *v.BTesoreria;
    const auto corrige = [&](int primario, const char* observaciones) {
        ASSERT_TRUE(t.locate("Primario", fb::Value(primario)));
        v.EditaTesoreria();
        ASSERT_EQ(t.state(), fb::DataSetState::Edit);
        EXPECT_TRUE(pruebas::TecleaColumna(g, t, "CodigoCuenta", "430000003"));
        t.fieldByName("Observaciones").setString(observaciones);
        g.GuardaValoresFila();
        g.GrabaRegistro();
        ASSERT_EQ(t.state(), fb::DataSetState::Browse) << Mensajes().toStdString();
    };
    corrige(1, "Pagare 1");
    corrige(2, "Remesado");
    // Another station collects bill 3 after this list was read.
    empresa.ejecuta("update Tesoreria set Cobrado = 300, FechaCP = '2026-04-03', Tesoreria = '572000001' "
                    "where Primario = 3");
    corrige(3, "Tarde");
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Primario, Denominacion, Observaciones, Cobrado, FechaCP, Tesoreria "
                                      "from Tesoreria order by Primario"),
              (pruebas::FilasTexto{"1|AL portador|Pagare 1|null|null|null", "2|Cliente Tres|Remesado|200|null|null",
                                   "3|Cliente Tres|Tarde|300|03/04/26|572000001"}));
}

// The undo acts on the selected rows, or on the current row alone when none is; the menu's
// posting undo and the marks' undo end in the same way. A failure half-way changes nothing.
TEST_F(EmpresaTesoreriaPantalla, DeshacerDesdeElMenu) {
    for (int i = 1; i <= 4; ++i) pruebas::Vencimiento(empresa, i, 10 * i, i == 2, true);
    empresa.ejecuta("update Tesoreria set ISeleccion = 4 where Primario = 4");
    TAp().CodigoUsuario = 9;
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    TIBGridGet& g = *v.BTesoreria;
    ASSERT_TRUE(t.locate("Primario", fb::Value(3)));
    {
        fb::FalloPruebaArmado fallo(QStringLiteral("update Tesoreria"), 1);
        v.EjecutaMenu("DesHacer Cobro o Pago");
    }
    EXPECT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(empresa.texto("select Count(*) from Tesoreria where FechaCP is null"), "0");
    ASSERT_TRUE(t.locate("Primario", fb::Value(3)));
    v.EjecutaMenu("DesHacer Cobro o Pago");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario from Tesoreria where FechaCP is null"),
              (pruebas::FilasTexto{"3"}));
    EXPECT_EQ(Clave(), 3);

    g.selectRow(0);
    g.selectionModel()->select(g.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(g.SelectedRows().size(), 2);
    v.EjecutaMenu("Deshacer Contabilizado");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, Contabilizado, Tesoreria from Tesoreria order by Primario"),
              (pruebas::FilasTexto{"1|null|572000001", "2|null|572000001", "3|null|null", "4|Si|572000001"}));

    v.EjecutaMenu(QString::fromUtf8("Deshacer Selección"));
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, ISeleccion from Tesoreria order by Primario"),
              (pruebas::FilasTexto{"1|null", "2|null", "3|null", "4|4"}));

    mensajes->limpia();
    v.EjecutaMenu("Cobros Pendientes");
    EXPECT_EQ(Mensajes(), T::kOpcionEliminada);
}

// The keys: Enter edits the current bill, Escape cancels the edit and then closes the window;
// Delete removes the selected bills after the confirmation, all of them or none.
TEST_F(EmpresaTesoreriaPantalla, TeclasYBorrado) {
    for (int i = 1; i <= 4; ++i) pruebas::Vencimiento(empresa, i, 10 * i);
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    TIBGridGet& g = *v.BTesoreria;
    v.show();
    g.setFocus();
    ASSERT_TRUE(t.locate("Primario", fb::Value(2)));
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(t.state(), fb::DataSetState::Edit);
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_EQ(t.state(), fb::DataSetState::Browse);
    ASSERT_TRUE(ventana);

    g.selectRow(1);
    g.selectionModel()->select(g.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(g.SelectedRows().size(), 2);
    {
        fb::FalloPruebaArmado fallo(QStringLiteral("delete from Tesoreria"), 1, 1);
        QTest::keyClick(&g, Qt::Key_Delete);
    }
    EXPECT_EQ(empresa.texto("select Count(*) from Tesoreria"), "4");
    g.selectRow(1);
    g.selectionModel()->select(g.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario from Tesoreria order by Primario"),
              (pruebas::FilasTexto{"1", "4"}));

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// A corrected bill whose save loses its commit: told once, nothing written, the row still typed.
// Closing on a row being typed asks: "No" drops it, "Si" saves it through the service.
TEST_F(EmpresaTesoreriaPantalla, GrabacionFallidaYCierreConFilaTecleada) {
    pruebas::Vencimiento(empresa, 1, 10);
    // The window open now (a second one after the first has closed).
    const auto corrige = [&](const char* observaciones) {
        TIBDataGet& t = ventana->Tesoreria();
        ASSERT_TRUE(t.locate("Primario", fb::Value(1)));
        ventana->EditaTesoreria();
        ASSERT_EQ(t.state(), fb::DataSetState::Edit);
        t.fieldByName("Observaciones").setString(observaciones);
        ventana->BTesoreria->GuardaValoresFila();
    };
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    TIBGridGet& g = *v.BTesoreria;
    const auto observaciones = [&] {
        return pruebas::Textos(empresa.db(), "select Observaciones from Tesoreria where Primario = 1");
    };
    corrige("Perdida");
    {
        fb::FalloPruebaArmado fallo("commit");
        g.GrabaRegistro();
    }
    EXPECT_EQ(mensajes->mensajes.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(t.state(), fb::DataSetState::Edit);
    EXPECT_EQ(observaciones(), pruebas::FilasTexto{"null"});

    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::No};
    v.show();
    EXPECT_TRUE(v.close());
    EXPECT_EQ(Mensajes(), negocio::kGrabarCambios);
    EXPECT_EQ(observaciones(), pruebas::FilasTexto{"null"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Ventana();
    corrige("Guardada");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Si};
    ventana->show();
    EXPECT_TRUE(ventana->close());
    EXPECT_EQ(Mensajes(), negocio::kGrabarCambios);
    EXPECT_EQ(observaciones(), pruebas::FilasTexto{"Guardada"});
}

// The remarks: OK saves the bill's free text alone, a cancel leaves it as it was. The registry
// gives the open window back instead of a second one.
TEST_F(EmpresaTesoreriaPantalla, ObservacionesYUnaSolaVentana) {
    pruebas::Vencimiento(empresa, 1, 10);
    THTESORERIA& v = Ventana();
    TIBDataGet& t = v.Tesoreria();
    QString texto = QStringLiteral("Llamar antes de girar");
    bool acepta = true;
    v.EditaObservaciones = [&] {
        t.fieldByName("Explicacion").setString(texto);
        return acepta;
    };
    v.Observaciones();
    acepta = false;
    texto = QStringLiteral("No se guarda");
    v.Observaciones();
    EXPECT_EQ(t.state(), fb::DataSetState::Browse);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, Explicacion from Tesoreria"),
              (pruebas::FilasTexto{"1|Llamar antes de girar"}));

    RegistraFormasTesoreria();
    EXPECT_EQ(RegistroFormularios::instancia().Crea("THTESORERIA"), &v);
}

// "Buscar Importe": the chosen bill becomes the start of the list.
TEST_F(EmpresaTesoreriaPantalla, BuscarImporteEmpiezaEnLaElegida) {
    for (int i = 1; i <= 150; ++i) pruebas::Vencimiento(empresa, i, i);
    THTESORERIA& v = Ventana();
    QString titulo;
    v.BuscaEnLista = [&](TBuscar& b) {
        titulo = b.Titulo;
        b.ResultadoLinea = "37|F00001|01/04/26|37|0|Cliente Tres";
        return true;
    };
    v.EjecutaMenu("Buscar Importe");
    EXPECT_EQ(titulo, "BUSCAR TESORERIA");
    EXPECT_EQ(DMTeso().PrimarioBusqueda, 37);
    EXPECT_EQ(Clave(), 37);
}

TEST_F(EmpresaTesoreriaPantalla, Captura) {
    for (int i = 1; i <= 30; ++i) pruebas::Vencimiento(empresa, i, 12.5 * i, i % 3 == 0, i % 2 == 0);
    empresa.ejecuta("update Tesoreria set Impagado = 'Si' where Primario = 29");
    THTESORERIA& v = Ventana();
    v.resize(1200, 700);
    v.show();
    EXPECT_FALSE(pruebas::Captura(v, "THTESORERIA").isEmpty());
}

}  // namespace
