// The designed columns of the sales screen's grids: header, lines and receivables, in the designed
// order. The options then hide, remove and retitle them (ColumnasVentasOpciones.cpp).
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"

#include <iterator>

#include "IBObjetos/db/DataSet.h"  // FuenteDatos.h needs the whole dataset
#include "IBObjetos/ui/TIBGridGet.h"

namespace ColumnasVentas {

namespace {

// Only Numero changes anything: such a column is right-aligned and vertically centred.
enum class Clase { Texto, Numero };

// One designed column: its field name, its title as UTF-8 text, its width and its alignment class.
struct Diseno {
    const char* Campo;
    const char* Titulo;
    int Ancho;
    Clase Tipo;
};

// Short aliases that keep each table row on one line.
constexpr Clase T = Clase::Texto;
constexpr Clase N = Clase::Numero;

// Replaces every column of the grid with the table's columns, in table order. Field names are read
// as Latin-1 and titles as UTF-8, since titles such as "Matrícula" carry accents. The grid is
// refreshed once, at the end.
void Crea(TIBGridGet& g, const Diseno* d, size_t n) {
    g.Columns.Clear();
    for (size_t i = 0; i < n; ++i) {
        TColumn* c = g.Columns.Add(QString::fromLatin1(d[i].Campo), QString::fromUtf8(d[i].Titulo), d[i].Ancho);
        if (d[i].Tipo == N) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    g.RefrescaColumnas();
}

// The column at the index the grid's IndiceColumna gives for the field name.
TColumn* Columna(TIBGridGet& g, const char* campo) { return g.Columns.Items(g.IndiceColumna(QLatin1String(campo))); }

// SUPEDIDO and PEDIDO come twice: the second of each only by its title.
constexpr Diseno kCabecera[] = {
    {"ALBARAN", "Albaran", 52, T},
    {"FACTURA", "Factura", 52, T},
    {"PEDIDO", "Pedido", 52, T},
    {"TICKET", "Ticket", 52, T},
    {"SUPEDIDO", "Su Pedido", 80, T},
    {"VEHICULO", "Vehiculo", 50, N},
    {"SUPEDIDO", "Matrícula", 80, T},
    {"OBS4", "KM.", 60, T},
    {"CODIGO", "Cliente", 52, N},
    {"DENOMINACION", "Denominación", 200, T},
    {"FECHADOCUMENTO", "Fecha", 62, T},
    {"FORMAPAGO", "FP", 28, N},
    {"REPRESENTANTE", "Rep.", 32, N},
    {"COLABORADOR", "Col.", 32, N},
    {"CENTROCOSTE", "Ccs.", 32, N},
    {"REFERENCIACLIENTE", "Ref.", 40, N},
    {"TANTORETENCION", "% Ret.", 40, N},
    {"SUBCOSTE", "Sub", 32, T},
    {"ZONAVENTA", "Zon.", 32, N},
    {"DIVISA", "Div.", 32, N},
    {"CAMBIO", "Cam.", 50, N},
    {"AGENCIATTE", "Tte.", 32, N},
    {"TANTOPRONTOPAGO", "P.P.", 36, N},
    {"TANTOGENERAL", "Dto.", 36, N},
    {"PORTES", "Portes", 56, N},
    {"ACUENTA", "A Cuenta", 64, N},
    {"ALMACEN", "Al", 26, N},
    {"MONTADORES", "Montadores", 80, T},
    {"PEDIDO", " Pedido ", 52, T},
    {"MATRICULA", "Buque", 80, T},
    {"SHIPPER", "Shipper", 50, N},
    {"CONSIGNEE", "Consg.", 50, N},
    {"CAJA", "C", 22, N},
    {"COMENSALES", "Co", 26, N},
    {"EXPORTACION", "Exp.", 30, T},
    {"PARADA", "*", 16, T},
};

// Two columns share the title "C" (CANTIDAD and UNIDADESC), so these are told apart by field and
// never by title.
constexpr Diseno kLineas[] = {
    {"VARIOSA", "VariosA", 60, T},
    {"OPERARIO", "Op.", 32, N},
    {"ALBARAN", "Albaran", 52, T},
    {"VARIOSB", "VariosB", 60, T},
    {"FECHA", "Fecha", 62, T},
    {"REFERENCIA", "Referencia", 80, T},
    {"CONTENEDOR", "Contenedor", 80, T},
    {"PRECINTO", "Precinto", 80, T},
    {"ARTICULO", "Articulo", 90, T},
    {"PIEZANUMERO", "Pieza Número", 84, T},
    {"BOLSAFOTOS", "Bolsa Fotos", 70, T},
    {"VEHICULO", "Vehiculo", 50, N},
    {"DENOMINACION", "Denominación", 220, T},
    {"TEXTO", "Texto", 150, T},
    {"PROVEEDOR", "Prov.", 50, N},
    {"TALLA", "Talla", 40, T},
    {"COLOR", "Color", 40, T},
    {"TIPOMATERIAL", "TipoMaterial", 70, T},
    {"GARANTIA", "Garantia", 62, T},
    {"NUMEROSERIE", "NúmeroSerie", 90, T},
    {"TONO", "Ton.", 40, T},
    {"CALIBRE", "Cal.", 40, T},
    {"UBICACION", "Ubicación", 60, T},
    {"COMISION", "Comisión", 56, N},
    {"UNIDADES", "Unid.", 60, N},
    {"CANTIDAD", "C", 50, N},
    {"UNIDADESA", "A", 50, N},
    {"UNIDADESB", "B", 50, N},
    {"UNIDADESC", "C", 50, N},
    {"FACTOR", "Factor", 50, T},
    {"LOTE", "Lote", 70, T},
    {"SECCION", "Secc.", 40, T},
    {"REGISTRO", "Registro", 60, T},
    {"PARTIDA", "Partida", 60, T},
    {"TARIFA", "T", 20, N},
    {"PRECIODIVISA", "Precio Div.", 70, N},
    {"PRECIO", "Precio", 70, N},
    {"DTOCASCADA1", "Dto.Cas1", 50, N},
    {"DTOCASCADA2", "Dto.Cas2", 50, N},
    {"DTOCASCADA3", "Dto.Cas3", 50, N},
    {"DTOCASCADA4", "Dto.Cas4", 50, N},
    {"DTOCASCADA5", "Dto.Cas5", 50, N},
    {"DESCUENTO", "Dto.", 40, N},
    {"METROSCUADRADOS", "Mts / Kgs.", 60, N},
    {"PIEZAS", "Piezas", 50, N},
    {"CAJAS", "Cajas", 50, N},
    {"PALETS", "Palets", 50, N},
    {"PESO", "Peso", 56, N},
    {"PRECIOPIEZA", "Precio Pieza", 70, N},
    {"PRECIOPORTE", "Precio Porte", 70, N},
    {"PRECIOB", "Precio B", 70, N},
    {"TOTAL", "Total", 76, N},
    {"PRECIOCONIVA", "Precio Iva", 70, N},
    {"CANON", "Canon", 56, N},
    {"CAJONES", "Cajones", 50, N},
    {"OTROENVASE", "Otros", 50, N},
    {"IMPORTEDIVISA", "Imp. Divisa", 76, N},
    {"IMPORTE", "Importe", 76, N},
    {"ULTIMACOMPRA", "Coste", 70, N},
    {"IVA", "Iva", 48, N},
    {"CUOTAIVA", "CuotaIva", 70, N},
    {"PARADA", "*", 16, T},
};

// The receivables grid takes this design as it stands; no option rule in the shown code touches
// it.
constexpr Diseno kRecibos[] = {
    {"VENCIMIENTO", "Vencimiento", 84, T},
    {"IMPORTE", "Importe", 80, N},
    {"NUMERORECIBO", "Rec.", 36, N},
    {"SELISTA", "Se Lista", 50, T},
    {"CONTABILIZADO", "Contabilizado", 80, T},
    {"REMESADO", "Rem.", 36, T},
    {"PAGADO", "Pag.", 36, T},
    {"LISTADO", "Lis.", 36, T},
    {"MEDIOPAGO", "Medio Pago", 80, T},
    {"FECHACP", "Fecha CP", 70, T},
    {"TESORERIA", "Tesoreria", 70, N},
};

}  // namespace

void CreaColumnasCabecera(TIBGridGet& BCabVentas) {
    Crea(BCabVentas, kCabecera, std::size(kCabecera));
    // The order column by its first title only comes out with repairs or ceramic moulds; the
    // warehouse and the ticket are typed only where the options allow it.
    BCabVentas.Columns.Items(BCabVentas.IndiceColumna(QStringLiteral("PEDIDO")))->SetVisible(false);
    // Read-only from the start; ReglasCabecera makes it writable only when there are warehouses
    // and the user works in warehouse 1.
    Columna(BCabVentas, "ALMACEN")->ReadOnly = true;
    // Made writable later only when both Peluqueria and TicketCV are on.
    Columna(BCabVentas, "TICKET")->ReadOnly = true;
    // Refreshes again, because Crea's own refresh came before these changes.
    BCabVentas.RefrescaColumnas();
}

void CreaColumnasLineas(TIBGridGet& BLinVentas) {
    Crea(BLinVentas, kLineas, std::size(kLineas));
    // Seven unit choices for the factor column; ReglasLineas hides the column unless AzulejoCV is
    // on.
    Columna(BLinVentas, "FACTOR")->PickList = {QStringLiteral("Mts."),  QStringLiteral("Pzs."), QStringLiteral("Unid."),
                                               QStringLiteral("Kgs."),  QStringLiteral("ML."),  QStringLiteral("Cajas"),
                                               QStringLiteral("Palets")};
    BLinVentas.RefrescaColumnas();
}

void CreaColumnasRecibos(TIBGridGet& BRecibos) { Crea(BRecibos, kRecibos, std::size(kRecibos)); }

}  // namespace ColumnasVentas
