// Serving a sales order into a delivery note, without the window: what each serving kind writes
// into the note and back into the order, the fixed note, and a failure half-way that leaves the
// database as it was.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"
#include "tests/ClienteServidor/Facturacion/orders/ServirPedidoPrueba.h"

namespace {

// Helpers that read back the note and the order in compact text form, so each case can be compared
// with a single string.
class EmpresaServirPedido : public pruebas::ConPedidoServir {
protected:
    // Only the serving type and a day/month date are set. The fixed note and every other condition
    // keep their defaults.
    TCondicionesServir Condiciones(const char* tipo) {
        TCondicionesServir c;
        c.Tipo = QString::fromLatin1(tipo);
        c.FechaAlbaran = QStringLiteral("15/03");
        return c;
    }
    QString Nota(const QString& albaran) {
        return Texto(QString("select Documento from CabVentas where Albaran = '%1' and Periodo = '%2'")
                         .arg(albaran, TAp().Periodo));
    }
    // Gives one note's lines in Primario order as article:units:price:amount:budget amount. A null
    // budget amount prints as 0.
    QString Lineas(const QString& documento) {
        return Texto("select list( Articulo || ':' || cast( Unidades as integer ) || ':' || cast( Precio as integer )"
                     " || ':' || cast( Importe as integer ) || ':' || cast( coalesce( ImportePresupuesto, 0 ) as"
                     " integer ), ' ' ) from ( select * from LinVentas where Documento = " +
                     documento + " order by Primario )");
    }
    // Gives every order line in Primario order as units/served/ordered. A null Pedidas prints as
    // 0.
    QString LineasPedido() {
        return Texto(
            "select list( cast( Unidades as integer ) || '/' || cast( Servidas as integer ) || '/' ||"
            " cast( coalesce( Pedidas, 0 ) as integer ), ' ' ) from ( select * from LinPedidosVentas order by"
            " Primario )");
    }
};

struct CasoTipo {
    const char* tipo;
    const char* lineas;  // served lines: article:units:price:amount:budget amount
    const char* pedido;  // order lines afterwards: units/served/ordered
    double stockAZ01;
    int pendiente;
};

class EmpresaServirPedidoTipo : public EmpresaServirPedido, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(EmpresaServirPedidoTipo, EscribeNotaYPedido) {
    const CasoTipo& c = GetParam();
    // A value is set beforehand so the test can show that the service leaves the screen's search
    // field untouched.
    DMFactu().AlbaranBusqueda = QStringLiteral("B00008");
    const TResultadoServir r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, Condiciones(c.tipo));
    EXPECT_EQ(r.Albaran, "000001");
    EXPECT_TRUE(r.Nuevo);
    const QString doc = Nota(r.Albaran);
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_EQ(Lineas(doc), QString::fromLatin1(c.lineas));
    EXPECT_EQ(LineasPedido(), QString::fromLatin1(c.pedido));
    // Header copied from the order and the customer's account; totals and stock by the database.
    EXPECT_EQ(Texto("select Codigo || ' ' || Cliente || ' ' || FechaDocumento || ' ' || Mes || ' ' || SuPedido ||"
                    " ' ' || Pedido || ' ' || cast( TantoGeneral as integer ) || ' ' || Obs1 from CabVentas"
                    " where Documento = " + doc),
              QString::fromUtf8("1 430000001 1503 3 SU-77 A00001 5 Entregar por la mañana"));
    EXPECT_EQ(Numero("select count(*) from TotVentas where Documento = " + doc), 1);
    EXPECT_DOUBLE_EQ(Numero(QString("select UnidadesA from Stocks where CodigoStocks = 'AZ01' and Periodo = '%1'")
                                .arg(TAp().Periodo)),
                     c.stockAZ01);
    EXPECT_EQ(Numero("select coalesce( Pendiente, 0 ) from CabPedidosVentas"), c.pendiente);
    // The note is the result's; the search fields are the screen's to set, not the service's.
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), "B00008");
    EXPECT_TRUE(QString(DMFactu().AlbaranActual).isEmpty());
}

// Completo serves every unit. AZ01 is 10 × 10 less 10% = 90. TUBO is served under its partida
// code: 5 × 3 = 15. The order lines drop to 0/0, stock falls to 90, and the order is marked
// pending. Parcial serves only the 4 units marked served: 4 × 10 × 0.9 = 36. AZ01 keeps 6 units,
// TUBO (0 marked served) is skipped, and stock falls to 96. No Servir copies every unit at price
// and amount 0 but keeps the budget amounts, and leaves the order unchanged. In every case Pedidas
// records the units first ordered.
INSTANTIATE_TEST_SUITE_P(
    Tipos, EmpresaServirPedidoTipo,
    ::testing::Values(CasoTipo{"Completo", "AZ01:10:10:90:90 TUBO:5:3:15:15 $1:0:0:0:0", "0/0/10 0/0/5 0/0/0", 90, 1},
                      CasoTipo{"Parcial", "AZ01:4:10:36:90", "6/0/10 5/0/5 0/0/0", 96, 0},
                      CasoTipo{"No Servir", "AZ01:10:0:0:90 TUBO:5:0:0:15 $1:0:0:0:0", "10/4/10 5/0/5 0/0/0", 90, 0}),
    [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::to_string(i.index); });

// When every unit is already marked served, a partial serving empties all lines and sets Pendiente
// to 1, the same as a complete serving.
TEST_F(EmpresaServirPedido, ParcialConTodoServidoDejaElPedidoPendiente) {
    empresa.ejecuta("update LinPedidosVentas set Servidas = Unidades");
    const TResultadoServir r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, Condiciones("Parcial"));
    // Pedidas keeps the units first ordered.
    EXPECT_EQ(LineasPedido(), "0/0/10 0/0/5 0/0/0");
    EXPECT_EQ(Numero("select Pendiente from CabPedidosVentas"), 1);
}

// An existing note of the same customer receives the partial line. No new header is written and
// the result reports Nuevo = false.
TEST_F(EmpresaServirPedido, AlbaranFijoDelClienteRecibeLasLineas) {
    empresa.ejecuta(QString("insert into CabVentas( Documento, Albaran, Codigo, Cliente, Periodo )"
                            " values( 800001, 'B00007', 1, '430000001', '%1' )")
                        .arg(TAp().Periodo));
    TCondicionesServir c = Condiciones("Parcial");
    c.AlbaranFijo = QStringLiteral("B00007");
    c.FechaAlbaran.clear();  // not needed for a note that exists
    const TResultadoServir r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, c);
    EXPECT_FALSE(r.Nuevo);
    EXPECT_EQ(r.Albaran, "B00007");
    EXPECT_EQ(Numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(Lineas("800001"), "AZ01:4:10:36:90");
}

TEST_F(EmpresaServirPedido, CondicionesQueNoSirvenSeRechazanSinEscribir) {
    empresa.ejecuta(QString("insert into CabVentas( Documento, Albaran, Codigo, Cliente, Periodo )"
                            " values( 800002, 'B00008', 2, '430000002', '%1' )")
                        .arg(TAp().Periodo));
    const QString antes = Foto();
    struct Caso {
        const char* que;
        std::function<void(TCondicionesServir&)> cambia;
        double pedido;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"albarán fijo ausente", [](TCondicionesServir& c) { c.AlbaranFijo = "B00099"; }, kPedido,
         "Albarán Fijo No Existe ..."},
        {"albarán fijo de otro cliente", [](TCondicionesServir& c) { c.AlbaranFijo = "B00008"; }, kPedido,
         "Albarán Fijo de Otro Cliente ..."},
        {"fecha no válida", [](TCondicionesServir& c) { c.FechaAlbaran = "31/02"; }, kPedido,
         "Revise Condiciones de Validación ..."},
        {"tipo desconocido", [](TCondicionesServir& c) { c.Tipo = "Todo"; }, kPedido,
         "Revise Condiciones de Validación ..."},
        {"pedido ausente", [](TCondicionesServir&) {}, 777777, "Pedido No Existe ..."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        TCondicionesServir c = Condiciones("Completo");
        k.cambia(c);
        try {
            ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(k.pedido, c);
            ADD_FAILURE() << "servido";
        } catch (const negocio::Rechazo& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(k.mensaje));
        }
        // The database snapshot and the screen's search field must both be unchanged after a
        // rejection.
        EXPECT_EQ(Foto(), antes);
        EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
    }
}

TEST_F(EmpresaServirPedido, FalloEnLaSegundaLineaDejaTodoComoEstaba) {
    // The database refuses the second line of any note: the header and the first line were already
    // written in the same run.
    empresa.ejecuta("create exception EPruebaServir 'Fallo de prueba al servir'");
    // The trigger throws as soon as a note already has one line. This makes the second line fail
    // after the header and the first line are already written.
    empresa.ejecuta(
        "create trigger TPruebaServir for LinVentas before insert as begin"
        " if ((select count(*) from LinVentas where Documento = new.Documento) >= 1) then exception EPruebaServir;"
        " end");
    // A cash-customer row on the order lets the comparison also prove that nothing was copied into
    // Contado.
    empresa.ejecuta("insert into Contado( Primario, Documento, Tipo, Denominacion ) values( gen_id( GeContado, 1 ), 900001, 'P', 'Ana' )");
    const QString antes = Foto();
    try {
        ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, Condiciones("Completo"));
        ADD_FAILURE() << "servido";
    } catch (const negocio::FalloRun& e) {
        EXPECT_TRUE(e.message().contains("Fallo de prueba al servir")) << e.message().toStdString();
    }
    // The run's writes are undone, so the snapshot matches the one taken before.
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
}

TEST_F(EmpresaServirPedido, ClienteDeContadoPasaALaNotaNueva) {
    // The order's cash customer, with Tipo 'P', must appear again as Tipo 'N' under the new note's
    // document, keeping its name and tax id.
    empresa.ejecuta("insert into Contado( Primario, Documento, Tipo, Denominacion, Nif ) values( gen_id( GeContado, 1 ), 900001, 'P',"
                    " 'Ana Ruiz', '12345678Z' )");
    const TResultadoServir r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, Condiciones("Completo"));
    EXPECT_EQ(Texto("select Denominacion || ' ' || Nif from Contado where Tipo = 'N' and Documento = " +
                    Nota(r.Albaran)),
              "Ana Ruiz 12345678Z");
}

}  // namespace
