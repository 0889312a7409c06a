// The plain rules of an order line (units from the packing factor, visibility, VAT class and the
// old rates, product kinds) and, on a company copy, the code look-ups with hostile typed text.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/orders/ReglasLineasPedidos.h"
#include "tests/support/ModulosPrueba.h"

using pedidos::ReglasLineasPedidos;
using pedidos::TLineaPedidoVentas;

namespace {

// 1.44 square metres and 25 pieces per box, 40 boxes per pallet, weight 20 and 12.5 pieces per
// metre.
TFactoresArticulo Azulejo() {
    TFactoresArticulo f;
    f.MetrosCaja = 1.44;
    f.PiezasCaja = 25;
    f.CajasPalet = 40;
    f.Peso = 20;
    f.PiezasMetro = 12.5;
    f.NombreUnidades = QStringLiteral("Mts.");
    return f;
}

}  // namespace

// For 10 metres, boxes are 10/1.44 = 6.944, rounded to 6.94. Pieces are 6.94×25 = 173.5, pallets
// are 6.94/40 rounded to 0.17 and weight is 6.94×20 = 138.8, all worked from the rounded boxes.
TEST(ReglasLineasPedidos, UnidadesDesdeMetrosYPiezas) {
    TLineaPedidoVentas l;
    l.Factor = QStringLiteral("Mts.");
    l.Unidades = 10;
    ReglasLineasPedidos::ConvierteUnidades(l, Azulejo());
    EXPECT_DOUBLE_EQ(l.MetrosCuadrados, 10);
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 10);
    EXPECT_DOUBLE_EQ(l.Cajas, 6.94);
    EXPECT_DOUBLE_EQ(l.Piezas, 173.5);
    EXPECT_DOUBLE_EQ(l.Palets, 0.17);
    EXPECT_DOUBLE_EQ(l.Peso, 138.8);

    TLineaPedidoVentas p;
    p.Factor = QStringLiteral("Pzs.");
    p.Unidades = 50;
    // For 50 pieces, metres are 50/12.5 = 4 and boxes are 50/25 = 2.
    ReglasLineasPedidos::ConvierteUnidades(p, Azulejo());
    EXPECT_DOUBLE_EQ(p.Piezas, 50);
    EXPECT_DOUBLE_EQ(p.MetrosCuadrados, 4);  // 50 pieces at 12.5 a metre
    EXPECT_DOUBLE_EQ(p.Cajas, 2);

    // A factor of 0 leaves the column it would divide into as it was.
    TLineaPedidoVentas sin;
    sin.Factor = QStringLiteral("Mts.");
    sin.Unidades = 10;
    sin.Cajas = 3;
    TFactoresArticulo cero = Azulejo();
    cero.MetrosCaja = 0;
    // With MetrosCaja at 0, the preset 3 boxes stay and the metres still equal the units.
    ReglasLineasPedidos::ConvierteUnidades(sin, cero);
    EXPECT_DOUBLE_EQ(sin.Cajas, 3);
    EXPECT_DOUBLE_EQ(sin.MetrosCuadrados, 10);
}

// 3 boxes become 3×1.44 = 4.32 metres, and 2 pallets become 2×40×1.44 = 115.2. The factor switches
// to Mts. and the call reports the change.
TEST(ReglasLineasPedidos, CajasYPaletsPasanAUnidades) {
    struct Caso {
        const char* factor;
        double tecleado, metrosCaja, unidades;
        const char* factorFinal;
        bool cambia;
    } casos[] = {{"Cajas", 3, 1.44, 4.32, "Mts.", true},
                 {"Palets", 2, 1.44, 115.2, "Mts.", true},
                 // No metres per box: the typed quantity is kept rather than turned into 0.
                 {"Cajas", 3, 0, 3, "Cajas", false},
                 {"Unid.", 3, 1.44, 3, "Unid.", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.factor);
        TLineaPedidoVentas l;
        l.Factor = QString::fromLatin1(c.factor);
        l.Unidades = c.tecleado;
        TFactoresArticulo f = Azulejo();
        f.MetrosCaja = c.metrosCaja;
        EXPECT_EQ(ReglasLineasPedidos::UnidadesCajasPalets(l, f), c.cambia);
        EXPECT_NEAR(l.Unidades, c.unidades, 1e-9);
        EXPECT_EQ(l.Factor, QString::fromLatin1(c.factorFinal));
    }
}

// A line can be hidden only in consultation and only when its amount is 0. 'No' or empty
// visibility switches to 'Si'.
TEST(ReglasLineasPedidos, VisibilidadSoloEnConsultaYSinImporte) {
    struct Caso {
        bool consulta;
        const char* visible;
        double importe;
        const char* aviso;
        const char* nuevo;
    } casos[] = {{true, "Si", 0, "", "No"},
                 {true, "Si", 5, "Imposible hacer INVISIBLE una linea CON IMPORTE ...", ""},
                 {true, "No", 5, "", "Si"},
                 {true, "", 0, "", "Si"},
                 {false, "Si", 0, "No Disponible Editando Registro ...", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.visible);
        const pedidos::TCambioVisible r =
            ReglasLineasPedidos::CambioVisible(c.consulta, QString::fromLatin1(c.visible), c.importe);
        EXPECT_EQ(r.Aviso, QString::fromLatin1(c.aviso));
        EXPECT_EQ(r.Nuevo, QString::fromLatin1(c.nuevo));
    }
    EXPECT_EQ(ReglasLineasPedidos::CambioVisible(true, "Si", 0).Pregunta(),
              "Esta Ud. Seguro de hacer INVISIBLE la Linea ...");
}

// Rates match the configured slots: 10 gives '1', 21 gives '2', 4 gives '3'. The old rates 8 and
// 18 map with 10 and 21. A rate with no class, such as 7, returns the fallback passed in.
TEST(ReglasLineasPedidos, ClaseIvaYTiposAntiguos) {
    ventas::TTiposIva t;
    t.Iva[0] = 10;
    t.Iva[1] = 21;
    t.Iva[2] = 4;
    t.Iva[3] = 0;
    t.Iva[4] = 0;
    struct Caso {
        double iva;
        const char* clase;
    } casos[] = {{21, "2"}, {10, "1"}, {4, "3"}, {8, "1"}, {18, "2"}, {0, "5"}, {7, "x"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.iva);
        EXPECT_EQ(ReglasLineasPedidos::ClaseIva(c.iva, t, QStringLiteral("x")), QString::fromLatin1(c.clase));
    }

    struct Fecha {
        const char* fecha;
        double iva, resultado;
    } fechas[] = {{"31/08/12", 21, 18}, {"31/08/12", 10, 8}, {"01/09/12", 21, 21}, {"15/03/26", 10, 10}, {"", 21, 21}};
    // Up to 31/08/12, 21 reads as 18 and 10 as 8; later or empty dates keep the rate.
    for (const Fecha& f : fechas) {
        SCOPED_TRACE(f.fecha);
        EXPECT_DOUBLE_EQ(ReglasLineasPedidos::IvaFechaPedido(f.iva, QString::fromLatin1(f.fecha)), f.resultado);
    }
    // Only period 2010 with step 1 lowers 18 to 16 and 8 to 7.
    EXPECT_DOUBLE_EQ(ReglasLineasPedidos::IvaTramo2010(18, "2010", 1), 16);
    EXPECT_DOUBLE_EQ(ReglasLineasPedidos::IvaTramo2010(8, "2010", 1), 7);
    EXPECT_DOUBLE_EQ(ReglasLineasPedidos::IvaTramo2010(18, "2010", 2), 18);
    EXPECT_DOUBLE_EQ(ReglasLineasPedidos::IvaTramo2010(18, "2026", 1), 18);
}

// Pa and Ep copy themselves into v, and Si writes 'Pr'; No, empty and Pn leave v alone.
TEST(ReglasLineasPedidos, TipoDeProductoYDecisionesDelGrabado) {
    struct Caso {
        const char* producto;
        int tipo;
        const char* variosB;
    } casos[] = {{"No", 1, "x"}, {"", 1, "x"}, {"Pn", 5, "x"}, {"Pa", 3, "Pa"}, {"Ep", 4, "Ep"}, {"Si", 2, "Pr"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.producto);
        QString v = QStringLiteral("x");
        EXPECT_EQ(ReglasLineasPedidos::TipoProducto(QString::fromLatin1(c.producto), v), c.tipo);
        EXPECT_EQ(v, QString::fromLatin1(c.variosB));
    }
    // The development is offered for types 2 and 5 unless the flag is 'No', the kind is Modelo or
    // the type is 1.
    EXPECT_TRUE(ReglasLineasPedidos::OfreceDesarrollo(2, "", TTipoPedido::Pedido));
    EXPECT_TRUE(ReglasLineasPedidos::OfreceDesarrollo(5, "Si", TTipoPedido::Presupuesto));
    EXPECT_FALSE(ReglasLineasPedidos::OfreceDesarrollo(2, "No", TTipoPedido::Pedido));
    EXPECT_FALSE(ReglasLineasPedidos::OfreceDesarrollo(2, "Si", TTipoPedido::Modelo));
    EXPECT_FALSE(ReglasLineasPedidos::OfreceDesarrollo(1, "Si", TTipoPedido::Pedido));

    TLineaPedidoVentas l;
    // An empty product leaves Facturable empty; the product KIT sets it to 'Si'.
    ReglasLineasPedidos::FacturableMolde(l);
    EXPECT_TRUE(l.Facturable.isEmpty());
    l.Producto = QStringLiteral("KIT");
    ReglasLineasPedidos::FacturableMolde(l);
    EXPECT_EQ(l.Facturable, "Si");

    // An empty tone is always accepted; any other tone must be in the list.
    EXPECT_TRUE(ReglasLineasPedidos::TonoValido("", {"A1"}));
    EXPECT_TRUE(ReglasLineasPedidos::TonoValido("A1", {"", "A1"}));
    EXPECT_FALSE(ReglasLineasPedidos::TonoValido("B2", {"", "A1"}));
}

class EmpresaReglasLineasPedidos : public pruebas::ConModulosEmpresa {};

// The typed text resolves through the code, the barcode or the reference. Unknown or quoted text
// comes back unchanged.
TEST_F(EmpresaReglasLineasPedidos, CodigoBarrasYReferenciaConTextoHostil) {
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Barras, Referencia )"
                    " values( 'AZ01', 'Azulejo', '8412345000017', 'REF-9' )");
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '120', 'Ciento veinte' )");
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '125', 'Ciento veinticinco' )");
    ReglasLineasPedidos r(DMFactu());
    struct Caso {
        const char* tecleado;
        const char* codigo;
    } casos[] = {{"AZ01", "AZ01"},
                 {"8412345000017", "AZ01"},
                 {"REF-9", "AZ01"},
                 {"NADA", "NADA"},
                 // Quotes are a value, never part of the statement.
                 {"X' or '1'='1", "X' or '1'='1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(r.ResuelveCodigoArticulo(QString::fromLatin1(c.tecleado)), QString::fromLatin1(c.codigo));
    }

    // Per these cases, the first code at or after the typed text is returned: '12' gives 120,
    // '121' skips to 125, and 'ZZZ' finds nothing.
    const auto doce = r.PrimerCodigoDesde(QStringLiteral("12"));
    ASSERT_TRUE(doce.has_value());
    EXPECT_EQ(doce->Codigo, "120");
    EXPECT_EQ(doce->Denominacion.trimmed(), "Ciento veinte");
    EXPECT_EQ(r.PrimerCodigoDesde(QStringLiteral("121"))->Codigo, "125");
    EXPECT_FALSE(r.PrimerCodigoDesde(QStringLiteral("ZZZ")).has_value());
    EXPECT_FALSE(r.PrimerCodigoDesde(QStringLiteral("Z' or ''='")).has_value());
}
