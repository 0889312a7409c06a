// Line amounts from plain values: units after the multiplying quantities, discounts, VAT,
// withholdings, canon, aggregates transport, order units by document kind and tile measures; the
// display of short-text dates and the warehouse a new header takes.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

using Linea = TDMFactu::TLineaImportes;
using Ajustes = TDMFactu::TAjustesLinea;

// The sales line of the worked example: 2 units times a quantity of 3 at 10, 10 % off, a first
// cascade discount of 5 % and 21 % VAT.
Linea Ejemplo() {
    Linea l;
    l.Unidades = 2;
    l.Cantidades[0] = 3;
    l.Precio = 10;
    l.Descuento = 10;
    l.DtoCascada[0] = 5;
    l.Iva = 21;
    return l;
}

Ajustes ConCantidad() {
    Ajustes a;
    a.Multiplica[0] = true;
    return a;
}

TEST(LineasTest, LineaVentasDelEjemplo) {
    Linea l = Ejemplo();
    l.TantoRetencion = 15;
    TDMFactu::ImportesLineaVentas(l, ConCantidad());
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 6);
    EXPECT_DOUBLE_EQ(l.Importe, 51.30);
    EXPECT_DOUBLE_EQ(l.CuotaIva, 10.77);
    EXPECT_DOUBLE_EQ(l.Total, 62.07);
    EXPECT_DOUBLE_EQ(l.PrecioConIva, 10.89);
    EXPECT_DOUBLE_EQ(l.Retencion, 7.70);
    // The price with VAT already carries the line discount; taken once, the total with VAT is the
    // line's total.
    EXPECT_DOUBLE_EQ(l.TotalIvaIncluido, 62.07);
    EXPECT_FALSE(l.PrecioDePiezas);

    Linea sinCascada = Ejemplo();
    sinCascada.DtoCascada[0] = 0;
    TDMFactu::ImportesLineaVentas(sinCascada, ConCantidad());
    EXPECT_DOUBLE_EQ(sinCascada.Importe, 54.00);
    EXPECT_DOUBLE_EQ(sinCascada.TotalIvaIncluido, 65.34);
    EXPECT_DOUBLE_EQ(sinCascada.TotalIvaIncluido, sinCascada.Total);
}

// The total with VAT of a line is rounded once, not built from the price with VAT rounded to
// the cent and then multiplied: that carried the cent's rounding once per unit.
TEST(LineasTest, TotalIvaIncluidoRedondeadoUnaVez) {
    struct Caso {
        double unidades, precio, descuento, iva;
        double precioConIva, total, totalIvaIncluido;
    };
    const Caso casos[] = {
        // Units times 13,87 would give 83,22.
        {6, 11.46, 0, 21, 13.87, 83.20, 83.20},
        // Units times 1,21 would give 12,10.
        {10, 1.004, 0, 21, 1.21, 12.15, 12.15},
        // Units times 0,67 would give 67,00.
        {100, 0.55, 0, 21, 0.67, 66.55, 66.55},
        {3, 19.99, 15, 10, 18.69, 56.07, 56.07},
        {1, 100, 0, 0, 100, 100, 100},
        // A return: units times 2,84 would give -11,36.
        {-4, 2.35, 0, 21, 2.84, -11.37, -11.37},
    };
    for (const Caso& c : casos) {
        Linea l;
        l.Unidades = c.unidades;
        l.Precio = c.precio;
        l.Descuento = c.descuento;
        l.Iva = c.iva;
        TDMFactu::ImportesLineaVentas(l, Ajustes{});
        const QString que = QStringLiteral("%1 x %2").arg(c.unidades).arg(c.precio);
        EXPECT_DOUBLE_EQ(l.PrecioConIva, c.precioConIva) << que.toStdString();
        EXPECT_NEAR(l.Total, c.total, 1e-9) << que.toStdString();
        EXPECT_NEAR(l.TotalIvaIncluido, c.totalIvaIncluido, 1e-9) << que.toStdString();
    }
}

TEST(LineasTest, UnidadesPorLasCantidadesQueMultiplican) {
    struct Caso {
        const char* que;
        double unidades;
        double cantidades[4];
        bool multiplica[4];
        bool ceroEsUno;
        double total;
    };
    const Caso casos[] = {
        {"sales: 0 units with a quantity is one unit", 0, {3, 0, 0, 0}, {true, false, false, false}, true, 3},
        {"purchases: 0 units stay 0", 0, {3, 0, 0, 0}, {true, false, false, false}, false, 0},
        {"every quantity in use multiplies", 2, {3, 4, 1, 5}, {true, true, false, true}, true, 120},
        {"a quantity of 0 is passed over", 2, {0, 4, 0, 0}, {true, true, false, false}, false, 8},
        {"nothing in use", 2, {3, 4, 5, 6}, {false, false, false, false}, true, 2},
    };
    for (const Caso& c : casos) {
        Ajustes a;
        for (int i = 0; i < 4; ++i) a.Multiplica[i] = c.multiplica[i];
        EXPECT_DOUBLE_EQ(TDMFactu::UnidadesLinea(c.unidades, c.cantidades, a, c.ceroEsUno), c.total) << c.que;
    }
}

TEST(LineasTest, AjustesDesdeLasOpciones) {
    pruebas::CarpetaPrueba carpeta;
    ModulosDatos modulos;
    // Only "Si" with the operator "*" multiplies; any other operator leaves the units alone.
    OpVentas().CantidadLV = QStringLiteral("Si");
    OpVentas().OperacionCantidadLV = QStringLiteral("*");
    OpVentas().UnidadesALV = QStringLiteral("Si");
    OpVentas().OperacionUnidadesALV = QStringLiteral("+");
    OpVentas().UnidadesBLV = QStringLiteral("SI");
    OpVentas().OperacionUnidadesBLV = QStringLiteral("*");
    OpVentas().PiezasLV = QStringLiteral("Si");
    OpVentas().PrecioPiezaLV = QStringLiteral("No");
    OpVentas().CanonLV = QStringLiteral("Si");
    OpCompras().CanonLC = QStringLiteral("No");
    OpCompras().CantidadLC = QStringLiteral("Si");
    OpCompras().OperacionCantidadLC = QStringLiteral("*");
    Formatos().DecimalImporteLV = 3;
    Formatos().TipoPicturePrecioLV = tpDecimal4;
    TAp().Cunicultor = QStringLiteral("Si");

    const Ajustes v = TDMFactu::AjustesLineaVentas();
    EXPECT_TRUE(v.Multiplica[0]);
    EXPECT_FALSE(v.Multiplica[1]);
    EXPECT_FALSE(v.Multiplica[2]);
    EXPECT_FALSE(v.PrecioDePiezas);
    EXPECT_TRUE(v.Canon);
    EXPECT_EQ(v.DecimalImporte, 3);
    EXPECT_EQ(v.DecimalesPrecio, 4);
    const Ajustes c = TDMFactu::AjustesLineaCompras();
    EXPECT_TRUE(c.Multiplica[0]);
    EXPECT_FALSE(c.Canon);
    EXPECT_TRUE(c.Cunicultor);

    using P = std::pair<TTipoPicture, int>;
    for (auto [picture, decimales] :
         {P{tpDecimal2, 2}, P{tpDecimal3, 3}, P{tpDecimal6, 6}, P{tpDecimal, 2}, P{tpEuros, 2}, P{tpSinPicture, 2}})
        EXPECT_EQ(TDMFactu::DecimalesPicture(picture), decimales) << int(picture);
}

TEST(LineasTest, LineaVentasDecimalesPiezasCanonYDivisa) {
    Ajustes a;
    a.DecimalImporte = 3;
    a.DecimalesPrecio = 4;
    a.PrecioDePiezas = true;
    a.Canon = true;
    Linea l;
    l.Unidades = 4;
    l.Piezas = 10;
    l.PrecioPieza = 3.3333;
    l.Descuento = 10;
    l.DtoCascada[1] = 10;
    l.PrecioDivisa = 2.5;
    l.Canon = 0.5;
    l.Iva = 10;
    TDMFactu::ImportesLineaVentas(l, a);
    EXPECT_TRUE(l.PrecioDePiezas);
    EXPECT_DOUBLE_EQ(l.Precio, 8.3333);  // 33.333 over 4 units, at 4 decimals
    // 4 x 8.3333 x 0.9 = 29.99988 -> 30.000 at 3 decimals, then 10 % -> 27.000, then the canon.
    EXPECT_DOUBLE_EQ(l.Importe, 29.00);
    EXPECT_DOUBLE_EQ(l.ImporteDivisa, 9.0);  // discounted, no cascade
    // The price with VAT at the price's decimals: 8.3333 + 0.8333, then the line discount.
    EXPECT_DOUBLE_EQ(l.PrecioConIva, 8.25);

    // No pieces without a price per piece, nor with no units at all.
    Linea sinPrecio;
    sinPrecio.Unidades = 4;
    sinPrecio.Piezas = 10;
    sinPrecio.Precio = 7;
    TDMFactu::ImportesLineaVentas(sinPrecio, a);
    EXPECT_FALSE(sinPrecio.PrecioDePiezas);
    EXPECT_DOUBLE_EQ(sinPrecio.Precio, 7);
}

TEST(LineasTest, AridosConPorte) {
    Ajustes a;
    a.Aridos = true;
    a.Canon = true;
    a.FamiliaGranel = QStringLiteral("GRANEL");
    struct Caso {
        const char* familia;
        double importe;
    };
    // Bulk material takes the discount on the transport too; any other family does not. The
    // cascade discount and canon of such a line are not applied.
    for (const Caso& c : {Caso{"GRANEL", 49.50}, Caso{"SACOS", 50.00}, Caso{"granel", 50.00}}) {
        Linea l;
        l.Unidades = 5;
        l.Precio = 10;
        l.PrecioPorte = 1;
        l.Descuento = 10;
        l.DtoCascada[0] = 50;
        l.Canon = 3;
        l.FamiliaArticulo = QString::fromLatin1(c.familia);
        TDMFactu::ImportesLineaVentas(l, a);
        EXPECT_DOUBLE_EQ(l.Importe, c.importe) << c.familia;
    }
    // Without the aggregates module the transport price plays no part.
    a.Aridos = false;
    Linea l;
    l.Unidades = 5;
    l.Precio = 10;
    l.PrecioPorte = 1;
    TDMFactu::ImportesLineaVentas(l, a);
    EXPECT_DOUBLE_EQ(l.Importe, 50.00);
}

TEST(LineasTest, LineaTicket) {
    Ajustes a;
    a.Canon = true;
    Linea l;
    l.Unidades = 3;
    l.Cantidades[0] = 4;  // tickets have no quantities
    l.Precio = 10;
    l.Descuento = 10;
    l.DtoCascada[0] = 50;  // nor cascade discounts
    l.Canon = 1;
    l.PrecioIvaIncluido = 12.10;
    l.Iva = 21;
    TDMFactu::ImportesLineaTicket(l, a);
    EXPECT_DOUBLE_EQ(l.Importe, 30.00);
    EXPECT_DOUBLE_EQ(l.TotalIvaIncluido, 32.67);
    EXPECT_DOUBLE_EQ(l.CuotaIva, 6.30);
    EXPECT_DOUBLE_EQ(l.Total, 36.30);
}

TEST(LineasTest, LineaCompras) {
    Ajustes a = ConCantidad();
    a.DescuentoCascada = true;
    a.Canon = true;
    Linea l = Ejemplo();
    l.PrecioDivisa = 1.23456;
    l.Canon = 0.5;
    l.TantoRetencion = 15;
    TDMFactu::ImportesLineaCompras(l, a);
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 6);
    EXPECT_DOUBLE_EQ(l.Importe, 54.30);         // 51.30 and the canon
    EXPECT_DOUBLE_EQ(l.ImporteDivisa, 7.4074);  // undiscounted, 4 decimals
    EXPECT_DOUBLE_EQ(l.CuotaIva, 11.40);
    EXPECT_DOUBLE_EQ(l.Total, 65.70);
    EXPECT_TRUE(l.ConPrecioUnitario);
    EXPECT_DOUBLE_EQ(l.PrecioUnitario, 9.05);
    EXPECT_FALSE(l.ConRetencion);  // not a rabbit farmer: the withholding is not touched

    Linea vacia = Ejemplo();
    vacia.Unidades = 0;
    TDMFactu::ImportesLineaCompras(vacia, a);
    EXPECT_DOUBLE_EQ(vacia.TotalUnidades, 0);
    EXPECT_DOUBLE_EQ(vacia.Importe, 0);
    EXPECT_FALSE(vacia.ConPrecioUnitario);
}

TEST(LineasTest, RetencionDeCunicultorPorUnidad) {
    Ajustes a;
    a.Cunicultor = true;
    for (double precio : {1.0, 37.5}) {
        Linea l;
        l.Unidades = 100;
        l.Precio = precio;
        l.TantoRetencion = 2;
        TDMFactu::ImportesLineaCompras(l, a);
        EXPECT_TRUE(l.ConRetencion);
        EXPECT_DOUBLE_EQ(l.Retencion, 2.00) << precio;
    }
    Linea sinTanto;
    sinTanto.Unidades = 100;
    TDMFactu::ImportesLineaCompras(sinTanto, a);
    EXPECT_FALSE(sinTanto.ConRetencion);
}

TEST(LineasTest, LineaPedidoVentasUnidadesPorDocumento) {
    using C = TDMPedidos::TCabeceraPedido;
    struct Caso {
        const char* que;
        C cabecera;
        double total, presupuesto, proforma, reserva;
    };
    const Caso casos[] = {
        {"order", C{false, false, false, true, false}, 5, 0, 0, 0},
        {"quote and order", C{false, true, false, true, false}, 5, 5, 0, 0},
        {"proforma", C{false, false, true, false, false}, 0, 0, 5, 0},
        {"reservation", C{false, false, false, false, true}, 0, 0, 0, 5},
        {"no number", C{}, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        TDMPedidos::TLineaPedido l;
        l.Unidades = 5;
        l.UnidadesProforma = 9;  // stale values of an earlier kind are cleared
        l.TotalUnidades = 9;
        l.Precio = 10;
        TDMPedidos::ImportesLineaPedidoVentas(l, c.cabecera, Ajustes{});
        EXPECT_DOUBLE_EQ(l.TotalUnidades, c.total) << c.que;
        EXPECT_DOUBLE_EQ(l.UnidadesPresupuesto, c.presupuesto) << c.que;
        EXPECT_DOUBLE_EQ(l.UnidadesProforma, c.proforma) << c.que;
        EXPECT_DOUBLE_EQ(l.UnidadesReserva, c.reserva) << c.que;
    }
}

TEST(LineasTest, LineaPedidoVentasImportes) {
    Ajustes a;
    a.Canon = true;
    TDMPedidos::TLineaPedido l;
    l.Unidades = 5;
    l.Precio = 10;
    l.Descuento = 10;
    l.DtoCascada[0] = 10;
    l.PrecioDivisa = 3;
    l.Canon = 1;
    l.Iva = 21;
    l.UnidadesReserva = 4;  // stored before: the last unit column that is not 0 divides
    TDMPedidos::ImportesLineaPedidoVentas(l, TDMPedidos::TCabeceraPedido{false, false, false, true, false}, a);
    // 5 x 10 x 0.9 = 45, 10 % more off = 40.50; VAT and total before the canon, which comes last.
    EXPECT_DOUBLE_EQ(l.CuotaIva, 8.51);
    EXPECT_DOUBLE_EQ(l.Total, 49.01);
    EXPECT_DOUBLE_EQ(l.Importe, 45.50);
    EXPECT_DOUBLE_EQ(l.ImporteDivisa, 13.50);
    EXPECT_DOUBLE_EQ(l.PrecioConIva, 9.80);
    EXPECT_TRUE(l.ConPrecioSinDescuento);
    EXPECT_DOUBLE_EQ(l.PrecioSinDescuento, 11.38);  // 45.50 / 4

    // A model takes its units from the quote column, and they stay there.
    TDMPedidos::TLineaPedido m;
    m.Unidades = 1;
    m.UnidadesPresupuesto = 7;
    m.Precio = 2;
    TDMPedidos::ImportesLineaPedidoVentas(m, TDMPedidos::TCabeceraPedido{true, false, false, false, false}, Ajustes{});
    EXPECT_DOUBLE_EQ(m.Importe, 14);
    EXPECT_DOUBLE_EQ(m.UnidadesPresupuesto, 7);
    EXPECT_DOUBLE_EQ(m.PrecioSinDescuento, 2);  // 14 / 7, the quote column read before

    // No units: no price per unit, nothing divided.
    TDMPedidos::TLineaPedido cero;
    TDMPedidos::ImportesLineaPedidoVentas(cero, TDMPedidos::TCabeceraPedido{}, Ajustes{});
    EXPECT_FALSE(cero.ConPrecioConIva);
    EXPECT_FALSE(cero.ConPrecioSinDescuento);
}

TEST(LineasTest, LineaPedidoCompras) {
    for (bool presupuesto : {false, true}) {
        TDMPedidos::TLineaPedido l;
        l.Unidades = 4;
        l.Cantidades[0] = 2;
        l.Precio = 10;
        l.Descuento = 50;
        l.Iva = 10;
        TDMPedidos::ImportesLineaPedidoCompras(l, presupuesto, ConCantidad());
        EXPECT_DOUBLE_EQ(l.Importe, 40);
        EXPECT_DOUBLE_EQ(l.Total, 44);
        EXPECT_DOUBLE_EQ(l.PrecioConIva, 5.50);
        EXPECT_DOUBLE_EQ(l.TotalUnidades, presupuesto ? 0 : 8);
        EXPECT_DOUBLE_EQ(l.UnidadesPresupuesto, presupuesto ? 8 : 0);
    }
}

TEST(LineasTest, MedidasDeAzulejos) {
    const TDMFactu::TMedidasArticulo articulo{11.11, 10, 50, 20};
    TDMFactu::TMedidasLinea metros;
    metros.Factor = QStringLiteral("Mts.");
    metros.MetrosCuadrados = 10;
    TDMFactu::MedidasLinea(metros, articulo);
    EXPECT_DOUBLE_EQ(metros.Piezas, 111.10);
    EXPECT_DOUBLE_EQ(metros.Cajas, 11.11);
    EXPECT_DOUBLE_EQ(metros.Palets, 0.22);
    EXPECT_DOUBLE_EQ(metros.Peso, 222.20);
    EXPECT_FALSE(metros.ConMetrosCuadrados);

    TDMFactu::TMedidasLinea piezas;
    piezas.Factor = QStringLiteral("Pzs.");
    piezas.Piezas = 111.1;
    TDMFactu::MedidasLinea(piezas, articulo);
    EXPECT_TRUE(piezas.ConMetrosCuadrados);
    EXPECT_DOUBLE_EQ(piezas.MetrosCuadrados, 10);
    EXPECT_FALSE(piezas.ConPiezas);
    EXPECT_DOUBLE_EQ(piezas.Cajas, 11.11);

    // Pallets come from the boxes the line has when the article gives no pieces per box.
    TDMFactu::TMedidasLinea cajas;
    cajas.Factor = QStringLiteral("Mts.");
    cajas.Cajas = 25;
    TDMFactu::MedidasLinea(cajas, TDMFactu::TMedidasArticulo{0, 0, 50, 0});
    EXPECT_FALSE(cajas.ConPiezas);
    EXPECT_FALSE(cajas.ConCajas);
    EXPECT_DOUBLE_EQ(cajas.Palets, 0.5);

    // Another unit, or an article with no values: nothing is written.
    for (auto [factor, a] : {std::pair{QStringLiteral("Uds."), articulo},
                             std::pair{QStringLiteral("Mts."), TDMFactu::TMedidasArticulo{}}}) {
        TDMFactu::TMedidasLinea m;
        m.Factor = factor;
        m.MetrosCuadrados = 10;
        m.Piezas = 5;
        TDMFactu::MedidasLinea(m, a);
        EXPECT_FALSE(m.ConPiezas || m.ConMetrosCuadrados || m.ConCajas || m.ConPalets || m.ConPeso)
            << qPrintable(factor);
    }
}

TEST(LineasTest, TextoDeFechas) {
    using E = fb::DataSetState;
    struct Caso {
        const char* texto;
        int pares;
        E estado;
        const char* visto;
    };
    const Caso casos[] = {
        {"0503", 2, E::Browse, "05/03"},
        {"0503", 2, E::Edit, "0503"},
        {"0503", 2, E::Insert, "0503"},
        {"053", 2, E::Browse, "05/3"},
        {"", 2, E::Browse, ""},
        {"050326", 3, E::Browse, "05/03/26"},
        {"050326", 3, E::Edit, "050326"},
        {"0503261", 3, E::Edit, "050326"},
        {"05/03/26", 3, E::Insert, "05/03/26"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TDMFactu::TextoFechaPares(QString::fromLatin1(c.texto), c.pares, c.estado),
                  QString::fromLatin1(c.visto))
            << c.texto << " " << c.pares << " " << int(c.estado);

    const fb::Value fecha(QDate(2026, 3, 5));
    EXPECT_EQ(TDMFactu::TextoFechaCorta(fecha, E::Browse), "05/03/26");
    EXPECT_EQ(TDMFactu::TextoFechaCorta(fecha, E::Edit), "050326");
    EXPECT_EQ(TDMFactu::TextoFechaCorta(fecha, E::Insert), "050326");
    EXPECT_EQ(TDMFactu::TextoFechaCorta(fb::Value(), E::Browse), "");
}

TEST(LineasTest, AlmacenDeCabeceraNueva) {
    struct Caso {
        const char* almacen;
        const char* peluqueria;
        const char* ventas;
        const char* compras;
    };
    const Caso casos[] = {
        {"3", "No", "3", "3"},
        {"0", "No", "", "0"},
        {"", "No", "", ""},
        {"3", "Si", "", "3"},  // the hairdresser variant leaves sales headers without one
        // Not a number: the integer column cannot take it, so the purchase header stays empty
        // instead of failing its insert.
        {"abc", "No", "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TDMFactu::AlmacenCabeceraVentas(QString::fromLatin1(c.almacen), QString::fromLatin1(c.peluqueria)),
                  QString::fromLatin1(c.ventas))
            << c.almacen << " " << c.peluqueria;
        EXPECT_EQ(TDMFactu::AlmacenCabeceraCompras(QString::fromLatin1(c.almacen)), QString::fromLatin1(c.compras))
            << c.almacen;
    }
}

}  // namespace
