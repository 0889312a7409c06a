// The rules of a purchase-order line that read nothing: its amounts with the line and cascade
// discounts and the quote rule, the unit conversions by the article's factors, and the tariff price.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"

namespace {

// One row of inputs and expected results; `multiplica` is the option that makes Cantidades[0]
// multiply the units, and `presupuesto` runs the line as a quote.
struct CasoImporte {
    const char* nombre;
    double unidades, cantidad, precio, descuento, cascada1, cascada2, iva;
    bool multiplica, presupuesto;
    double totalUnidades, unidadesPresupuesto, importe, cuota, total, precioConIva;
};

TEST(LineasPedidosCompras, ImportesConDescuentosYCascadaYLaReglaDelPresupuesto) {
    // Worked results: lineal gives 3 × 10 = 30, minus 10% = 27, plus 21% VAT (5.67) = 32.67, and
    // 32.67 / 3 = 10.89. Cascade gives 100 → 90 → 85.5. Lineal and cascade give 10 → 8 → 4, plus
    // 10% = 4.4, and 4.4 / 4 = 1.1. Multiplying gives 2 × 3 = 6 units and 30, with 30 / 6 = 5.
    // With no units, every amount is 0.
    const CasoImporte casos[] = {
        {"lineal", 3, 0, 10, 10, 0, 0, 21, false, false, 3, 0, 27, 5.67, 32.67, 10.89},
        {"cascada sobre el importe", 10, 0, 10, 0, 10, 5, 0, false, false, 10, 0, 85.5, 0, 85.5, 8.55},
        {"lineal y cascada", 4, 0, 2.5, 20, 50, 0, 10, false, false, 4, 0, 4, 0.4, 4.4, 1.1},
        // Each step rounded to cents, half away from zero.
        {"redondeo por pasos", 1, 0, 0.125, 0, 0, 0, 0, false, false, 1, 0, 0.13, 0, 0.13, 0.13},
        {"cantidad que multiplica", 2, 3, 5, 0, 0, 0, 0, true, false, 6, 0, 30, 0, 30, 5},
        {"cantidad sin la opción", 2, 3, 5, 0, 0, 0, 0, false, false, 2, 0, 10, 0, 10, 5},
        // A quote's line: not pending to receive.
        {"presupuesto", 3, 0, 10, 0, 0, 0, 21, false, true, 0, 3, 30, 6.3, 36.3, 12.1},
        {"sin unidades", 0, 0, 10, 0, 0, 0, 21, false, false, 0, 0, 0, 0, 0, 0},
    };
    for (const CasoImporte& c : casos) {
        SCOPED_TRACE(c.nombre);
        TLineaPedidoCompras l;
        l.Unidades = c.unidades;
        l.Cantidades[0] = c.cantidad;
        l.Precio = c.precio;
        l.Descuento = c.descuento;
        l.DtoCascada[0] = c.cascada1;
        l.DtoCascada[1] = c.cascada2;
        l.Iva = c.iva;
        LineasFactu::TAjustesLinea a;
        a.Multiplica[0] = c.multiplica;
        LineasPedidosCompras::CalculaLineaPedidoCompras(l, c.presupuesto, a);
        EXPECT_DOUBLE_EQ(l.TotalUnidades, c.totalUnidades);
        EXPECT_DOUBLE_EQ(l.UnidadesPresupuesto, c.unidadesPresupuesto);
        EXPECT_DOUBLE_EQ(l.Importe, c.importe);
        EXPECT_DOUBLE_EQ(l.CuotaIva, c.cuota);
        EXPECT_DOUBLE_EQ(l.Total, c.total);
        EXPECT_DOUBLE_EQ(l.PrecioConIva, c.precioConIva);
    }
}

// Running the same line again as an order moves the quote's 4 units to TotalUnidades and clears
// UnidadesPresupuesto.
TEST(LineasPedidosCompras, UnaOfertaQuePasaAPedidoDejaSusUnidadesDePresupuesto) {
    TLineaPedidoCompras l;
    l.Unidades = 4;
    l.Precio = 1;
    LineasPedidosCompras::CalculaLineaPedidoCompras(l, true, {});
    ASSERT_DOUBLE_EQ(l.UnidadesPresupuesto, 4);
    LineasPedidosCompras::CalculaLineaPedidoCompras(l, false, {});
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 4);
    EXPECT_DOUBLE_EQ(l.UnidadesPresupuesto, 0);
}

// Selects which conversion a case calls: metres typed, pieces typed, or a box or pallet quantity.
enum class Tecleo { Metros, Piezas, Envase };

struct CasoConversion {
    const char* nombre;
    Tecleo tecleo;
    bool insertando;
    const char* factor;
    double unidades, metros, piezas;  // as typed
    double piezasMetro, metrosCaja, piezasCaja, cajasPalet, peso;
    const char* factorFinal;
    double unidadesFinal, piezasFinal, cajasFinal, paletsFinal, pesoFinal;
};

// For metres, 10 × 11.11 = 111.1 pieces, 111 / 10 = 11.1 boxes and 11 / 50 = 0.22 pallets, and the
// weight is 2 × 10 whole metres = 20. For pieces, 25 / 10 = 2.5 boxes, 2 / 2 = 1 pallet and weight
// 3.5 × 2 = 7. Editing only sets the units, keeping the typed pieces and leaving the other
// quantities at zero.
TEST(LineasPedidosCompras, ConversionesPorLosFactoresDelArticulo) {
    const CasoConversion casos[] = {
        // Each step from the whole part of the quantity before it.
        {"metros", Tecleo::Metros, true, "Mts.", 0, 10, 0, 11.11, 0, 10, 50, 0, "Mts.", 10, 111.1, 11.1, 0.22, 0},
        {"metros con decimales", Tecleo::Metros, true, "Mts.", 0, 10.75, 0, 11.11, 0, 10, 50, 2, "Mts.", 10.75, 111.1,
         11.1, 0.22, 20},
        {"metros al editar", Tecleo::Metros, false, "Mts.", 0, 12, 7, 11.11, 0, 10, 50, 2, "Mts.", 12, 7, 0, 0, 0},
        {"metros sin factores", Tecleo::Metros, true, "Mts.", 0, 8, 0, 0, 0, 0, 0, 0, "Mts.", 8, 0, 0, 0, 0},
        // The pieces typed stay; the weight goes by whole boxes.
        {"piezas", Tecleo::Piezas, true, "Pzs.", 0, 0, 25, 11.11, 0, 10, 2, 3.5, "Pzs.", 25, 25, 2.5, 1, 7},
        {"piezas al editar", Tecleo::Piezas, false, "Pzs.", 0, 0, 25, 11.11, 0, 10, 2, 3.5, "Pzs.", 25, 25, 0, 0, 0},
        {"palets", Tecleo::Envase, true, "Palets", 2, 0, 0, 0, 1.5, 0, 40, 0, "M2", 120, 0, 0, 0, 0},
        {"cajas", Tecleo::Envase, true, "Cajas", 3, 0, 0, 0, 1.5, 0, 40, 0, "M2", 4.5, 0, 0, 0, 0},
        {"otra unidad", Tecleo::Envase, true, "Unid.", 3, 0, 0, 0, 1.5, 0, 40, 0, "Unid.", 3, 0, 0, 0, 0},
    };
    for (const CasoConversion& c : casos) {
        SCOPED_TRACE(c.nombre);
        TLineaPedidoCompras l;
        l.Factor = c.factor;
        l.Unidades = c.unidades;
        l.MetrosCuadrados = c.metros;
        l.Piezas = c.piezas;
        ReglasCompras::TFactoresArticulo a;
        a.PiezasMetro = c.piezasMetro;
        a.MetrosCaja = c.metrosCaja;
        a.PiezasCaja = c.piezasCaja;
        a.CajasPalet = c.cajasPalet;
        a.Peso = c.peso;
        a.NombreUnidades = "M2";
        switch (c.tecleo) {
            case Tecleo::Metros: LineasPedidosCompras::ConvierteMetros(l, a, c.insertando); break;
            case Tecleo::Piezas: LineasPedidosCompras::ConviertePiezas(l, a, c.insertando); break;
            case Tecleo::Envase: LineasPedidosCompras::ConvierteCajasPalets(l, a); break;
        }
        EXPECT_EQ(l.Factor, c.factorFinal);
        EXPECT_DOUBLE_EQ(l.Unidades, c.unidadesFinal);
        // Only the metres and pieces conversions are checked for setting TotalUnidades along with
        // Unidades.
        if (c.tecleo != Tecleo::Envase) {
            EXPECT_DOUBLE_EQ(l.TotalUnidades, c.unidadesFinal);
        }
        EXPECT_DOUBLE_EQ(l.Piezas, c.piezasFinal);
        EXPECT_DOUBLE_EQ(l.Cajas, c.cajasFinal);
        EXPECT_DOUBLE_EQ(l.Palets, c.paletsFinal);
        EXPECT_DOUBLE_EQ(l.Peso, c.pesoFinal);
    }
}

// Tariffs "1" to "8", with spaces trimmed, take Tarifa[k - 1] = 10k; "9", "0", an empty text and a
// non-number leave the price at 5, even though Tarifa[8] holds 90.
TEST(LineasPedidosCompras, PrecioDeLasTarifasUnoAOcho) {
    TArticuloPedidoCompras a;
    for (int k = 0; k < 9; ++k) a.Tarifa[k] = 10 * (k + 1);
    const std::pair<const char*, double> casos[] = {{"1", 10}, {"3", 30}, {" 8 ", 80}, {"9", 5}, {"0", 5},
                                                    {"", 5},   {"x", 5}};
    for (const auto& [tarifa, precio] : casos) {
        SCOPED_TRACE(tarifa);
        TLineaPedidoCompras l;
        l.Precio = 5;
        LineasPedidosCompras::AplicaTarifa(l, a, tarifa);
        EXPECT_DOUBLE_EQ(l.Precio, precio);
    }
}

}  // namespace
