// VArticulos: one row per article and stock period, the article's columns with its stock counters
// of that period and the names of its format, colour and quality.
#include "ClienteServidor/Facturacion/schema/ScriptsVistaArticulos.h"

#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

#include <iterator>

namespace {

// Pairs a view column name with the SQL expression that fills it; LineasVistaArticulos writes all
// names first and all expressions second, both by the same index, so each column's position in the
// view comes from its place in kColumnas.
struct ColumnaVista {
    const char* nombre;
    // A select expression: an A. column of Articulos, an S. column of Stocks, or a subquery built
    // by AZULEJO.
    const char* origen;
};

// A code with two Azulejo rows of its kind must not make the whole view fail: the first one names it.
#define AZULEJO(campo, tipo) \
    "( select first 1 Z.Denominacion from Azulejo Z where Z.Codigo = A." campo " and Z.Tipo = '" tipo "' )"

// To add a column, add one entry here at the position it should have in the view, and raise the
// count in the static_assert below. The alias A and S must match the from and join lines in
// LineasVistaArticulos.
const ColumnaVista kColumnas[] = {
    {"CodigoArticulos", "A.CodigoArticulos"}, {"Denominacion", "A.Denominacion"},
    {"Barras", "A.Barras"}, {"Barras1", "A.Barras1"}, {"Barras2", "A.Barras2"}, {"Iva", "A.Iva"},
    {"Familia", "A.Familia"}, {"Compras", "A.Compras"}, {"Ventas", "A.Ventas"},
    {"Proveedor1", "A.Proveedor1"}, {"Proveedor2", "A.Proveedor2"}, {"Proveedor3", "A.Proveedor3"},
    {"Referencia", "A.Referencia"}, {"Unidades", "A.Unidades"}, {"NombreUnidades", "A.NombreUnidades"},
    {"Peso", "A.Peso"}, {"Tipo", "A.Tipo"}, {"Estadistica", "A.Estadistica"}, {"Aduana", "A.Aduana"},
    {"Ubicacion", "A.Ubicacion"}, {"Metros", "A.Metros"}, {"Obsoleto", "A.Obsoleto"}, {"Visible", "A.Visible"},
    {"Tarifa1", "A.Tarifa1"}, {"Tarifa2", "A.Tarifa2"}, {"Tarifa3", "A.Tarifa3"}, {"Tarifa4", "A.Tarifa4"},
    {"Tarifa5", "A.Tarifa5"}, {"Tarifa6", "A.Tarifa6"}, {"Tarifa7", "A.Tarifa7"}, {"Tarifa8", "A.Tarifa8"},
    {"Tarifa9", "A.Tarifa9"},
    {"Dto1", "A.Dto1"}, {"Dto2", "A.Dto2"}, {"Dto3", "A.Dto3"}, {"Dto4", "A.Dto4"}, {"Dto5", "A.Dto5"},
    {"Dto6", "A.Dto6"}, {"Dto7", "A.Dto7"}, {"Dto8", "A.Dto8"}, {"Dto9", "A.Dto9"},
    {"TarifaActiva", "A.TarifaActiva"}, {"Promocion", "A.Promocion"}, {"PrecioPromocion", "A.PrecioPromocion"},
    {"UnidadesI", "S.UnidadesI"}, {"PrecioI", "S.PrecioI"},
    {"Maximos", "A.Maximos"}, {"Minimos", "A.Minimos"}, {"Limite", "A.Limite"}, {"FechaAlta", "A.FechaAlta"},
    {"PrecioTarifaActiva", "A.PrecioTarifaActiva"}, {"Soporte", "A.Soporte"}, {"Estilo", "A.Estilo"},
    {"Afive", "A.Afive"}, {"Garantia", "A.Garantia"}, {"Oferta", "A.Oferta"},
    {"PrecioUltimaC", "S.PrecioUltimaC"}, {"PrecioMedioC", "S.PrecioMedioC"},
    {"PrecioUltimaV", "S.PrecioUltimaV"}, {"PrecioMedioV", "S.PrecioMedioV"},
    {"UnidadesC", "S.UnidadesC"}, {"PrecioC", "S.PrecioC"}, {"UnidadesV", "S.UnidadesV"}, {"PrecioV", "S.PrecioV"},
    {"UnidadesA", "S.UnidadesA"}, {"PrecioA", "S.PrecioA"},
    {"PendientesServir", "S.PendientesServir"}, {"PendientesRecibir", "S.PendientesRecibir"},
    {"Reservadas", "S.Reservadas"}, {"HistoricoV", "S.HistoricoV"}, {"HistoricoC", "S.HistoricoC"},
    {"AnteriorC", "S.AnteriorC"}, {"AnteriorV", "S.AnteriorV"},
    {"FechaUltimaCompra", "S.FechaUltimaCompra"}, {"FechaUltimaVenta", "S.FechaUltimaVenta"},
    {"Puntos1", "A.Puntos1"}, {"Puntos2", "A.Puntos2"}, {"Puntos3", "A.Puntos3"}, {"Puntos4", "A.Puntos4"},
    {"Puntos5", "A.Puntos5"}, {"Puntos6", "A.Puntos6"}, {"Puntos7", "A.Puntos7"}, {"Puntos8", "A.Puntos8"},
    {"Puntos9", "A.Puntos9"},
    {"Tanto1", "A.Tanto1"}, {"Tanto2", "A.Tanto2"}, {"Tanto3", "A.Tanto3"}, {"Tanto4", "A.Tanto4"},
    {"Tanto5", "A.Tanto5"}, {"Tanto6", "A.Tanto6"}, {"Tanto7", "A.Tanto7"}, {"Tanto8", "A.Tanto8"},
    {"Tanto9", "A.Tanto9"},
    {"Alias", "A.Barras2"}, {"Periodo", "S.Periodo"}, {"Canon", "A.Canon"},
    {"Reguladas", "S.Reguladas"}, {"AProducto", "S.AProducto"}, {"DeProducto", "S.DeProducto"},
    {"Stock", "A.Stock"},
    {"Formato", AZULEJO("Formato", "FOR")}, {"Color", AZULEJO("Color", "COL")},
    {"Calidad", AZULEJO("Calidad", "CAL")},
    {"Alternativo1", "A.Alternativo1"}, {"Alternativo2", "A.Alternativo2"}, {"Alternativo3", "A.Alternativo3"},
    {"Producto", "A.Producto"}, {"TipoPro", "A.TipoPro"}, {"Imprimir", "A.Imprimir"},
    {"PrecioCoste", "A.PrecioCoste"}, {"DtoCoste", "A.DtoCoste"},
};

#undef AZULEJO

// Pins the entry count so that adding or removing a column fails to compile until this number is
// updated.
static_assert(std::size(kColumnas) == 111);

}  // namespace

// Returns the view script one line per string: the header, one line per column name, "as select",
// one line per expression, the from and join lines, and finally an empty string.
QStringList esquema::LineasVistaArticulos() {
    QStringList lineas{QStringLiteral("recreate view VArticulos(")};
    // Kept signed so that i + 1 < n compares with no mixed-sign conversion; every entry has the
    // same length, so n is the same for both loops.
    const qsizetype n = std::size(kColumnas);
    // Only the last name is followed by " )", which closes the column list; every earlier name
    // gets a comma. With n = 111, only i = 110 fails i + 1 < n.
    for (qsizetype i = 0; i < n; ++i)
        lineas << QStringLiteral("  %1%2").arg(QLatin1String(kColumnas[i].nombre), i + 1 < n ? "," : " )");
    lineas << QStringLiteral("as select");
    // The last expression gets no comma, so the from line can follow it directly.
    for (qsizetype i = 0; i < n; ++i)
        lineas << QStringLiteral("  %1%2").arg(QLatin1String(kColumnas[i].origen), i + 1 < n ? "," : "");
    // Inner join: an article without a stock row is not in the view.
    lineas << QStringLiteral("  from Articulos A")
           << QStringLiteral("  join Stocks S on S.CodigoStocks = A.CodigoArticulos ^") << QString();
    // The join line ends with " ^", and the empty string after it is the final line passed to
    // CorreLineas.
    return lineas;
}

// Ignores the attachment and the string. It only runs the view lines on the given script through
// esquema::CorreLineas.
void THSCRIPTSFACTURACION::ScriptVistaArticulos(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasVistaArticulos());
}
