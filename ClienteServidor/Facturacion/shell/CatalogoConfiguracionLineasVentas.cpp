// Page "Lineas de Ventas": the columns and rules of sales document lines, the special articles of
// credit, advance, certification, discount and epigraph lines, the display masks and the operations
// that combine quantity and units. All are read with the sales (group 3).
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// Three choices, the empty one first. The four lists under " Operaciones " share them: quantity
// and units A to C.
const QStringList kOperaciones = {"", "*", "+"};
}  // namespace

// Each call on f adds a row to f.filas, in call order. A marco call opens the frame that the calls
// after it fill, up to the next marco.
std::vector<ItemConfiguracion> ItemsLineasVentas() {
    // No grupo call follows in this function, so the group 3 given here holds for every row on the
    // page.
    FilasPagina f(QStringLiteral("TabLinVentas"), 3);

    f.marco(QStringLiteral(" Lineas "), 0);
    f.interruptor("FechaLV", "Fecha Lineas");
    f.interruptor("AlbaranLV", "Albaran Lineas");
    f.interruptor("TextosLV", "Textos");
    f.interruptor("DescuentoArticuloLV", "DescuentoArticulo");
    f.interruptor("DescuentoClienteLV", "DescuentoCliente");
    f.interruptor("DescuentoCascadaLV", "Dto Cascada");
    f.interruptor("TarifaLV", "Tárifa");
    f.interruptor("CantidadLV", "Cantidad");

    f.marco(QStringLiteral(" Unidades "), 0);
    // There are eight unit switches, A to H, but the masks and operations further down cover only
    // units A, B and C.
    f.interruptor("UnidadesALV", "Unidades A");
    f.interruptor("UnidadesBLV", "Unidades B");
    f.interruptor("UnidadesCLV", "Unidades C");
    f.interruptor("UnidadesDLV", "Unidades D");
    f.interruptor("UnidadesELV", "Unidades E");
    f.interruptor("UnidadesFLV", "Unidades F");
    f.interruptor("UnidadesGLV", "Unidades G");
    f.interruptor("UnidadesHLV", "Unidades H");
    f.interruptor("TallasLV", "Tallas y Colores");
    f.interruptor("TonosLV", "Tonos y Calibres");
    f.interruptor("BarrasLV", "Barras");

    f.marco(QStringLiteral(" Columnas "), 1);
    // Twenty-six switches follow under " Columnas ", one per optional column of the line.
    f.interruptor("NombreArticuloLV", "NombreArticulo");
    f.interruptor("ReferenciaLV", "Referencia");
    f.interruptor("IvaIncluidoLV", "Iva Incluido");
    f.interruptor("VariosALV", "Varios A");
    f.interruptor("VariosBLV", "Varios B");
    f.interruptor("CajasLV", "Cajas");
    f.interruptor("PesoLV", "Peso");
    f.interruptor("PaletsLV", "Palets");
    f.interruptor("ContenedorLV", "Contenedor");
    f.interruptor("MetrosCuadradosLV", "MetrosCuadrados");
    f.interruptor("PiezasLV", "Piezas");
    f.interruptor("UbicacionLV", "Ubicación");
    f.interruptor("GarantiaLV", "Garantia");
    f.interruptor("NumeroSerieLV", "NumeroSerie");
    f.interruptor("ParadaLV", "Parada");
    f.interruptor("VerTotalesLV", "VerTotales");
    f.interruptor("VehiculoLV", "Vehiculo");
    f.interruptor("CostesLV", "Costes Lineas Venta");
    f.interruptor("BolsaFotosLV", "Bolsa Fotos");
    f.interruptor("PrecioConIvaLV", "Precio con Iva");
    f.interruptor("MultiCodigosLV", "MultiCodigos");
    f.interruptor("ReferenciaCliLV", "ReferenciaCli");
    f.interruptor("TipoMaterialLV", "TipoMaterial");
    f.interruptor("BuscaCodigosLV", "Busca Codigos");
    f.interruptor("ProveedorLV", "Proveedor");
    f.interruptor("TantoIvaLV", "TantoIva");

    f.marco(QStringLiteral(" Textos "), 0);
    // Two text items for text width. The second has an empty caption and comes straight after the
    // first.
    f.texto("AnchoTextosLV", "Ancho Textos");
    f.texto("AnchoTextosPLV", "");

    f.marco(QStringLiteral(" Precios y Existencias "), 0);
    f.interruptor("NoPermiteNegativosLV", "No Permite Negativos");
    f.interruptor("FormulaLV", "Formula");
    f.interruptor("AvisaBajoMinimosLV", "Avisa Bajo Minimos");
    f.interruptor("PrecioReferenciaLV", "Precio Referencia");
    f.interruptor("PrecioPiezaLV", "PrecioPieza");
    f.interruptor("TarifaFamiliaLV", "TarifaFamilia");
    f.interruptor("CanonLV", "Canon");

    f.marco(QStringLiteral(" Articulos Especiales "), 1);
    f.texto("ArticuloAbonoLV", "Articulo Abono");
    f.texto("ArticuloACuentaLV", "Art. Entrega a Cuenta");
    f.texto("ArticuloCertificacionLV", "Art. Certif. Anterior");
    f.texto("ArticuloDescuentoLV", "Art. Dto.");
    f.texto("ArticuloEpigrafeLV", "Art. Epi.");

    f.marco(QStringLiteral(" Lotes y Otros "), 2);
    f.interruptor("LotesLV", "Lotes");
    f.interruptor("LotesAutoLV", "Lotes Autom.");
    f.interruptor("LotesSuperLV", "Lotes Super");
    f.interruptor("CajonesLV", "Cajones");
    f.interruptor("OtroEnvaseLV", "OtroEnvase");
    f.interruptor("OperarioLV", "Operario");
    f.interruptor("ObservacionesLV", "Observaciónes");
    f.interruptor("FechasCaducidadLV", "Fechas Caducidad");
    f.interruptor("RegistroLV", "Registro");
    f.interruptor("ColorLV", "Color");
    f.interruptor("SeccionLV", "Sección");
    f.interruptor("OrigenDestinoLV", "Origen Destino");
    f.interruptor("ComisionLV", "Comision");

    f.marco(QStringLiteral(" Máscaras "), 2);
    // Here the pattern is the third argument. The seven masks below pass an empty third argument
    // and carry their pattern as the fourth, so the two forms are not interchangeable.
    f.texto("DecimalImporteLV", "Decimal Importe Lineas", "###,###,###");
    f.texto("MascaraUnidadesLV", "Máscara Unidades", QString(), "#,###,###");
    // Only the price pattern has decimal places (.00). The unit and quantity patterns are whole
    // numbers.
    f.texto("MascaraPrecioLV", "Máscara Precio", QString(), "#,###,##0.00");
    f.texto("MascaraCantidadLV", "Máscara Cant.", QString(), "####");
    f.texto("MascaraUnidadesALV", "Máscara Uni. A", QString(), "####");
    f.texto("MascaraUnidadesBLV", "Máscara Uni. B", QString(), "####");
    f.texto("MascaraUnidadesCLV", "Máscara Uni. C", QString(), "####");

    f.marco(QStringLiteral(" Operaciones "), 2);
    // All four operation lists offer the same kOperaciones entries, so a change to that list
    // changes all four.
    f.lista("OperacionCantidadLV", "Operación Cantidad", kOperaciones);
    f.lista("OperacionUnidadesALV", "Operación Unidades A", kOperaciones);
    f.lista("OperacionUnidadesBLV", "Operación Unidades B", kOperaciones);
    f.lista("OperacionUnidadesCLV", "Operación Unidades C", kOperaciones);
    return f.filas;
}

}  // namespace parametros
