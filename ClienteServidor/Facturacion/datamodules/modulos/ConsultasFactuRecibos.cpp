// The statements receipts, payment documents, the warehouse list and labels are printed from.
// Document and label designs print their fields by alias, so every alias below is fixed; the
// three article-label statements share one alias set, filling the aliases a kind has no data
// for with another column of the article, so that one label design prints from any of them.
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TextoSQL.h"

namespace {

// A blank and a comma-blank, each built once through TextoSQL. The address columns below put them
// between || concatenations so that the parts of an address come out separated.
const QString kBlanco = TextoSQL(QStringLiteral(" "));
const QString kComaBlanco = TextoSQL(QStringLiteral(", "));

// The opening columns every article label has, taken from the article.
void AnadeCodigoYBarras(QStringList& Lista, const char* seleccion) {
    // The first pair carries the select keyword passed in, so this has to be the first call of a
    // statement. Each pair becomes "expression as alias, ".
    AnadeColumnas(Lista, {
        {seleccion, "Codigo"},
        {"       A.Denominacion", "Denominacion"},
        {"       A.Barras", "Barras"},
        {"       A.Barras1", "Barras1"},
        {"       A.Barras2", "Barras2"},
    });
}

// Article, size padded on the right and colour padded on the left to the configured widths.
void AnadeDibujoCodigoTextil(QStringList& Lista) {
    // The widths are the largest ValorItem of the TALLATX and COLORTX rows of Configuracion. Take
    // article A1, size M with width 3, and colour 5 with width 2: the code is "A1" + "M  " + " 5",
    // which gives "A1M   5". The columns come from LC, so only statements that have LinCompras as
    // LC in their from clause may use this.
    Lista << "       TrimM( LC.Articulo ) ||"
          << "       PadRight( TrimM( LC.Talla ), ( Select Max( ValorItem ) from Configuracion where CodigoItem = "
             "'TALLATX' ), ' ' ) || "
          << "       PadLeft( TrimM( LC.Color ), ( Select Max( ValorItem ) from Configuracion where CodigoItem = "
             "'COLORTX' ), ' ' ) as DibujoCodigo, ";
}

// The three bar codes again, under the DibujoBarras aliases, so that a design can print each value
// in two fields.
void AnadeDibujoBarras(QStringList& Lista) {
    AnadeColumnas(Lista, {
        {"       A.Barras", "DibujoBarras"},
        {"       A.Barras1", "DibujoBarras1"},
        {"       A.Barras2", "DibujoBarras2"},
    });
}

// The range 1 to 4 gives four entries, from "A.Obs1 as Obs1, " to "A.Obs4 as Obs4, ".
void AnadeObservaciones(QStringList& Lista) {
    AnadeColumnas(Lista, {
        {"       A.Obs%1", "Obs%1", 1, 4},
    });
}

// Eight entries, from Tarifa1 as PVP1 through Tarifa8 as PVP8.
void AnadeTarifas(QStringList& Lista) { AnadeColumnas(Lista, {{"       A.Tarifa%1", "PVP%1", 1, 8}}); }

// The size's special price, cast to the decimal type given.
QString PrecioTalla(const char* precision) {
    // Max turns several special prices of the same article and size into one value. With no
    // special price the subquery is null, and under SQL concatenation PrecioTalla is null too. The
    // entry ends in a comma with no blank after it, a case QuitaComaFinal handles. It reads LC.
    return QStringLiteral("       'T: ' ||  LC.Talla || ' P_V_P_ ' || ( select Cast( Max( Round( Precio, 2 ) ) as %1 "
                          ") from PreciosEspeciales where Articulo = LC.Articulo and Talla = LC.Talla ) as "
                          "PrecioTalla,")
        .arg(QString::fromLatin1(precision));
}

// The size, the colour code and the colour's name from VColor. It reads LC, so only statements
// joining LinCompras as LC use it.
const char* const kTallaTextil =
    "       'Talla: ' || LC.Talla || ' ' || Lc.Color || ' ' || ( select Color from VColor where Codigo = LC.Color ) "
    "as Talla , ";

}  // namespace

// Receipts issued to customers, with the customer's address and bank data. The inner join leaves
// out a receipt whose Tercero has no row in VClientes. No period or receipt condition is added
// here.
SentenciaSQL ConsultasFactu::MontaSQLRecibosVentas() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // With via V, street S and number 9, Direccion reads "V S, 9". Poblacion is the postal code, a
    // blank and the town.
    Lista << "select RT.Factura as Factura, "
          << "RT.Periodo, "
          << "C.Codigo, "
          << "C.Denominacion, "
          << "TrimM( C.ClaveVia ) || " + kBlanco + " || TrimM( C.Direccion ) || " + kComaBlanco +
                 " || TrimM( Numero ) as Direccion,"
          << "TrimM( C.Postal ) || " + kBlanco + " || TrimM( Poblacion ) as Poblacion, ";
    Lista << "C.Provincia, "
          << "C.Pais, "
          << "C.NombreBanco, "
          << "C.DireccionBanco, "
          << "C.PoblacionBanco, "
          << "C.CuentaBanco, "
          << "C.EntidadBanco, "
          << "C.SucursalBanco, "
          << "C.DigitoControl, "
          << "C.Nif, "
          << "RT.FechaFra, "
          << "RT.Vencimiento, "
          << "Extract( Day from RT.Vencimiento ) as DiaVencimiento,"
          << "Extract( Month from RT.Vencimiento ) as MesVencimiento,"
          << "Extract( Year from RT.Vencimiento ) as AnoVencimiento,"
          << "RT.Importe, "
          << "RT.NumeroRecibo, "
          // The amount twice more, for the two amount-in-words fields of the design.
          << "RT.Importe as ImporteLetrasA, "
          << "RT.Importe as ImporteLetrasB, "
          << "RT.SeLista, "
          << "RT.Contabilizado, "
          << "RT.Remesado, "
          << "RT.Pagado, "
          << "RT.Listado, "
          << "RT.Listado as Texto, "
          << "z(RT.Almacen) as Almacen, "
          << "FP.Denominacion as NombreFormaPago, ";
    // Drops the comma after NombreFormaPago so that the select list ends before From. Every
    // builder here does this just before its From, unless its last item was written without a
    // comma.
    QuitaComaFinal(Lista);
    // A receipt whose payment method is empty or gone still prints.
    Lista << "From RecibosTesoreria RT"
          << "  join VClientes C on RT.Tercero = C.Codigo"
          << "  left join FormasPago FP on FP.CodigoFormasPago = RT.FormaPago"
          << "where RT.EmitidoRecibido = " + TextoSQL(QStringLiteral("Emitido"));
    return sentencia;
}

// Payments received, each with its account. The three Sum( T.Pago ) columns carry the same total:
// one for the amount and two for the amount-in-words fields, as the receipts do with RT.Importe.
SentenciaSQL ConsultasFactu::MontaSQLTesoreriaPagos() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // The issue date of the document is the remittance date.
    Lista << "Select Grupo, "
          << "       CodigoCuentas, "
          << "       Vencimiento, "
          << "Max( T.Denominacion ) as Denominacion, "
          << "Max( T.Tesoreria ) as Tesoreria, "
          << "Max( T.MedioPago ) as MedioPago, "
          << "Extract( Day from Max( T.FechaRemesa ) ) as DiaEmision,"
          << "Extract( Month from Max( T.FechaRemesa ) ) as MesEmision,"
          << "Extract( Year from Max( T.FechaRemesa ) ) as AnoEmision,"
          << "Extract( Day from Max( T.Vencimiento ) ) as DiaVencimiento,"
          << "Extract( Month from Max( T.Vencimiento ) ) as MesVencimiento,"
          << "Extract( Year from Max( T.Vencimiento ) ) as AnoVencimiento,"
          << "Sum( T.Pago ) as ImporteLetrasA, "
          << "Sum( T.Pago ) as ImporteLetrasB, "
          << "Sum( T.Pago ) as Pago, ";
    QuitaComaFinal(Lista);
    // A comma join with its condition in the where clause, so a Tesoreria row whose CodigoCuenta
    // matches no account is left out.
    Lista << "From Tesoreria T, Cuentas C"
          << "where T.CodigoCuenta = C.CodigoCuentas and EmitidoRecibido = " + TextoSQL(QStringLiteral("Recibido"));
    return sentencia;
}

// Each MultiAlmacen row with the name of its warehouse. A row whose Almacen matches no
// CodigoAlmacenes is dropped.
SentenciaSQL ConsultasFactu::MontaSQLMultiAlmacen() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    Lista << "select M.Articulo, "
          << "T.Denominacion, ";
    QuitaComaFinal(Lista);
    Lista << "From MultiAlmacen M, Almacenes T"
          << "where M.Almacen = T.CodigoAlmacenes";
    return sentencia;
}

// Labels for the articles that have a stock row in the working period. With the textile switch,
// each purchase line gives a row with its size and colour, and Copias is units bought less units
// sold. Otherwise there is one row per stock row, and Copias is ST.UnidadesA.
SentenciaSQL ConsultasFactu::MontaSQLEtiquetasArticulos() {
    // Read once so that the select items, which use LC in the textile case, and the from clause,
    // which joins LinCompras only then, always agree.
    const bool textil = EsSi(OpModulos().TextilTX);
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // Distinct is used only in the textile case, where the join with LinCompras repeats rows.
    // Purchase lines of the same article, size and colour give identical rows in every column, and
    // one row remains.
    AnadeCodigoYBarras(Lista, textil ? "select distinct A.CodigoArticulos" : "select A.CodigoArticulos");
    // The code, ten blanks and the third bar code: code A1 with Barras2 123 gives "A1
    // 123".
    Lista << "       A.CodigoArticulos || '          ' || Barras2 as Alias, ";
    if (textil)
        AnadeDibujoCodigoTextil(Lista);
    else
        AnadeColumnas(Lista, {{"       A.CodigoArticulos", "DibujoCodigo"}});
    AnadeDibujoBarras(Lista);
    AnadeColumnas(Lista, {
        {"       A.Referencia", "Referencia"},
        {"       A.Ubicacion", "Ubicacion"},
    });
    AnadeObservaciones(Lista);
    // Here this is only the article code; the purchase-label statement builds this alias from the
    // purchase document.
    AnadeColumnas(Lista, {{"       A.CodigoArticulos", "CodigoReferenciaProveedor"}});
    // Eight PVP columns, then eight PVPIVA columns of the same tariffs with VAT added. A Tarifa1
    // of 10 with Iva "21,0" reads as 21.0 and gives Round( 10 * 121 / 100, 2 ) = 12.1. An Iva that
    // ends up empty or null counts as 0.
    AnadeTarifas(Lista);
    // The article's own VAT rate; a rate written with a decimal comma is read as well.
    AnadeColumnas(Lista, {
        {"       Round( A.Tarifa%1 * ( 100 + Cast( Coalesce( NullIf( Replace( TrimM( A.Iva ), ',', '.' ), '' ), '0' ) "
         "as Double Precision ) ) / 100, 2 )",
         "PVPIVA%1", 1, 8},
        {"       A.PrecioTarifaActiva", "PrecioTarifaActiva"},
    });
    // Textile articles take the size's special price. Others put Tarifa1 under the same alias, so
    // the design always finds PrecioTalla.
    if (textil)
        Lista << PrecioTalla("Decimal( 9, 2 )");
    else
        AnadeColumnas(Lista, {{"       A.Tarifa1", "PrecioTalla"}});
    // Columns the article has no data for, so that the label designs of the other kinds print.
    AnadeColumnas(Lista, {
        {"       A.Barras", "Lote"},
        {"       A.Barras", "Q"},
        {"       A.Barras", "Peso"},
        {"       A.Barras", "LoteProduccion"},
        {"       A.FechaAlta", "FechaProduccion"},
        {"       A.FechaAlta", "FechaCaducidad"},
        {"       A.CodigoArticulos", "DibujoLoteProduccion"},
    });
    // Color, Talla and Copias come from the purchase line; 10 bought and 3 sold of the same
    // article, size and colour give 7 copies. Copias is the last select item and is written
    // without a comma in both branches, so neither branch calls QuitaComaFinal.
    if (textil) {
        AnadeColumnas(Lista, {{"       LC.Color", "Color"}});
        Lista << kTallaTextil;
        // Units bought less units sold of the article, size and colour.
        Lista << "       ( select z(sum( TotalUnidades )) from LinCompras"
              << "          where Articulo = A.CodigoArticulos"
              << "            and Talla = Lc.Talla"
              << "            and Color = Lc.Color ) -"
              << "       ( select z(sum( TotalUnidades )) from LinVentas"
              << "          where Articulo = A.CodigoArticulos"
              << "            and Talla = Lc.Talla"
              << "            and Color = Lc.Color ) as Copias";
        // Comma joins: an article needs both a stock row and at least one purchase line to get a
        // textile label.
        Lista << "From Articulos A, Stocks ST, LinCompras Lc"
              << "where A.CodigoArticulos = ST.CodigoStocks"
              << "  and Lc.Articulo = A.CodigoArticulos";
    } else {
        // Outside the textile case Talla and Color have no data of their own and carry the article
        // code.
        AnadeColumnas(Lista, {
            {"       A.CodigoArticulos", "Talla"},
            {"       A.CodigoArticulos", "Color"},
        });
        // No trailing comma, because this is the last select item.
        Lista << "       ST.UnidadesA as Copias";
        Lista << "From Articulos A, Stocks ST"
              << "where A.CodigoArticulos = ST.CodigoStocks";
    }
    // Ends both where clauses with the period. ParametroPeriodo binds :InPeriodo to the working
    // period, so only that period's stock rows are joined.
    Lista << "  and ST.Periodo = :InPeriodo";
    ParametroPeriodo(sentencia);
    return sentencia;
}

// Customer address labels, one row per VClientes row whose Z(Codigo) is not 0.
SentenciaSQL ConsultasFactu::MontaSQLEtiquetasClientes() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // The account code with a "0" appended, for a bar code.
    Lista << "select Codigo, "
          << "       CodigoCuentas || 0 as DibujoCodigoCuentas, ";
    // Clinica is added only when EdicionCompleta is 1, so a design that uses it finds the alias
    // only under that edition.
    if (TAp().EdicionCompleta == 1) Lista << "       CodigoP as Clinica, ";
    Lista << "       Denominacion, "
          << "       TrimM( TrimM( ClaveVia ) || " + kBlanco + " || TrimM( Direccion ) || " + kComaBlanco +
                 " || TrimM( Numero ) ) as Direccion,"
          << "       TrimM( Postal ) || " + kBlanco + " || TrimM( Poblacion ) as PostalPoblacion, ";
    // Nine plain columns, each written as "name, " with no alias.
    for (const char* c : {"Telefono", "Fax", "Movil", "Obs1", "Obs2", "Obs3", "Obs4", "Contacto", "NombreComercial"})
        Lista << QStringLiteral("       %1, ").arg(QLatin1String(c));
    // The textile case adds some of the same data again with printed captions; Telefono 555 gives
    // TelefonoA "Telno: 555".
    if (EsSi(OpModulos().TextilTX)) {
        Lista << "       'Telno: ' || Telefono as TelefonoA, "
              << "       'Papa/Mama: ' || Contacto as PadreMadre, "
              << "       'Colegio: ' || NombreComercial as Colegio, "
              << "       'Fecha Nacimiento: ' || Obs1 as FechaNacimiento, ";
    }
    // Cuts the comma of whichever item came last, NombreComercial or FechaNacimiento.
    QuitaComaFinal(Lista);
    Lista << "From VClientes"
          << "where Z(Codigo) <> 0";
    return sentencia;
}

// Labels for purchase lines, one row per line with its article and purchase header. Copias 0 takes
// the count from the line, and Copias 1 prints one label per line.
SentenciaSQL ConsultasFactu::MontaSQLEtiquetasEntradas(qint16 Copias) {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeCodigoYBarras(Lista, "select A.CodigoArticulos");
    AnadeDibujoCodigoTextil(Lista);
    AnadeDibujoBarras(Lista);
    AnadeColumnas(Lista, {{"       A.Referencia", "Referencia"}});
    // Article, reference and the supplier number of the receipt.
    Lista << "       A.CodigoArticulos || ' ' || A.Referencia || ' ' || "
          << "       ( select CC.Codigo from CabCompras CC where LC.Documento = CC.Documento ) as "
             "CodigoReferenciaProveedor, ";
    AnadeObservaciones(Lista);
    AnadeTarifas(Lista);
    AnadeColumnas(Lista, {{"       A.PrecioTarifaActiva", "PrecioTarifaActiva"}});
    // The same special price as the article labels, cast here to Decimal( 10, 2 ).
    Lista << PrecioTalla("Decimal( 10, 2 )");
    // With NumeroEtiquetasLC on, the count is the line's NumeroEtiquetas; otherwise it is the
    // line's TotalUnidades.
    if (Copias == 0)
        Lista << (EsSi(OpCompras().NumeroEtiquetasLC) ? "       LC.NumeroEtiquetas as Copias, "
                                                      : "       LC.TotalUnidades as Copias, ");
    else if (Copias == 1)
        Lista << "       1 as Copias, ";
    Lista << kTallaTextil;
    // TallaPelada is the bare size, next to the captioned Talla above. The production aliases take
    // the header's SuFecha and the line's lot and expiry date.
    AnadeColumnas(Lista, {
        {"       LC.Color", "Color"},
        {"       LC.Talla", "TallaPelada"},
        {"       CC.SuFecha", "FechaProduccion"},
        {"       LC.Lote", "LoteProduccion"},
        {"       LC.Articulo", "DibujoLoteProduccion"},
        {"       LC.FechaCaducidad", "FechaCaducidad"},
    });
    // Cuts the comma after FechaCaducidad before From.
    QuitaComaFinal(Lista);
    Lista << "From Articulos A, LinCompras LC, CabCompras CC"
          << "where A.CodigoArticulos = LC.Articulo"
          << "  and CC.Documento = LC.Documento";
    return sentencia;
}

// Labels for production records, one row per Produccion row with its article. Copias 0 takes
// Pr.ExUnidades, and Copias 1 prints one label per row.
SentenciaSQL ConsultasFactu::MontaSQLEtiquetasProduccion(qint16 Copias) {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeCodigoYBarras(Lista, "select A.CodigoArticulos");
    AnadeColumnas(Lista, {{"       A.CodigoArticulos", "DibujoCodigo"}});
    AnadeDibujoBarras(Lista);
    AnadeColumnas(Lista, {{"       A.Referencia", "Referencia"}});
    AnadeObservaciones(Lista);
    AnadeTarifas(Lista);
    // Next come the Q, Peso and Lote items. Peso casts to char( 6 ), whose fixed width pads a
    // short weight with blanks before " Kgs.".
    AnadeColumnas(Lista, {{"       A.PrecioTarifaActiva", "PrecioTarifaActiva"}});
    // The letter Q and the expiry day; the batch is plot, sowing month and day, and lot.
    Lista << "       'Q-' || Extract( Day from Pr.FechaCaduca) as Q, "
          << "       Cast( A.Peso as char( 6 ) ) || ' Kgs.' as Peso, "
          << "       Pr.Finca || '/' || Substring( Pr.Siembra from 3 for 2 ) || SubString( Pr.Siembra from 5 for 2 )"
          << "                || '/' || Partida as Lote,";
    if (Copias == 0)
        Lista << "       Pr.ExUnidades as Copias, ";
    else if (Copias == 1)
        Lista << "       1 as Copias, ";
    // DibujoLoteProduccion joins lot and article with a "$": lot L7 of article A1 gives "L7$A1".
    AnadeColumnas(Lista, {
        {"       Pr.Lote", "LoteProduccion"},
        {"       Pr.Lote || '$' || Pr.Articulo", "DibujoLoteProduccion"},
        {"       Pr.FechaPro", "FechaProduccion"},
        {"       Pr.FechaCaduca", "FechaCaducidad"},
    });
    // Cuts the comma after FechaCaducidad before From.
    QuitaComaFinal(Lista);
    Lista << "From Articulos A, Produccion Pr"
          << "where A.CodigoArticulos = Pr.Articulo";
    return sentencia;
}
