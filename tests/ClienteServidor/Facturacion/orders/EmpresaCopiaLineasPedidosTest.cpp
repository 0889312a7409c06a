// Copying order lines and pasting them into another document through the grid's keys: new keys,
// the second customer's prices, a text line as it was, a "|" inside a value kept; rows of another
// layout refused whole; a model imported into a quote from a model (product lines give way to
// their components, budget items take the header's measures); a paste failing half-way leaves
// nothing.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/CopiaLineasPedidos.h"
#include "ClienteServidor/Facturacion/orders/DesarrolloPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/DesarrolloPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

const char* const kNoCorresponde =
    "Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, no se ha Pegado ninguna ...";

class EmpresaCopiaLineasPedidos : public pruebas::ConDesarrolloPedidos {
protected:
    void SetUp() override {
        ConDesarrolloPedidos::SetUp();
        TAp().PortapapelesFilas.clear();
        Articulo("A", "Articulo A", 10, 20);
        Articulo("B", "Articulo B", 5, 6);
        Articulo("$", "Texto", 0, 0);
        ClienteConTipoIva(1, "", 0, "1");
        ClienteConTipoIva(2, "", 0, "2");
        InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
        InsertaCabecera(2, {{"Pedido", "A00002"}}, 2);
        InsertaLinea(1, 11, "A", 2, 10);
        InsertaLinea(1, 12, "B", 3, 5);
        InsertaLinea(1, 13, "$", 1, 7);
        EjecutaConValores("update LinPedidosVentas set Denominacion = 'Portes | urgentes', Tarifa = '1' "
                          "where Primario = 13", {});
        EjecutaConValores("update LinPedidosVentas set Tarifa = '1' where Documento = 1", {});
    }
    TIBGridGet& Rejilla() { return *f().BLinPedidosVentas; }
    void SeleccionaTodas() {
        QAbstractItemModel* m = Rejilla().model();
        QItemSelection s(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
        Rejilla().selectionModel()->select(s, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void Teclea(Qt::Key tecla) {
        Rejilla().setFocus();
        QTest::keyClick(&Rejilla(), tecla, Qt::ControlModifier);
    }
};

// Ctrl+C on the first order, Ctrl+V on the second: three new lines, new keys, the second customer's
// tariff, the text line not repriced and its "|" kept.
TEST_F(EmpresaCopiaLineasPedidos, CopiaYPegaConTeclasEntrePedidos) {
    CreaFormulario(TTipoPedido::Pedido);
    Situa(1);
    SeleccionaTodas();
    Teclea(Qt::Key_C);
    ASSERT_EQ(TAp().PortapapelesFilas.size(), 3);
    Situa(2);
    ASSERT_EQ(f().Estado.UltimaTarifa, 2);
    Teclea(Qt::Key_V);
    const auto filas = Filas(2);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].Articulo, "A");
    EXPECT_EQ(filas[1].Articulo, "B");
    EXPECT_EQ(filas[2].Articulo, "$");
    for (const auto& l : filas) EXPECT_TRUE(l.Primario < 11 || l.Primario > 13) << l.Primario;
    EXPECT_TRUE(filas[0].Primario != filas[1].Primario && filas[1].Primario != filas[2].Primario);
    EXPECT_DOUBLE_EQ(filas[0].Precio, 20);
    EXPECT_DOUBLE_EQ(filas[1].Precio, 6);
    EXPECT_EQ(filas[0].Tarifa, "2");
    EXPECT_DOUBLE_EQ(filas[0].Unidades, 2);
    EXPECT_DOUBLE_EQ(filas[2].Precio, 7);
    EXPECT_EQ(filas[2].Denominacion, "Portes | urgentes");
    EXPECT_EQ(Texto("select Importe from LinPedidosVentas where Documento = 2 and Articulo = 'A'").toDouble(), 40);
    // The first order keeps its lines.
    EXPECT_EQ(Filas(1).size(), 3u);
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.recordCount(), 3);
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.fieldByName("ARTICULO").asString().trimmed(), "$");
    f().resize(1100, 700);
    pruebas::Captura(f(), "pedido_tras_pegar");
}

// Rows of another grid layout are refused before anything is written; so is a paste that the
// database refuses half-way.
TEST_F(EmpresaCopiaLineasPedidos, PegadoRechazadoNoEscribeNada) {
    CreaFormulario(TTipoPedido::Pedido);
    Situa(1);
    SeleccionaTodas();
    f().CopiaLineas();
    const QStringList buenas = TAp().PortapapelesFilas;
    ASSERT_EQ(buenas.size(), 3);
    Situa(2);

    TAp().PortapapelesFilas = {buenas[0], FilasPortapapeles::Une({"x", "y"})};
    f().PegaLineas(0, 0);
    EXPECT_TRUE(mensajes->textos().contains(kNoCorresponde));
    EXPECT_TRUE(Filas(2).empty());

    mensajes->limpia();
    empresa.ejecuta("create exception ExPruebaPegar 'Fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaPegar for LinPedidosVentas before insert as begin "
                    "if (new.Articulo = 'B') then exception ExPruebaPegar; end");
    TAp().PortapapelesFilas = buenas;
    f().PegaLineas(0, 0);
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(Filas(2).empty());
    EXPECT_EQ(DMPedidos().FLinPedidosVentas.recordCount(), 0);
}

// The units of a budget item by its measure kind and the header's measures.
TEST(UnidadesPartida, PorMedidaDeLaCabecera) {
    const struct {
        const char* multiplicador;
        double esperado;
    } casos[] = {{"Metros", 3 * 4}, {"Cañas", 3 * 6}, {"Cenefa", 3 * 10}, {"Coronación", 3 * 12}, {"", 7}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(pedidos::CopiaLineasPedidos::UnidadesPartida(QString::fromUtf8(c.multiplicador), 3, 7, 4, 6, 10),
                         c.esperado)
            << c.multiplicador;
}

// A model (its texts, a product line and a "Coronación" budget item) and a quote from a model
// with ACuenta5 10, on screen; the search answers the model.
class EmpresaModeloPresupuesto : public EmpresaCopiaLineasPedidos {
protected:
    void SetUp() override {
        EmpresaCopiaLineasPedidos::SetUp();
        Articulo("P", "Producto P", 0, 0, "Si");
        Articulo("PC", "Partida coronación", 15, 0, "No", "", "Coronación");
        Componente("P", "A", 2);
        Componente("P", "B", 0.5);
        InsertaCabecera(5, {{"Modelo", "M0001"}}, 1);
        EjecutaConValores("update CabPedidosVentas set Texto1 = 'Cocina', Texto2 = 'Blanca', Texto3 = 'Ref 7' "
                          "where Documento = 5", {});
        EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Producto, Denominacion, UnidadesPresupuesto, "
                          "Incluido, Visible) values (51, 5, 'P', 'Producto', 3, 'Si', 'Si')", {});
        EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Partida, Denominacion, UnidadesPresupuesto, "
                          "Visible) values (52, 5, 'PC', 'Coronación', 2, 'Si')", {});
        InsertaCabecera(6, {{"Presupuesto", "P00006"}}, 1);
        EjecutaConValores("update CabPedidosVentas set ACuenta5 = 10 where Documento = 6", {});
        CreaFormulario(TTipoPedido::PresupuestoModelo);
        Situa(6);
        f().Lineas().AbreBusqueda = [](const PeticionBusqueda& p) {
            EXPECT_EQ(p.TipoBusqueda, 63);
            ResultadoBusqueda r;
            r.ModeloBusqueda = QStringLiteral("M0001");
            return std::optional(r);
        };
    }
};

// "Traer Modelo": the model's texts go to the header; its product line is replaced by the product's
// components with the budget units scaled; a "Coronación" item takes budget units x (ACuenta5 + 2).
TEST_F(EmpresaModeloPresupuesto, TraerModeloDesarrollaProductosYPartidas) {
    f().ImportaModelo(0);
    EXPECT_TRUE(mensajes->textos().contains("Esta Ud. Seguro de Importar el Modelo M0001"));
    const auto filas = Filas(6);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].Articulo, "A");
    EXPECT_DOUBLE_EQ(filas[0].Presupuesto, 6);
    EXPECT_EQ(filas[0].Incluido, "Si");
    EXPECT_EQ(filas[1].Articulo, "B");
    EXPECT_DOUBLE_EQ(filas[1].Presupuesto, 1.5);
    // The product's components come after the entry that carried it.
    EXPECT_EQ(filas[2].Producto, "");
    EXPECT_DOUBLE_EQ(filas[2].Unidades, 24);
    EXPECT_EQ(Texto("select Partida from LinPedidosVentas where Documento = 6 and Articulo is null"), "PC");
    EXPECT_EQ(Texto("select count(*) from LinPedidosVentas where Documento = 6 and Producto is not null"), "0");
    EXPECT_EQ(Texto("select Texto1 || '/' || Texto2 || '/' || Texto3 from CabPedidosVentas where Documento = 6"),
              "Cocina/Blanca/Ref 7");
    EXPECT_EQ(DMFactu().SacaItemCache("PRODUCTO"), "");
    // The model keeps its own lines.
    EXPECT_EQ(Filas(5).size(), 2u);
}

// "Traer Opcionales": a budget item with a price of its own takes it, the second VAT rate and no
// "included" mark.
TEST_F(EmpresaModeloPresupuesto, TraerOpcionalesPreciaLasPartidas) {
    f().ImportaModelo(1);
    ASSERT_EQ(Filas(6).size(), 3u);
    EXPECT_EQ(Texto("select Precio from LinPedidosVentas where Documento = 6 and Partida = 'PC'").toDouble(), 15);
    EXPECT_EQ(Texto("select TipoIva from LinPedidosVentas where Documento = 6 and Partida = 'PC'"), "2");
    EXPECT_EQ(Texto("select Iva from LinPedidosVentas where Documento = 6 and Partida = 'PC'").toDouble(), TAp().Iva2);
    EXPECT_EQ(Texto("select Importe from LinPedidosVentas where Documento = 6 and Partida = 'PC'").toDouble(), 15 * 24);
}

}  // namespace
