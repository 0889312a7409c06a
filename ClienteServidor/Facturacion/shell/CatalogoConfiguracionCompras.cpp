// Pages "Cabeceras Compras" and "Lineas Compras": which header fields and line columns the
// purchase screens offer, the number masks and unit operations of the lines, and a few purchase
// values. Every item is read and saved with the purchases.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// The operation lists store the chosen text, so the entries save as "", "*" or "+"; the first,
// empty, entry means no operation chosen.
const QStringList kOperaciones = {QString(), QStringLiteral("*"), QStringLiteral("+")};
// The default mask of the quantity field and of units A to C.
const QString kMascaraCorta = QStringLiteral("####");
}  // namespace

std::vector<ItemConfiguracion> ItemsCabecerasCompras() {
    // Group 4 for every row of this page: grupo() is never called here.
    FilasPagina f(QStringLiteral("TabCabCompras"), 4);

    // Column 0; every switch below lands in this frame until the next marco.
    f.marco(QStringLiteral(" Cabecera "), 0);
    f.interruptor("AlbaranCC", "Albaran");
    f.interruptor("EntradaCC", "Entrada");
    f.interruptor("SuAlbaranCC", "SuAlbaran");
    f.interruptor("SuFacturaCC", "SuFactura");
    f.interruptor("CentroCosteCC", "CentroCoste");
    f.interruptor("DescuentoGeneralCC", "DescuentoGeneral");
    f.interruptor("ProntoPagoCC", "ProntoPago");
    f.interruptor("ACuentaCC", "ACuenta");
    f.interruptor("RetencionCC", "Retención");
    f.interruptor("TantoRetencionCC", "Tanto Retención");
    f.interruptor("TantoRetencionAlquilerCC", "Tanto Retención Alquiler");
    f.interruptor("PortesCC", "Portes");
    f.interruptor("FormaPagoCC", "FormaPago");
    f.interruptor("AgenciaTTeCC", "AgenciaTTe");
    f.interruptor("RepresentanteCC", "Representante");
    f.interruptor("AzulejoCC", "Azulejo");
    f.interruptor("ListaCierraCC", "Lista y Cierra Documento Compra");
    f.interruptor("ObservacionesCC", "Observaciónes");
    f.interruptor("DivisaCC", "Divisa");
    f.interruptor("GastoCC", "Gasto");
    f.interruptor("MatriculaCC", "Matrícula");

    f.marco(QStringLiteral(" Factores "), 1);
    // A free text field with no picture, so the comma separated factors are stored just as typed.
    f.texto("FactoresCC", "Factores ( separados por , )");

    // Also column 1, so this frame shares that column with the Factores frame.
    f.marco(QStringLiteral(" Pedidos y Otros "), 1);
    f.interruptor("OrdenCompraCC", "Orden Compra");
    f.interruptor("AtencionDeCC", "AtenciónDe");
    f.interruptor("PedidoVentasCC", "Pedido Ventas");
    f.interruptor("PlazoEntregaCC", "Plazo Entrega");
    f.interruptor("GestorCompraCC", "Gestor Compra");
    f.interruptor("TipoPorteCC", "Tipo Porte");
    f.interruptor("TipoCompraCC", "Tipo Compra");
    f.interruptor("RecogidaCC", "Recogida");
    f.interruptor("OperarioCC", "Operario");
    f.interruptor("NaturalezaIvaCC", "Naturaleza Iva");
    f.interruptor("SubCosteCC", "Sub Coste");
    return f.filas;
}

std::vector<ItemConfiguracion> ItemsLineasCompras() {
    // The same group 4 as the header page, so both pages load and save together.
    FilasPagina f(QStringLiteral("TabLinCompras"), 4);

    f.marco(QStringLiteral(" Columnas "), 0);
    // Named with the header page's ending, yet it sits on the lines page; its component is
    // "XAgruparPagaresCC" by the default rule.
    f.interruptor("AgruparPagaresCC", "AgruparPagares");
    f.interruptor("TextosLC", "Textos");
    f.interruptor("CantidadLC", "Cantidad");
    f.interruptor("UnidadesALC", "Unidades A");
    f.interruptor("UnidadesBLC", "Unidades B");
    f.interruptor("UnidadesCLC", "Unidades C");
    f.interruptor("UnidadesDLC", "Unidades D");
    f.interruptor("UnidadesELC", "Unidades E");
    f.interruptor("UnidadesFLC", "Unidades F");
    f.interruptor("UnidadesGLC", "Unidades G");
    f.interruptor("UnidadesHLC", "Unidades H");
    f.interruptor("TallasColoresLC", "TallasColores");
    f.interruptor("TonosCalibresLC", "TonosCalibresLC");
    f.interruptor("BarrasLC", "Barras");
    f.interruptor("NombreArticuloLC", "NombreArticulo");
    f.interruptor("ArticuloLC", "Articulo");
    f.interruptor("ReferenciaLC", "Referencia");
    f.interruptor("PesoLC", "Peso");
    f.interruptor("PaletsLC", "Palets");
    f.interruptor("CajasLC", "Cajas");
    f.interruptor("ParadaLC", "Parada");
    f.interruptor("CostesLC", "CostesLinea");

    f.marco(QStringLiteral(" Columnas y Precios "), 1);
    f.interruptor("NumeroSerieLC", "NumeroSerie");
    f.interruptor("VariosALC", "VariosA");
    // Spelled with a lower-case first letter: BuscaItem("VariosBLC") still finds it, but
    // ItemsPagina and the component "XvariosBLC" keep it as written.
    f.interruptor("variosBLC", "VariosB");
    f.interruptor("DescuentoLinealLC", "DescuentoLineal");
    f.interruptor("DescuentoCascadaLC", "DescuentoCascada");
    f.interruptor("PrecioVentaTantoLC", "Precio Venta Tanto Familia Tárifa");
    f.interruptor("PrecioVentaPrecioLC", "Precio Venta Precio Familia Tárifa");
    f.interruptor("MultiCodigosLC", "MultiCodigos");
    f.interruptor("FinLineasLC", "FinLineas");
    f.interruptor("PrecioUCLC", "PrecioUC");
    f.interruptor("GastoLC", "Gasto");
    f.interruptor("ReferenciaClienteLC", "ReferenciaCliente");
    f.interruptor("MetrosCuadradosLC", "MetrosCuadrados");
    f.interruptor("UbicacionLC", "Ubicación");
    f.interruptor("PiezasLC", "Piezas");
    f.interruptor("EnlaceContableLC", "EnlaceContable");
    f.interruptor("FactorLC", "Factor");
    f.interruptor("CapacidadLC", "Capacidad");
    f.interruptor("PrecioVentaLC", "PrecioVenta");
    f.interruptor("FechasCaducidadLC", "FechasCaducidad");
    f.interruptor("RegistroLC", "Registro");
    f.interruptor("SeccionLC", "Sección");

    // The colour is a decimal integer; the field is painted in it and its button picks it.
    f.marco(QStringLiteral(" Color "), 2);
    // No picture, so the colour number is stored as typed; its component is "EColorLC" by the
    // default rule.
    f.texto("ColorLC", QString());

    f.marco(QStringLiteral(" Lotes y Varios "), 2);
    f.interruptor("PartidaLC", "Partida");
    f.interruptor("LoteLC", "Lote");
    f.interruptor("ObservacionesLC", "Observaciones");
    f.interruptor("FechaCaducidadLC", "FechaCaducidad");
    f.interruptor("NumeroEtiquetasLC", "Numero Etiquetas");
    // This field uses the rate picture but keeps Directa encoding, unlike tanto(), so its value
    // gets no "." to "," conversion and a stored "0" is not blanked.
    f.texto("RetencionCunicultorLC", "Retención Cunicultor", QStringLiteral("###,###,###.##"));
    f.texto("ProveedoresVariosCC", "Proveedores Varios", QStringLiteral("#########"));
    // Free text with no picture or default.
    f.texto("ArticuloGastosLC", "ArticuloGastos");

    f.marco(QStringLiteral(" Máscaras "), 2);
    // The mask components start with "C" though they are text fields, so Control must be set or
    // NombreControl would give "EMascaraUnidadesLC"; the default means an empty MascaraPrecioLC is
    // shown and saved as "#,###,##0.00".
    f.texto("MascaraUnidadesLC", "Máscara Unidades", QString(), QStringLiteral("#,###,###")).Control =
        QStringLiteral("CMascaraUnidadesLC");
    f.texto("MascaraPrecioLC", "Máscara Precio", QString(), QStringLiteral("#,###,##0.00")).Control =
        QStringLiteral("CMascaraPrecioLC");
    // Quantity and units A to C share the short four-digit mask; units D to H have no mask item on
    // this page.
    f.texto("MascaraCantidadLC", "Máscara Cantidad", QString(), kMascaraCorta).Control =
        QStringLiteral("CMascaraCantidadLC");
    f.texto("MascaraUnidadesALC", "Máscara Unidades A", QString(), kMascaraCorta).Control =
        QStringLiteral("CMascaraUnidadesALC");
    f.texto("MascaraUnidadesBLC", "Máscara Unidades B", QString(), kMascaraCorta).Control =
        QStringLiteral("CMascaraUnidadesBLC");
    f.texto("MascaraUnidadesCLC", "Máscara Unidades C", QString(), kMascaraCorta).Control =
        QStringLiteral("CMascaraUnidadesCLC");

    // Back in column 0, the frame shares that column with the Columnas frame.
    f.marco(QStringLiteral(" Operaciones "), 0);
    // The four operation lists share kOperaciones, so each saves one of the same three texts.
    f.lista("OperacionCantidadLC", "Operación Cantidad", kOperaciones);
    f.lista("OperacionUnidadesALC", "Operación Unidades A", kOperaciones);
    f.lista("OperacionUnidadesBLC", "Operación Unidades B", kOperaciones);
    f.lista("OperacionUnidadesCLC", "Operación Unidades C", kOperaciones);

    f.marco(QStringLiteral(" Repuestos "), 0);
    // A free text series field, alone in its frame.
    f.texto("SerieRepuestosCC", "Serie Repuestos");
    return f.filas;
}

}  // namespace parametros
