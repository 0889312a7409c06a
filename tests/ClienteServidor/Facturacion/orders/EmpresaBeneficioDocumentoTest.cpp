// The profit view of an order on a company copy: costs from the purchases through the FIFO
// procedure, margins per line and for the document, lines without purchases, a zero amount, and the
// view itself as the order screen's option opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/BeneficioDocumento.h"
#include "ClienteServidor/Facturacion/orders/THBENEFICIODOCUMENTO.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaBeneficioDocumento : public pruebas::ConPantallaPedidos {
protected:
    EmpresaBeneficioDocumento() { CrearAlEmpezar = false; }
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        InsertaCliente(1, "Cliente Uno");
        for (const char* a : {"A1", "A2", "A3"}) InsertaArticulo(a, QStringLiteral("Articulo %1").arg(a), 100);
        // Bought before the order: A1 at 40, A2 at 70; A3 never.
        EjecutaConValores("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb ) values( 1, :P1, 'C00001', :P2 )",
                          {fb::Value(TAp().Periodo), fb::Value(QDate(TAp().Periodo.toInt(), 1, 10))});
        int primario = 0;
        for (auto [articulo, coste] : {std::pair{"A1", 40.0}, std::pair{"A2", 70.0}})
            EjecutaConValores("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, "
                              "TotalUnidades, Unidades, Precio, Importe ) values( :P1, 1, :P2, :P3, 'Compra', 10, 10, :P4, :P5 )",
                              {fb::Value(++primario), fb::Value(TAp().Periodo), fb::Value(articulo), fb::Value(coste),
                               fb::Value(coste * 10)});
        InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
        EjecutaConValores("update CabPedidosVentas set FechaPedido = :P1 where Documento = 1",
                          {fb::Value(QDate(TAp().Periodo.toInt(), 3, 5))});
    }
};

TEST_F(EmpresaBeneficioDocumento, CostesMargenesYTotales) {
    InsertaLinea(1, 11, "A1", 1, 100);
    InsertaLinea(1, 12, "A2", 1, 100);
    std::vector<TLineaBeneficio> l = BeneficioDocumento::CargaLineas(DMFactu().DataFactu, 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_FALSE(l[0].Coste.has_value());  // loaded without costs
    const TTotalesBeneficio t = BeneficioDocumento::Calcula(DMFactu().DataFactu, l, QDate(TAp().Periodo.toInt(), 3, 5));
    EXPECT_DOUBLE_EQ(*l[0].Coste, 40);
    EXPECT_DOUBLE_EQ(*l[1].Coste, 70);
    EXPECT_DOUBLE_EQ(*l[0].Tanto, 60);
    EXPECT_DOUBLE_EQ(*l[1].Tanto, 30);
    EXPECT_DOUBLE_EQ(t.Importe, 200);
    EXPECT_DOUBLE_EQ(t.Coste, 110);
    EXPECT_DOUBLE_EQ(t.Diferencia, 90);
    EXPECT_DOUBLE_EQ(*t.Tanto, 45);
}

TEST_F(EmpresaBeneficioDocumento, SinComprasCosteCeroYSinImporteSinMargen) {
    InsertaLinea(1, 11, "A3", 2, 25);  // never bought
    InsertaLinea(1, 12, "A1", 0, 0);   // no amount: no margin, no division by zero
    std::vector<TLineaBeneficio> l = BeneficioDocumento::CargaLineas(DMFactu().DataFactu, 1);
    ASSERT_EQ(l.size(), 2u);
    const TTotalesBeneficio t = BeneficioDocumento::Calcula(DMFactu().DataFactu, l, QDate(TAp().Periodo.toInt(), 3, 5));
    EXPECT_DOUBLE_EQ(*l[0].Coste, 0);
    EXPECT_DOUBLE_EQ(*l[0].Tanto, 100);
    EXPECT_FALSE(l[1].Tanto.has_value());
    EXPECT_DOUBLE_EQ(*t.Tanto, 100);

    std::vector<TLineaBeneficio> vacio;
    EXPECT_FALSE(BeneficioDocumento::Calcula(DMFactu().DataFactu, vacio, QDate()).Tanto.has_value());
}

// Opened by the order screen's option, as a user would: the lines come without costs, "Calcular"
// fills them and the totals, reopening loads them again without costs, Esc on the header closes.
TEST_F(EmpresaBeneficioDocumento, LaVistaDesdeLaPantallaDePedidos) {
    InsertaLinea(1, 11, "A1", 1, 100);
    InsertaLinea(1, 12, "A2", 1, 100);
    CreaFormulario(TTipoPedido::Pedido);
    ASSERT_TRUE(DMPedidos().FCabPedidosVentas.active());
    ASSERT_TRUE(DMPedidos().FCabPedidosVentas.locate(QStringLiteral("Documento"), fb::Value(1.0)));

    QPointer<THBENEFICIODOCUMENTO> v = new THBENEFICIODOCUMENTO(&f());
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    ASSERT_EQ(v->BBeneficio->rowCount(), 2);
    EXPECT_EQ(v->BBeneficio->item(0, 0)->text(), "A1");
    EXPECT_TRUE(v->BBeneficio->item(0, 6)->text().isEmpty());
    QTest::mouseClick(v->BCalcular, Qt::LeftButton);
    EXPECT_EQ(v->BBeneficio->item(0, 6)->text(), "40,00");
    EXPECT_EQ(v->BBeneficio->item(1, 7)->text(), "30,00");
    EXPECT_EQ(v->EImporte->text(), "200,00");
    EXPECT_EQ(v->ECoste->text(), "110,00");
    EXPECT_EQ(v->EDiferencia->text(), "90,00");
    EXPECT_EQ(v->ETanto->text(), "45,00");
    pruebas::Captura(*v, "BeneficioDocumento");

    v->hide();
    v->show();  // a new activation: lines again, no costs
    EXPECT_TRUE(v->BBeneficio->item(0, 6)->text().isEmpty());
    EXPECT_TRUE(v->EImporte->text().isEmpty());

    v->BCabPedidosVentas->setFocus();
    QTest::keyClick(v->BCabPedidosVentas, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(v.isNull() || !v->isVisible());
    delete v.data();
}

}  // namespace
