// What the order screens look up through the orders service, on a company copy: the customer with
// each column in its own field, and a read that fails is thrown, never taken for a row that is
// not there.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pedidos::LecturasPedidos;

// Fixture with customer 77, article A1 and order 5001 with two lines; Lecturas makes a new reader
// on the company database each time it is called.
class EmpresaLecturasPedidos : public pruebas::ConModulosEmpresa {
protected:
    // Format codes 11 to 16 are stored, some as text such as '11' and '16', and all are read back
    // as ints.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Every column a value of its own, so that one read into another's field shows.
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Representante, ZonaVenta, Divisa,"
            " AgenciaTTe, Tarifa, FormatoFactura, DtoProntoPago, DtoComercial, FormatoPedido, FormatoPresupuesto,"
            " FormatoProforma, FormatoNotaCarga, FormatoAlbaran, Idioma, VerObservaciones, Obs1, Obs2, Obs3, Obs4,"
            " Riesgo )"
            " values( '430000077', 77, 'Cliente Setenta', 3, 4, 5, 6, 7, 'B2', '11', 1.5, 2.5, 12, 13, 14, 15, '16',"
            " 2, 'Si', 'Uno', 'Dos', 'Tres', 'Cuatro', 900 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Articulo Uno' )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 5001, 'A00001' )");
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades, Servidas, "
            "PedidasProveedor ) values( 1, 5001, 'A1', 5, 2, 1 )");
        empresa.ejecuta(
            "insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades ) "
            "values( 2, 5001, 'A1', 3 )");
    }
    LecturasPedidos Lecturas() { return LecturasPedidos(empresa.db()); }
};

TEST_F(EmpresaLecturasPedidos, ElClienteConCadaColumnaEnSuCampo) {
    // An empty result means no such customer, as for 78 below.
    const auto c = Lecturas().LeeCliente(77);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Cuenta, "430000077");
    EXPECT_EQ(c->Denominacion, "Cliente Setenta");
    EXPECT_EQ(c->FormaPago, 3);
    EXPECT_EQ(c->Representante, 4);
    EXPECT_EQ(c->ZonaVenta, 5);
    EXPECT_EQ(c->Divisa, 6);
    EXPECT_EQ(c->AgenciaTTe, 7);
    EXPECT_EQ(c->Tarifa, "B2");
    EXPECT_EQ(c->DtoProntoPago, 1.5);
    EXPECT_EQ(c->DtoComercial, 2.5);
    // Invoice, order, quote, proforma, loading note, delivery note.
    const int formatos[6] = {11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c->Formatos[i], formatos[i]) << i;
    EXPECT_EQ(c->Idioma, 2);
    EXPECT_EQ(c->VerObservaciones, "Si");
    EXPECT_EQ(QStringList({c->Obs1, c->Obs2, c->Obs3, c->Obs4}), QStringList({"Uno", "Dos", "Tres", "Cuatro"}));
    EXPECT_FALSE(Lecturas().LeeCliente(78));

    // The risk of a missing customer is 0 rather than an error.
    EXPECT_EQ(Lecturas().RiesgoCliente(77), 900);
    EXPECT_EQ(Lecturas().RiesgoCliente(78), 0);
    const auto u = Lecturas().UnidadesPedido(5001);
    EXPECT_EQ(u.Servidas, 2);
    EXPECT_EQ(u.Unidades, 8);
    EXPECT_EQ(Lecturas().PedidasProveedor(5001), 1);
    // An order with no lines gives 0 units.
    EXPECT_EQ(Lecturas().UnidadesPedido(5002).Unidades, 0);
    // 'CLIENTE' is not accepted as a header code and is refused with std::invalid_argument, not
    // with a database error.
    EXPECT_THROW(Lecturas().ExisteCodigoCabecera("CLIENTE", fb::Value(qint64(77))), std::invalid_argument);
}

TEST_F(EmpresaLecturasPedidos, UnaLecturaFallidaSeLanzaYNoEsUnaAusencia) {
    struct Caso {
        const char* fragmento;  // of the statement made to fail
        std::function<void(LecturasPedidos&)> lee;
    };
    const Caso casos[] = {
        {"From VClientes", [](LecturasPedidos& l) { l.LeeCliente(77); }},
        {"from VClientes", [](LecturasPedidos& l) { l.RiesgoCliente(77); }},
        {"From FormasPago", [](LecturasPedidos& l) { l.ExisteCodigoCabecera("FORMAPAGO", fb::Value(qint64(1))); }},
        {"From FormatosPro", [](LecturasPedidos& l) { l.ExisteCodigoCabecera("FORMATO", fb::Value(QString("1"))); }},
        {"From ReferenciasClientes", [](LecturasPedidos& l) { l.LeeReferenciaCliente(5); }},
        {"From Vehiculo", [](LecturasPedidos& l) { l.LeeVehiculo(4); }},
        {"From VProveedores", [](LecturasPedidos& l) { l.ExisteProveedor(5); }},
        {"from Articulos", [](LecturasPedidos& l) { l.ResuelveCodigoArticulo("A1"); }},
        {"From Articulos AR", [](LecturasPedidos& l) { l.LeeArticulo("A1", "2026", 0, 0); }},
        {"from PreciosEspeciales", [](LecturasPedidos& l) { l.LeePrecioEspecial(77, "A1", 1, std::nullopt); }},
        {"from LineasPro", [](LecturasPedidos& l) { l.ExisteProduccion(pedidos::TTablaProduccionPedido::Linea, 1); }},
        {"from LinPedidosVentas", [](LecturasPedidos& l) { l.UnidadesPedido(5001); }},
        {"from Representantes", [](LecturasPedidos& l) { l.Lista(pedidos::TListaPedido::Representantes); }},
    };
    // For each read, statements holding the fragment are made to fail. The read must throw
    // fb::Error instead of returning an empty or zero result, and at least one firing is checked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fragmento);
        LecturasPedidos l = Lecturas();
        {
            fb::FalloPruebaArmado fallo(c.fragmento);
            EXPECT_THROW(c.lee(l), fb::Error);
            EXPECT_GE(fb::FallosPrueba::disparados(), 1);
        }
        // Once the armed failure is out of scope, the same reader reads again without error.
        EXPECT_NO_THROW(c.lee(l));
    }
    // The write that found the price there already leaves it as it was; a failed count writes nothing.
    {
        // The count fails and nothing is saved, as the empty read after the block shows.
        fb::FalloPruebaArmado fallo("select count(*) from PreciosEspeciales");
        EXPECT_THROW(Lecturas().GuardaPrecioEspecial(77, "A1", 10, 0), fb::Error);
    }
    EXPECT_FALSE(Lecturas().LeePrecioEspecial(77, "A1", std::nullopt, std::nullopt));
    // The first save writes price 10 with discount 5; the second finds the row and leaves it, so
    // 10 and 5 are read back.
    Lecturas().GuardaPrecioEspecial(77, "A1", 10, 5);
    Lecturas().GuardaPrecioEspecial(77, "A1", 20, 0);
    const auto p = Lecturas().LeePrecioEspecial(77, "A1", std::nullopt, std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Precio, 10);
    EXPECT_EQ(p->Descuento, 5);
}

}  // namespace
