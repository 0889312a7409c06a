// The purchase-order header service on a company copy: numbers over all periods taken under the
// series' lock, the order and quote checks, the header list, the supplier's defaults, and the
// switch between quote and order, whose lines follow it into the pending to receive.
#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test runs on a company copy that SetUp gives supplier account 1 and article A1 with a
// Stocks row, and it reaches the service through Servicio, which builds a PedidosCompras over the
// shared modules. Headers come in two ways: Pedido inserts them straight into CabPedidosCompras
// with fixed numbers, and Nueva builds them to be saved by GrabaCabecera, which writes the
// assigned number and completed dates back into the header it is given. Pendientes reads the stock
// counter that the switch between quote and order, and deletion, move. TearDown checks that no
// test raised a message.
class EmpresaPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago, DtoComercial,"
                        " DtoProntoPago, Contacto, Tarifa ) values( '400000001', 1, 'PRO', 'Ceramicas Levante SA', 3,"
                        " 5, 2, 'Sr. Pla', 2 )");
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', '%1' )")
                            .arg(TAp().Periodo));
        // The Stocks row is inserted only when inserting the article did not create one, so
        // Pendientes always has a PendientesRecibir to read.
        if (empresa.numero("select count(*) from Stocks where CodigoStocks = 'A1'") == 0)
            empresa.ejecuta("insert into Stocks( CodigoStocks, PendientesRecibir ) values( 'A1', 0 )");
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // the service never shows a box
        ConModulosEmpresa::TearDown();
    }

    PedidosCompras Servicio() { return PedidosCompras(*modulos); }
    // An empty order or quote number is written as SQL null, not as an empty string, which is how
    // the quote-only header in the list test is seeded.
    void Pedido(int documento, const QString& pedido, const QString& presupuesto = QString()) {
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Presupuesto, Codigo )"
                                " values( %1, %2, %3, 1 )")
                            .arg(documento)
                            .arg(pedido.isEmpty() ? "null" : "'" + pedido + "'",
                                 presupuesto.isEmpty() ? "null" : "'" + presupuesto + "'"));
    }
    // Starts from the service's new header so its dates come from the working date, then sets
    // supplier 1 and the number given; a bare series letter such as "A" is numbered only on
    // saving.
    TCabeceraPedidoCompras Nueva(const QString& pedido, const QString& presupuesto = QString()) {
        TCabeceraPedidoCompras c = Servicio().Nueva();
        c.Pedido = pedido;
        c.Presupuesto = presupuesto;
        c.Codigo = 1;
        c.Proveedor = "400000001";
        c.Denominacion = "Ceramicas Levante SA";
        return c;
    }
    double Pendientes() { return empresa.numero("select PendientesRecibir from Stocks where CodigoStocks = 'A1'"); }
};

TEST_F(EmpresaPedidosCompras, LaSerieSolaSigueALaMasAltaDeTodosLosPeriodos) {
    Pedido(900001, "A00007");
    Pedido(900002, "A00012");
    PedidosCompras s = Servicio();
    // A00012 is the highest A stored, so the next is A00013; the lowercase b comes back as B, and
    // a series with no orders starts at 00001.
    EXPECT_EQ(s.ValidaPedido("A", true, "", "").Numero, "A00013");
    EXPECT_EQ(s.ValidaPedido("b", true, "", "").Numero, "B00001");

    TCabeceraPedidoCompras c = Nueva("A");
    // The header is taken by reference: the number assigned on saving is read back from c.
    s.GrabaCabecera(c);
    EXPECT_EQ(c.Pedido, "A00013");
    // Another period: the numbers go on, they do not start again.
    TAp().Periodo = "2027";
    TCabeceraPedidoCompras d = Nueva("A");
    s.GrabaCabecera(d);
    EXPECT_EQ(d.Pedido, "A00014");
    // A number typed that another workstation stored meanwhile takes the next free one.
    TCabeceraPedidoCompras e = Nueva("A00012");
    s.GrabaCabecera(e);
    // A00012 is taken and A00013 and A00014 were just assigned, so the typed number moves on to
    // the next free one, A00015.
    EXPECT_EQ(e.Pedido, "A00015");
    // Two seeded and three saved make five A orders, and the distinct count shows no number was
    // given twice.
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras where Pedido starting with 'A'"), 5);
    EXPECT_EQ(empresa.numero("select count(distinct Pedido) from CabPedidosCompras"), 5);
}

TEST_F(EmpresaPedidosCompras, LasComprobacionesDeLosNumerosTecleados) {
    Pedido(900001, "A00012", "P00003");
    PedidosCompras s = Servicio();
    struct Caso {
        const char* nombre;
        bool pedido;
        QString valor;
        bool insertando;
        QString recordado, presupuesto;
        bool valido;
        QString mensaje;
    } casos[] = {
        {"pedido existente al insertar", true, "A00012", true, "", "", false, "Pedido ya Existe ..."},
        {"el mismo al editar", true, "A00012", false, "A00012", "", true, ""},
        {"otro existente al editar", true, "A00012", false, "A00011", "", false, "Pedido ya Existe ..."},
        {"libre", true, "A00020", true, "", "", true, ""},
        {"sin numeros", true, "", true, "", "", false, "Datos Erroneos ..."},
        {"presupuesto sin pedido", true, "", true, "", "P00009", true, ""},
        {"presupuesto existente", false, "P00003", true, "", "", false, "Presupuesto ya Existe ..."},
        {"presupuesto vacio", false, " ", true, "", "", true, ""},
    };
    for (const Caso& c : casos) {
        // Only ValidaPedido gets the quote number, so an empty order number passes when a quote is
        // given and fails as Datos Erroneos when neither is.
        const auto r = c.pedido ? s.ValidaPedido(c.valor, c.insertando, c.recordado, c.presupuesto)
                                : s.ValidaPresupuesto(c.valor, c.insertando, c.recordado);
        EXPECT_EQ(r.Valido, c.valido) << c.nombre;
        EXPECT_EQ(r.Mensaje, c.mensaje) << c.nombre;
    }
    // The save refuses a header with neither number, and a changed number another header has.
    TCabeceraPedidoCompras vacia = Nueva("");
    // With neither order nor quote number the save throws and stores nothing.
    EXPECT_THROW(s.GrabaCabecera(vacia), fb::Error);
    TCabeceraPedidoCompras c = Nueva("B");
    s.GrabaCabecera(c);
    // The saved header now claims the number of the seeded header, which must be refused with the
    // same message the check gives.
    c.Pedido = "A00012";
    try {
        s.GrabaCabecera(c);
        ADD_FAILURE() << "a number of another header was stored";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), "Pedido ya Existe ...");
    }
    // The refused save left the stored header on its first number; Documento is a double, so it is
    // printed with no decimals.
    EXPECT_EQ(empresa.texto(QString("select Pedido from CabPedidosCompras where Documento = %1").arg(c.Documento, 0, 'f', 0)),
              "B00001");
}

TEST_F(EmpresaPedidosCompras, LaListaPorPedidoOPorPresupuesto) {
    Pedido(900001, "A00001");
    Pedido(900002, "A00003", "P00001");
    Pedido(900003, "", "P00002");  // a quote only
    Pedido(900004, "A00002");
    PedidosCompras s = Servicio();
    const auto numeros = [](const std::vector<TCabeceraPedidoCompras>& l, bool pedido) {
        QStringList r;
        for (const auto& c : l) r << (pedido ? c.Pedido : c.Presupuesto);
        return r.join(',');
    };
    EXPECT_EQ(numeros(s.Lista(PedidosCompras::Orden::Pedido, ""), true), "A00001,A00002,A00003");
    EXPECT_EQ(numeros(s.Lista(PedidosCompras::Orden::Pedido, "", 2), true), "A00002,A00003");  // the last page
    EXPECT_EQ(numeros(s.Lista(PedidosCompras::Orden::Pedido, "A00002"), true), "A00002,A00003");
    // Ordering by quote leaves out the two headers whose Presupuesto is null.
    EXPECT_EQ(numeros(s.Lista(PedidosCompras::Orden::Presupuesto, ""), false), "P00001,P00002");
    // A text that is no number, longer than a number, only positions the list.
    EXPECT_EQ(numeros(s.Lista(PedidosCompras::Orden::Pedido, "A' or ''='"), true), "A00001,A00002,A00003");
}

TEST_F(EmpresaPedidosCompras, ElProveedorDaSusDatosALaCabeceraNueva) {
    PedidosCompras s = Servicio();
    // The lookup is by supplier code; code 77 has no account and gives an empty optional.
    const auto p = s.CargaProveedor(1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->Tarifa, 2);
    EXPECT_EQ(p->FormatoFactura, 1);  // none: format 1
    EXPECT_FALSE(s.CargaProveedor(77).has_value());

    TCabeceraPedidoCompras c;
    TColumnasProveedorPedido columnas;
    columnas.FormaPago = false;  // hidden by the options: not taken
    // True marks a new header, which takes every default except the columns switched off, so the
    // payment method stays at 0 while discounts and contact are copied.
    PedidosCompras::AplicaProveedor(c, *p, true, columnas);
    EXPECT_EQ(c.Proveedor, "400000001");
    EXPECT_EQ(c.Denominacion, "Ceramicas Levante SA");
    EXPECT_EQ(c.FormaPago, 0);
    EXPECT_EQ(c.TantoGeneral, 5);
    EXPECT_EQ(c.TantoProntoPago, 2);
    EXPECT_EQ(c.AtencionDe, "Sr. Pla");
    // An edited header takes only the name and account.
    TCabeceraPedidoCompras e;
    PedidosCompras::AplicaProveedor(e, *p, false);
    EXPECT_EQ(e.Proveedor, "400000001");
    EXPECT_EQ(e.TantoGeneral, 0);
    EXPECT_EQ(e.AtencionDe, "");

    // The new header's dates from the working date, and the dates completed on saving.
    TCabeceraPedidoCompras n = Nueva("A");
    // With the slashes removed, the first four characters of the working date are the header's
    // Fecha and the first six its FechaEntrega.
    QString hoy = TAp().FechaTrabajo.texto();
    hoy.remove('/');
    EXPECT_EQ(n.Fecha, hoy.left(4));
    EXPECT_EQ(n.FechaEntrega, hoy.left(6));
    s.GrabaCabecera(n);
    EXPECT_TRUE(n.FechaPedido.isValid());
    EXPECT_EQ(n.FechaPedido.toString("ddMM"), hoy.left(4));
    // 3102 would be the 31st of February, which is no date, so completing FechaPedido fails and
    // the save throws.
    n.Fecha = "3102";
    EXPECT_THROW(s.GrabaCabecera(n), fb::Error);
}

TEST_F(EmpresaPedidosCompras, UnPresupuestoConNumeroDePedidoCuentaSusLineasPendientesDeRecibir) {
    PedidosCompras s = Servicio();
    TCabeceraPedidoCompras c = Nueva("", "P");
    s.GrabaCabecera(c);
    // The quote series letter P alone is numbered on saving, as an order series is.
    ASSERT_EQ(c.Presupuesto, "P00001");
    // A quote line as the line entry stores it: its units in UnidadesPresupuesto, none pending.
    empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, TotalUnidades,"
                            " UnidadesPresupuesto, Precio, Iva ) values( 800001, %1, 'A1', 5, 0, 5, 2, 21 )")
                        .arg(c.Documento, 0, 'f', 0));
    // The quote line's units sit only in UnidadesPresupuesto with TotalUnidades 0, so nothing is
    // pending yet.
    EXPECT_EQ(Pendientes(), 0);

    c.Pedido = "A";
    // Giving the quote an order number copies the line's 5 quote units into TotalUnidades, prices
    // them at 5 × 2 = 10 and adds the 5 to pending.
    s.GrabaCabecera(c);
    EXPECT_EQ(c.Pedido, "A00001");
    EXPECT_EQ(empresa.numero("select TotalUnidades from LinPedidosCompras where Primario = 800001"), 5);
    EXPECT_EQ(empresa.numero("select Importe from LinPedidosCompras where Primario = 800001"), 10);
    EXPECT_EQ(Pendientes(), 5);

    // Back to a quote: the line stops counting.
    c.Pedido.clear();
    // Clearing the order number turns it back into a quote: TotalUnidades returns to 0, the quote
    // units are kept and pending drops back to 0.
    s.GrabaCabecera(c);
    EXPECT_EQ(empresa.numero("select TotalUnidades from LinPedidosCompras where Primario = 800001"), 0);
    EXPECT_EQ(empresa.numero("select UnidadesPresupuesto from LinPedidosCompras where Primario = 800001"), 5);
    EXPECT_EQ(Pendientes(), 0);

    // Deleting an order takes its lines and their pending with it.
    c.Pedido = "A00001";
    // Saved as an order again, its 5 units are pending once more before the delete.
    s.GrabaCabecera(c);
    EXPECT_EQ(Pendientes(), 5);
    // Deleting the header removes its lines too and takes their 5 units off pending.
    s.BorraCabecera(c.Documento);
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from CabPedidosCompras"), 0);
    EXPECT_EQ(Pendientes(), 0);
}

}  // namespace
