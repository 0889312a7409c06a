// The layouts of the order screen's kinds on bare grids: which columns each kind shows, hides and
// deletes by the option items, with the "No" and "anything but Si" switches told apart.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/ColumnasPedidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosMinima.h"

namespace {

using ColumnasPedidos::OpcionesColumnas;

// The grids, label, button and footer fields a layout touches, without a window on screen.
class Rejillas : public pruebas::PantallaPedidosMinima {
public:
    // Each widget handed to the layout is a child of the member ventana, so Qt deletes them all
    // with it; ventana is never shown, except in the general-discount test.
    explicit Rejillas(TTipoPedido tipo) {
        Ventana = &ventana;
        // The per-kind tests change only this value, so the label and column sets they check
        // follow from it.
        Estado.TipoPedido = tipo;
        BCabPedidosVentas = new TIBGridGet(&ventana);
        BLinPedidosVentas = new TIBGridGet(&ventana);
        // The full column sets exist before Prepara runs. A test can therefore tell a hidden
        // column, still found by IndiceColumna, from a deleted one, which is no longer found.
        ColumnasPedidos::CreaColumnasCabecera(*BCabPedidosVentas);
        ColumnasPedidos::CreaColumnasLineas(*BLinPedidosVentas);
        // Both links start set so that the repair-order test proves Prepara clears them; without
        // these two lines its nullptr and false checks would pass trivially.
        BCabPedidosVentas->InsertaOtroBrowse = BLinPedidosVentas;
        BLinPedidosVentas->InsertaAutomatic = true;
        Etiqueta = new QLabel(&ventana);
        SBTecnicasVelmorg = new QToolButton(&ventana);
        // The button starts hidden, and ventana is never shown, so the tests read it with
        // isVisibleTo(&ventana): plain isVisible would stay false whatever the layout did.
        SBTecnicasVelmorg->setVisible(false);
        pie = new QWidget(&ventana);
        // The layout can only reach this footer widget as a child of ventana with this object
        // name; the general-discount test expects it hidden.
        pie->setObjectName(QStringLiteral("CDescuentoGeneral"));
    }
    // The options go by non-const reference: the full-editing test reads back an item that Prepara
    // wrote into them.
    void Prepara(OpcionesColumnas& o) { ColumnasPedidos::PreparaColumnas(*this, o); }

    QWidget ventana;
    QWidget* pie = nullptr;
};

// IndiceColumna gives a negative index for a missing column; the helpers below treat a null column
// from Items as missing.
TColumn* Columna(TIBGridGet* g, const char* campo) { return g->Columns.Items(g->IndiceColumna(QLatin1String(campo))); }
// Absence, not invisibility: a hidden column still counts as existing here.
bool Existe(TIBGridGet* g, const char* campo) { return g->IndiceColumna(QLatin1String(campo)) >= 0; }
// False both for a hidden column and for a deleted one, so checks for "hidden but kept" pair it
// with Existe.
bool Visible(TIBGridGet* g, const char* campo) {
    TColumn* c = Columna(g, campo);
    return c && c->Visible();
}
// An empty title stands for a missing column, so a title check on a deleted column fails rather
// than crashing.
QString Titulo(TIBGridGet* g, const char* campo) {
    TColumn* c = Columna(g, campo);
    return c ? c->Title.Caption : QString();
}

}  // namespace

// Default options on a plain order: the order label, "F.Entreg." as the date title, and the
// columns of the other kinds deleted.
TEST(ColumnasPedidos, PedidoSinOpcionesBorraLoQueNoUsaYUnBorradoNoVuelve) {
    Rejillas r(TTipoPedido::Pedido);
    OpcionesColumnas o;
    r.Prepara(o);
    EXPECT_EQ(r.Etiqueta->text(), "Pedidos Ventas");
    EXPECT_EQ(Titulo(r.BCabPedidosVentas, "FECHAENTREGA"), "F.Entreg.");
    // Quote, proforma, reservation, model: gone for good.
    for (const char* c : {"PRESUPUESTO", "PROFORMA", "RESERVA", "MODELO", "TEXTO1"})
        EXPECT_FALSE(Existe(r.BCabPedidosVentas, c)) << c;
    // Asking to show a deleted column does not recreate it; the next check proves the column is
    // still not found.
    r.BCabPedidosVentas->MuestraColumna(QStringLiteral("PRESUPUESTO"));
    EXPECT_FALSE(Existe(r.BCabPedidosVentas, "PRESUPUESTO"));
    EXPECT_TRUE(Visible(r.BCabPedidosVentas, "PEDIDO"));
    // These header columns are kept but hidden, unlike the deleted set above.
    for (const char* c : {"PEDIDOPRO", "FECHAENVIO", "NUMEROHOJA", "ORDEN", "FACTURA", "FECHACIERRE"})
        EXPECT_FALSE(Visible(r.BCabPedidosVentas, c)) << c;
    for (const char* c : {"EPIGRAFE", "PARTIDA", "PRODUCTO"}) EXPECT_FALSE(Existe(r.BLinPedidosVentas, c)) << c;
    EXPECT_TRUE(Visible(r.BLinPedidosVentas, "ARTICULO"));
    EXPECT_FALSE(Visible(r.BLinPedidosVentas, "PRECIOCOMPRA"));
    EXPECT_FALSE(r.SBTecnicasVelmorg->isVisible());
    // The warehouse is read-only unless the user's is another than warehouse 1.
    EXPECT_TRUE(Columna(r.BCabPedidosVentas, "ALMACEN")->ReadOnly);
}

// Each case gives the option items, which grid to look at (true for the header), the column, and
// whether it should show.
TEST(ColumnasPedidos, InterruptoresNoYNoSiSeDistinguen) {
    struct Caso {
        QHash<QString, QString> items;
        bool cabecera;
        const char* columna;
        bool visible;
    };
    const Caso casos[] = {
        // Hidden only by "No": an item never written keeps the column.
        {{}, true, "FORMAPAGO", true},
        {{{"FormaPagoCV", "No"}}, true, "FORMAPAGO", false},
        {{}, false, "TEXTO", true},
        {{{"TextosLV", "No"}}, false, "TEXTO", false},
        // Hidden by anything but "Si".
        {{}, true, "COLABORADOR", false},
        {{{"ColaboradorCV", "Si"}}, true, "COLABORADOR", true},
        {{{"VehiculoCV", "Si"}}, true, "MATRICULA", true},
        {{}, false, "PIEZAS", false},
        {{{"PiezasLV", "Si"}}, false, "PIEZAS", true},
        {{{"DivisaCV", "Si"}}, false, "PRECIODIVISA", true},
        // The discount column goes only when both discounts are off.
        {{{"DescuentoArticuloLV", "No"}, {"DescuentoClienteLV", "Si"}}, false, "DESCUENTO", true},
        {{{"DescuentoArticuloLV", "No"}, {"DescuentoClienteLV", "No"}}, false, "DESCUENTO", false},
        {{{"ComisionLV", "Si"}}, false, "COMISION", true},
        {{}, false, "COMISION", false},
        {{{"SuPedidoCV", "Si"}}, true, "SUPEDIDO", true},
    };
    // A fresh screen and fresh options for every case, so a column hidden by one case cannot leak
    // into the next.
    for (const Caso& c : casos) {
        Rejillas r(TTipoPedido::Pedido);
        OpcionesColumnas o;
        o.Items = c.items;
        r.Prepara(o);
        TIBGridGet* g = c.cabecera ? r.BCabPedidosVentas : r.BLinPedidosVentas;
        // On failure the message names the column and the item keys set, e.g. "DESCUENTO
        // DescuentoArticuloLV,DescuentoClienteLV".
        EXPECT_EQ(Visible(g, c.columna), c.visible) << c.columna << " " << qPrintable(c.items.keys().join(','));
    }
}

TEST(ColumnasPedidos, DescuentoGeneralNoEscondeTambienSuCampoDelPie) {
    Rejillas r(TTipoPedido::Pedido);
    // The window is shown because pie->isVisible() is false while any ancestor is hidden; showing
    // it first makes a false result mean the layout hid the footer field.
    r.ventana.show();
    OpcionesColumnas o;
    o.Items.insert(QStringLiteral("DescuentoGeneralCV"), QStringLiteral("No"));
    r.Prepara(o);
    EXPECT_FALSE(Visible(r.BCabPedidosVentas, "TANTOGENERAL"));
    EXPECT_FALSE(r.pie->isVisible());
}

// Full editing writes "Si" into PresupuestoCV in the options themselves. It also shows the quote
// column and hides the order and representative columns.
TEST(ColumnasPedidos, EdicionCompletaDejaPresupuestosYEscondeElPedido) {
    Rejillas r(TTipoPedido::Pedido);
    OpcionesColumnas o;
    o.EdicionCompleta = true;
    r.Prepara(o);
    EXPECT_EQ(o.Item(QStringLiteral("PresupuestoCV")), "Si");
    EXPECT_TRUE(Visible(r.BCabPedidosVentas, "PRESUPUESTO"));
    EXPECT_FALSE(Visible(r.BCabPedidosVentas, "PEDIDO"));
    EXPECT_FALSE(Visible(r.BCabPedidosVentas, "REPRESENTANTE"));
}

// Each block builds its own screen. For a quote, "PresupuestoCV"="Si" gives the date the title
// "F.Valid.", while "MoldesCeramicosPR"="Si" makes it "Fec.Ent." and shows the product, part and
// production-order columns.
TEST(ColumnasPedidos, PresupuestoConYSinMoldesCeramicos) {
    {
        Rejillas r(TTipoPedido::Presupuesto);
        OpcionesColumnas o;
        o.Items.insert(QStringLiteral("PresupuestoCV"), QStringLiteral("Si"));
        r.Prepara(o);
        EXPECT_EQ(r.Etiqueta->text(), "Presupuestos Ventas");
        EXPECT_EQ(Titulo(r.BCabPedidosVentas, "FECHAENTREGA"), "F.Valid.");
        EXPECT_TRUE(Visible(r.BCabPedidosVentas, "PRESUPUESTO"));
        for (const char* c : {"SUPEDIDO", "ATENCIONDE"}) EXPECT_FALSE(Visible(r.BCabPedidosVentas, c)) << c;
        for (const char* c : {"PEDIDAS", "SERVIDAS"}) EXPECT_FALSE(Visible(r.BLinPedidosVentas, c)) << c;
        // Without moulds the button stays hidden even relative to its never-shown window.
        EXPECT_FALSE(r.SBTecnicasVelmorg->isVisibleTo(&r.ventana));
    }
    {
        Rejillas r(TTipoPedido::Presupuesto);
        OpcionesColumnas o;
        o.Items.insert(QStringLiteral("MoldesCeramicosPR"), QStringLiteral("Si"));
        r.Prepara(o);
        EXPECT_EQ(Titulo(r.BCabPedidosVentas, "FECHAENTREGA"), "Fec.Ent.");
        EXPECT_TRUE(Visible(r.BLinPedidosVentas, "PRODUCTO"));
        EXPECT_TRUE(Visible(r.BLinPedidosVentas, "PARTIDA"));
        EXPECT_TRUE(Visible(r.BCabPedidosVentas, "PEDIDOPRO"));
        EXPECT_TRUE(Columna(r.BCabPedidosVentas, "PEDIDO")->ReadOnly);
        // With moulds the layout shows the button; isVisibleTo is used because ventana is not on
        // screen.
        EXPECT_TRUE(r.SBTecnicasVelmorg->isVisibleTo(&r.ventana));
    }
    // A proforma titles the date "F.Valid." even with ceramic moulds.
    Rejillas r(TTipoPedido::Proforma);
    OpcionesColumnas o;
    o.Items.insert(QStringLiteral("MoldesCeramicosPR"), QStringLiteral("Si"));
    r.Prepara(o);
    EXPECT_EQ(Titulo(r.BCabPedidosVentas, "FECHAENTREGA"), "F.Valid.");
    EXPECT_EQ(r.Etiqueta->text(), "Facturas Proformas");
}

// With 2 warehouses the column shows in both runs, and ReadOnly equals the flag: uno=false gives
// an editable warehouse, uno=true a read-only one.
TEST(ColumnasPedidos, AlmacenEditableSoloSiElDelUsuarioNoEsElUno) {
    for (const bool uno : {false, true}) {
        Rejillas r(TTipoPedido::Pedido);
        OpcionesColumnas o;
        o.NumeroAlmacenes = 2;
        o.AlmacenUsuarioUno = uno;
        r.Prepara(o);
        EXPECT_TRUE(Visible(r.BCabPedidosVentas, "ALMACEN"));
        EXPECT_EQ(Columna(r.BCabPedidosVentas, "ALMACEN")->ReadOnly, uno);
    }
}

// For each kind, with default options: its label, plus header and line columns that must be
// visible, kept but hidden (exist and not visible), or deleted (not found).
TEST(ColumnasPedidos, CadaTipoSuEtiquetaYSusColumnas) {
    struct Caso {
        TTipoPedido tipo;
        const char* etiqueta;
        std::vector<const char*> cabVisibles, cabOcultas, cabBorradas, linVisibles, linOcultas, linBorradas;
    };
    const Caso casos[] = {
        {TTipoPedido::Modelo, "Modelos", {"MODELO", "TEXTO1", "TEXTO2", "ACUENTA5", "PARADA"}, {"CODIGO", "FECHA"},
         {"PEDIDO", "PRESUPUESTO", "PEDIDOPRO"}, {"EPIGRAFE", "PARTIDA", "UNIDADESPRESUPUESTO", "INCLUIDO"},
         {"UNIDADES", "PRECIO"}, {}},
        {TTipoPedido::PresupuestoModelo, "Presupuestos desde Modelos", {"PRESUPUESTO", "CODIGO", "FORMAPAGO"},
         {"PEDIDO", "FACTURA"}, {}, {"PARTIDA", "UNIDADES", "PRECIO", "IVA", "PRECIOCOMPRA"}, {"PRODUCTO"}, {}},
        {TTipoPedido::OrdenReparacion, "Ordenes de Reparación", {"ORDEN", "FACTURA", "FECHACIERRE", "REPRESENTANTE"},
         {"FECHAENTREGA", "VEHICULO"}, {"PEDIDO", "MODELO"}, {"ARTICULO", "TEXTO", "UNIDADES", "VISIBLE"},
         {"PRECIO"}, {"EPIGRAFE", "PARTIDA", "PRODUCTO"}},
        {TTipoPedido::OrdenProduccion, "Ordenes de Producción", {"ORDEN", "SUPEDIDO", "FORMAPAGO", "CENTROCOSTE"},
         {"ALMACEN", "FORMATO"}, {"PEDIDO"}, {"TEXTO", "LINEAPRODUCCION", "MAQUINA"}, {"PARTE"}, {"PRODUCTO"}},
        {TTipoPedido::ModeloMolde, "Modelos Moldes Cerámicos", {"MODELO", "TEXTO1", "FORMATO", "PLANO"},
         {"FECHA"}, {"PEDIDO"}, {"PRODUCTO", "TIPO", "MEDIDAS", "VISIBLE"}, {"PRECIOCOMPRA"}, {"EPIGRAFE", "PARTIDA"}},
        {TTipoPedido::PedidoMolde, "Pedidos Moldes Cerámicos", {"PEDIDO", "NUMEROHOJA", "FECHAAORDEN"},
         {"FORMAPAGO", "REPRESENTANTE"}, {"PRESUPUESTO", "PROFORMA"}, {"PARTIDA", "PEDIDAS", "SERVIDAS", "FACTURABLE"},
         {"PRECIOCOMPRA"}, {"EPIGRAFE"}},
    };
    for (const Caso& c : casos) {
        Rejillas r(c.tipo);
        OpcionesColumnas o;
        r.Prepara(o);
        // The kind's enum number tags each failure message, since one loop covers all six kinds.
        const QString tipo = QString::number(static_cast<int>(c.tipo));
        // The labels hold accented letters, such as "Reparación", hence the UTF-8 conversion of
        // the literal.
        EXPECT_EQ(r.Etiqueta->text(), QString::fromUtf8(c.etiqueta));
        for (const char* x : c.cabVisibles) EXPECT_TRUE(Visible(r.BCabPedidosVentas, x)) << qPrintable(tipo) << x;
        for (const char* x : c.cabOcultas)
            EXPECT_TRUE(Existe(r.BCabPedidosVentas, x) && !Visible(r.BCabPedidosVentas, x)) << qPrintable(tipo) << x;
        for (const char* x : c.cabBorradas) EXPECT_FALSE(Existe(r.BCabPedidosVentas, x)) << qPrintable(tipo) << x;
        for (const char* x : c.linVisibles) EXPECT_TRUE(Visible(r.BLinPedidosVentas, x)) << qPrintable(tipo) << x;
        for (const char* x : c.linOcultas)
            EXPECT_TRUE(Existe(r.BLinPedidosVentas, x) && !Visible(r.BLinPedidosVentas, x)) << qPrintable(tipo) << x;
        for (const char* x : c.linBorradas) EXPECT_FALSE(Existe(r.BLinPedidosVentas, x)) << qPrintable(tipo) << x;
    }
}

TEST(ColumnasPedidos, DetallesDeLosTiposDeTallerYMoldes) {
    {
        // A repair order stays on its header after the post and adds no line by itself.
        Rejillas r(TTipoPedido::OrdenReparacion);
        OpcionesColumnas o;
        r.Prepara(o);
        // Prepara cleared both links the constructor set.
        EXPECT_EQ(r.BCabPedidosVentas->InsertaOtroBrowse, nullptr);
        EXPECT_FALSE(r.BLinPedidosVentas->InsertaAutomatic);
        EXPECT_EQ(Columna(r.BLinPedidosVentas, "TEXTO")->Width(), 500);
        EXPECT_TRUE(Columna(r.BCabPedidosVentas, "FACTURA")->ReadOnly);
    }
    {
        Rejillas r(TTipoPedido::ModeloMolde);
        OpcionesColumnas o;
        r.Prepara(o);
        EXPECT_EQ(Titulo(r.BCabPedidosVentas, "TEXTO1"), "Descripción Módelo");
        EXPECT_EQ(Titulo(r.BLinPedidosVentas, "PRODUCTO"), "Prod./Familia");
    }
    Rejillas r(TTipoPedido::PedidoMolde);
    OpcionesColumnas o;
    // Even with a single warehouse, a mould order shows the warehouse column.
    o.NumeroAlmacenes = 1;
    r.Prepara(o);
    EXPECT_TRUE(r.SBTecnicasVelmorg->isVisibleTo(&r.ventana));
    EXPECT_FALSE(Columna(r.BLinPedidosVentas, "DENOMINACION")->ReadOnly);
    EXPECT_TRUE(Visible(r.BCabPedidosVentas, "ALMACEN"));
    // Other kinds leave the line name read-only as designed.
    Rejillas m(TTipoPedido::Modelo);
    m.Prepara(o);
    EXPECT_TRUE(Columna(m.BLinPedidosVentas, "DENOMINACION")->ReadOnly);
    EXPECT_EQ(Titulo(m.BCabPedidosVentas, "TEXTO2"), "Forma");
    // The shape column offers exactly these two choices, in this order.
    EXPECT_EQ(Columna(m.BCabPedidosVentas, "TEXTO2")->PickList, (QStringList{"Regular", "Irregular"}));
}
