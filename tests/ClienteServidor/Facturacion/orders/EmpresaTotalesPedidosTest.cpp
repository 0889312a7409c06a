// Order totals and instalments on a company copy: the VAT classes with their rates by order date,
// the prompt-payment discount, exempt lines, the header's charges, the instalments of the payment
// method; one transaction that a failure half-way leaves untouched; and the screen's command, which
// shows the new total and does nothing for an order without a date.
#include <gtest/gtest.h>

#include <QDate>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/TotalesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/VencimientosPedidos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"

namespace {

struct LineaTotales {
    double Importe;
    const char* TipoIva;  // nullptr: null
    double CuotaIva;
};

class EmpresaTotalesPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaTotalesPedidos() { CrearAlEmpezar = false; }
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        TAp().Iva3 = 4;
        InsertaCliente(1, "Cliente Uno");
        InsertaArticulo("A1", "Articulo Uno", 10);
        EjecutaConValores("insert into FormasPago (CodigoFormasPago, Denominacion, Tanto01, Tanto02) "
                          "values (50, 'Mitad y mitad', 50, 50)",
                          {});
        EjecutaConValores("insert into FormasPago (CodigoFormasPago, Denominacion, Tanto01, Tanto02, Tanto03) "
                          "values (33, 'Tres plazos', 33.33, 33.33, 33.34)",
                          {});
        EjecutaConValores("insert into FormasPago (CodigoFormasPago, Denominacion, Tanto01, Tanto02, Tanto03) "
                          "values (3, 'Tercios', 33.3333333333, 33.3333333333, 33.3333333334)",
                          {});
    }

    // An order with its date, prompt-payment rate, payment method and lines; its key is Documento.
    void Pedido(double documento, const QDate& fecha, double prontoPago, int formaPago,
                const std::vector<LineaTotales>& lineas) {
        InsertaCabecera(static_cast<int>(documento), {{"Pedido", QString("A%1").arg(int(documento), 5, 10, QChar('0'))}},
                        1);
        EjecutaConValores("update CabPedidosVentas set FechaPedido = :P1, TantoProntoPago = :P2, FormaPago = :P3 "
                          "where Documento = :P4",
                          {fb::Value(fecha), fb::Value(prontoPago), fb::Value(formaPago), fb::Value(documento)});
        int primario = static_cast<int>(documento) * 100;
        for (const LineaTotales& l : lineas)
            EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Articulo, TotalUnidades, Importe, "
                              "TipoIva, CuotaIva, Total, ImporteDivisa, Visible) "
                              "values (:P1, :P2, 'A1', 1, :P3, :P4, :P5, :P6, :P3, 'Si')",
                              {fb::Value(++primario), fb::Value(documento), fb::Value(l.Importe),
                               l.TipoIva ? fb::Value(l.TipoIva) : fb::Value(), fb::Value(l.CuotaIva),
                               fb::Value(l.Importe + l.CuotaIva)});
    }

    double Columna(double documento, const QString& columna) {
        // Column names come from the test itself; a null reads as -1.
        fb::TransactionGuard g(empresa.db());
        fb::Statement q(&empresa.db(), &g.transaction());
        q.setSql(QString("select %1 from CabPedidosVentas where Documento = :InDocumento").arg(columna));
        q.param("InDocumento").setDouble(documento);
        q.execQuery();
        const double v = q.eof() || q.field(0).isNull() ? -1 : q.field(0).asDouble();
        q.close();
        g.commit();
        return v;
    }
};

// The rates of classes 1 and 2 by the order date: the 2010 and 2012 changes, then the company's.
TEST_F(EmpresaTotalesPedidos, TiposPorFechaDelPedido) {
    const std::array<double, 5> empresa{10, 21, 4, 0, 0};
    const struct {
        QDate fecha;
        double clase1, clase2;
    } casos[] = {{QDate(2010, 5, 15), 7, 16},
                 {QDate(2010, 6, 30), 8, 18},
                 {QDate(2011, 5, 15), 8, 18},
                 {QDate(2012, 8, 31), 8, 18},
                 {QDate(2012, 9, 1), 10, 21},
                 {QDate(2026, 3, 5), 10, 21}};
    for (const auto& c : casos) {
        EXPECT_EQ(TotalesPedidos::TantoIvaClase(1, c.fecha, empresa), c.clase1) << c.fecha.toString().toStdString();
        EXPECT_EQ(TotalesPedidos::TantoIvaClase(2, c.fecha, empresa), c.clase2) << c.fecha.toString().toStdString();
        EXPECT_EQ(TotalesPedidos::TantoIvaClase(3, c.fecha, empresa), 4);
    }
}

// A table of orders: each header column as the lines, the date and the discount give it.
TEST_F(EmpresaTotalesPedidos, CabeceraDesdeSusLineas) {
    const struct {
        const char* caso;
        QDate fecha;
        double prontoPago;
        std::vector<LineaTotales> lineas;
        double base1, iva1, dto1, base2, iva2, dto2, exento, dtoExento, total;
    } casos[] = {
        {"clase 1 en 2010", QDate(2010, 5, 15), 0, {{100, "1", 7}}, 100, 7, 0, 0, 0, 0, 0, 0, 107},
        {"clase 1 en 2011", QDate(2011, 5, 15), 0, {{100, "1", 8}}, 100, 8, 0, 0, 0, 0, 0, 0, 108},
        {"clase 1 en 2012", QDate(2012, 9, 15), 0, {{100, "1", 10}}, 100, 10, 0, 0, 0, 0, 0, 0, 110},
        {"pronto pago 2 %", QDate(2026, 3, 5), 2, {{100, "2", 21}}, 0, 0, 0, 98, 20.58, 2, 0, 0, 118.58},
        {"clase vacía exenta", QDate(2026, 3, 5), 0, {{40, "", 0}, {10, nullptr, 0}, {50, "0", 0}},
         0, 0, 0, 0, 0, 0, 100, 0, 100},
        {"mezcla con descuento", QDate(2026, 3, 5), 10, {{200, "1", 20}, {300, "2", 63}, {55, "", 0}},
         180, 18, 20, 270, 56.7, 30, 49.5, 5.5, 574.2},
        // Classes without header columns still count in the total.
        {"clase 3", QDate(2026, 3, 5), 0, {{100, "3", 4}, {100, "2", 21}}, 0, 0, 0, 100, 21, 0, 0, 0, 225},
    };
    double documento = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++documento;
        Pedido(documento, c.fecha, c.prontoPago, 50, c.lineas);
        double total = 0;
        ASSERT_TRUE(TotalesPedidos::DelPrograma().Recalcula(documento, false, &total));
        EXPECT_NEAR(Columna(documento, "Base1"), c.base1, 1e-9);
        EXPECT_NEAR(Columna(documento, "Iva1"), c.iva1, 1e-9);
        EXPECT_NEAR(Columna(documento, "DescuentoIva1"), c.dto1, 1e-9);
        EXPECT_NEAR(Columna(documento, "Base2"), c.base2, 1e-9);
        EXPECT_NEAR(Columna(documento, "Iva2"), c.iva2, 1e-9);
        EXPECT_NEAR(Columna(documento, "DescuentoIva2"), c.dto2, 1e-9);
        EXPECT_NEAR(Columna(documento, "BaseExento"), c.exento, 1e-9);
        EXPECT_NEAR(Columna(documento, "DescuentoExento"), c.dtoExento, 1e-9);
        EXPECT_NEAR(Columna(documento, "Total"), c.total, 1e-9);
        EXPECT_NEAR(total, c.total, 1e-9);
        // The sums of the lines.
        double importe = 0, iva = 0;
        for (const LineaTotales& l : c.lineas) importe += l.Importe, iva += l.CuotaIva;
        EXPECT_NEAR(Columna(documento, "TotalImporte"), importe, 1e-9);
        EXPECT_NEAR(Columna(documento, "TotalIva"), iva, 1e-9);
        EXPECT_NEAR(Columna(documento, "TotalUnidades"), double(c.lineas.size()), 1e-9);
        EXPECT_NEAR(Columna(documento, "BaseDivisa"), importe, 1e-9);
        EXPECT_NEAR(Columna(documento, "DescuentoDivisa"), c.prontoPago * importe / 100, 1e-9);
    }
}

// Packing, freight, insurance and inspection add to the total; their currency amounts to the
// currency total.
TEST_F(EmpresaTotalesPedidos, CargosDeLaCabeceraEnElTotal) {
    Pedido(1, QDate(2026, 3, 5), 0, 50, {{100, "2", 21}});
    EjecutaConValores("update CabPedidosVentas set ImporteEmbalaje = 5, ImporteFlete = 10, ImporteSeguro = 2.5, "
                      "ImporteInspeccion = 1, FleteDivisa = 7 where Documento = 1",
                      {});
    ASSERT_TRUE(TotalesPedidos::DelPrograma().Recalcula(1, false));
    EXPECT_NEAR(Columna(1, "Total"), 139.5, 1e-9);
    EXPECT_NEAR(Columna(1, "TotalDivisa"), 107, 1e-9);
}

// The instalments of the payment method: their amounts add up to the total.
TEST_F(EmpresaTotalesPedidos, VencimientosDeLaFormaDePago) {
    const struct {
        int forma;
        double importe;
        std::array<double, 5> plazos;
    } casos[] = {
        {50, 100, {60.5, 60.5, 0, 0, 0}},          // 121,00 in two halves
        {33, 100, {40.33, 40.33, 40.34, 0, 0}},    // 121,00
        {3, 100, {40.33, 40.33, 40.34, 0, 0}},     // thirds: the last takes the cent
        {999, 100, {0, 0, 0, 0, 0}},               // a payment method that no longer exists
    };
    double documento = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        ++documento;
        Pedido(documento, QDate(2026, 3, 5), 0, c.forma, {{c.importe, "2", 21}});
        ASSERT_TRUE(TotalesPedidos::DelPrograma().Recalcula(documento, true));
        double suma = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Columna(documento, QString("ACuenta%1").arg(i + 1)), c.plazos[i], 1e-9) << i + 1;
            suma += Columna(documento, QString("ACuenta%1").arg(i + 1));
        }
        if (c.forma != 999) {
            EXPECT_NEAR(suma, Columna(documento, "Total"), 1e-9);
        }
    }
    // The split itself, for totals the rounding bites on.
    const auto p = VencimientosPedidos::Reparte(100, VencimientosPedidos::TTantos{33.3333333333, 33.3333333333,
                                                                                  33.3333333334, 0, 0});
    EXPECT_NEAR(p[0] + p[1] + p[2], 100, 1e-9);
    const auto q = VencimientosPedidos::Reparte(10, VencimientosPedidos::TTantos{30, 0, 0, 0, 0});
    EXPECT_EQ(q[0], 3);  // percentages short of 100: nothing to carry
    EXPECT_EQ(q[1], 0);

    // Standalone, by order number, else by quote number.
    EjecutaConValores("update CabPedidosVentas set ACuenta1 = 0, ACuenta2 = 0 where Documento = 21", {});
    EXPECT_TRUE(VencimientosPedidos::CalculaVencimientos(DMFactu(), "A00021", ""));
    EXPECT_NEAR(Columna(21, "ACuenta1"), 60.5, 1e-9);
    EXPECT_FALSE(VencimientosPedidos::CalculaVencimientos(DMFactu(), "", "P99999"));
}

// Without an order date nothing is worked out.
TEST_F(EmpresaTotalesPedidos, SinFechaNoSeRecalcula) {
    Pedido(1, QDate(2026, 3, 5), 0, 50, {{100, "2", 21}});
    EjecutaConValores("update CabPedidosVentas set FechaPedido = null, Total = 5 where Documento = 1", {});
    EXPECT_FALSE(TotalesPedidos::DelPrograma().Recalcula(1, true));
    EXPECT_EQ(Columna(1, "Total"), 5);
    EXPECT_EQ(Columna(1, "TotalImporte"), -1);
}

// A failure on the last step (the instalments) leaves the totals as they were.
TEST_F(EmpresaTotalesPedidos, UnFalloNoDejaNadaAMedias) {
    Pedido(1, QDate(2026, 3, 5), 0, 50, {{100, "2", 21}});
    empresa.ejecuta("create exception EPlazosPrueba 'Plazos rechazados'");
    empresa.ejecuta(
        "create trigger TPlazosPrueba for CabPedidosVentas before update as begin "
        "if (new.ACuenta1 is distinct from old.ACuenta1) then exception EPlazosPrueba; end");
    EXPECT_THROW(TotalesPedidos::DelPrograma().Recalcula(1, true), fb::Error);
    EXPECT_EQ(Columna(1, "TotalImporte"), -1);
    EXPECT_EQ(Columna(1, "Base2"), -1);
    EXPECT_EQ(Columna(1, "ACuenta1"), -1);
    // Without instalments the same order goes through.
    EXPECT_TRUE(TotalesPedidos::DelPrograma().Recalcula(1, false));
    EXPECT_NEAR(Columna(1, "Total"), 121, 1e-9);
}

// The screen's command: the total shown, the instalments by option; no date, no box.
TEST_F(EmpresaTotalesPedidos, PantallaMuestraElTotal) {
    Pedido(1, QDate(2026, 3, 5), 0, 50, {{1000, "2", 210}});
    InsertaCabecera(2, {{"Pedido", "A00002"}}, 1);
    OpVentas().VencimientosPedidosCV = QStringLiteral("Si");
    CreaFormulario(TTipoPedido::Pedido);
    DMPedidos().FCabPedidosVentas.locate(QStringLiteral("DOCUMENTO"), fb::Value(1.0));
    mensajes->limpia();
    f().RecalculaTotales();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(mensajes->textos().first(), QStringLiteral("Total PEDIDO 1.210,00"));
    EXPECT_NEAR(Columna(1, "ACuenta2"), 605, 1e-9);
    // The browse shows the new total.
    EXPECT_NEAR(DMPedidos().FCabPedidosVentas.fieldByName("TOTAL").asFloat(), 1210, 1e-9);

    DMPedidos().FCabPedidosVentas.locate(QStringLiteral("DOCUMENTO"), fb::Value(2.0));
    mensajes->limpia();
    f().RecalculaTotales();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(Columna(2, "Total"), -1);
}

}  // namespace
