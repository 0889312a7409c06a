// The insert statements of the document header and line tables, one line per list entry, for
// the import of exchange records, which fills every parameter by name and runs them itself.
#include <new>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

namespace {

// One column of an insert, with the name of the parameter that fills it.
struct Columna {
    const char* nombre;
    const char* parametro = nullptr;  // ":In" + the column when not given
};

// The order of each table's entries gives the order of both the column list and the parameter
// list, so the two always line up.
const Columna kCabVentas[] = {
    {"Documento"}, {"SuPedido"}, {"Pedido"}, {"Albaran"}, {"Factura"}, {"Periodo"}, {"Cliente"}, {"Codigo"},
    {"Denominacion"}, {"FechaDocumento"}, {"FechaFra"}, {"FechaAlb"}, {"FormaPago"}, {"Representante"},
    {"Almacen"}, {"CentroCoste"}, {"ReferenciaCliente"}, {"ZonaVenta"}, {"Divisa"}, {"Cambio"}, {"AgenciaTTe"},
    {"TantoProntoPago"}, {"AbsProntoPago"}, {"TantoGeneral"}, {"AbsGeneral"}, {"Portes"}, {"ACuenta"},
    {"TantoRetencion"}, {"RecEquivalencia"}, {"Oferta"}, {"Ticket"}, {"Mes"}, {"FechaTic"}, {"Entrega"},
    {"Devuelta"}, {"Vehiculo"}, {"TipoFactura"}, {"PuertoSalida"}, {"Clinica"}, {"Doctor"}, {"Paciente"},
    {"FechaA"}, {"Hora"}, {"FechaB"}, {"FechaC"}, {"Muestrario"}, {"ColorBase"}, {"Metal"}, {"Obs1"}, {"Obs2"},
    {"Obs3"}, {"Obs4"}, {"Fase"}, {"UpUsuario"},
};

const Columna kCabCompras[] = {
    {"Documento"}, {"NuestroPedido"}, {"Albaran"}, {"Entrada"}, {"SuAlbaran"}, {"SuFactura"}, {"SuFecha"},
    {"Periodo"}, {"Proveedor"}, {"Codigo"}, {"Denominacion"}, {"FechaDocumento"}, {"FechaFra"}, {"FechaAlb"},
    {"FormaPago"}, {"Representante"}, {"Almacen"}, {"CentroCoste"}, {"Divisa"}, {"Cambio"}, {"AgenciaTTe"},
    {"TantoProntoPago"}, {"AbsProntoPago"}, {"TantoGeneral"}, {"AbsGeneral"}, {"Portes"}, {"RecEquivalencia"},
    {"Mes"}, {"UpUsuario"},
};

const Columna kLinVentas[] = {
    {"Primario"}, {"Documento"}, {"Periodo"}, {"Fecha"}, {"Albaran"}, {"Articulo"}, {"Denominacion"}, {"Tono"},
    {"Calibre"}, {"Texto"}, {"Unidades"}, {"Cantidad"}, {"UnidadesA"}, {"UnidadesB"}, {"UnidadesC"},
    {"UnidadesD"}, {"UnidadesE"}, {"UnidadesF"}, {"UnidadesG"}, {"UnidadesH"}, {"TotalUnidades"}, {"Tarifa"},
    {"Precio"}, {"Descuento"}, {"VariosA"}, {"VariosB"}, {"Peso"}, {"Importe"}, {"Iva"}, {"CuotaIva"}, {"Total"},
    {"TipoIva"}, {"PrecioConIva"}, {"UltimaCompra"}, {"Garantia"}, {"NumeroSerie"}, {"UpUsuario"}, {"Cajas"},
    {"MetrosCuadrados"}, {"Vehiculo"}, {"Palets"}, {"Dtocascada1"}, {"Dtocascada2"}, {"Dtocascada3"},
    {"Dtocascada4"}, {"Dtocascada5"}, {"Producto"}, {"BolsaFotos"}, {"TantoRetencion"}, {"Retencion"},
    {"PrecioEspecial"}, {"Contenedor"}, {"Ubicacion"}, {"Referencia"}, {"TipoMaterial"}, {"ContraPartida"},
    {"Visible"},
};

// Apart from CentroCoste, every parameter name comes from its column.
const Columna kLinCompras[] = {
    {"Primario"}, {"Documento"}, {"Periodo"}, {"Fecha"}, {"Articulo"}, {"Producto"}, {"Denominacion"}, {"Tono"},
    {"Calibre"}, {"Texto"}, {"Unidades"}, {"Cantidad"}, {"UnidadesA"}, {"UnidadesB"}, {"UnidadesC"},
    {"UnidadesD"}, {"UnidadesE"}, {"UnidadesF"}, {"UnidadesG"}, {"UnidadesH"}, {"TotalUnidades"}, {"Tarifa"},
    {"Precio"}, {"Descuento"}, {"VariosA"}, {"VariosB"}, {"Peso"}, {"Importe"}, {"Iva"}, {"CuotaIva"}, {"Total"},
    {"TipoIva"}, {"Garantia"}, {"NumeroSerie"}, {"UpUsuario"}, {"Cajas"}, {"MetrosCuadrados"}, {"Palets"},
    {"Dtocascada1"}, {"Dtocascada2"}, {"Dtocascada3"}, {"Dtocascada4"}, {"Dtocascada5"}, {"TantoRetencion"},
    {"Retencion"}, {"Ubicacion"}, {"ContraPartida"}, {"UltimaCompra"},
    // The header has a cost centre of its own, so the line's goes by another name.
    {"CentroCoste", "InCentroCosteLinea"}, {"Visible"},
};

// Appends 2N+2 entries: the opening line, N column lines, the values line and N parameter lines.
// CabCompras, with 29 columns, adds 60 entries.
template <size_t N>
void MontaInsert(QStringList& lista, const char* tabla, const char* values, const Columna (&columnas)[N]) {
    // The opening parenthesis stays on this line, so the first column line starts the list
    // directly.
    lista << QStringLiteral("insert into ") + QLatin1String(tabla) + QStringLiteral("( ");
    // Each column goes on its own indented line, ending in a comma, except the last, which closes
    // the list with " )".
    for (size_t i = 0; i < N; ++i)
        lista << QStringLiteral("       ") + QLatin1String(columnas[i].nombre) +
                     (i + 1 < N ? QStringLiteral(",") : QStringLiteral(" )"));
    // The values keyword comes from the caller. The line tables pass "Values( ", which SQL reads
    // the same as "values( ".
    lista << QLatin1String(values);
    for (size_t i = 0; i < N; ++i) {
        // With no override the name is "In" plus the column: Cliente gives ":InCliente". The
        // CentroCoste of LinCompras gives ":InCentroCosteLinea".
        const QString parametro = columnas[i].parametro ? QLatin1String(columnas[i].parametro)
                                                        : QStringLiteral("In") + QLatin1String(columnas[i].nombre);
        // The parameters keep the column order and the same closing rule, so parameter i fills
        // column i.
        lista << QStringLiteral("       :") + parametro + (i + 1 < N ? QStringLiteral(",") : QStringLiteral(" )"));
    }
}

}  // namespace

// Each of these four takes only its table name, values keyword and column list; the caller's list
// keeps its earlier entries.
void TDMProcesos::MontaInsertCabVentas(QStringList& Lista) { MontaInsert(Lista, "CabVentas", "values( ", kCabVentas); }

void TDMProcesos::MontaInsertCabCompras(QStringList& Lista) { MontaInsert(Lista, "CabCompras", "values( ", kCabCompras); }

void TDMProcesos::MontaInsertLinVentas(QStringList& Lista) { MontaInsert(Lista, "LinVentas", "Values( ", kLinVentas); }

void TDMProcesos::MontaInsertLinCompras(QStringList& Lista) { MontaInsert(Lista, "LinCompras", "Values( ", kLinCompras); }
