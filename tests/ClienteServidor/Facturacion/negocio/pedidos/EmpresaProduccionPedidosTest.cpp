// Sending order documents to production on a company copy: a quote becomes one order of the
// production series (sent again, only the link is refreshed), a ceramic-mould order is stamped and
// its notice reaches every production user, a failure half-way leaves nothing, and the
// provisioning list prints the materials of an order only.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/MensajesProduccion.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ProduccionPedidos.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Company copy with one client, one quote (5001) carrying a sheet number, a total and one
// technical sheet, and three users: one at sales level and two at production level.
class EmpresaProduccionPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                        "values( '430000001', 1, 'CLI', 'Cliente Uno' )");
        // A quote with a sheet number, a total and one technical sheet.
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Cliente, Codigo, Denominacion, Presupuesto, "
                        "NumeroHoja, Total, Fecha ) values( 5001, '430000001', 1, 'Cliente Uno', 'P00001', 'H1', 121.5, "
                        "'0503' )");
        // The technical sheet that a send must relink to the new order through OtroDoc.
        empresa.ejecuta("insert into Tecnicas( Documento, Nombre, Descripcion ) values( 5001, 'Hoja', 'Molde' )");
        // User 71 is not production level, so only 72 and 73 receive production notices. That is
        // why the notice counts below are 2.
        empresa.ejecuta("insert into Usuarios( CodigoUsuarios, Denominacion, Nivel ) values( 71, 'Oficina', 'Ventas' )");
        empresa.ejecuta("insert into Usuarios( CodigoUsuarios, Denominacion, Nivel ) "
                        "values( 72, 'Taller Uno', 'Producción' )");
        empresa.ejecuta("insert into Usuarios( CodigoUsuarios, Denominacion, Nivel ) "
                        "values( 73, 'Taller Dos', 'Producción' )");
    }

    // Builds a fresh service on the fixture's modules for each call, so nothing is carried between
    // sends.
    ProduccionPedidos Servicio() { return ProduccionPedidos(*modulos); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
};

TEST_F(EmpresaProduccionPedidos, UnPresupuestoPasaAUnSoloPedidoYElSegundoEnvioSoloRefrescaElEnlace) {
    // The first send of quote 5001 to series F takes the first free number of that series.
    const TEnvioProduccion r = Servicio().EnviaAPedido(5001, "F", "05/03/26");
    EXPECT_EQ(r.Pedido, "F00001");
    EXPECT_EQ(r.Mensaje, "Pedido nº F00001 Asignado Satisfactoriamente ...");
    // The new order gets its own document key, distinct from the quote's.
    const double nuevo = Numero("select Documento from CabPedidosVentas where Pedido = 'F00001'");
    ASSERT_NE(nuevo, 0);
    EXPECT_NE(nuevo, 5001);
    // Every value of the quote but its numbers and key.
    EXPECT_EQ(Texto("select coalesce( Presupuesto, '' ) || '/' || coalesce( Proforma, '' ) || '/' || Codigo || '/' || "
                    "Denominacion || '/' || NumeroHoja || '/' || Fecha from CabPedidosVentas where Pedido = 'F00001'"),
              "//1/Cliente Uno/H1/0503");
    EXPECT_DOUBLE_EQ(Numero("select Total from CabPedidosVentas where Pedido = 'F00001'"), 121.5);
    // The order points back to the quote it came from.
    EXPECT_EQ(Numero("select DocumentoOrigen from CabPedidosVentas where Pedido = 'F00001'"), 5001);
    // The quote is stamped and names its order; its sheet belongs to the order too.
    EXPECT_EQ(Texto("select PedidoPro from CabPedidosVentas where Documento = 5001"), "F00001");
    // The quote's send date is stamped; only its presence is checked, not its format.
    EXPECT_FALSE(Texto("select FechaAPedido from CabPedidosVentas where Documento = 5001").isEmpty());
    EXPECT_EQ(Numero("select OtroDoc from Tecnicas where Documento = 5001"), nuevo);
    // The quote had no lines, so the order has none either.
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas"), 0);

    // The quote's sheet number is changed before the second send. The existing order then shows H2
    // and no second F order is made.
    empresa.ejecuta("update CabPedidosVentas set NumeroHoja = 'H2' where Documento = 5001");
    const TEnvioProduccion otra = Servicio().EnviaAPedido(5001, "F", "06/03/26");
    EXPECT_EQ(otra.Mensaje, "Documento ya Asignado a Pedido ...");
    EXPECT_EQ(otra.Pedido, "F00001");
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where Pedido starting with 'F'"), 1);
    EXPECT_EQ(Texto("select NumeroHoja from CabPedidosVentas where Pedido = 'F00001'"), "H2");
}

// The trigger divides by zero on any update of Tecnicas. The order header inserted earlier in the
// same send is then undone: only the quote remains, and it is not stamped.
TEST_F(EmpresaProduccionPedidos, UnFalloAMitadNoDejaPedidoNiSello) {
    // The technical sheets refuse the update: the order made just before goes with it.
    empresa.ejecuta("create trigger TrFallaTecnicas for Tecnicas active before update position 0 as "
                    "begin new.OtroDoc = 1 / 0; end");
    EXPECT_ANY_THROW(Servicio().EnviaAPedido(5001, "F", "05/03/26"));
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas"), 1);
    // The coalesce makes a null and an empty PedidoPro both count as not stamped.
    EXPECT_TRUE(Texto("select coalesce( PedidoPro, '' ) from CabPedidosVentas where Documento = 5001").isEmpty());
}

TEST_F(EmpresaProduccionPedidos, UnPedidoDeMoldesSeSellaYAvisaACadaUsuarioDeProduccion) {
    empresa.ejecuta("update CabPedidosVentas set Pedido = 'M00004' where Documento = 5001");
    // Before the send the order is not in production.
    EXPECT_FALSE(Servicio().EnProduccion(5001));
    const TEnvioProduccion r = Servicio().EnviaAProduccion(5001, "05/03/26", 71);
    EXPECT_EQ(r.Mensaje, "Pedido M00004 Enviado a Producción ...");
    // Two notices: one for each production-level user (72 and 73), while the sender 71 gets none.
    EXPECT_EQ(r.Avisados, 2);
    EXPECT_TRUE(Servicio().EnProduccion(5001));
    // Messages are listed by destination. Each carries the sender 71, the mnemonic "Pedidos" and
    // both users' names.
    EXPECT_EQ(Texto("select list( Destino || ':' || Origen || ':' || NemoTecnico || ':' || NombreOrigen || ':' || "
                    "NombreDestino, ',' ) from ( select * from Mensajes order by Destino )"),
              "72:71:Pedidos:Oficina:Taller Uno,73:71:Pedidos:Oficina:Taller Dos");
    // Every notice is stored unread and with no type.
    EXPECT_EQ(Numero("select count(*) from Mensajes where Leido is null and Tipo is null"), 2);
    EXPECT_EQ(Numero("select count(*) from Mensajes where Mensaje starting with 'Pedidos' and Mensaje containing "
                     "'Pedido M00004 Enviado a Producci'"),
              2);

    // The stamp is kept so the refused second send can be shown to leave it untouched and to add
    // no messages.
    const QString sello = Texto("select FechaAProduccion from CabPedidosVentas where Documento = 5001");
    const pruebas::TFalloRun otra = pruebas::Falla([&] { Servicio().EnviaAProduccion(5001, "06/03/26", 71); });
    EXPECT_TRUE(otra.Rechazo);
    EXPECT_EQ(otra.Mensaje, "Documento ya Asignado a Pedido ...");
    EXPECT_EQ(Numero("select count(*) from Mensajes"), 2);
    EXPECT_EQ(Texto("select FechaAProduccion from CabPedidosVentas where Documento = 5001"), sello);
}

TEST_F(EmpresaProduccionPedidos, UnEmisorDeProduccionTambienRecibeElAviso) {
    fb::TransactionGuard g(empresa.db());
    // Sender 72 is itself a production user, so it is notified along with 73: 2 notices, one of
    // them to itself.
    EXPECT_EQ(MensajesProduccion::EnviaAProduccion(g.transaction(), "Pedido X", 72), 2);
    g.commit();
    EXPECT_EQ(Numero("select count(*) from Mensajes where Destino = 72 and Origen = 72"), 1);
    // With no production-level users left, no notice is written.
    empresa.ejecuta("update Usuarios set Nivel = 'Ventas'");
    fb::TransactionGuard h(empresa.db());
    EXPECT_EQ(MensajesProduccion::EnviaAProduccion(h.transaction(), "Pedido X", 72), 0);
}

// Adds an order with materials for the provisioning list: article MAT1 is not a product and PRO1
// is.
class EmpresaAprovisionamiento : public EmpresaProduccionPedidos {
protected:
    void SetUp() override {
        EmpresaProduccionPedidos::SetUp();
        // The period of the stock rows is read once here and passed to the listing.
        periodo = TAp().Periodo;
        empresa.ejecuta("update CabPedidosVentas set Pedido = 'A00009', Orden = 'O00003', FechaPedido = '2026-03-01', "
                        "FechaEntregaPedido = '2026-03-20' where Documento = 5001");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto ) values( 'MAT1', 'Chapa Acero', "
                        "'No' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto ) values( 'PRO1', 'Molde', 'Si' )");
        // Both articles get the same stock figures for the period, whether or not a row already
        // existed.
        for (const char* a : {"MAT1", "PRO1"})
            empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo, UnidadesA, PendientesServir, "
                                    "PendientesRecibir ) values( '%1', '%2', 5, 30, 4 ) matching( CodigoStocks, Periodo )")
                                .arg(QLatin1String(a), periodo));
        // The order needs 12 of MAT1 and 1 of PRO1.
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades ) values( 1, 5001, 'MAT1', 12 )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Unidades ) values( 2, 5001, 'PRO1', 1 )");
    }

    // Prints the list of the given type as dot-matrix text to a file in the company folder, and
    // returns what was written.
    QString Imprime(int tipo) {
        TCabeceraAprovisionamiento c{tipo, "A00009", "O00003", "1", "Cliente Uno", "01/03/26", "20/03/26"};
        IBQReportGet l;
        ProduccionPedidos::PreparaAprovisionamiento(l, empresa.db(), c, "Empresa de Prueba", periodo);
        l.TipoImpresora = tiMatricial;
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = empresa.carpeta().ruta() + "/aprovisionamiento.txt";
        l.Imprime();
        QFile f(l.NombreFichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    QString periodo;
};

TEST_F(EmpresaAprovisionamiento, ElPedidoListaSusMaterialesYLoQueFaltaPorComprar) {
    // The name printed is the article file's, not the procedure's.
    empresa.ejecuta("update Articulos set Denominacion = 'Chapa Inox' where CodigoArticulos = 'MAT1'");
    const QString texto = Imprime(0);
    EXPECT_TRUE(texto.contains("LISTADO APROVISIONAMIENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Pedido: ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A Pedir")) << texto.toStdString();
    QString fila;
    // Splits on any run of CR and LF characters. The last line starting with MAT1 is kept, with
    // its spacing collapsed.
    for (const QString& l : texto.split(QRegularExpression("[\r\n]+")))
        if (l.trimmed().startsWith("MAT1")) fila = l.simplified();
    // Nothing in stock (the database keeps the units from the movements), 4 to receive, 30 to serve
    // and none used: 26 to buy; zeros print blank. The product is not listed.
    EXPECT_EQ(fila, "MAT1 Chapa Inox 4,0 30,0 26,0");
    // PRO1 is a product, so it never shows although it is an order line.
    EXPECT_FALSE(texto.contains("PRO1")) << texto.toStdString();
}

TEST_F(EmpresaAprovisionamiento, OtrosTiposNoListanNada) {
    // Type 5 prints no materials, while type 7's heading names the manufacturing order.
    EXPECT_FALSE(Imprime(5).contains("MAT1"));
    EXPECT_TRUE(Imprime(7).contains("Orden: "));
}

}  // namespace
