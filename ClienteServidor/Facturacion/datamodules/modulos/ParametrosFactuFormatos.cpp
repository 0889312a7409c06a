// Display formats of the numeric fields: how many decimals units and prices show is a company
// choice kept in four mask items; amounts, percentages, codes and weights have fixed formats.
// The order matters: a later format of the same field replaces an earlier one.
#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/TIBFunciones.h"

// Maps a mask to a picture type by its decimals, counted as the characters after the first ".":
// "#,##0.000" has 3 and gives tpDecimal + 3, and a mask with no "." gives tpDecimal. More than 6
// decimals keeps Anterior, so an overlong mask leaves the previous picture. The cast relies on the
// enumerators from tpDecimal to tpDecimal + 6 standing in that order.
TTipoPicture PictureDeMascara(const QString& Mascara, TTipoPicture Anterior) {
    const qsizetype punto = Mascara.indexOf(QLatin1Char('.'));
    const qsizetype decimales = punto < 0 ? 0 : Mascara.size() - punto - 1;
    if (decimales > 6) return Anterior;
    return static_cast<TTipoPicture>(tpDecimal + decimales);
}

namespace {

// Fixed formats shared by many datasets; only the unit and price masks below come from the company
// items.
const QString kImporte = QStringLiteral("##,###,##0.00");
const QString kPorcentaje = QStringLiteral("##0.00");
const QString kIva = QStringLiteral("##.#");
const QString kCodigo = QStringLiteral("####");
const QString kContable = QStringLiteral("###,###,##0.00");
const QString kTabla = QStringLiteral("####,##0.00");

// Applies one format to each named field in list order; a dataset whose field list is still empty
// is skipped whole, without error.
void Pon(TIBDataGet& conjunto, const QStringList& campos, const QString& formato) {
    // A view still waiting for its declaration (it comes from the database) has nothing to
    // format yet; one that has it reports each field it lacks.
    if (conjunto.IBCamposGet.Count() == 0) return;
    for (const QString& campo : campos) conjunto.PonFormatoCampo(formato, campo);
}

// "Raiz1" .. "RaizN" (or from Desde).
QStringList Serie(const char* raiz, int hasta, int desde = 1) {
    // Names from raiz + desde to raiz + hasta inclusive: Serie("Tarifa", 9) gives Tarifa1 to
    // Tarifa9, Serie("Importe", 5, 0) gives the six names Importe0 to Importe5, and desde above
    // hasta gives an empty list.
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << QString::fromLatin1(raiz) + QString::number(i);
    return r;
}

QStringList Meses(const char* prefijo) {
    // Month names joined to the prefix: Meses("U") gives UEnero to UDiciembre, and Meses("") the
    // bare names used by FObjetivoRef.
    static const char* const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    QStringList r;
    for (const char* m : meses) r << QString::fromLatin1(prefijo) + QString::fromLatin1(m);
    return r;
}

// The totals of a sales or purchase document, up to the withholding.
QStringList Totales() {
    // Six Importe, six Base, five Iva, five Re and six Total names plus eleven more, 39 in all;
    // callers append their own extra fields.
    return Serie("Importe", 5, 0) + Serie("Base", 5, 0) + Serie("Iva", 5) + Serie("Re", 5) + Serie("Total", 5, 0) +
           QStringList{"Importes",    "Bases",  "Ivas",    "Recs",    "Totales",  "DtosProntoPago",
                       "DtosGeneral", "Portes", "ACuenta", "Liquido", "Retencion"};
}

}  // namespace

// Reads the four mask items and DecimalImporteLV, stores the derived pictures in Formatos(), and
// applies the formats dataset by dataset through every data module taken below.
void ParametrosFactu::CargaFormatosCampos() {
    TIBAplicacion& lector = LectorParametros();
    // The reader's user is set to SYSDBA and left so; callers that read other users' items
    // afterwards must set their own.
    lector.Usuario = QStringLiteral("SYSDBA");
    const auto lee = [&lector](const char* item) {
        lector.CodigoItem = QString::fromLatin1(item);
        return lector.LeeValor();
    };
    TDMTablas& tablas = aplicacion_.DMTablas();
    TDMVistas& vistas = aplicacion_.DMVistas();
    TDMPedidos& pedidos = aplicacion_.DMPedidos();
    TDMConta& conta = aplicacion_.DMConta();
    TDMTeso& teso = aplicacion_.DMTeso();
    // Order lines are used many times below, so the two datasets are named once.
    TIBDataGet& linPedV = pedidos.FLinPedidosVentas;
    TIBDataGet& linPedC = pedidos.FLinPedidosCompras;

    Formatos().DecimalImporteLV = TIBFunciones::TextoToEntero(lee("DecimalImporteLV"));
    // A result of 0 means two decimals; only 3 and 4 change the Importe format of sales lines
    // further down.
    if (Formatos().DecimalImporteLV == 0) Formatos().DecimalImporteLV = 2;

    // Units of sales, stock and orders.
    const QString unidades = lee("MascaraUnidadesLV");
    // Only the picture type is derived from the mask; above six decimals the previous picture
    // stays, though the mask text itself is still applied below.
    Formatos().TipoPictureUnidadesLV = PictureDeMascara(unidades, Formatos().TipoPictureUnidadesLV);
    // The mask text is applied as read, even when the item is empty.
    Pon(conjuntos_.FArticulos, {"UnidadesI", "Maximos", "Minimos"}, unidades);
    Pon(vistas.VArticulos,
        {"UnidadesI", "UnidadesC", "UnidadesV", "UnidadesA", "Maximos", "Minimos", "PendientesServir",
         "PendientesRecibir", "Reservadas", "HistoricoC", "HistoricoV", "AnteriorV", "AnteriorC"},
        unidades);
    Pon(conjuntos_.FSTocks,
        {"UnidadesI", "UnidadesC", "UnidadesV", "UnidadesA", "PendientesServir", "PendientesRecibir", "Reservadas",
         "HistoricoV", "HistoricoC", "AnteriorC", "AnteriorV", "Reguladas", "AProducto", "DeProducto"},
        unidades);
    // Both multi-warehouse datasets get the same three-digit warehouse format and the unit mask on
    // their stock, month and production fields.
    for (TIBDataGet* multi : {&conjuntos_.FMultiAlmacen, &vistas.VMultiAlmacen}) {
        Pon(*multi, {"Almacen"}, QStringLiteral("###"));
        Pon(*multi,
            QStringList{"Iniciales", "Compras", "Ventas", "Entradas", "Salidas", "Actuales", "VentasA", "VentasH",
                        "Maximos", "Minimos", "Limite"} +
                Meses("U") + QStringList{"Reguladas", "AProducto", "DeProducto"},
            unidades);
    }
    Pon(conjuntos_.FLinVentas, {"Unidades", "MetrosCuadrados", "Piezas", "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC"},
        unidades);
    Pon(conjuntos_.FTraspases, {"Unidades"}, unidades);
    Pon(conjuntos_.FTickets, {"Unidades"}, unidades);
    Pon(linPedV,
        {"Unidades", "UnidadesProforma", "UnidadesReserva", "UnidadesPresupuesto", "TotalUnidades", "Pedidas",
         "Servidas", "TotalUnidadesPresupuesto", "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC", "MetrosCuadrados",
         "PedidasProveedor"},
        unidades);
    // These three fixed formats are replaced further down: Cajas ends as "##,###" and Palets as
    // "##,##0.0", while Peso gets the same format again.
    Pon(linPedV, {"Palets"}, QStringLiteral("###,##0.0"));
    Pon(linPedV, {"Cajas"}, QStringLiteral("###,###,##0"));
    Pon(linPedV, {"Peso"}, QStringLiteral("###,##0.00"));
    // DtoCascada1 to DtoCascada5 and Comision, as percentages.
    Pon(linPedV, Serie("DtoCascada", 5) << "Comision", kPorcentaje);
    Pon(conjuntos_.FCabVentas, {"FechaDocumento"}, QStringLiteral("##/##"));
    Pon(conjuntos_.FCabVentas,
        {"FormaPago", "Representante", "Colaborador", "CentroCoste", "ReferenciaCliente", "ZonaVenta", "Divisa",
         "AgenciaTTe"},
        kCodigo);
    Pon(conjuntos_.FCabVentas, {"Almacen"}, QStringLiteral("##"));
    // Sales and purchase exchange rates both show four decimals, with different integer widths.
    Pon(conjuntos_.FCabVentas, {"Cambio"}, QStringLiteral("##,###0.0000"));
    Pon(linPedC, {"Unidades", "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC", "Pedidas", "Servidas"}, unidades);
    Pon(conjuntos_.FCabCompras, {"FormaPago", "Representante", "CentroCoste", "Divisa", "AgenciaTTe"}, kCodigo);
    Pon(conjuntos_.FCabCompras, {"Almacen"}, QStringLiteral("##"));
    Pon(conjuntos_.FCabCompras, {"Cambio"}, QStringLiteral("#,###,##0.0000"));

    // Sales prices.
    const QString precios = lee("MascaraPrecioLV");
    // The sales price picture follows the same rule as the units: the mask decides the decimals,
    // capped at six.
    Formatos().TipoPicturePrecioLV = PictureDeMascara(precios, Formatos().TipoPicturePrecioLV);
    Pon(conjuntos_.FCuentas, {"DtoComercial", "DtoProntoPago", "TantoRappel"}, kPorcentaje);
    // Risk and rappel amounts of accounts use the sales price mask, not the fixed amount format.
    Pon(conjuntos_.FCuentas, {"Riesgo", "Rappel"}, precios);
    // Articles and their view share the price formats: PrecioI, Tarifa1 to Tarifa9,
    // PrecioPromocion and PrecioTarifaActiva.
    for (TIBDataGet* articulos : {&conjuntos_.FArticulos, &vistas.VArticulos})
        Pon(*articulos,
            QStringList{"PrecioI"} + Serie("Tarifa", 9) + QStringList{"PrecioPromocion", "PrecioTarifaActiva"},
            precios);
    Pon(conjuntos_.FSTocks,
        {"PrecioI", "PrecioC", "PrecioV", "PrecioA", "PrecioUltimaC", "PrecioUltimaCP", "PrecioMedioC", "PrecioUltimaV",
         "PrecioMedioV"},
        precios);
    Pon(vistas.VArticulos,
        {"PrecioC", "PrecioV", "PrecioA", "PrecioUltimaC", "PrecioMedioC", "PrecioUltimaV", "PrecioMedioV"}, precios);
    for (TIBDataGet* articulos : {&conjuntos_.FArticulos, &vistas.VArticulos}) {
        Pon(*articulos, Serie("Dto", 9), kPorcentaje);
        Pon(*articulos, Serie("Puntos", 9), QStringLiteral("###,##0.00"));
    }
    Pon(conjuntos_.FArticulos, Serie("Tanto", 9) << "Comision", kPorcentaje);
    // Iva of sales lines is set again in the amounts block with the same format, so either line
    // alone gives the same result.
    Pon(conjuntos_.FLinVentas, {"Iva"}, kIva);
    Pon(conjuntos_.FLinVentas, {"Precio", "PrecioA", "PrecioB", "PrecioEspecial", "PrecioConIva", "Canon"}, precios);
    Pon(conjuntos_.FLinCompras, {"PrecioVenta"}, precios);
    Pon(conjuntos_.FTickets, {"Precio"}, precios);
    Pon(tablas.FReferenciasClientes, {"Precio", "Anterior"}, precios);
    Pon(pedidos.FPedidosBajoMinimos, {"PrecioUltimaCompra", "PrecioUltimaVenta"}, precios);
    Pon(pedidos.FPedidosBajoMinimos, {"Margen"}, QStringLiteral("##.##"));
    Pon(linPedV, {"Precio", "PrecioPieza", "PrecioCompra", "PrecioConIva", "Canon"}, precios);

    // Sales amounts.
    Pon(conjuntos_.FLinVentas, {"Importe", "Total", "CuotaIva", "ImportePresupuesto", "PrecioDivisa", "ImporteDivisa"}, kImporte);
    Pon(conjuntos_.FLinVentas, {"Descuento"}, kPorcentaje);
    Pon(conjuntos_.FLinVentas, {"Iva"}, kIva);
    // Weights of sales lines show up to two decimals; Cajas and Palets take fixed formats too.
    Pon(conjuntos_.FLinVentas, {"Peso"}, QStringLiteral("###,###.##"));
    Pon(conjuntos_.FLinVentas, {"Cajas"}, QStringLiteral("##,###"));
    Pon(conjuntos_.FLinVentas, {"Palets"}, QStringLiteral("##,##0.0"));
    Pon(linPedV, {"Importe", "Total", "CuotaIva", "PrecioDivisa", "ImporteDivisa"}, kImporte);
    Pon(linPedV, {"Descuento"}, kPorcentaje);
    Pon(linPedV, {"Peso"}, QStringLiteral("###,##0.00"));
    Pon(linPedV, {"Cajas"}, QStringLiteral("##,###"));
    Pon(linPedV, {"Palets"}, QStringLiteral("##,##0.0"));
    Pon(linPedV, {"Piezas"}, QStringLiteral("###,###"));
    Pon(pedidos.FCabPedidosVentas, Serie("ACuenta", 5), kImporte);
    Pon(conjuntos_.FCabVentas, {"AbsProntoPago", "AbsGeneral", "Portes", "ACuenta"}, kImporte);
    Pon(conjuntos_.FCabVentas, {"TantoProntoPago", "TantoGeneral"}, QStringLiteral("###.##"));
    Pon(conjuntos_.FCabVentas, {"TantoRetencion"}, QStringLiteral("##.##"));
    // Totales() gives 39 names and the currency pair makes 41 fields on sales totals.
    Pon(conjuntos_.FTotVentas,
        Totales() << "ImporteDivisa"
                  << "TotalDivisa",
        kImporte);
    Pon(conjuntos_.FTickets, {"Importe", "Total", "CuotaIva", "TotalIvaIncluido", "PrecioIvaIncluido"}, kImporte);
    Pon(conjuntos_.FTickets, {"Iva"}, kIva);
    Pon(conjuntos_.FTickets, {"Descuento"}, kPorcentaje);
    Pon(conjuntos_.FCabCompras, {"AbsProntoPago", "AbsGeneral"}, kImporte);
    // Applied after the kImporte of sales lines, so with DecimalImporteLV 3 the Importe field ends
    // with three decimals; any value other than 3 or 4 keeps two.
    if (Formatos().DecimalImporteLV == 3) Pon(conjuntos_.FLinVentas, {"Importe"}, QStringLiteral("#####,##0.000"));
    if (Formatos().DecimalImporteLV == 4) Pon(conjuntos_.FLinVentas, {"Importe"}, QStringLiteral("#####,##0.0000"));

    // Purchase prices.
    const QString preciosCompra = lee("MascaraPrecioLC");
    Pon(conjuntos_.FLinCompras, {"Precio", "PrecioUnitario", "UltimaCompra"}, preciosCompra);
    Pon(conjuntos_.FLinCompras, {"Gasto"}, QStringLiteral("###,##0.00"));
    Pon(conjuntos_.FLinCompras, {"Peso"}, QStringLiteral("###,###.##"));
    Pon(conjuntos_.FLinCompras, {"Cajas"}, QStringLiteral("##,###"));
    Pon(conjuntos_.FLinCompras, {"Palets"}, QStringLiteral("##,##0.0"));
    Pon(conjuntos_.FSTocks, {"PrecioUltimaC", "PrecioMedioC", "PrecioUltimaN"}, preciosCompra);
    Pon(conjuntos_.FArticulos, {"PrecioCoste"}, preciosCompra);
    Pon(conjuntos_.FArticulos, {"DtoCoste"}, kPorcentaje);
    Pon(linPedC, {"Precio"}, preciosCompra);
    Pon(linPedC, {"Peso"}, QStringLiteral("###,###.##"));
    Pon(linPedC, {"Cajas"}, QStringLiteral("##,###"));
    Pon(linPedC, {"Palets"}, QStringLiteral("##,##0.0"));
    // Production's cost price follows the purchase price mask; its unit fields use one decimal
    // whatever the masks say.
    TIBDataGet& produccion = aplicacion_.DMProdu().FProduccion;
    Pon(produccion, {"PrecioCoste"}, preciosCompra);
    Pon(produccion, {"InUnidades", "ExUnidades"}, QStringLiteral("###,##0.0"));

    // Purchase units.
    const QString unidadesCompra = lee("MascaraUnidadesLC");
    // Purchase units get their picture the same way, falling back to the previous one above six
    // decimals.
    Formatos().TipoPictureUnidadesLC = PictureDeMascara(unidadesCompra, Formatos().TipoPictureUnidadesLC);
    Pon(conjuntos_.FLinCompras, {"Unidades", "MetrosCuadrados", "Piezas", "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC"},
        unidadesCompra);

    // Purchase amounts and the fixed formats of other tables.
    Pon(conjuntos_.FLinCompras, {"Importe", "Total", "CuotaIva", "Canon"}, kImporte);
    Pon(conjuntos_.FLinCompras, {"Iva"}, kIva);
    Pon(conjuntos_.FLinCompras, {"Descuento"}, kPorcentaje);
    Pon(conjuntos_.FLinCompras, {"PrecioDivisa"}, QStringLiteral("###,###,##0.0000"));
    Pon(linPedC, {"Importe", "Total", "CuotaIva"}, kImporte);
    Pon(linPedC, {"Iva"}, kIva);
    Pon(linPedC, {"Descuento"}, kPorcentaje);
    Pon(conjuntos_.FCabCompras, {"AbsProntoPago", "AbsGeneral", "Portes", "ACuenta"}, kImporte);
    Pon(conjuntos_.FCabCompras, {"TantoProntoPago", "TantoGeneral"}, QStringLiteral("###.##"));
    Pon(conjuntos_.FCabCompras, {"TantoRetencion"}, QStringLiteral("##.##"));
    Pon(conjuntos_.FCabCompras, {"TantoRetAgricultura"}, QStringLiteral("#0.00"));
    Pon(conjuntos_.FCabCompras, {"TantoRetCunicultor"}, QStringLiteral("#0.000"));
    // The 39 total names plus RetencionAgricultura.
    Pon(conjuntos_.FTotCompras, Totales() << "RetencionAgricultura", kImporte);
    Pon(conjuntos_.FRecibosTesoreria, {"Importe"}, kImporte);
    // Layout positions and sizes of document designs use the four-digit code format.
    Pon(conjuntos_.FDisenosDocumentos, {"Linea", "Columna", "Ancho", "Decimales", "Arriba", "Izquierda", "Abajo", "Derecha"},
        kCodigo);
    Pon(tablas.FCorreo, {"Tamano"}, QStringLiteral("###,###,###"));
    Pon(tablas.FPreciosMensajeria,
        {"Puente", "Canon", "OtrosNacional", "Direccion", "Puerta", "Espera", "KiloMetros", "Excesos", "Furgoneta",
         "OtrosLocal"},
        kTabla);
    // Weight bands and the price per kilo of courier rates use a wide fixed format with two
    // decimals.
    Pon(tablas.FKilosMensajeria, {"KilosDesde", "KilosHasta", "PrecioKilo"}, QStringLiteral("##########,##0.00"));
    Pon(tablas.FTarifasFamilia, Serie("TantoT", 9), kPorcentaje);
    Pon(tablas.FTarifasFamilia, QStringList{"PrecioUC"} + Serie("PrecioT", 9), kTabla);
    Pon(tablas.FTarifasFamilia, {"Proveedor"}, QStringLiteral("########"));
    Pon(tablas.FPreciosEspeciales, {"Precio", "Porte"}, kTabla);
    Pon(tablas.FPreciosEspeciales, {"Descuento"}, QStringLiteral("#0.00"));

    // Stock adjustments take the purchase units as they stand now.
    Pon(conjuntos_.FRegulaStocks, {"Actuales", "Resultado", "Movimiento"}, lee("MascaraUnidadesLC"));
    Pon(tablas.FPeriodicos, {"Precio", "Unidades"}, kTabla);
    Pon(conjuntos_.FObjetivoRef, Meses(""), kTabla);
    // Accounting and treasury amounts use the fixed accounting format, one leading digit wider
    // than kImporte.
    Pon(conta.FApuntes, {"Debe", "Haber"}, kContable);
    Pon(conta.FApuntes, {"RegistroIva"}, QStringLiteral("###,###,##0"));
    Pon(conta.FAnterior, {"Debe", "Haber"}, kContable);
    Pon(conta.FAutonomos, {"Importe", "Cuota", "Total", "Re", "Retencion", "TantoRetencion"}, kContable);
    Pon(conta.FExtractos, {"Debe", "Haber", "Saldo"}, kContable);
    Pon(conta.FAmortizacion, {"ValorCompra", "ValorResidual", "CuotaPeriodica", "CuotaPrimera", "CuotaUltima"},
        kContable);
    Pon(conta.FAmortizacion, {"TantoAmortizacion"}, kPorcentaje);
    Pon(teso.FTesoreria, {"Cobro", "Pago", "Cobrado", "Pagado"}, kContable);
    Pon(teso.FBanco, {"Importe", "Saldo"}, kContable);
    Pon(teso.FRiesgoCliente, {"ImporteFra"}, kContable);
    // Amounts in other currencies for client risk show four decimals, the invoice amount two.
    Pon(teso.FRiesgoCliente, {"ImporteFin", "ImporteDiv"}, QStringLiteral("###,###,##0.0000"));
    Pon(teso.FRiesgoCliente, {"Cambio"}, QStringLiteral("#,##0.0000"));

    // Invoice numbers typed in treasury follow the series picture when the postings number them.
    const TTipoPicture factura = TAp().FacturaAutomaticaApuntes == QStringLiteral("Si") ? tpSerie : tpSinPicture;
    // Only the first field named Factura, in any letter case, is changed; a treasury dataset
    // without it is left as it is.
    for (int i = 0; i < teso.FTesoreria.IBCamposGet.Count(); ++i) {
        TIBCampoGet& campo = teso.FTesoreria.IBCamposGet[i];
        if (campo.NombreCampo.compare(QLatin1String("Factura"), Qt::CaseInsensitive) == 0) {
            campo.SetTipoPicture(factura);
            break;
        }
    }

    // The full edition shows units with two decimals on every line, whatever the masks say.
    if (TAp().EdicionCompleta == 1)
        for (TIBDataGet* lineas : {&conjuntos_.FLinVentas, &conjuntos_.FLinCompras, &linPedV, &linPedC})
            Pon(*lineas, {"Unidades"}, QStringLiteral("###,###,##0.00"));
}
