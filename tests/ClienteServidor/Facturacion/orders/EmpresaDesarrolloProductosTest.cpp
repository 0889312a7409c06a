// The development of a product line of an order into the lines of its bill of materials: units by
// the real product units, VAT of the customer's type, the production filter and language of a
// quote, the preparation article and header texts of a mould order, the after-post confirmation, and
// a development that fails half-way leaving no new line.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/orders/DesarrolloPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/ReglasLineasPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/orders/DesarrolloPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaDesarrolloProductos : public pruebas::ConDesarrolloPedidos {
protected:
    void SetUp() override {
        ConDesarrolloPedidos::SetUp();
        Articulo("P", "Producto P", 0, 0, "Si", "", "", "F30x30");
        Articulo("A", "Componente A", 4, 0);
        Articulo("B", "Componente B", 10, 0);
        Componente("P", "A", 2);
        Componente("P", "B", 0.5);
    }
    QString ClaseIva(double iva) {
        return pedidos::ReglasLineasPedidos::ClaseIva(iva, f().Lineas().Precios().Tipos(), QString());
    }
};

// Each component takes the product's real units times its own, a tariff price when the product
// line had none, and the VAT of the customer's type.
TEST_F(EmpresaDesarrolloProductos, ComponentesPorUnidadesRealesEIvaDelCliente) {
    const struct {
        int cliente;
        double unidades;
        const char* tipoIva;
        double a, b, iva;
    } casos[] = {{1, 3, "", 6, 1.5, 21}, {2, 2.5, "", 5, 1.25, 21}, {3, 1, "Ex", 2, 0.5, 0}};
    for (const auto& c : casos) {
        ClienteConTipoIva(c.cliente, c.tipoIva);
        InsertaCabecera(c.cliente, {{"Pedido", QStringLiteral("A0000%1").arg(c.cliente)}}, c.cliente);
        LineaProducto(c.cliente, c.cliente * 10, "P", c.unidades, "1", 0);
    }
    CreaFormulario(TTipoPedido::Pedido);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidades);
        Situa(c.cliente, c.cliente * 10);
        ASSERT_TRUE(f().Lineas().DesarrollaProducto);
        f().Lineas().DesarrollaProducto(1);
        const auto filas = Filas(c.cliente, {c.cliente * 10.0});
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[0].Articulo, "A");
        EXPECT_EQ(filas[1].Articulo, "B");
        EXPECT_NE(filas[0].Primario, filas[1].Primario);
        EXPECT_DOUBLE_EQ(filas[0].Unidades, c.a);
        EXPECT_DOUBLE_EQ(filas[1].Unidades, c.b);
        EXPECT_DOUBLE_EQ(filas[0].Precio, 4);
        EXPECT_DOUBLE_EQ(filas[1].Precio, 10);
        EXPECT_DOUBLE_EQ(filas[0].Iva, c.iva);
        EXPECT_EQ(filas[0].TipoIva, c.iva == 0 ? QString("0") : ClaseIva(21));
        EXPECT_EQ(Texto(QStringLiteral("select Importe from LinPedidosVentas where Primario = %1")
                            .arg(filas[0].Primario))
                      .toDouble(),
                  c.a * 4);
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("; ").toStdString();
}

// With production, a quote develops its sales articles and billable components in the customer's
// language; units go to both columns and billable ones take the product line's tariff.
TEST_F(EmpresaDesarrolloProductos, PresupuestoDeProduccionFiltraPorTipoEIdioma) {
    OpModulos().ProduccionPR = QStringLiteral("Si");
    OpModulos().TipoArticuloVentasFA = QStringLiteral("VEN");
    OpModulos().TipoArticuloMaterialFA = QStringLiteral("MAT");
    OpModulos().TipoArticuloOperacionFA = QStringLiteral("OPE");
    Articulo("Q", "Producto Q", 0, 0, "Si");
    Articulo("S", "Venta S", 7, 8, "No", "VEN");
    Articulo("M", "Material facturable", 3, 5, "No", "MAT");
    Articulo("X", "Material", 1, 1, "No", "MAT");
    Articulo("E", "Venta en inglés", 9, 9, "No", "VEN");
    Componente("Q", "S", 1);
    Componente("Q", "M", 2, "Si");
    Componente("Q", "X", 3);
    Componente("Q", "E", 4, "No", 1);
    const struct {
        int idioma;
        QStringList articulos;
    } casos[] = {{0, {"S", "M"}}, {1, {"E"}}};
    for (const auto& c : casos) {
        const int doc = c.idioma + 1;
        ClienteConTipoIva(doc, "", c.idioma);
        InsertaCabecera(doc, {{"Presupuesto", QStringLiteral("P0000%1").arg(doc)}}, doc);
        LineaProducto(doc, doc * 10, "Q", 2, "2", 100, true);
    }
    CreaFormulario(TTipoPedido::Presupuesto);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        const int doc = c.idioma + 1;
        Situa(doc, doc * 10);
        f().Estado.IdiomaCliente = c.idioma;
        f().Lineas().DesarrollaProducto(1);
        const auto filas = Filas(doc, {doc * 10.0});
        QStringList articulos;
        for (const auto& l : filas) articulos << l.Articulo;
        EXPECT_EQ(articulos, c.articulos);
        if (c.idioma == 0) {
            EXPECT_DOUBLE_EQ(filas[0].Presupuesto, 2);
            EXPECT_DOUBLE_EQ(filas[0].Unidades, 2);
            EXPECT_DOUBLE_EQ(filas[1].Presupuesto, 4);
            EXPECT_EQ(filas[1].Tarifa, "2");
            EXPECT_DOUBLE_EQ(filas[1].Precio, 5);
        }
    }
}

// A mould order: the preparation keeps its bill quantity; the header takes the product's name
// and format where it had none.
TEST_F(EmpresaDesarrolloProductos, PedidoMoldePreparacionYTextosCabecera) {
    OpModulos().ArticuloPreparacionFA = QStringLiteral("PREP");
    Articulo("PREP", "Preparación", 50, 0);
    Componente("P", "PREP", 1);
    InsertaCliente(1, "Cliente Uno");
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    LineaProducto(1, 10, "P", 4, "1", 1);
    CreaFormulario(TTipoPedido::PedidoMolde);
    Situa(1, 10);
    f().Lineas().DesarrollaProducto(1);
    const auto filas = Filas(1, {10});
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_DOUBLE_EQ(filas[0].Unidades, 8);
    EXPECT_DOUBLE_EQ(filas[1].Unidades, 2);
    EXPECT_EQ(filas[2].Articulo, "PREP");
    EXPECT_DOUBLE_EQ(filas[2].Unidades, 1);
    EXPECT_EQ(Texto("select Texto1 from CabPedidosVentas where Documento = 1"), "Producto P");
    EXPECT_EQ(Texto("select Formato from CabPedidosVentas where Documento = 1"), "F30x30");
    EXPECT_EQ(DMPedidos().FCabPedidosVentas.fieldByName("TEXTO1").asString().trimmed(), "Producto P");
}

// The line grid's after-post step asks, and the development follows the answer; the screen shows
// the new lines.
TEST_F(EmpresaDesarrolloProductos, TrasGrabarLaLineaSeConfirma) {
    OpModulos().EscandalloPedidosVentasFa = QStringLiteral("Si");
    InsertaCliente(1, "Cliente Uno");
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    InsertaCabecera(2, {{"Pedido", "A00002"}}, 1);
    LineaProducto(1, 10, "P", 3, "1", 0);
    LineaProducto(2, 20, "P", 3, "1", 0);
    CreaFormulario(TTipoPedido::Pedido);
    const struct {
        int documento;
        core::Respuesta respuesta;
        size_t lineas;
    } casos[] = {{1, core::Respuesta::Cancel, 1}, {2, core::Respuesta::Ok, 3}};
    for (const auto& c : casos) {
        Situa(c.documento, c.documento * 10);
        f().Estado.TipoProductoLinea = 2;
        f().Estado.LineaGuardada = TEstadoLineaGuardado::Insercion;
        mensajes->limpia();
        mensajes->respuestas = {c.respuesta};
        f().Lineas().BLinPedidosVentasAlValidarRegistro();
        EXPECT_TRUE(mensajes->textos().contains("Articulo Detectado como Producto, Confirma el Desarrollo ..."));
        EXPECT_EQ(Filas(c.documento).size(), c.lineas);
    }
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.recordCount(), 3);
    f().resize(1100, 700);
    pruebas::Captura(f(), "pedido_tras_desarrollo");
}

// A component refused by the database undoes every line of the development; the failure is shown.
TEST_F(EmpresaDesarrolloProductos, FalloAMitadNoDejaLineas) {
    InsertaCliente(1, "Cliente Uno");
    InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
    LineaProducto(1, 10, "P", 3, "1", 0);
    empresa.ejecuta("create exception ExPruebaDesarrollo 'Fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaDesarrollo for LinPedidosVentas before insert as begin "
                    "if (new.Articulo = 'B') then exception ExPruebaDesarrollo; end");
    CreaFormulario(TTipoPedido::Pedido);
    Situa(1, 10);
    f().Lineas().DesarrollaProducto(1);
    EXPECT_EQ(Filas(1).size(), 1u);
    EXPECT_TRUE(mensajes->textos().contains("Error Grabando Lineas Pedido ..."));
    // The screen reads the document as the database has it.
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.recordCount(), 1);
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.state(), fb::DataSetState::Browse);
}

}  // namespace
