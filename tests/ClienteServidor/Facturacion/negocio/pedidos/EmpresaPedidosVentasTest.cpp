// The sales orders service on a company: order numbers over all periods never given twice while
// another workstation is storing one, a whole order (header and lines) saved in one transaction,
// and a save the database refuses half-way that leaves nothing behind: no header, no line, no
// series counter moved, what was given unchanged and a second try taking the same number.
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using N = TNumeroPedido;

class EmpresaPedidosVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Orders B00001 to B00041 from earlier years: order numbers run over all periods.
        for (int i = 1; i <= 41; ++i)
            empresa.ejecuta(QString("insert into CabPedidosVentas( Documento, Pedido, FechaPedido )"
                                    " values( %1, 'B%2', '2019-05-01' )")
                                .arg(100 + i)
                                .arg(i, 5, 10, QChar('0')));
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Presupuesto, Reserva ) values( 200, 'P00007', 'R00002' )");
        for (const char* a : {"AZ01", "AZ02"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion ) values( '%1', 'Azulejo' )")
                                .arg(QLatin1String(a)));
    }

    // Test-only rules that refuse any header or line named "FALLA", on insert and on update.
    void RechazaFalla() {
        empresa.ejecuta("create exception ExPruebaPedido 'Pedido rechazado por la prueba'");
        for (const char* tabla : {"CabPedidosVentas", "LinPedidosVentas"})
            empresa.ejecuta(QString("create trigger TrPrueba%1 for %1 before insert or update as begin"
                                    " if (new.Denominacion = 'FALLA') then exception ExPruebaPedido; end")
                                .arg(QLatin1String(tabla)));
    }

    static PedidosVentas::TPedido Pedido(const char* cabecera, const char* linea2) {
        PedidosVentas::TPedido p;
        p.Cabecera = {{"Pedido", fb::Value(QStringLiteral("B00041"))},
                      {"Presupuesto", fb::Value(QStringLiteral("P"))},
                      {"Codigo", fb::Value(qint64(77))},
                      {"Denominacion", fb::Value(QString::fromLatin1(cabecera))}};
        p.Lineas = {{{"Articulo", fb::Value(QStringLiteral("AZ01"))}, {"Denominacion", fb::Value(QStringLiteral("Uno"))}},
                    {{"Articulo", fb::Value(QStringLiteral("AZ02"))},
                     {"Denominacion", fb::Value(QString::fromLatin1(linea2))}}};
        return p;
    }

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
};

TEST_F(EmpresaPedidosVentas, NumerosPropuestosYTomadosPorSerie) {
    PedidosVentas pedidos(*modulos);
    struct Caso {
        N columna;
        const char* serie;
        const char* propuesto;
    };
    for (const Caso& c : {Caso{N::Pedido, "B", "B00042"}, Caso{N::Pedido, "C", "C00001"},
                          Caso{N::Presupuesto, "P", "P00008"}, Caso{N::Reserva, "R", "R00003"},
                          Caso{N::Modelo, "B", "B00001"}}) {
        SCOPED_TRACE(c.propuesto);
        EXPECT_EQ(pedidos.ProponeNumero(c.columna, c.serie), c.propuesto);
    }
    EXPECT_TRUE(pedidos.ExisteNumero(N::Pedido, "B00041"));
    EXPECT_FALSE(pedidos.ExisteNumero(N::Presupuesto, "B00041"));
    EXPECT_FALSE(pedidos.ExisteNumero(N::Pedido, "B00042"));
}

TEST_F(EmpresaPedidosVentas, DosPuestosNuncaGrabanElMismoNumero) {
    PedidosVentas pedidos(*modulos);
    // Another workstation in the middle of its save, holding B00042.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    fb::TransactionGuard suya(otro, fb::Transaction::defaultParams());
    EXPECT_EQ(pedidos.TomaNumero(suya.transaction(), N::Pedido, "B00042"), "B00042");
    {
        fb::Statement s(&otro, &suya.transaction());
        s.setSql("insert into CabPedidosVentas( Documento, Pedido ) values( 990, 'B00042' )");
        s.execQuery();
    }
    {
        fb::TransactionGuard nuestra(empresa.db(), fb::Transaction::defaultParams());
        TNumerosPedido n;
        n.Pedido = "B00042";
        n.Presupuesto = "P00007";  // stored already
        pedidos.TomaNumerosLibres(nuestra.transaction(), n);
        EXPECT_EQ(n.Pedido, "B00043");
        EXPECT_EQ(n.Presupuesto, "P00008");
        EXPECT_EQ(n.Modelo, "");
        nuestra.commit();
    }
    suya.commit();
    // What the other one stored is not given again; another kind's class is another register.
    fb::TransactionGuard t(empresa.db());
    EXPECT_EQ(pedidos.TomaNumero(t.transaction(), N::Pedido, "B00042"), "B00043");
    EXPECT_EQ(pedidos.TomaNumero(t.transaction(), N::Reserva, "B00042"), "B00042");
    // An edited header's changed number is registered as it is, or refused when taken.
    TNumerosPedido antes, ahora;
    antes.Pedido = ahora.Pedido = "B00001";
    ahora.Reserva = "R00002";
    const std::optional<N> tomada = pedidos.RegistraCambiados(t.transaction(), antes, ahora);
    ASSERT_TRUE(tomada.has_value());
    EXPECT_EQ(*tomada, N::Reserva);
    ahora.Reserva = "R00009";
    EXPECT_FALSE(pedidos.RegistraCambiados(t.transaction(), antes, ahora).has_value());
}

TEST_F(EmpresaPedidosVentas, CabeceraYLineasSeGrabanJuntasConSusClavesYNumeros) {
    PedidosVentas pedidos(*modulos);
    const PedidosVentas::TPedido p = Pedido("Cliente Setenta", "Dos");
    const PedidosVentas::TGrabado g = pedidos.Graba(p);
    ASSERT_GT(g.Documento, 0);
    // B00041 is taken: the next free one; the series alone takes its first free number.
    EXPECT_EQ(g.Numeros.Pedido, "B00042");
    EXPECT_EQ(g.Numeros.Presupuesto, "P00008");
    const QString doc = QString::number(g.Documento, 'f', 0);
    EXPECT_EQ(Texto("select Pedido || ' ' || Presupuesto from CabPedidosVentas where Documento = " + doc),
              "B00042 P00008");
    EXPECT_EQ(Texto("select list(trim(Articulo), ' ') from (select Articulo from LinPedidosVentas"
                    " where Documento = " + doc + " order by Primario)"),
              "AZ01 AZ02");
    EXPECT_EQ(Numero("select count(distinct Primario) from LinPedidosVentas where Documento = " + doc), 2);
    EXPECT_EQ(Numero("select count(*) from NumerosCuentas where Clase = 'PEB' and Numero = 42"), 1);
    // What was given is left as it was.
    EXPECT_EQ(p.Cabecera[0].second.asString(), "B00041");
}

// A write the database refuses half-way through an order's save: the save is thrown whole, nothing
// of it is stored, the series counter has not moved and the order as given can be saved again.
TEST_F(EmpresaPedidosVentas, UnaGrabacionQueFallaAMitadNoDejaNada) {
    RechazaFalla();
    struct Caso {
        const char* donde;
        const char* cabecera;
        const char* linea2;
    };
    const Caso casos[] = {
        {"la cabecera", "FALLA", "Dos"},
        {"la segunda línea", "Cliente Setenta", "FALLA"},
    };
    PedidosVentas pedidos(*modulos);
    const double cabeceras = Numero("select count(*) from CabPedidosVentas");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        const PedidosVentas::TPedido p = Pedido(c.cabecera, c.linea2);
        EXPECT_THROW(pedidos.Graba(p), fb::Error);
        EXPECT_EQ(Numero("select count(*) from CabPedidosVentas"), cabeceras);
        EXPECT_EQ(Numero("select count(*) from LinPedidosVentas"), 0);
        EXPECT_EQ(Numero("select count(*) from NumerosCuentas where Clase in ('PEB', 'PSP')"), 0);
        EXPECT_EQ(p.Cabecera[0].second.asString(), "B00041");
        EXPECT_EQ(p.Cabecera[1].second.asString(), "P");
    }
    // Put right, the same order takes the numbers the failed saves had been given.
    const PedidosVentas::TGrabado g = pedidos.Graba(Pedido("Cliente Setenta", "Dos"));
    EXPECT_EQ(g.Numeros.Pedido, "B00042");
    EXPECT_EQ(g.Numeros.Presupuesto, "P00008");
}

// The screen's way: work over the lines dataset that also changes its header (a model's texts
// brought into a quote) is undone whole when a line is refused, and the lines are read again as the
// database has them.
TEST_F(EmpresaPedidosVentas, UnTrabajoDeLineasQueFallaDejaCabeceraYLineasComoEstaban) {
    RechazaFalla();
    empresa.ejecuta("update CabPedidosVentas set Texto1 = 'Antes' where Documento = 200");
    empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion )"
                    " values( 1, 200, 'AZ01', 'Uno' )");
    TDMPedidos& dp = DMPedidos();
    TIBDataGet& cab = dp.FCabPedidosVentas;
    TIBDataGet& lin = dp.FLinPedidosVentas;
    cab.selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 200"};
    cab.open();
    lin.selectSql = QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
    lin.setMaster(&cab);
    lin.open();

    PedidosVentas pedidos(*modulos);
    const auto trabajo = [&](const char* denominacion) {
        return [&pedidos, &lin, denominacion](fb::Transaction& t) {
            pedidos.ActualizaCabecera(t, 200, {{"Texto1", fb::Value(QStringLiteral("Del modelo"))}});
            for (const char* d : {"Dos", denominacion}) {
                lin.append();
                lin.fieldByName("Primario").setFloat(pedidos.NuevaClaveLinea(t));
                lin.fieldByName("Documento").setFloat(200);
                lin.fieldByName("Denominacion").setString(QString::fromLatin1(d));
                lin.post();
            }
        };
    };
    EXPECT_THROW(pedidos.CambiaLineas(lin, trabajo("FALLA")), fb::Error);
    EXPECT_EQ(Texto("select Texto1 from CabPedidosVentas where Documento = 200"), "Antes");
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 200"), 1);
    EXPECT_EQ(lin.state(), fb::DataSetState::Browse);
    EXPECT_EQ(lin.recordCount(), 1);

    pedidos.CambiaLineas(lin, trabajo("Tres"));
    EXPECT_EQ(Texto("select Texto1 from CabPedidosVentas where Documento = 200"), "Del modelo");
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 200"), 3);
    EXPECT_EQ(lin.recordCount(), 3);
}

TEST_F(EmpresaPedidosVentas, LaLineaEsperaAlStockQueOtroPuestoTieneYSeGraba) {
    TDMPedidos& dp = DMPedidos();
    TIBDataGet& cab = dp.FCabPedidosVentas;
    TIBDataGet& lin = dp.FLinPedidosVentas;
    cab.selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 200"};
    cab.open();
    lin.selectSql = QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
    lin.setMaster(&cab);
    lin.open();
    // Another workstation is ordering the same article: its stock row is held until it commits.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    fb::Transaction suya(&otro);
    suya.start();
    {
        fb::Statement s(&otro, &suya);
        s.setSql("update Stocks set PendientesServir = Z( PendientesServir ) + 5 where CodigoStocks = 'AZ01'");
        s.execQuery();
        ASSERT_GT(s.rowsAffected(), 0);
    }
    lin.append();
    lin.fieldByName("Documento").setFloat(200);
    lin.fieldByName("Articulo").setString("AZ01");
    lin.fieldByName("Unidades").setFloat(2);
    lin.fieldByName("TotalUnidades").setFloat(2);
    std::thread termina([&suya] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        suya.commit();
    });
    PedidosVentas(*modulos).GrabaLinea(lin);
    termina.join();
    // The save waited for the row, then went through with both workstations' units counted.
    EXPECT_EQ(lin.state(), fb::DataSetState::Browse);
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 200"), 1);
    EXPECT_DOUBLE_EQ(Numero("select sum( PendientesServir ) from Stocks where CodigoStocks = 'AZ01'"),
                     5 + Numero("select TotalUnidades from LinPedidosVentas where Documento = 200"));
    otro.disconnect();
}

}  // namespace
