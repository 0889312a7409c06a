// What the serve page reads on a company copy: the temporary articles that make the user confirm,
// the purchase-order lines of the status page, and the line statements of the page; and its rules
// on the units proposed and refused.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirParcialPedidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using namespace ServirParcialPedidos;

// PuedeServirse is true once its second or third argument has text, and a lone space counts as
// nothing. ServidasValidas refuses 5.5 against 5. PropuestaServidas proposes the 7 when given 0,
// and otherwise keeps the 2 it was given. PropuestaAPedir proposes 7 only while its second
// argument is 0. A title with no sort order gives an empty sentence, and "Denominación" sorts by
// the column name without the accent.
TEST(ServirParcialPedidos, ReglasDeLasUnidades) {
    EXPECT_FALSE(PuedeServirse("", " ", ""));
    EXPECT_TRUE(PuedeServirse("", "F00001", ""));
    EXPECT_TRUE(PuedeServirse("", "", "R00001"));
    EXPECT_TRUE(ServidasValidas(5, 5));
    EXPECT_FALSE(ServidasValidas(5.5, 5));
    EXPECT_DOUBLE_EQ(PropuestaServidas(0, 7), 7);
    EXPECT_DOUBLE_EQ(PropuestaServidas(2, 7), 2);
    EXPECT_DOUBLE_EQ(PropuestaAPedir(0, 0, 7), 7);
    EXPECT_DOUBLE_EQ(PropuestaAPedir(0, 1, 7), 0);
    EXPECT_TRUE(SentenciaLineasPorTitulo("Unid.").isEmpty());
    EXPECT_EQ(SentenciaLineasPorTitulo("Denominación").last(), " order by Denominacion");
}

class EmpresaLecturasServirParcial : public pruebas::ConModulosEmpresa {
protected:
    // The order has one line with article A1 and 5 units. It also has one line with no article,
    // only a description, and zero units: that second line is the one the temporary-article reads
    // look at.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Articulo Uno' )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 5001, 'A00001' )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades ) values( 1, 5001, 'A1', 5 )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Denominacion, Unidades ) "
                        "values( 2, 5001, 'Pieza $ especial', 0 )");
    }
    // Opens its own transaction for each count, so rows inserted by the test before the call are
    // visible.
    int Filas(const SentenciaSQL& s) {
        fb::TransactionGuard g(empresa.db());
        return static_cast<int>(filas::Consulta(g.transaction(), s.Lineas, s.Parametros).size());
    }
};

TEST_F(EmpresaLecturasServirParcial, SoloUnTemporalConUnidadesPideConfirmacion) {
    // The line without an article still has 0 units, so no confirmation is asked. Giving it 1 unit
    // makes the order ask for one.
    EXPECT_FALSE(HayArticulosTemporales(empresa.db(), 5001));
    empresa.ejecuta("update LinPedidosVentas set Unidades = 1 where Primario = 2");
    EXPECT_TRUE(HayArticulosTemporales(empresa.db(), 5001));
}

TEST_F(EmpresaLecturasServirParcial, LasLineasSinArticuloYElEstadoDelPedido) {
    SentenciaSQL sin;
    sin << SentenciaLineasSinArticulo();
    sin.Parametro("Documento", fb::Value(5001.0));
    EXPECT_EQ(Filas(sin), 1);
    // Provider account with Codigo 7, which both purchase headers below refer to.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                    "values( '400000007', 7, 'PRO', 'Proveedor Siete' )");
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, PedidoVentas, Codigo ) "
                    "values( 1, 'C00001', 'A00001', 7 )");
    // This purchase order belongs to sales order A00099, so its line must not show on A00001's
    // status page.
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, PedidoVentas, Codigo ) "
                    "values( 2, 'C00002', 'A00099', 7 )");
    for (int i = 1; i <= 3; ++i)
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, Pedidas ) "
                                "values( %1, %2, 'A1', 2, 3 )")
                            .arg(i)
                            .arg(i == 3 ? 2 : 1));
    // Two rows: the lines of C00001 only, and the line of C00002 is left out.
    EXPECT_EQ(Filas(SentenciaEstadoPedido("A00001")), 2);
    EXPECT_EQ(Filas(SentenciaEstadoVacia()), 0);
}

}  // namespace
