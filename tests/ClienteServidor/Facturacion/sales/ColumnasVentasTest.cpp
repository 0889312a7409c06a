// The sales screen's column layout without the form: a small screen with the two grids and a few
// footer fields, the designed columns, then the options as plain values.
#include <gtest/gtest.h>

#include <QLayout>
#include <QMap>
#include <functional>

#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "IBObjetos/ui/TIBGet.h"  // the footer fields
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaColumnasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

using ColumnasVentas::OpcionesColumnas;
using pruebas::PantallaColumnas;

// "C:" header, "L:" lines (field and title), "P:" footer field, "P:PIE" the footer panel; true
// when shown.
QMap<QString, bool> Estado(const PantallaColumnas& p) {
    // Each grid column becomes a key of prefix, field and title, e.g. the header column FACTURA
    // titled "Factura" gives "C:FACTURA:Factura". Because the title is part of the key, one field
    // designed twice under two titles (SUPEDIDO as "Su Pedido" and "Matrícula") gives two keys. A
    // column that is removed or retitled leaves its old key absent. Keys that are equal overwrite
    // each other, since QMap::insert replaces the value.
    QMap<QString, bool> r;
    // The lambda captures the result map by reference, so both grids write into the same map. The
    // value stored is the column's own Visible() flag.
    auto rejilla = [&r](const TIBGridGet& g, const QString& prefijo) {
        for (const auto& c : g.Columns) r.insert(prefijo + c->FieldName + ':' + c->Title.Caption, c->Visible());
    };
    // Header grid first, then lines. The prefixes keep a field that exists in both grids apart,
    // e.g. "C:ALBARAN" and "L:ALBARAN".
    rejilla(*p.BCabVentas, "C:");
    rejilla(*p.BLinVentas, "L:");
    // Footer keys carry no title, only the name from CamposPie, e.g. "P:RETENCION".
    for (auto it = p.CamposPie.cbegin(); it != p.CamposPie.cend(); ++it)
        r.insert("P:" + it.key(), !it.value()->isHidden() && !p.EtiquetasPie.value(it.key())->isHidden());
    // QWidget::isHidden reflects only the widget's own hidden state, not its parent's. So a footer
    // field inside a hidden PPie can still count as shown, which is why the panel gets its own key
    // "P:PIE".
    r.insert("P:PIE", !p.PPie->isHidden());
    return r;
}

// A case is a name, a function that sets switches on default options, and three lists of keys in
// the Estado format. Vistas must exist and be shown, Ocultas must exist and be hidden, and
// Quitadas must not exist at all.
struct Caso {
    const char* Nombre;
    // Pon receives options in their default state, so each case states only the switches it turns
    // on.
    std::function<void(OpcionesColumnas&)> Pon;
    // An empty list means nothing is checked for that outcome. It does not mean that no column
    // falls into it.
    QStringList Vistas, Ocultas, Quitadas;
};

// The table is a function-local static, built once on first call and then returned by reference to
// every caller. C++11 makes that first initialisation happen only once.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"sin opciones",
         [](OpcionesColumnas&) {},
         {"C:FACTURA:Factura", "C:CODIGO:Cliente", "C:DENOMINACION:Denominación", "C:FECHADOCUMENTO:Fecha",
          "C:PEDIDO: Pedido ", "C:PARADA:*", "L:ARTICULO:Articulo", "L:UNIDADES:Unid.", "L:PRECIO:Precio",
          "L:IMPORTE:Importe", "L:IVA:Iva", "L:PIEZANUMERO:Pieza Número", "P:IMPORTES", "P:TOTALES", "P:PIE"},
         {"C:OBS4:KM.",
          "C:CAJA:C",
          "C:FORMAPAGO:FP",
          "C:REPRESENTANTE:Rep.",
          "C:ALMACEN:Al",
          "C:SUPEDIDO:Su Pedido",
          "C:VEHICULO:Vehiculo",
          "C:PEDIDO:Pedido",
          "C:SHIPPER:Shipper",
          "C:CONSIGNEE:Consg.",
          "C:EXPORTACION:Exp.",
          "C:COMENSALES:Co",
          "C:SUBCOSTE:Sub",
          "C:TANTOGENERAL:Dto.",
          "C:TANTOPRONTOPAGO:P.P.",
          "C:TANTORETENCION:% Ret.",
          "C:PORTES:Portes",
          "C:ACUENTA:A Cuenta",
          "C:MONTADORES:Montadores",
          "C:CAMBIO:Cam.",
          "L:ULTIMACOMPRA:Coste",
          "L:PRECIODIVISA:Precio Div.",
          "L:TEXTO:Texto",
          "L:DESCUENTO:Dto.",
          "L:UNIDADESA:A",
          "L:TONO:Ton.",
          "L:FACTOR:Factor",
          "L:LOTE:Formula",
          "L:PARTIDA:Partida",
          "L:REGISTRO:Registro",
          "L:PRECIOB:Precio B",
          "L:COMISION:Comisión",
          "L:SECCION:Secc.",
          "L:DTOCASCADA5:Dto.Cas5",
          "L:PRECIOCONIVA:Precio Iva",
          "P:DTOSGENERAL",
          "P:DTOSPRONTOPAGO",
          "P:RETENCION",
          "P:PORTES"},
         {"C:ALBARAN:Albaran", "C:TICKET:Ticket", "C:SUPEDIDO:Matrícula", "C:MATRICULA:Buque", "L:VARIOSA:VariosA",
          "L:VARIOSB:VariosB", "L:OPERARIO:Op.", "L:FECHA:Fecha", "L:ALBARAN:Albaran", "L:CONTENEDOR:Contenedor",
          "L:PRECINTO:Precinto", "L:REFERENCIA:Referencia", "L:LOTE:Lote"}},
        {"cabecera completa",
         [](OpcionesColumnas& o) {
             // Chained assignment sets every listed switch to true in one statement.
             o.CajaCV = o.AlbaranCV = o.TicketCV = o.FormaPagoCV = o.RepresentanteCV = o.ColaboradorCV =
                 o.CentroCosteCV = o.ReferenciaClienteCV = o.ZonaVentaCV = o.DivisaCV = o.CambioCV = o.AgenciaTTeCV =
                     o.TantoRetencionCV = o.RetencionCV = o.DescuentoGeneralCV = o.ProntoPagoCV = o.PortesCV =
                         o.ACuentaCV = o.MontadoresCV = o.ExportacionCV = o.MesasTactilCV = o.SubCosteCC = true;
             // With the default count, "C:ALMACEN:Al" is hidden, as the "sin opciones" case lists
             // it. Setting two warehouses is what makes it shown here.
             o.NumeroAlmacenes = 2;
         },
         {"C:ALBARAN:Albaran",
          "C:TICKET:Ticket",
          "C:CAJA:C",
          "C:FORMAPAGO:FP",
          "C:REPRESENTANTE:Rep.",
          "C:COLABORADOR:Col.",
          "C:CENTROCOSTE:Ccs.",
          "C:REFERENCIACLIENTE:Ref.",
          "C:ZONAVENTA:Zon.",
          "C:DIVISA:Div.",
          "C:CAMBIO:Cam.",
          "C:AGENCIATTE:Tte.",
          "C:TANTORETENCION:% Ret.",
          "C:TANTOGENERAL:Dto.",
          "C:TANTOPRONTOPAGO:P.P.",
          "C:PORTES:Portes",
          "C:ACUENTA:A Cuenta",
          "C:ALMACEN:Al",
          "C:MONTADORES:Montadores",
          "C:EXPORTACION:Exp.",
          "C:COMENSALES:Co",
          "C:SUBCOSTE:Sub",
          "L:PRECIODIVISA:Precio Div.",
          "L:IMPORTEDIVISA:Imp. Divisa",
          "P:DTOSGENERAL",
          "P:DTOSPRONTOPAGO",
          "P:RETENCION",
          "P:PORTES"},
         {},
         {}},
        // Retention: the column goes with either switch off.
        {"retención sin tanto",
         [](OpcionesColumnas& o) { o.RetencionCV = true; },
         {"P:RETENCION"},
         {"C:TANTORETENCION:% Ret."},
         {}},
        {"vehículo sin su pedido",
         [](OpcionesColumnas& o) { o.VehiculoCV = true; },
         {"C:SUPEDIDO:Matrícula", "C:OBS4:KM.", "C:VEHICULO:Vehiculo"},
         {"C:SUPEDIDO:Su Pedido"},
         {}},
        {"vehículo y su pedido",
         [](OpcionesColumnas& o) { o.VehiculoCV = o.SuPedidoCV = true; },
         {"C:SUPEDIDO:Su Pedido", "C:OBS4:KM.", "C:VEHICULO:Vehiculo"},
         {},
         {"C:SUPEDIDO:Matrícula"}},
        {"su pedido sin vehículo",
         [](OpcionesColumnas& o) { o.SuPedidoCV = true; },
         {"C:SUPEDIDO:Su Pedido"},
         {"C:VEHICULO:Vehiculo", "C:OBS4:KM."},
         {"C:SUPEDIDO:Matrícula"}},
        {"almacenero",
         [](OpcionesColumnas& o) {
             // The profile is a plain string. The expectations show that this profile hides
             // prices, amounts, VAT and the footer panel even though VerTotalesLV and
             // DescuentoGeneralCV are turned on. Only the exchange column asked for by CambioCV
             // stays shown.
             o.PerfilUsuario = "Almacenero";
             o.CambioCV = o.DescuentoClienteLV = o.DescuentoGeneralCV = o.VerTotalesLV = true;
         },
         {"L:ARTICULO:Articulo", "L:UNIDADES:Unid.", "C:CAMBIO:Cam."},
         {"L:PRECIO:Precio", "L:IMPORTE:Importe", "L:PRECIODIVISA:Precio Div.", "L:IMPORTEDIVISA:Imp. Divisa",
          "L:DESCUENTO:Dto.", "L:IVA:Iva", "P:IMPORTES", "P:TOTALES", "P:LIQUIDO", "P:DTOSGENERAL", "P:PIE"},
         {}},
        {"producción",
         [](OpcionesColumnas& o) { o.PerfilUsuario = "Producción"; },
         {"L:ARTICULO:Articulo"},
         {"L:PRECIO:Precio", "L:IMPORTE:Importe", "L:IVA:Iva", "P:TOTALES", "P:PIE"},
         {}},
        {"descuento del cliente",
         [](OpcionesColumnas& o) { o.DescuentoClienteLV = true; },
         {"L:DESCUENTO:Dto."},
         {},
         {}},
        {"descuento del artículo",
         [](OpcionesColumnas& o) { o.DescuentoArticuloLV = true; },
         {"L:DESCUENTO:Dto."},
         {},
         {}},
        {"lotes sin fórmula",
         [](OpcionesColumnas& o) { o.LotesLV = true; },
         {"L:LOTE:Lote"},
         {"L:PARTIDA:Partida", "L:REGISTRO:Registro"},
         {"L:LOTE:Formula"}},
        {"fórmula sin lotes",
         [](OpcionesColumnas& o) { o.FormulaLV = true; },
         {},
         {"L:LOTE:Lote", "L:PARTIDA:Partida"},
         {}},
        {"lotes y registro",
         [](OpcionesColumnas& o) { o.FormulaLV = o.LotesLV = o.RegistroLV = true; },
         {"L:LOTE:Lote", "L:REGISTRO:Registro"},
         {"L:PARTIDA:Partida"},
         {}},
        {"reparaciones",
         [](OpcionesColumnas& o) { o.ReparacionCV = o.VehiculoCV = true; },
         {"C:PEDIDO: Orden ", "C:PEDIDO: Pedido "},
         {"C:OBS4:KM."},
         {"C:PEDIDO:Pedido"}},
        {"moldes cerámicos", [](OpcionesColumnas& o) { o.MoldesCeramicosPR = true; }, {"C:PEDIDO:Pedido"}, {}, {}},
        {"naviera",
         [](OpcionesColumnas& o) { o.NavieraCV = true; },
         {"C:MATRICULA:Buque", "C:SHIPPER:Shipper", "C:CONSIGNEE:Consg."},
         {},
         {}},
        {"costes",
         [](OpcionesColumnas& o) { o.CostesLV = true; },
         {"L:UNIDADESA:Nivel A", "L:UNIDADESB:Nivel B", "L:UNIDADESC:Nivel C"},
         {},
         {}},
        {"cunicultor",
         [](OpcionesColumnas& o) { o.Cunicultor = o.UnidadesALV = true; },
         {"L:UNIDADES:Kgs.", "L:UNIDADESA:Unid."},
         {},
         {}},
        {"colores",
         [](OpcionesColumnas& o) { o.ColorLV = true; },
         {"L:TONO:Color", "L:CALIBRE:Ral"},
         {"L:UNIDADESA:Ancho", "L:UNIDADESB:Largo"},
         {}},
        {"origen y destino",
         [](OpcionesColumnas& o) { o.ContenedorLV = o.OrigenDestinoLV = true; },
         {"L:CONTENEDOR:Origen", "L:PRECINTO:Destino"},
         {},
         {}},
        {"líneas completas",
         [](OpcionesColumnas& o) {
             // The chained assignment turns on every line switch, plus AzulejoCV, AridosCV and
             // MontajePR. Even so, "L:PRECIOB", "L:PRECIOCONIVA" and "L:UNIDADESA:A" stay hidden.
             o.VariosALV = o.VariosBLV = o.OperarioLV = o.FechaLV = o.AlbaranLV = o.ContenedorLV = o.ReferenciaCliLV =
                 o.TextosLV = o.TarifaLV = o.CantidadLV = o.TonosLV = o.TallasLV = o.TipoMaterialLV =
                     o.NombreArticuloLV = o.CajasLV = o.PesoLV = o.MetrosCuadradosLV = o.PiezasLV = o.UbicacionLV =
                         o.PaletsLV = o.CajonesLV = o.OtroEnvaseLV = o.AzulejoCV = o.ParadaLV = o.GarantiaLV =
                             o.NumeroSerieLV = o.VerTotalesLV = o.DescuentoCascadaLV = o.VehiculoLV = o.BolsaFotosLV =
                                 o.PrecioPiezaLV = o.AridosCV = o.CanonLV = o.ProveedorLV = o.SeccionLV = o.ComisionLV =
                                     o.MontajePR = true;
         },
         {"L:VARIOSA:VariosA",
          "L:OPERARIO:Op.",
          "L:VARIOSB:VariosB",
          "L:FECHA:Fecha",
          "L:ALBARAN:Albaran",
          "L:CONTENEDOR:Contenedor",
          "L:PRECINTO:Precinto",
          "L:REFERENCIA:Referencia",
          "L:TEXTO:Texto",
          "L:TARIFA:T",
          "L:CANTIDAD:C",
          "L:TONO:Ton.",
          "L:CALIBRE:Cal.",
          "L:TALLA:Talla",
          "L:COLOR:Color",
          "L:TIPOMATERIAL:TipoMaterial",
          "L:DENOMINACION:Denominación",
          "L:CAJAS:Cajas",
          "L:PESO:Peso",
          "L:METROSCUADRADOS:Mts / Kgs.",
          "L:PIEZAS:Piezas",
          "L:UBICACION:Ubicación",
          "L:PALETS:Palets",
          "L:CAJONES:Cajones",
          "L:OTROENVASE:Otros",
          "L:FACTOR:Factor",
          "L:PARADA:*",
          "L:GARANTIA:Garantia",
          "L:NUMEROSERIE:NúmeroSerie",
          "L:TOTAL:Total",
          "L:CUOTAIVA:CuotaIva",
          "L:DTOCASCADA1:Dto.Cas1",
          "L:DTOCASCADA5:Dto.Cas5",
          "L:VEHICULO:Vehiculo",
          "L:BOLSAFOTOS:Bolsa Fotos",
          "L:PRECIOPIEZA:Precio Pieza",
          "L:PRECIOPORTE:Precio Porte",
          "L:CANON:Canon",
          "L:PROVEEDOR:Prov.",
          "L:SECCION:Secc.",
          "L:COMISION:Comisión",
          "L:ULTIMACOMPRA:Coste"},
         {"L:PRECIOB:Precio B", "L:PRECIOCONIVA:Precio Iva", "L:UNIDADESA:A"},
         {}},
        // The price with VAT needs both of its switches.
        {"iva incluido solo",
         [](OpcionesColumnas& o) { o.IvaIncluidoLV = true; },
         {},
         {"L:PRECIOCONIVA:Precio Iva"},
         {}},
        {"precio con iva",
         [](OpcionesColumnas& o) { o.IvaIncluidoLV = o.PrecioConIvaLV = true; },
         {"L:PRECIOCONIVA:Precio Iva"},
         {},
         {}},
    };
    // The same vector is returned to every caller, so the test must not rely on modifying it.
    return casos;
}

// Each case gets a fresh screen and fresh default options, so no visibility or title change
// carries over from an earlier case.
TEST(ColumnasVentas, ColumnasSegunLasOpciones) {
    for (const Caso& caso : Casos()) {
        // SCOPED_TRACE adds the case name to every failure inside this iteration, so a failed key
        // is reported with the case it belongs to.
        SCOPED_TRACE(caso.Nombre);
        PantallaColumnas p;
        OpcionesColumnas o;
        caso.Pon(o);
        // The options are applied only once, after Pon, and the screen is read back only
        // afterwards through Estado.
        ColumnasVentas::ColumnasSegunOpciones(p, o);
        const QMap<QString, bool> e = Estado(p);
        // A missing key defaults to false, so a key absent from the map fails as "debe verse"
        // instead of passing silently.
        for (const QString& c : caso.Vistas) EXPECT_EQ(e.value(c, false), true) << "debe verse: " << c.toStdString();
        for (const QString& c : caso.Ocultas) {
            // Presence is checked separately so that a removed column is reported as "debe
            // seguir", not only as a visibility mismatch.
            EXPECT_TRUE(e.contains(c)) << "debe seguir: " << c.toStdString();
            // Here the default is true, so a missing key also fails this expectation rather than
            // counting as hidden.
            EXPECT_EQ(e.value(c, true), false) << "debe ocultarse: " << c.toStdString();
        }
        // Absence of the key covers both a column that was taken out and a column whose title no
        // longer matches.
        for (const QString& c : caso.Quitadas) EXPECT_FALSE(e.contains(c)) << "debe quitarse: " << c.toStdString();
    }
}

// Only the designed state is checked here, with no options applied. Counts, positions, pick list
// and duplicate captions come straight from screen construction.
TEST(ColumnasVentas, ColumnasDeDiseno) {
    PantallaColumnas p;
    const TIBGridGet& lin = *p.BLinVentas;
    // ASSERT ends the test when the count differs, so the indexes 29, 41 and 61 below are never
    // read past the end.
    ASSERT_EQ(lin.Columns.Count(), 62);
    EXPECT_EQ(lin.Columns[0]->FieldName, "VARIOSA");
    EXPECT_EQ(lin.Columns[29]->FieldName, "FACTOR");
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    EXPECT_EQ(lin.Columns[29]->PickList, (QStringList{"Mts.", "Pzs.", "Unid.", "Kgs.", "ML.", "Cajas", "Palets"}));
    EXPECT_EQ(lin.Columns[41]->Title.Caption, "Dto.Cas5");
    EXPECT_EQ(lin.Columns[61]->FieldName, "PARADA");

    const TIBGridGet& cab = *p.BCabVentas;
    QStringList supedido, pedido;
    // Captions are collected in grid order, so the comparisons below check both which titles exist
    // and their order.
    for (const auto& c : cab.Columns) {
        if (c->FieldName == "SUPEDIDO") supedido << c->Title.Caption;
        if (c->FieldName == "PEDIDO") pedido << c->Title.Caption;
    }
    EXPECT_EQ(cab.Columns.Count(), 36);
    EXPECT_EQ(supedido, (QStringList{"Su Pedido", "Matrícula"}));
    // The second PEDIDO title keeps its surrounding spaces. That is what separates the key
    // "C:PEDIDO: Pedido " from "C:PEDIDO:Pedido" in the option cases.
    EXPECT_EQ(pedido, (QStringList{"Pedido", " Pedido "}));

    // The receipts grid starts empty and is filled only by CreaColumnasRecibos, independently of
    // the sales screen.
    TIBGridGet recibos;
    ColumnasVentas::CreaColumnasRecibos(recibos);
    ASSERT_EQ(recibos.Columns.Count(), 11);
    EXPECT_EQ(recibos.Columns[2]->Title.Caption, "Rec.");
    EXPECT_EQ(recibos.Columns[10]->FieldName, "TESORERIA");
}

// Which columns can be typed in: the warehouse, the ticket and the VAT rate.
TEST(ColumnasVentas, ColumnasQueSeTeclean) {
    // The Campo field uses Estado's prefix, but without a title: "C:" or "L:" followed by the
    // field name only. Visible and SoloLectura are the expected column flags after applying the
    // options.
    struct Edicion {
        const char* Nombre;
        std::function<void(OpcionesColumnas&)> Pon;
        const char* Campo;
        bool Visible, SoloLectura;
    };
    const Edicion casos[] = {
        {"sin almacenes", [](OpcionesColumnas&) {}, "C:ALMACEN", false, true},
        {"almacén 1",
         [](OpcionesColumnas& o) {
             // Three warehouses make the column shown. Only AlmacenUsuarioUno also makes it
             // typeable, as the "otro almacén" case checks with the same count.
             o.NumeroAlmacenes = 3;
             o.AlmacenUsuarioUno = true;
         },
         "C:ALMACEN", true, false},
        {"otro almacén", [](OpcionesColumnas& o) { o.NumeroAlmacenes = 3; }, "C:ALMACEN", true, true},
        {"ticket", [](OpcionesColumnas& o) { o.TicketCV = true; }, "C:TICKET", true, true},
        {"ticket de peluquería", [](OpcionesColumnas& o) { o.TicketCV = o.Peluqueria = true; }, "C:TICKET", true,
         false},
        {"iva fijo", [](OpcionesColumnas&) {}, "L:IVA", true, true},
        {"tanto de iva", [](OpcionesColumnas& o) { o.TantoIvaLV = true; }, "L:IVA", true, false},
    };
    // As in the table test, each case builds its own screen and options, so flags set by one case
    // cannot leak into the next.
    for (const Edicion& c : casos) {
        SCOPED_TRACE(c.Nombre);
        PantallaColumnas p;
        OpcionesColumnas o;
        c.Pon(o);
        ColumnasVentas::ColumnasSegunOpciones(p, o);
        const QString campo = QString::fromLatin1(c.Campo);
        // The prefix picks the grid and mid(2) strips it, e.g. "C:ALMACEN" searches the header
        // grid for "ALMACEN".
        TIBGridGet& g = campo.startsWith("C:") ? *p.BCabVentas : *p.BLinVentas;
        const TColumn* col = g.Columns.Items(g.IndiceColumna(campo.mid(2)));
        // ASSERT_NE ends the case before the flags are read if the lookup gives no column.
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->Visible(), c.Visible);
        // ReadOnly is compared as a field, while visibility goes through the Visible() method.
        EXPECT_EQ(col->ReadOnly, c.SoloLectura);
    }
}

TEST(ColumnasVentas, ColoresColocaAnchoYLargoYCargaLaLista) {
    PantallaColumnas p;
    OpcionesColumnas o;
    // ColorLV alone is what the "colores" case uses to hide "Ancho" and "Largo". Here UnidadesALV
    // and UnidadesBLV are also on, and they show at least "Largo".
    o.ColorLV = o.UnidadesALV = o.UnidadesBLV = true;
    // The tone names become the TONO column's pick list, unchanged and in the same order.
    o.ColoresTono = {"ROJO", "AZUL"};
    ColumnasVentas::ColumnasSegunOpciones(p, o);
    const TIBGridGet& lin = *p.BLinVentas;
    // Positions after the removed columns of the lines.
    EXPECT_EQ(lin.Columns[5]->FieldName, "UNIDADESA");
    // Indexes 5 and 6 are positions after the options have taken columns out of the lines. They
    // hold only for this combination of switches.
    EXPECT_EQ(lin.Columns[5]->Title.Caption, "Ancho");
    EXPECT_EQ(lin.Columns[6]->FieldName, "UNIDADESB");
    EXPECT_EQ(lin.Columns[6]->Title.Caption, "Largo");
    EXPECT_TRUE(lin.Columns[6]->Visible());
    const TColumn* tono = lin.Columns[lin.IndiceColumna("TONO")];
    // The colour options also set widths: 150 for TONO and 50 for CALIBRE.
    EXPECT_EQ(tono->Width(), 150);
    EXPECT_EQ(tono->PickList, (QStringList{"ROJO", "AZUL"}));
    EXPECT_EQ(lin.Columns[lin.IndiceColumna("CALIBRE")]->Width(), 50);
    // The lines grid is designed with 62 columns. 62 − 54 = 8 columns are taken out by these
    // options, and moving UNIDADESA and UNIDADESB neither adds nor drops any.
    EXPECT_EQ(lin.Columns.Count(), 54);  // nothing lost by the moves
}

TEST(ColumnasVentas, PeluqueriaCentraLaCabecera) {
    PantallaColumnas p;
    OpcionesColumnas o;
    o.Peluqueria = true;
    // The screen width is supplied as an option, so the layout does not depend on the real
    // display.
    o.AnchoPantalla = 1024;
    ColumnasVentas::ColumnasSegunOpciones(p, o);
    // With the hairdresser option, the header grid gets a fixed 550×46 size and its panel a height
    // of 56.
    EXPECT_EQ(p.BCabVentas->size(), QSize(550, 46));
    EXPECT_EQ(p.PCabVentas->height(), 56);
    // The first item of the header panel's layout is centred horizontally, which is what centres
    // the grid.
    EXPECT_EQ(p.PCabVentas->layout()->itemAt(0)->alignment(), Qt::AlignHCenter);
}

TEST(ColumnasVentas, CapturaDeLasParrillas) {
    PantallaColumnas p;
    OpcionesColumnas o;
    // A mix of header, line and footer switches gives the capture both grids with changed columns.
    o.VehiculoCV = o.FormaPagoCV = o.TextosLV = o.DescuentoClienteLV = o.LotesLV = o.VerTotalesLV = true;
    ColumnasVentas::ColumnasSegunOpciones(p, o);
    // The window is resized before the capture so that the image has a fixed size. The test
    // asserts only that the capture is not empty.
    p.Ventana->resize(1000, 420);
    EXPECT_FALSE(pruebas::Captura(*p.Ventana, "ColumnasVentas").isEmpty());
}

}  // namespace
