// The supplier box control on a copy of the template company: the boxes and units an article still
// holds per supplier, lot and batch, Enter handing the row back to the sales line and Esc handing
// back supplier 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaControlCajaProveedor.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaControlCajas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The window's agenda listing asks for a printer when it is made.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        TAp().Periodo = "2026";
        // Supplier account with Codigo 7. That code is what Enter must hand back in
        // ProveedorBusqueda.
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "400000007"},
                              {"Codigo", 7},
                              {"Denominacion", "PROVEEDOR SIETE"},
                              {"TipoCuenta", "PRO"},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Periodo", "2026"}});
        // Article B gets no purchase or sale, so its box control must come out empty.
        for (const char* a : {"A", "B"})
            pruebas::InsertaFila(empresa.db(), "Articulos", {{"CodigoArticulos", a}, {"Denominacion", a}});
        empresa.ejecuta(
            "insert into CabCompras( Documento, Periodo, Codigo, Proveedor, Almacen )"
            " values( 1, '2026', 7, '400000007', 1 )");
        // Lot L1 still holds 6 of 10 boxes once 4 were sold; lot L2 was sold out.
        Compra(1, "L1", "P1", 10, 100);
        Compra(2, "L2", "P2", 3, 30);
        empresa.ejecuta("insert into CabVentas( Documento, Periodo, Almacen ) values( 1, '2026', 1 )");
        // Net for A: L1 has 10-4 = 6 boxes and 100-40 = 60 units; L2 has 3-3 = 0. So only L1 is
        // left, and the totals are 6 and 60.
        Venta(1, "L1", "P1", 4, 40);
        Venta(2, "L2", "P2", 3, 30);
    }
    // The base fixture tears down first; only then is the printer environment put back to its
    // default.
    void TearDown() override {
        ConModulosEmpresa::TearDown();
        EntornoImpresion::reinicia();
    }
    // Inserts a purchase line of article A into purchase document 1. `.arg(lote, partida)` fills
    // %2 and %3 in one call, and %5 appears twice, so Unidades and TotalUnidades always hold the
    // same number.
    void Compra(int primario, const QString& lote, const QString& partida, double cajas, double unidades) {
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, Partida,"
                                " Cantidad, Unidades, TotalUnidades ) values( %1, 1, '2026', 'A', '%2', '%3', %4, %5,"
                                " %5 )")
                            .arg(primario)
                            .arg(lote, partida)
                            .arg(cajas)
                            .arg(unidades));
    }
    // Same as Compra, but for sale document 1, with Proveedor 7. Sales carry the supplier's code
    // 7, while the purchase header carries the account '400000007'.
    void Venta(int primario, const QString& lote, const QString& partida, double cajas, double unidades) {
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Proveedor, Lote,"
                                " Partida, Cantidad, Unidades, TotalUnidades ) values( %1, 1, '2026', 'A', 7, '%2',"
                                " '%3', %4, %5, %5 )")
                            .arg(primario)
                            .arg(lote, partida)
                            .arg(cajas)
                            .arg(unidades));
    }

    PestanaControlCajaProveedor& Abre(THVARIOSFACTURACION& v, const QString& articulo) {
        // -1 is set first so that a later 7 or 0 can only have been written by the window.
        DMFactu().ProveedorBusqueda = -1;
        // Called by name through the meta-object, so MuestraControlCajas must be invokable. The
        // window lives in this thread, so the call runs at once, before Abre returns the tab.
        QMetaObject::invokeMethod(&v, "MuestraControlCajas", Q_ARG(QString, articulo));
        return *v.TabControlCajaProveedor;
    }
};

TEST_F(EmpresaControlCajas, IntroDevuelveProveedorLoteYPartida) {
    THVARIOSFACTURACION v;
    PestanaControlCajaProveedor& t = Abre(v, "A");
    EXPECT_EQ(v.PestanaActiva(), &t);
    EXPECT_EQ(t.ETotalCajas->Valor(), 6);
    EXPECT_EQ(t.ETotalKilos->Valor(), 60);
    TIBDataGet& x = *t.XControlCajas;
    ASSERT_TRUE(x.active());
    // All rows are loaded before counting, so the count covers the whole query.
    x.fetchAllRows();
    EXPECT_EQ(x.recordCount(), 1);
    v.show();
    // Enter on the button accepts the window. It writes the supplier into ProveedorBusqueda and
    // the lot and batch into TextoResultado and TextoResultado2.
    QTest::keyClick(t.BControlCajas, Qt::Key_Return);
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_EQ(DMFactu().ProveedorBusqueda, 7);
    EXPECT_EQ(QString(DMFactu().TextoResultado), "L1");
    EXPECT_EQ(QString(DMFactu().TextoResultado2), "P1");
    // On failure, the streamed text prints every message the window raised.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaControlCajas, EscDevuelveProveedorCeroYSinCajasNoHayFilas) {
    THVARIOSFACTURACION v;
    PestanaControlCajaProveedor& t = Abre(v, "B");
    EXPECT_EQ(t.ETotalCajas->Valor(), 0);
    EXPECT_EQ(t.ETotalKilos->Valor(), 0);
    EXPECT_TRUE(t.XControlCajas->isEmpty());
    v.show();
    // Esc rejects and hides the window and writes supplier 0, where the SetUp value was -1.
    QTest::keyClick(t.BControlCajas, Qt::Key_Escape);
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(DMFactu().ProveedorBusqueda, 0);
}

TEST_F(EmpresaControlCajas, ImprimeLaVentanaYCaptura) {
    // The cast checks that the printer system in use is the test one installed in SetUp; it is
    // needed to read its Trabajos.
    auto* prueba = dynamic_cast<ImpresorasPrueba*>(&EntornoImp().Impresoras());
    ASSERT_NE(prueba, nullptr);
    THVARIOSFACTURACION v;
    PestanaControlCajaProveedor& t = Abre(v, "A");
    // A fixed size makes the capture come out the same on every run.
    v.resize(760, 420);
    EXPECT_FALSE(pruebas::Captura(v, "THVARIOSFACTURACION_ControlCajasProveedor").isEmpty());
    // On a real display focus moves only inside the active window.
    v.activateWindow();
    (void)QTest::qWaitForWindowActive(&v);
    // Printing must yield one job of one page, and focus must be back on BControlCajas afterwards.
    t.BImprime->click();
    ASSERT_EQ(prueba->Trabajos.size(), 1u);
    EXPECT_EQ(prueba->Trabajos[0].paginas, 1);
    EXPECT_EQ(QApplication::focusWidget(), t.BControlCajas);
}

}  // namespace
