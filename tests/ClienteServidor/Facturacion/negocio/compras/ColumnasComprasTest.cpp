// The goods-receipt column layout as a function of the purchase options: a table of option sets
// with the columns each must leave visible, hidden or removed, per mode.
#include "ClienteServidor/Facturacion/negocio/compras/ColumnasCompras.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace ColumnasCompras;

// The one-letter aliases for the Rejilla and Estado values keep each row of the case table below
// to a single short triple of grid, field and state.
constexpr Rejilla C = Rejilla::Cabecera;
constexpr Rejilla L = Rejilla::Lineas;
constexpr Rejilla P = Rejilla::Pie;
constexpr Estado V = Estado::Visible;
constexpr Estado O = Estado::Oculta;
constexpr Estado B = Estado::Borrada;

// One expected column: the grid it sits in, the field name as the layout looks it up, and the
// state the layout must give it for the case.
struct Esperado {
    Rejilla donde;
    const char* campo;
    Estado estado;
};

// Builds options whose Items map holds only the given name/value pairs, with names read as Latin-1
// and values as UTF-8; every numeric option, such as NumeroAlmacenes or RetencionAgricultura,
// stays at its default, so Opciones({}) is the "nothing on" baseline.
TOpcionesColumnas Opciones(std::initializer_list<std::pair<const char*, const char*>> items) {
    TOpcionesColumnas o;
    for (const auto& [n, v] : items) o.Items.insert(QLatin1String(n), QString::fromUtf8(v));
    return o;
}

// Each case lists only the columns it checks, so a column left out of a case is not asserted for
// it; the first case pins the whole baseline and later ones check only what their options change.
TEST(ColumnasCompras, SegunOpciones) {
    struct Caso {
        const char* que;
        TOpcionesColumnas opciones;
        Modo modo;
        std::initializer_list<Esperado> columnas;
    };
    // The retention case needs numeric fields and Cunicultor besides Items, so it is built apart:
    // with RetencionAgricultura 2 and Cunicultor "Si" both retention percentages and the footer's
    // CRetencion become visible, where the baseline keeps all three hidden.
    TOpcionesColumnas agricola = Opciones({{"RetencionCC", "Si"}});
    agricola.RetencionAgricultura = 2;
    agricola.Cunicultor = "Si";
    // The option values are compared exactly: PrecioUCLC "no" leaves UltimaCompra visible as if
    // unset, and TextosLC "SI" leaves Texto hidden. In Gastos mode options that show columns in
    // Documentos, such as PiezasLC, LoteLC, DivisaCC or PortesCC, still leave those columns
    // hidden, and Articulo is removed.
    const Caso casos[] = {
        {"nada activado",
         Opciones({}),
         Modo::Documentos,
         {{C, "Albaran", B},
          {C, "SuFactura", B},
          {C, "FormaPago", O},
          {C, "Almacen", O},
          {C, "TantoRetAgricultura", O},
          {C, "TantoRetCunicultor", O},
          {C, "Exportacion", O},
          {C, "Codigo", V},
          {P, "CRetencion", O},
          {P, "CPortes", O},
          {L, "Fecha", B},
          {L, "Albaran", B},
          {L, "ContraPartida", O},
          {L, "Tarifa", O},
          {L, "VariosA", B},
          {L, "ReferenciaCliente", B},
          {L, "UltimaCompra", V},
          {L, "Unidades", V},
          {L, "Factor", O},
          {L, "Registro", O},
          {L, "PrecioUnitario", O},
          {L, "Articulo", V},
          {L, "Precio", V}}},
        {"piezas y metros: sin unidades, con factor",
         Opciones({{"PiezasLC", "Si"}, {"MetrosCuadradosLC", "Si"}}),
         Modo::Documentos,
         {{L, "Unidades", O}, {L, "Piezas", V}, {L, "MetrosCuadrados", V}, {L, "Factor", V}}},
        {"solo piezas: unidades y factor",
         Opciones({{"PiezasLC", "Si"}}),
         Modo::Documentos,
         {{L, "Unidades", V}, {L, "Factor", V}, {L, "MetrosCuadrados", O}}},
        {"FactorLC muestra el factor sin piezas ni metros",
         Opciones({{"FactorLC", "Si"}}),
         Modo::Documentos,
         {{L, "Factor", V}}},
        {"PrecioUCLC: solo No oculta", Opciones({{"PrecioUCLC", "No"}}), Modo::Documentos, {{L, "UltimaCompra", O}}},
        {"PrecioUCLC en minúsculas no es No",
         Opciones({{"PrecioUCLC", "no"}}),
         Modo::Documentos,
         {{L, "UltimaCompra", V}}},
        {"un Si con otras mayúsculas no activa",
         Opciones({{"TextosLC", "SI"}, {"LoteLC", " Si "}}),
         Modo::Documentos,
         {{L, "Texto", O}, {L, "Lote", V}}},
        {"matrícula: el albarán del proveedor ya borrado no vuelve",
         Opciones({{"MatriculaCC", "Si"}}),
         Modo::Documentos,
         {{C, "SuAlbaran", B}, {L, "Cajas", O}}},
        {"matrícula con su albarán",
         Opciones({{"MatriculaCC", "Si"}, {"SuAlbaranCC", "Si"}}),
         Modo::Documentos,
         {{C, "SuAlbaran", V}}},
        {"sin divisa se ocultan cambio y precios en divisa",
         Opciones({}),
         Modo::Documentos,
         {{C, "Divisa", O}, {C, "Cambio", O}, {L, "PrecioDivisa", O}, {L, "ImporteDivisa", O}}},
        {"con divisa",
         Opciones({{"DivisaCC", "Si"}}),
         Modo::Documentos,
         {{C, "Divisa", V}, {C, "Cambio", V}, {L, "PrecioDivisa", V}}},
        {"retenciones de la empresa",
         agricola,
         Modo::Documentos,
         {{C, "TantoRetAgricultura", V}, {C, "TantoRetCunicultor", V}, {P, "CRetencion", V}}},
        {"textil: precio de venta y temporada",
         Opciones({{"TextilTX", "Si"}}),
         Modo::Documentos,
         {{L, "PrecioVenta", V}, {C, "Temporada", V}}},
        {"precio de venta sin textil",
         Opciones({{"PrecioVentaLC", "Si"}}),
         Modo::Documentos,
         {{L, "PrecioVenta", V}, {C, "Temporada", O}}},
        {"registro se oculta y vuelve con RegistroLC",
         Opciones({{"RegistroLC", "Si"}}),
         Modo::Documentos,
         {{L, "Registro", V}}},
        {"mediciones: contrapartida visible",
         Opciones({}),
         Modo::Mediciones,
         {{L, "ContraPartida", V}, {L, "Fecha", B}}},
        {"gastos: sin artículos, con contrapartida",
         Opciones({{"PiezasLC", "Si"}, {"LoteLC", "Si"}, {"DivisaCC", "Si"}, {"PortesCC", "Si"}, {"FactorLC", "Si"}}),
         Modo::Gastos,
         {{L, "Articulo", B},
          {L, "VariosA", B},
          {L, "Piezas", O},
          {L, "Lote", O},
          {L, "Factor", O},
          {L, "ContraPartida", V},
          {L, "Precio", V},
          {C, "Divisa", O},
          {C, "Portes", O},
          {P, "CPortes", O},
          {C, "Temporada", O},
          {C, "Albaran", B},
          {L, "Descuento", O},
          {L, "ReferenciaCliente", B}}},
        {"gastos con descuento y forma de pago",
         Opciones({{"DescuentoLinealLC", "Si"}, {"FormaPagoCC", "Si"}}),
         Modo::Gastos,
         {{L, "Descuento", V}, {C, "FormaPago", V}}},
    };
    // The layout is built once per case and then queried column by column; the failure message
    // carries the case label and the field, so a wrong row names itself.
    for (const Caso& c : casos) {
        const TDisenoColumnas d = Diseno(c.opciones, c.modo);
        for (const Esperado& e : c.columnas)
            EXPECT_EQ(d.EstadoColumna(e.donde, QLatin1String(e.campo)), e.estado) << c.que << ": " << e.campo;
    }
}

// The names passed here differ in case from the table's ("SUALBARAN" against "SuAlbaran", "cajas"
// against "Cajas"), so the test expects the title lookup to ignore case.
TEST(ColumnasCompras, Titulos) {
    const TDisenoColumnas m = Diseno(Opciones({{"MatriculaCC", "Si"}, {"SuAlbaranCC", "Si"}}), Modo::Documentos);
    EXPECT_EQ(m.Titulo(C, "SUALBARAN"), QString::fromUtf8("Matrícula"));
    EXPECT_EQ(m.Titulo(L, "cajas"), "Bultos");
    // ContraPartida gets the title "Operario" only in Mediciones; in Documentos its title comes
    // back empty.
    EXPECT_EQ(Diseno(Opciones({}), Modo::Mediciones).Titulo(L, "ContraPartida"), "Operario");
    EXPECT_TRUE(Diseno(Opciones({}), Modo::Documentos).Titulo(L, "ContraPartida").isEmpty());
}

// The warehouse column depends on numeric options only, so each case sets NumeroAlmacenes and
// AlmacenUsuario on otherwise default options and checks both Documentos and Gastos modes.
TEST(ColumnasCompras, AlmacenEditable) {
    struct Caso {
        int almacenes, usuario;
        bool visible, editable;
    };
    // Traced: 0 warehouses hides the column and it is not editable; with 2 warehouses it is
    // visible, and editable for AlmacenUsuario 0 or 1 but not for 2.
    for (const Caso& c :
         {Caso{0, 1, false, false}, Caso{2, 1, true, true}, Caso{2, 0, true, true}, Caso{2, 2, true, false}}) {
        TOpcionesColumnas o;
        o.NumeroAlmacenes = c.almacenes;
        o.AlmacenUsuario = c.usuario;
        for (Modo m : {Modo::Documentos, Modo::Gastos}) {
            const TDisenoColumnas d = Diseno(o, m);
            EXPECT_EQ(d.Visible(C, "Almacen"), c.visible) << c.almacenes << "/" << c.usuario;
            EXPECT_EQ(d.AlmacenEditable, c.editable) << c.almacenes << "/" << c.usuario;
        }
    }
}

}  // namespace
