// Events of the document datasets on a company database: the warehouse a new header takes, the
// header key and ordered units of a new order line, and the dates kept as short text shown with
// separators while browsing and bare while editing.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The fixture adds nothing to the company-and-modules base it derives from.
class EmpresaEventosTest : public pruebas::ConModulosEmpresa {
protected:
};

TEST_F(EmpresaEventosTest, CabeceraNuevaTomaElAlmacenDelUsuario) {
    TDMFactu& f = DMFactu();
    f.FCabVentas.Abre();
    f.FCabCompras.Abre();
    f.FTemCabCompras.Abre();
    ASSERT_TRUE(f.FCabVentas.active() && f.FCabCompras.active() && f.FTemCabCompras.active());

    struct Caso {
        const char* almacen;
        const char* peluqueria;
        bool ventas;
        bool compras;
    };
    // Each case gives the user's warehouse and hairdresser flag, and whether a new sales and a new
    // purchase header take the warehouse. "2" reaches both unless Peluqueria is "Si", which leaves
    // sales empty; "0" reaches purchases only; "abc" reaches neither.
    const Caso casos[] = {
        {"2", "No", true, true},
        {"2", "Si", false, true},
        {"0", "No", false, true},
        {"abc", "No", false, false},
    };
    for (const Caso& c : casos) {
        // TAp() holds the user settings the append events read, so they are set before each
        // append.
        TAp().AlmacenUsuario = QString::fromLatin1(c.almacen);
        TAp().Peluqueria = QString::fromLatin1(c.peluqueria);
        f.FCabVentas.append();
        f.FCabCompras.append();
        const fb::Field& ventas = f.FCabVentas.fieldByName("Almacen");
        const fb::Field& compras = f.FCabCompras.fieldByName("Almacen");
        const QString esperado = QString::fromLatin1(c.almacen);
        EXPECT_EQ(ventas.asString(), c.ventas ? esperado : QString()) << c.almacen << " " << c.peluqueria;
        EXPECT_EQ(compras.asString(), c.compras ? esperado : QString()) << c.almacen;
        // Cancelling drops each inserted header, so the next case appends afresh.
        f.FCabVentas.cancel();
        f.FCabCompras.cancel();
    }

    // The purchase work dataset fills FCabCompras' new header; with none being made it inserts
    // untouched instead of failing.
    TAp().AlmacenUsuario = QStringLiteral("3");
    // FCabCompras is browsing here, not inserting.
    f.FTemCabCompras.append();
    EXPECT_EQ(f.FTemCabCompras.state(), fb::DataSetState::Insert);
    EXPECT_TRUE(f.FTemCabCompras.fieldByName("Almacen").isNull());
    f.FTemCabCompras.cancel();
    f.FCabCompras.append();
    f.FTemCabCompras.append();
    // The warehouse lands on FCabCompras, the header being inserted, not on the work dataset.
    EXPECT_EQ(f.FCabCompras.fieldByName("Almacen").asString(), "3");
    f.FTemCabCompras.cancel();
    f.FCabCompras.cancel();
    // Any message shown by the events would be listed here with its text.
    EXPECT_TRUE(mensajes->mensajes.empty()) << qPrintable(mensajes->textos().join('\n'));
}

TEST_F(EmpresaEventosTest, LineaDePedidoNuevaTomaCabeceraYUnidadesPedidas) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Pedido) values (700001, 'P70001')");
    empresa.ejecuta("insert into CabPedidosCompras (Documento, Pedido) values (710001, 'C71001')");
    TDMPedidos& p = DMPedidos();
    // Limiting the header query to one row makes 700001 the current header a new line takes its
    // key from.
    p.FCabPedidosVentas.selectSql = QStringList{"select * from CabPedidosVentas where Documento = 700001"};
    p.FCabPedidosVentas.Abre();
    p.FLinPedidosVentas.Abre();
    p.FLinPedidosCompras.Abre();
    ASSERT_TRUE(p.FCabPedidosVentas.active() && p.FLinPedidosVentas.active() && p.FLinPedidosCompras.active());

    p.FLinPedidosVentas.append();
    p.FLinPedidosVentas.fieldByName("Unidades").setFloat(5);
    p.FLinPedidosVentas.fieldByName("Precio").setFloat(10);
    ASSERT_TRUE(p.FLinPedidosVentas.beforePost);
    // The event is called directly rather than through a post, so nothing is written to the
    // database.
    p.FLinPedidosVentas.beforePost(p.FLinPedidosVentas);
    EXPECT_DOUBLE_EQ(p.FLinPedidosVentas.fieldByName("Documento").asFloat(), 700001);
    EXPECT_DOUBLE_EQ(p.FLinPedidosVentas.fieldByName("Pedidas").asFloat(), 5);
    // Unidades 5 is copied to Pedidas and TotalUnidades, and Importe is 5 × 10 = 50.
    EXPECT_DOUBLE_EQ(p.FLinPedidosVentas.fieldByName("TotalUnidades").asFloat(), 5);  // an order
    EXPECT_DOUBLE_EQ(p.FLinPedidosVentas.fieldByName("Importe").asFloat(), 50);
    p.FLinPedidosVentas.cancel();

    // The purchase-order header closed: no key from it, but the ordered units all the same.
    ASSERT_FALSE(p.FCabPedidosCompras.active());
    p.FLinPedidosCompras.append();
    p.FLinPedidosCompras.fieldByName("Unidades").setFloat(4);
    p.FLinPedidosCompras.fieldByName("Precio").setFloat(2);
    p.FLinPedidosCompras.beforePost(p.FLinPedidosCompras);
    EXPECT_TRUE(p.FLinPedidosCompras.fieldByName("Documento").isNull());
    EXPECT_DOUBLE_EQ(p.FLinPedidosCompras.fieldByName("Pedidas").asFloat(), 4);
    EXPECT_DOUBLE_EQ(p.FLinPedidosCompras.fieldByName("TotalUnidades").asFloat(), 4);
    // Importe is 4 × 2 = 8.
    EXPECT_DOUBLE_EQ(p.FLinPedidosCompras.fieldByName("Importe").asFloat(), 8);
    p.FLinPedidosCompras.cancel();

    // Open on its header, a purchase order line takes the key.
    p.FCabPedidosCompras.selectSql = QStringList{"select * from CabPedidosCompras where Documento = 710001"};
    p.FCabPedidosCompras.Abre();
    p.FLinPedidosCompras.append();
    p.FLinPedidosCompras.fieldByName("Unidades").setFloat(4);
    // With its header open on 710001, the same event now copies the key.
    p.FLinPedidosCompras.beforePost(p.FLinPedidosCompras);
    EXPECT_DOUBLE_EQ(p.FLinPedidosCompras.fieldByName("Documento").asFloat(), 710001);
    p.FLinPedidosCompras.cancel();
}

TEST_F(EmpresaEventosTest, FechasConSeparadoresAlConsultarYSinEllosAlEditar) {
    // FechaDocumento holds day and month as four characters, while SuFecha is inserted as a full
    // date.
    empresa.ejecuta("insert into CabVentas (Documento, Periodo, FechaDocumento) values (900011, '2026', '0503')");
    empresa.ejecuta("insert into CabCompras (Documento, Periodo, SuFecha) values (910011, '2026', '2026-03-05')");
    empresa.ejecuta(
        "insert into CabPedidosVentas (Documento, Pedido, Fecha, FechaEntrega)"
        " values (700011, 'P70011', '0503', '050326')");
    TDMFactu& f = DMFactu();
    TDMPedidos& p = DMPedidos();
    f.FCabVentas.selectSql = QStringList{"select * from CabVentas where Documento = 900011"};
    f.FCabCompras.selectSql = QStringList{"select * from CabCompras where Documento = 910011"};
    p.FCabPedidosVentas.selectSql = QStringList{"select * from CabPedidosVentas where Documento = 700011"};
    f.FCabVentas.Abre();
    f.FCabCompras.Abre();
    p.FCabPedidosVentas.Abre();
    ASSERT_TRUE(f.FCabVentas.active() && f.FCabCompras.active() && p.FCabPedidosVentas.active());

    struct Caso {
        fb::DataSet* conjunto;
        const char* campo;
        const char* consultando;
        const char* editando;
    };
    // Browsing shows "/" between each pair of digits; editing shows the digits alone. SuFecha's
    // '2026-03-05' browses as "05/03/26" and edits as "050326", so the year comes out as two
    // digits.
    const Caso casos[] = {
        {&f.FCabVentas, "FechaDocumento", "05/03", "0503"},
        {&f.FCabCompras, "SuFecha", "05/03/26", "050326"},
        {&p.FCabPedidosVentas, "Fecha", "05/03", "0503"},
        {&p.FCabPedidosVentas, "FechaEntrega", "05/03/26", "050326"},
    };
    for (const Caso& c : casos) {
        fb::DataSet& d = *c.conjunto;
        EXPECT_EQ(d.fieldByName(c.campo).displayText(), QString::fromLatin1(c.consultando)) << c.campo;
        // Entering edit mode switches the shown text to the bare form.
        d.edit();
        EXPECT_EQ(d.fieldByName(c.campo).displayText(), QString::fromLatin1(c.editando)) << c.campo;
        d.cancel();
    }
    // A new header shows the text as keyed.
    f.FCabVentas.append();
    f.FCabVentas.fieldByName("FechaDocumento").setString("0612");
    EXPECT_EQ(f.FCabVentas.fieldByName("FechaDocumento").displayText(), "0612");
    f.FCabVentas.cancel();
}

}  // namespace
