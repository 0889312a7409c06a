// The orders module on a company database: its procedure components, the keys of new
// orders, and the display of the header timestamps.
#include <gtest/gtest.h>

#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

namespace {

// Before each test, runs the base setup, then Arranca, then sets TAp().Periodo to "2026", so every
// test works in the same period.
class EmpresaPedidosTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }
};

TEST_F(EmpresaPedidosTest, LosComponentesLlamanAProcedimientosDelEsquemaConSusParametros) {
    TDMPedidos& p = DMPedidos();
    // Checks the seven procedure components of the module. Entradas must succeed for each one, and
    // each must pass the order check below.
    for (TProcedimiento* sp : {&p.SPNuevaCabPedidosVentas, &p.SPNuevaLinPedidosVentas, &p.SPNuevaCabPedidosCompras,
                               &p.SPNuevaLinPedidosCompras, &p.SpNuevoPedidosBajoMinimos, &p.SPArtPedidosVentas,
                               &p.SPArtPedidosCompras}) {
        SCOPED_TRACE(sp->StoredProcName.toStdString());
        QStringList entradas;
        ASSERT_NO_THROW(entradas = sp->Entradas());
        // Every declared input is one of the procedure's, in the procedure's order.
        qsizetype desde = 0;
        for (const QString& d : sp->Declarados) {
            // Searching from desde checks order as well as presence. With entradas {A,B,C},
            // Declarados {A,C} passes, but {C,A} fails because the search for A starts at index 3.
            // A missing name yields -1, which sets desde back to 0.
            const qsizetype i = entradas.indexOf(d, desde);
            EXPECT_GE(i, 0) << d.toStdString();
            desde = i + 1;
        }
    }
}

// Covers only the five key procedures. Two NuevaClave calls in a row must give consecutive numbers
// (41 then 42, for example), and TrProcesos must be closed after each call.
TEST_F(EmpresaPedidosTest, CadaProcedimientoDeClaveDaClavesSeguidasYCierraSuTransaccion) {
    TDMPedidos& p = DMPedidos();
    for (TProcedimiento* sp : {&p.SPNuevaCabPedidosVentas, &p.SPNuevaLinPedidosVentas, &p.SPNuevaCabPedidosCompras,
                               &p.SPNuevaLinPedidosCompras, &p.SpNuevoPedidosBajoMinimos}) {
        SCOPED_TRACE(sp->StoredProcName.toStdString());
        const double a = p.NuevaClave(*sp);
        const double b = p.NuevaClave(*sp);
        EXPECT_GT(a, 0);
        EXPECT_EQ(b, a + 1);
        EXPECT_FALSE(p.TrProcesos.active());
    }
}

TEST_F(EmpresaPedidosTest, ArticulosPedidosCorrenConSusRangosYUnFalloDeshaceLaTransaccion) {
    TDMPedidos& p = DMPedidos();
    // Fills the same wide ranges into either procedure: empty to "ZZZZZZZZ" for article, reference
    // and family; the whole of 2026 in dd/mm/yy for order and delivery dates; 0 to 99999 for the
    // third party. Only the third-party parameter names differ between sales and purchases.
    const auto rangos = [](TProcedimiento& sp, const char* terceroD, const char* terceroH) {
        for (const char* n : {"INARTICULOD", "INREFERENCIAD", "INFAMILIAD"}) sp.ParamByName(n).setString("");
        for (const char* n : {"INARTICULOH", "INREFERENCIAH", "INFAMILIAH"}) sp.ParamByName(n).setString("ZZZZZZZZ");
        sp.ParamByName("INFECHAPEDIDOD").setString("01/01/26");
        sp.ParamByName("INFECHAPEDIDOH").setString("31/12/26");
        sp.ParamByName("INFECHAENTREGAD").setString("01/01/26");
        sp.ParamByName("INFECHAENTREGAH").setString("31/12/26");
        sp.ParamByName(terceroD).setInteger(0);
        sp.ParamByName(terceroH).setInteger(99999);
        sp.ParamByName("INUSUARIO").setInteger(1);
    };
    // Ejecuta receives the procedure and a callback that fills its parameters before the run.
    EXPECT_NO_THROW(p.Ejecuta(p.SPArtPedidosVentas, [&](TProcedimiento& sp) { rangos(sp, "INCLIENTED", "INCLIENTEH"); }));
    EXPECT_NO_THROW(
        p.Ejecuta(p.SPArtPedidosCompras, [&](TProcedimiento& sp) { rangos(sp, "INPROVEEDORD", "INPROVEEDORH"); }));
    // After two successful runs, no transaction may be left open.
    EXPECT_FALSE(p.TrProcesos.active());

    // The callback fails before the run. Ejecuta must pass the same fb::Error type on and still
    // leave TrProcesos inactive.
    EXPECT_THROW(p.Ejecuta(p.SPArtPedidosVentas, [](TProcedimiento&) { throw fb::Error("asignación fallida"); }),
                 fb::Error);
    EXPECT_FALSE(p.TrProcesos.active());
}

// Seeds one sales header with four timestamps set and FechaAPedido left null. Also seeds one
// purchase header whose FechaEntregaPedido has a value but is expected to display empty.
TEST_F(EmpresaPedidosTest, MarcasDeTiempoSinBarrasSoloAlEditarYEntregaDeCompraVacia) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Pedido, FechaEnvio, FechaAProduccion, "
                    "FechaDeProduccion, FechaAOrden) values (700021, 'P70021', '2026-03-05', '2026-03-06', "
                    "'2026-03-07', '2026-03-08')");
    empresa.ejecuta("insert into CabPedidosCompras (Documento, Pedido, FechaEntregaPedido)"
                    " values (710021, 'C71021', '2026-03-05')");
    TDMPedidos& p = DMPedidos();
    p.FCabPedidosVentas.selectSql = QStringList{"select * from CabPedidosVentas where Documento = 700021"};
    p.FCabPedidosCompras.selectSql = QStringList{"select * from CabPedidosCompras where Documento = 710021"};
    p.FCabPedidosVentas.Abre();
    p.FCabPedidosCompras.Abre();
    // Every check below reads these two records, so the test stops here if either dataset failed
    // to open.
    ASSERT_TRUE(p.FCabPedidosVentas.active() && p.FCabPedidosCompras.active());

    const char* const conValor[] = {"FechaEnvio", "FechaAProduccion", "FechaDeProduccion", "FechaAOrden"};
    // While browsing, each filled timestamp displays exactly its stored text, slashes included.
    for (const char* campo : conValor) {
        const fb::Field& f = p.FCabPedidosVentas.fieldByName(campo);
        EXPECT_EQ(f.displayText(), f.asString()) << campo;
        EXPECT_TRUE(f.displayText().contains('/')) << campo;
    }
    // FechaAPedido was never inserted, so its null shows as an empty string.
    EXPECT_EQ(p.FCabPedidosVentas.fieldByName("FechaAPedido").displayText(), "");
    EXPECT_EQ(p.FCabPedidosCompras.fieldByName("FechaEntregaPedido").displayText(), "");

    p.FCabPedidosVentas.edit();
    for (const char* campo : conValor) {
        const fb::Field& f = p.FCabPedidosVentas.fieldByName(campo);
        // In edit mode, the same text shows with every '/' removed, so a value "a/b/c" displays as
        // "abc".
        EXPECT_EQ(f.displayText(), QString(f.asString()).remove('/')) << campo;
        EXPECT_FALSE(f.displayText().isEmpty()) << campo;
    }
    EXPECT_EQ(p.FCabPedidosVentas.fieldByName("FechaAPedido").displayText(), "");
    // Cancelling leaves the record unchanged before the append below.
    p.FCabPedidosVentas.cancel();

    // A new header is not being edited: what is keyed shows as it is.
    p.FCabPedidosVentas.append();
    p.FCabPedidosVentas.fieldByName("FechaEnvio").setString("05/03/2026");
    EXPECT_TRUE(p.FCabPedidosVentas.fieldByName("FechaEnvio").displayText().contains('/'));
    // Discards the new header so nothing is posted.
    p.FCabPedidosVentas.cancel();

    p.FCabPedidosCompras.edit();
    // The purchase delivery field stays empty in edit mode as well.
    EXPECT_EQ(p.FCabPedidosCompras.fieldByName("FechaEntregaPedido").displayText(), "");
    p.FCabPedidosCompras.cancel();
}

}  // namespace
