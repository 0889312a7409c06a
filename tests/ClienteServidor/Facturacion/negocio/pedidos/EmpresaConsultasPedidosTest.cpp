// The order screen's datasets opened again by the orders service: each re-open starts a fresh read
// and never commits what the screen still holds uncommitted on the dataset's transaction; that was
// saved by no command and is rolled back.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/ModulosPrueba.h"

namespace {

namespace consultas = pedidos::ConsultasPedidos;

class EmpresaConsultasPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Pedido, Denominacion ) values( 5001, 'A00001', 'Uno' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Articulo Uno' )");
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades ) "
            "values( 1, 5001, 'A1', 5 )");
    }

    // Work left pending on the dataset's own transaction, as a posted row the screen never saved.
    static void Pendiente(fb::DataSet& d, const QString& sql) {
        fb::Transaction& t = *d.transaction();
        if (!t.active()) t.start();
        fb::Statement s(t.database(), &t);
        s.setSql(sql);
        s.execQuery();
    }
};

TEST_F(EmpresaConsultasPedidos, ReabrirNoConfirmaLoPendienteDeLaPantalla) {
    TDMPedidos& dp = modulos->DMPedidos();
    struct Caso {
        const char* que;
        fb::DataSet& conjunto;
        const char* pendiente;
        const char* comprobacion;
        std::function<void()> reabre;
    };
    const Caso casos[] = {
        {"cabeceras", dp.FCabPedidosVentas,
         "update CabPedidosVentas set Denominacion = 'Sin grabar' where Documento = 5001",
         "select Denominacion from CabPedidosVentas where Documento = 5001",
         [&] { consultas::PreparaDocumentos(dp.FCabPedidosVentas, "Pedido", "", false); }},
        {"líneas", dp.FLinPedidosVentas, "update LinPedidosVentas set Unidades = 9 where Primario = 1",
         "select Unidades from LinPedidosVentas where Primario = 1",
         [&] { consultas::PreparaLineas(dp.FLinPedidosVentas); }},
        {"líneas impresas", dp.FTemLinPedidosVentas, "update LinPedidosVentas set Unidades = 7 where Primario = 1",
         "select Unidades from LinPedidosVentas where Primario = 1",
         [&] {
             consultas::PreparaLineasImpresion(dp.FTemLinPedidosVentas,
                                               consultas::ConsultaLineas(dp, pedidos::TLineasImpresion::Pedido,
                                                                         "A00001", false));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString antes = empresa.texto(c.comprobacion);
        Pendiente(c.conjunto, c.pendiente);
        c.reabre();
        EXPECT_EQ(empresa.texto(c.comprobacion), antes);
    }

    // The browse reads what is committed, from its fresh read.
    dp.FCabPedidosVentas.open();
    ASSERT_FALSE(dp.FCabPedidosVentas.isEmpty());
    EXPECT_EQ(dp.FCabPedidosVentas.fieldByName("Denominacion").asString().trimmed(), "Uno");
}

}  // namespace
