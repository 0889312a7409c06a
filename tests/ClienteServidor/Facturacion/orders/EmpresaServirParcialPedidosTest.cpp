// The sales order screen's serve page, status page and production commands on a company copy:
// which documents can be served, the page as a switch, the units proposed and refused, the
// temporary-article question, the pending-orders switch, the purchase lines of the status page,
// and sending to production from the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirParcialPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The serving window as the delivery-note command opens it: noted, then closed.
class ServirNotado : public QDialog {
public:
    // `exec` counts how often the window is opened and closes it at once as rejected, so the count
    // needs no modal loop.
    ServirNotado(QWidget* padre, int& veces) : QDialog(padre), veces_(veces) {}
    int exec() override {
        ++veces_;
        return QDialog::Rejected;
    }

private:
    int& veces_;
};

class EmpresaServirParcialPedidos : public pruebas::ConPantallaPedidos {
protected:
    // The form is created inside each test, after its data, with the document type that test
    // needs.
    EmpresaServirParcialPedidos() { CrearAlEmpezar = false; }

    void SetUp() override {
        ConPantallaPedidos::SetUp();
        InsertaCliente(1, "Cliente Uno");
        InsertaArticulo("A1", "Articulo Uno", 10);
        OpModulos().ProduccionPR = QStringLiteral("No");
        OpModulos().MoldesCeramicosPR = QStringLiteral("No");
    }
    // The options are set back to "No" here as well, because some tests turn on production.
    void TearDown() override {
        OpModulos().ProduccionPR = QStringLiteral("No");
        OpModulos().MoldesCeramicosPR = QStringLiteral("No");
        ConPantallaPedidos::TearDown();
    }

    TIBDataGet& Lin() { return DMPedidos().FLinPedidosVentas; }
    QWidget* Pagina() { return f().PLineas->currentWidget(); }
    QStringList Textos() { return mensajes->textos(); }
};

// A quote has no order number, so both serve commands are refused with `TextoSinNumero` and the
// lines page stays in front.
TEST_F(EmpresaServirParcialPedidos, UnPresupuestoNoSeSirveYUnaProformaSi) {
    InsertaCabecera(1, {{"Presupuesto", "P00001"}}, 1);
    CreaFormulario(TTipoPedido::Presupuesto);
    f().MParaVENTASClick();
    EXPECT_EQ(Textos(), QStringList{ServirParcialPedidos::TextoSinNumero()});
    EXPECT_EQ(Pagina(), f().TLineas);
    f().MParaCOMPRASClick();
    EXPECT_EQ(Pagina(), f().TLineas);

    // A proforma without an order number is served, although the refusal speaks of proformas.
    mensajes->limpia();
    InsertaCabecera(2, {{"Proforma", "F00001"}}, 1);
    CreaFormulario(TTipoPedido::Proforma);
    f().MParaVENTASClick();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(Pagina(), f().TabServirPedido);
}

// The second line loses its article, and production is switched on before the form is created.
TEST_F(EmpresaServirParcialPedidos, LaPaginaEsUnInterruptorYConProduccionSirveLasLineasSinArticulo) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaLinea(1, 1, "A1", 3, 10);
    InsertaLinea(1, 2, "A1", 1, 10);
    empresa.ejecuta("update LinPedidosVentas set Articulo = null where Primario = 2");
    OpModulos().ProduccionPR = QStringLiteral("Si");
    CreaFormulario(TTipoPedido::Pedido);
    ASSERT_EQ(Lin().recordCount(), 2);

    // The sales serve page shows the SERVIDAS and PEDIDAS columns, and shows one of the two lines.
    f().ServirPedidoExecute();
    EXPECT_EQ(Pagina(), f().TabServirPedido);
    EXPECT_TRUE(f().BServirPedido->EsColumnaVisible("SERVIDAS"));
    EXPECT_TRUE(f().BServirPedido->EsColumnaVisible("PEDIDAS"));
    EXPECT_FALSE(f().BServirPedido->EsColumnaVisible("APEDIR"));
    EXPECT_FALSE(f().BServirPedido->EsColumnaVisible("PEDIDASPROVEEDOR"));
    EXPECT_EQ(Lin().recordCount(), 1);

    // A second call switches back to the lines page, which then shows both lines again.
    f().ServirParaVentas();
    EXPECT_EQ(Pagina(), f().TLineas);
    EXPECT_EQ(Lin().recordCount(), 2);

    // For purchase orders the other columns, and the lines stay as they are.
    f().ServirParaCompras();
    EXPECT_EQ(Pagina(), f().TabServirPedido);
    EXPECT_TRUE(f().BServirPedido->EsColumnaVisible("APEDIR"));
    EXPECT_FALSE(f().BServirPedido->EsColumnaVisible("SERVIDAS"));
    EXPECT_EQ(Lin().recordCount(), 2);
    f().ServirParaCompras();
    EXPECT_EQ(Pagina(), f().TLineas);
}

TEST_F(EmpresaServirParcialPedidos, CadaLineaProponeSusPendientesYNoAdmiteMasDeLosPendientes) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaLinea(1, 1, "A1", 5, 10);
    InsertaLinea(1, 2, "A1", 4, 10);
    empresa.ejecuta("update LinPedidosVentas set Servidas = 2, PedidasProveedor = 1 where Primario = 2");
    CreaFormulario(TTipoPedido::Pedido);
    f().ServirParaVentas();

    struct Caso {
        int fila;
        double servidas;
    } casos[] = {{0, 5}, {1, 2}};  // none set: all pending; already set: kept
    for (const Caso& c : casos) {
        Lin().setRecNo(c.fila + 1);
        Lin().edit();
        f().BServirPedidoDespuesEditar();
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Servidas").asFloat(), c.servidas) << c.fila;
        Lin().cancel();
    }
    Lin().setRecNo(1);
    EXPECT_TRUE(f().BServirPedidoAlValidarCampo("SERVIDAS", 5));
    EXPECT_TRUE(f().BServirPedidoAlValidarCampo("APEDIR", 50));
    EXPECT_TRUE(Textos().isEmpty());
    // The pending units of the first row are 5, so 5 passes and 5.5 is refused. APEDIR accepts 50,
    // since it is not checked against the pending units.
    EXPECT_FALSE(f().BServirPedidoAlValidarCampo("SERVIDAS", 5.5));
    EXPECT_EQ(Textos(), QStringList{"Servidas Mayor que Pendientes ..."});

    // Purchase orders: a line partly ordered from a supplier proposes nothing.
    f().ServirParaVentas();
    f().ServirParaCompras();
    Lin().setRecNo(2);
    Lin().edit();
    f().BServirPedidoDespuesEditar();
    // The second line already has 1 unit ordered from a supplier, so APedir proposes 0. The first
    // line, with none ordered, proposes its 5.
    EXPECT_DOUBLE_EQ(Lin().fieldByName("APedir").asFloat(), 0);
    Lin().cancel();
    Lin().setRecNo(1);
    Lin().edit();
    f().BServirPedidoDespuesEditar();
    EXPECT_DOUBLE_EQ(Lin().fieldByName("APedir").asFloat(), 5);
    Lin().cancel();
}

TEST_F(EmpresaServirParcialPedidos, LosArticulosTemporalesConUnidadesPidenConfirmacion) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaLinea(1, 1, "A1", 5, 10);
    InsertaLinea(1, 2, "A1", 0, 10);
    // The second line's description makes it the temporary article.
    empresa.ejecuta("update LinPedidosVentas set Denominacion = 'Pieza $ especial' where Primario = 2");
    CreaFormulario(TTipoPedido::Pedido);
    int servidas = 0;
    // For the scope of this object, the form registry builds `ServirNotado` whenever the serving
    // window is asked for.
    RegistroFormularios::Temporal servir("THALBARANARPEDIDOS",
                                         [&](QWidget* padre) -> QWidget* { return new ServirNotado(padre, servidas); });
    // No units on the temporary line: straight to the serving window.
    f().GenerarALBARNVENTAS1Click();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(servidas, 1);

    empresa.ejecuta("update LinPedidosVentas set Unidades = 1 where Primario = 2");
    // Once the temporary line has units, the question is asked. Answering No keeps the window
    // closed, and Si opens it.
    mensajes->respuestas = {core::Respuesta::No};
    f().GenerarALBARNVENTAS1Click();
    EXPECT_EQ(Textos(), QStringList{ServirParcialPedidos::TextoTemporales()});
    EXPECT_EQ(servidas, 1);
    mensajes->respuestas = {core::Respuesta::Si};
    f().GenerarALBARNVENTAS1Click();
    EXPECT_EQ(servidas, 2);
}

TEST_F(EmpresaServirParcialPedidos, VerPendientesServirSoloEnPedidos) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaCabecera(2, {{"Pedido", "A00002"}}, 1);
    empresa.ejecuta("update CabPedidosVentas set Pendiente = 1 where Documento = 1");
    // In a quote the switch stays unchecked.
    CreaFormulario(TTipoPedido::Presupuesto);
    f().MPendientesServirClick();
    EXPECT_FALSE(f().MPendientesServir->isChecked());

    CreaFormulario(TTipoPedido::Pedido);
    EXPECT_EQ(DMPedidos().FCabPedidosVentas.recordCount(), 2);
    // The switch is checked and the order list drops from two headers to one. Clicking again
    // restores both.
    f().MPendientesServir->trigger();  // as the menu does
    EXPECT_TRUE(f().MPendientesServir->isChecked());
    EXPECT_EQ(DMPedidos().FCabPedidosVentas.recordCount(), 1);
    f().MPendientesServirClick();
    EXPECT_FALSE(f().MPendientesServir->isChecked());
    EXPECT_EQ(DMPedidos().FCabPedidosVentas.recordCount(), 2);
}

TEST_F(EmpresaServirParcialPedidos, ElEstadoListaLasLineasDeCompraDelPedido) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                    "values( '400000007', 7, 'PRO', 'Proveedor Siete' )");
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, PedidoVentas, Codigo, Denominacion ) "
                    "values( 1, 'C00001', 'A00001', 7, 'Proveedor Siete' )");
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, PedidoVentas, Codigo, Denominacion ) "
                    "values( 2, 'C00002', 'A00099', 7, 'Proveedor Siete' )");
    // Purchase order 1, linked to A00001, gets two lines. Purchase order 2, linked to A00099, gets
    // one. Only the first two lines belong to this sales order.
    for (int i = 1; i <= 3; ++i)
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, Pedidas ) "
                                "values( %1, %2, 'A1', 2, 3 )")
                            .arg(i)
                            .arg(i == 3 ? 2 : 1));
    CreaFormulario(TTipoPedido::Pedido);
    // Before the action, the status set is either closed or empty.
    EXPECT_EQ(f().XEstadoPedido->active() ? f().XEstadoPedido->recordCount() : 0, 0);
    f().AEstadoPedidoExecute();
    EXPECT_EQ(Pagina(), f().TabEstadoPedido);
    EXPECT_EQ(f().XEstadoPedido->recordCount(), 2);
    EXPECT_EQ(f().XEstadoPedido->fieldByName("NOMBREARTICULO").asString().trimmed(), "");
    EXPECT_EQ(f().XEstadoPedido->fieldByName("PEDIDO").asString().trimmed(), "C00001");
}

TEST_F(EmpresaServirParcialPedidos, EnviarAProduccionDesdeLaPantalla) {
    // Keys clear of the header key generator: the new order takes one of it.
    InsertaCabecera(5001, {{"Pedido", "M00001"}}, 1);
    // A user at production level, with code 72, is the one who receives the message.
    empresa.ejecuta("insert into Usuarios( CodigoUsuarios, Denominacion, Nivel ) values( 72, 'Taller', 'Producción' )");
    CreaFormulario(TTipoPedido::PedidoMolde);
    bool aceptar = false;
    f().PideFechaProduccion = [&] { return aceptar; };
    // While `PideFechaProduccion` declines, nothing is sent and no message is shown.
    f().EnviarAProduccionExecute();
    EXPECT_EQ(empresa.numero("select count(*) from Mensajes"), 0);
    EXPECT_TRUE(Textos().isEmpty());
    aceptar = true;
    f().EnviarAProduccionExecute();
    EXPECT_EQ(Textos(), QStringList{"Pedido M00001 Enviado a Producción ..."});
    EXPECT_EQ(empresa.numero("select count(*) from Mensajes where Destino = 72"), 1);
    EXPECT_FALSE(DMPedidos().FCabPedidosVentas.fieldByName("FechaAProduccion").asString().trimmed().isEmpty());
    mensajes->limpia();
    // Once the order has been sent, a second send is refused.
    f().EnviarAProduccionExecute();
    EXPECT_EQ(Textos(), QStringList{"Documento ya Asignado a Pedido ..."});

    // A quote becomes an order of the production series.
    mensajes->limpia();
    OpModulos().SeriePedidoProduccionFA = QStringLiteral("Z");
    InsertaCabecera(5002, {{"Presupuesto", "P00001"}}, 1);
    CreaFormulario(TTipoPedido::Presupuesto);
    // A quote sent to production gets an order in series Z, starting at Z00001, recorded in
    // PedidoPro.
    f().EnviarAProduccionExecute();
    EXPECT_EQ(Textos(), QStringList{"Pedido nº Z00001 Asignado Satisfactoriamente ..."});
    EXPECT_EQ(DMPedidos().FCabPedidosVentas.fieldByName("PedidoPro").asString().trimmed(), "Z00001");
}

TEST_F(EmpresaServirParcialPedidos, CapturaDeLaPaginaServir) {
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaLinea(1, 1, "A1", 5, 10);
    InsertaLinea(1, 2, "A1", 2, 10);
    CreaFormulario(TTipoPedido::Pedido);
    f().resize(1100, 700);
    f().ServirParaVentas();
    // Each screenshot must produce a non-empty result, for the serve page and then for the status
    // page.
    EXPECT_FALSE(pruebas::Captura(f(), "THPEDIDOSVENTAS_servir").isEmpty());
    f().AEstadoPedidoExecute();
    EXPECT_FALSE(pruebas::Captura(f(), "THPEDIDOSVENTAS_estado").isEmpty());
}

}  // namespace
