// Pages "Producción", "Aridos" and "Textil": production, aggregates and textile switches.
// The three module switches of production go with the general group, the aggregates items with
// the sales; lists without a caption of their own are named by their frame.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// kSiNo puts "Si" first and is used only by the four escandallo lists and FechaFA. kNoSi serves
// every other yes/no list in this file.
const QStringList kNoSi = {"No", "Si"};
const QStringList kSiNo = {"Si", "No"};
// The digits 1 to 9 as text, shared by the six format lists of Aridos and the three digit counts
// of Textil.
const QStringList kNueve = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
// An amount pattern with two decimal places, used by the three cash and discount fields of Textil.
const QString kImporte = QStringLiteral("###,###,###.##");
}  // namespace

// Only the first three rows, up to the grupo(8) call, keep the group 2 given to the constructor.
// Every later row goes to group 8.
std::vector<ItemConfiguracion> ItemsProduccion() {
    FilasPagina f(QStringLiteral("TabProduccion"), 2);

    f.marco(QStringLiteral(" Menu Producción "), 0);
    f.lista("MoldesCeramicosPR", "Moldes Cerámicos", kNoSi);
    f.lista("ProduccionPR", "Producción", kNoSi);
    f.marco(QStringLiteral(" Montaje "), 0);
    f.lista("MontajePR", "", kNoSi);

    // grupo returns f itself, so the frame is opened in the same statement as the group change.
    f.grupo(8).marco(QStringLiteral(" Escandallos "), 0);
    f.lista("EscandalloVentasFA", "Ventas", kSiNo);
    f.lista("EscandalloPedidosVentasFA", "Pedidos Ventas", kSiNo);
    f.lista("EscandalloComprasFA", "Compras", kSiNo);
    f.lista("EscandalloPedidosComprasFA", "Pedidos Compras", kSiNo);

    // Five column switches, built as No/Si lists rather than interruptor rows as on the sales
    // pages.
    f.marco(QStringLiteral(" Columnas "), 1);
    f.lista("PedidoClienteFA", "Pedido Cliente", kNoSi);
    f.lista("CodigoClienteFA", "Código Cliente", kNoSi);
    f.lista("MaterialReferenciaFA", "Material Ref.", kNoSi);
    f.lista("ProductoReferenciaFA", "Producto Ref.", kNoSi);
    f.lista("CosteFA", "Precio U.", kNoSi);

    f.marco(QStringLiteral(" Articulos y Series "), 2);
    f.texto("ManoObraFA", "Articulo Mano Obra");
    f.texto("SerieFicharFA", "Serie Fichar");

    f.marco(QStringLiteral(" Lineas "), 1);
    f.lista("MaterialLineaFA", "Material Linea", kNoSi);
    f.lista("ProductoLineaFA", "Producto Linea", kNoSi);
    f.lista("ProductoFincaFA", "Producto Finca", kNoSi);

    f.marco(QStringLiteral(" Ordenes y Tipos "), 2);
    f.texto("OrdenPermanenteFA", "Orden Permanente");
    f.texto("EsqueletoFA", "Articulo Esqueleto");
    f.texto("TipoArticuloOperacionFA", "Tipo Art. Operación");
    f.texto("TipoArticuloMaterialFA", "Tipo Art. Material");
    f.texto("TipoArticuloVentasFA", "Tipo Art. Ventas");
    f.texto("ArticuloPreparacionFA", "Articulo Preparación");

    f.marco(QStringLiteral(" Partes "), 3);
    f.lista("GeneraParteAutomaticoFA", "Genera Parte Automát.", kNoSi);
    f.texto("SerieParteAutomaticoFA", "Serie Parte Automat.");
    f.texto("SeriePedidoProduccionFA", "Serie Ped. Produc.");

    // Hour and minute of each end of the break.
    f.marco(QStringLiteral(" Almuerzo "), 3);
    f.texto("HoraIniFA", "Inicio");
    f.texto("MinutoIniFA", "");
    f.texto("HoraFinFA", "Fin");
    f.texto("MinutoFinFA", "");

    f.marco(QStringLiteral(" Varios "), 3);
    f.lista("ServiciosFA", "Servicios Generales", kNoSi);
    f.lista("OrdenPorFamiliaFA", "Orden por Familia", kNoSi);
    f.lista("PistolaScanerFA", "Pistola Scaner", kNoSi);
    // The only kSiNo list in this frame; the other three lists offer No first.
    f.lista("FechaFA", "Fecha", kSiNo);
    return f.filas;
}

// Group 3 holds for every row, as no grupo call follows. All rows except the six format lists are
// text items.
std::vector<ItemConfiguracion> ItemsAridos() {
    FilasPagina f(QStringLiteral("TabAridos"), 3);

    f.marco(QStringLiteral(" Aridos "), 0);
    // Comma-separated entries are kept as one text; nothing in this function splits or checks
    // them.
    f.texto("TipoVehiculoCV", "Tipos Vehiculos ( Separados por , )");
    f.texto("TextoMarcadoCEE", "Texto Marcado CEE");
    f.texto("TrayectoCV", "Trayectos ( Separados por , )");
    f.texto("ArticuloNoDescuentoCV", "Articulos SIN Descuento ( Códigos separados por ,  )");
    f.texto("ArticuloPortesCV", "Articulo Portes");

    f.marco(QStringLiteral(" Familias "), 0);
    f.texto("FamiliaCostesCV", "Familia Costes");
    f.texto("FamiliaGranelCV", "Familia Granel");
    f.texto("FamiliaEnsacadoCV", "Familia Ensacado");

    f.marco(QStringLiteral(" Series "), 1);
    f.texto("SerieFacturaGranelCV", "Serie Factura Granel");
    f.texto("SerieFacturaEnsacadoCV", "Serie Factura Ensacado");
    f.texto("SerieAlbaranGranelCV", "Serie Albaran Granel");
    f.texto("SerieAlbaranEnsacadoCV", "Serie Albarán Ensacado");

    // Bulk first, bagged beside it.
    f.marco(QStringLiteral(" Formato Factura Granel / Ensacado "), 1);
    // Each of the six format lists picks from 1 to 9 through kNueve and has an empty caption.
    f.lista("FormatoFacturaGranelCV", "", kNueve);
    f.lista("FormatoFacturaEnsacadoCV", "", kNueve);
    f.marco(QStringLiteral(" Formato Albarán Granel / Ensacado "), 1);
    f.lista("FormatoAlbaranGranelCV", "", kNueve);
    f.lista("FormatoAlbaranEnsacadoCV", "", kNueve);
    f.marco(QStringLiteral(" Formato Albarán Contado Granel / Ensacado "), 1);
    f.lista("FormatoAlbaranGranelContadoCV", "", kNueve);
    f.lista("FormatoAlbaranEnsacadoContadoCV", "", kNueve);

    f.marco(QStringLiteral(" Planta "), 0);
    f.texto("CodigoReferenciaPlantaCV", "Código Referencia Planta");
    f.texto("CodigoVehiculoPlantaCV", "Código Vehiculo Planta");
    return f.filas;
}

// Group 7 holds for every row. The Textil frame mixes three switches with three digit-count lists.
std::vector<ItemConfiguracion> ItemsTextil() {
    FilasPagina f(QStringLiteral("TabTextil"), 7);

    f.marco(QStringLiteral(" Textil "), 0);
    f.interruptor("TextilTX", "Textil");
    f.interruptor("CodigoTallasColoresTX", "Código Tallas Colores");
    // Each length is picked from 1 to 9, so none of the three code parts can be set to zero digits
    // here.
    f.lista("CodigoTX", "Dígitos Raiz Código", kNueve);
    f.lista("TallaTX", "Dígitos Talla", kNueve);
    f.lista("ColorTX", "Dígitos Color", kNueve);
    f.interruptor("ValesTX", "Vales par Devolución");

    f.marco(QStringLiteral(" Caja y Descuentos "), 1);
    f.texto("SaldoInicialCajaTX", "Saldo Inicial Caja", kImporte);
    f.texto("DescuentoTarjetaClienteTX", "Descuento Tarjeta Cliente", kImporte);
    f.texto("DescuentoPromocionTX", "Descuento Promoción", kImporte);
    return f.filas;
}

}  // namespace parametros
