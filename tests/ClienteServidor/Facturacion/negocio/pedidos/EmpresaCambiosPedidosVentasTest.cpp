// The order service's smaller writes on a company: the budget items numbered for the print, text
// lines added to the order on screen and the header's observations. Each is all or nothing: a
// write the database refuses half-way leaves the tables, and the screen's datasets, as they were.
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy holding order 300, its three lines and two test triggers; the tests
// drive the order service and the modules' order datasets against it.
class EmpresaCambiosPedidosVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Pedido, Denominacion, Obs1 )"
            " values( 300, 'C00001', 'Cliente', 'Antes' )");
        // Lines 1 and 3 are budget items; line 2 still carries a number from an earlier print.
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Partida, VariosA )"
            " values( 1001, 300, 'Muros', null )");
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Partida, VariosA )"
            " values( 1002, 300, null, '7' )");
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Partida, VariosA )"
            " values( 1003, 300, 'Suelos', null )");
        // Test-only rules that refuse a header's observation or a new line named "FALLA".
        empresa.ejecuta("create exception ExPruebaCambio 'Cambio rechazado por la prueba'");
        // The exception is created first because both trigger bodies name it; this trigger refuses
        // any header update that sets Obs1 to 'FALLA'.
        empresa.ejecuta(
            "create trigger TrPruebaCabecera for CabPedidosVentas before update as begin"
            " if (new.Obs1 = 'FALLA') then exception ExPruebaCambio; end");
        // Refuses any new line whose Denominacion is 'FALLA', so a batch of new lines can be made
        // to fail in its middle.
        empresa.ejecuta(
            "create trigger TrPruebaLinea for LinPedidosVentas before insert as begin"
            " if (new.Denominacion = 'FALLA') then exception ExPruebaCambio; end");
    }
    // A test that throws mid-edit can leave a dataset inserting or editing; pending changes are
    // cancelled before closing so the shared data module is closed for the next test.
    void TearDown() override {
        TDMPedidos& dp = DMPedidos();
        // The lines close before the header they are tied to.
        for (TIBDataGet* d : {&dp.FLinPedidosVentas, &dp.FCabPedidosVentas}) {
            if (d->state() != fb::DataSetState::Browse && d->state() != fb::DataSetState::Inactive) d->cancel();
            d->close();
        }
        ConModulosEmpresa::TearDown();
    }

    // The order's header and lines on the screen's datasets.
    void AbrePedido() {
        TDMPedidos& dp = DMPedidos();
        dp.FCabPedidosVentas.selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 300"};
        dp.FCabPedidosVentas.open();
        dp.FLinPedidosVentas.selectSql =
            QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
        // The lines take the header as their master and are opened after it; their query reads
        // :Documento.
        dp.FLinPedidosVentas.setMaster(&dp.FCabPedidosVentas);
        dp.FLinPedidosVentas.open();
    }

    QString Numeros() {
        QStringList n;
        for (int p = 1001; p <= 1003; ++p)
            n << empresa.texto(
                QString("select coalesce(VariosA, '-') from LinPedidosVentas where Primario = %1").arg(p));
        return n.join(',');
    }
    // Lines of order 300 counted in the table, 3 after SetUp.
    double Lineas() { return empresa.numero("select count(*) from LinPedidosVentas where Documento = 300"); }
};

TEST_F(EmpresaCambiosPedidosVentas, PartidasNumeradasTodasONinguna) {
    PedidosVentas pedidos(*modulos);
    {
        // The second line's write fails: the first item's number goes too.
        fb::FalloPruebaArmado fallo("set VariosA", 1, 1);
        // The armed failure lives only in this block: it fires once here, as disparados checks,
        // and is gone for the call after the block.
        EXPECT_THROW(pedidos.NumeraPartidas(300), fb::Error);
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Numeros(), "-,7,-");
    pedidos.NumeraPartidas(300);
    // Only lines with a Partida are numbered, by Primario: 1001 gets 1 and 1003 gets 2, and the
    // stale 7 on 1002 is cleared.
    EXPECT_EQ(Numeros(), "1,-,2");
}

TEST_F(EmpresaCambiosPedidosVentas, LineasDeTextoSeAnadenTodasONinguna) {
    AbrePedido();
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    PedidosVentas pedidos(*modulos);
    // Fills new line i with the order and the i-th text; Denominacion is the field the line
    // trigger checks.
    const auto anade = [&](const QStringList& textos) {
        pedidos.AnadeLineas(lin, static_cast<int>(textos.size()), [&textos](fb::DataSet& l, int i) {
            l.fieldByName("Documento").setFloat(300);
            l.fieldByName("Texto").setString(textos[i]);
            l.fieldByName("Denominacion").setString(textos[i]);
        });
    };
    // 'FALLA' is the second of three texts: the first line, already added, is not kept either, and
    // the dataset is back in Browse rather than left inserting.
    EXPECT_THROW(anade({"Uno", "FALLA", "Tres"}), fb::Error);
    EXPECT_EQ(Lineas(), 3);
    EXPECT_EQ(lin.state(), fb::DataSetState::Browse);

    anade({"Uno", "Dos"});
    EXPECT_EQ(Lineas(), 5);
    // Each added line has a Primario of its own.
    EXPECT_EQ(empresa.numero("select count(distinct Primario) from LinPedidosVentas where Texto in ('Uno', 'Dos')"), 2);
}

TEST_F(EmpresaCambiosPedidosVentas, ObservacionesRechazadasDejanLaCabeceraComoEstaba) {
    AbrePedido();
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    PedidosVentas pedidos(*modulos);
    // Returns a filler that sets Obs1; the text is read as UTF-8 because of the accented
    // 'Después'.
    const auto pon = [](const char* obs) {
        return [obs](fb::DataSet& c) { c.fieldByName("Obs1").setString(QString::fromUtf8(obs)); };
    };
    // The trigger refuses the update; both the dataset's field and the table still hold 'Antes',
    // with the field trimmed before comparing.
    EXPECT_THROW(pedidos.CambiaCabecera(cab, pon("FALLA")), fb::Error);
    EXPECT_EQ(cab.state(), fb::DataSetState::Browse);
    EXPECT_EQ(cab.fieldByName("Obs1").asString().trimmed(), "Antes");
    EXPECT_EQ(empresa.texto("select Obs1 from CabPedidosVentas where Documento = 300"), "Antes");

    // The accepted change is read back from the table.
    pedidos.CambiaCabecera(cab, pon("Después"));
    EXPECT_EQ(empresa.texto("select Obs1 from CabPedidosVentas where Documento = 300"), "Después");
}

}  // namespace
