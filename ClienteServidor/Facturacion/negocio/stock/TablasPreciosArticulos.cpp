/*
 * Builds the price-history query over either the purchase tables or the sales tables, and sets up
 * a report around it. Sentencia picks the table aliases from f.Compras, so one column list and one
 * set of conditions serves both families. It also binds the article, code and date ranges as
 * parameters. Prepara passes that statement to ConsultaListado::Prepara and then sets paper, font
 * size, columns, filter captions, company, period and title. Callers only supply the filter,
 * because Prepara calls Sentencia itself.
 */
#include "ClienteServidor/Facturacion/negocio/stock/TablasPreciosArticulos.h"

#include "ClienteServidor/Facturacion/negocio/stock/FechasListadosStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
namespace TablasPreciosArticulos {

SentenciaSQL Sentencia(const TFiltro& f) {
    // The same lines on either family's tables.
    const QString c = f.Compras ? QStringLiteral("CC") : QStringLiteral("CV");
    // c and l are only alias names. Every line of the statement substitutes them with arg, so the
    // from clause below must declare exactly these aliases.
    const QString l = f.Compras ? QStringLiteral("LC") : QStringLiteral("LV");
    // Lines are joined to their header by Documento. Articles are compared with TrimM, codes with
    // z. The date test is an or of two cases: a document with an invoice date is judged by
    // FechaFra, and one without is judged by FechaAlb. Sorting by article, then code, then
    // Primario keeps each article's lines together and in a fixed order.
    SentenciaSQL s;
    s << QStringLiteral("select %1.Codigo,").arg(c) << QStringLiteral("       %1.Denominacion as DenCodigo,").arg(c)
      << QStringLiteral("       %1.FechaAlb,").arg(c) << QStringLiteral("       %1.FechaFra,").arg(c)
      << QStringLiteral("       %1.Articulo,").arg(l) << QStringLiteral("       %1.Denominacion as DenArticulo,").arg(l)
      << QStringLiteral("       %1.Unidades,").arg(l) << QStringLiteral("       %1.Precio,").arg(l)
      << QStringLiteral("       %1.Descuento").arg(l)
      << (f.Compras ? QStringLiteral("  from CabCompras CC, LinCompras LC")
                    : QStringLiteral("  from CabVentas CV, LinVentas LV"))
      << QStringLiteral(" where %1.Documento = %2.Documento").arg(l, c)
      << QStringLiteral("   and TrimM(%1.Articulo) >= :InArticuloD").arg(l)
      << QStringLiteral("   and TrimM(%1.Articulo) <= :InArticuloH").arg(l)
      // The codes compared as numbers: as texts, customer 100 would fall between 1 and 20.
      << QStringLiteral("   and z(%1.Codigo) >= :InCodigoD").arg(c)
      << QStringLiteral("   and z(%1.Codigo) <= :InCodigoH").arg(c)
      << QStringLiteral("   and (  (     %1.FechaFra >= :InFechaFraD").arg(c)
      << QStringLiteral("            and %1.FechaFra <= :InFechaFraH").arg(c)
      << QStringLiteral("            and %1.FechaFra is not null ) ").arg(c)
      << QStringLiteral("        or(     %1.FechaAlb >= :InFechaAlbD").arg(c)
      << QStringLiteral("            and %1.FechaAlb <= :InFechaAlbH").arg(c)
      << QStringLiteral("            and %1.FechaFra is null ) )").arg(c)
      << QStringLiteral("   order by %1.Articulo, %2.Codigo, %1.Primario").arg(l, c);
    // desde and hasta are computed once and bound to both the invoice-date bounds and the
    // delivery-note bounds. Both kinds of document are therefore held to the same window.
    const QString desde = FechasListadosStock::DiaMesPeriodo(f.FechaD, f.Periodo, false);
    const QString hasta = FechasListadosStock::DiaMesPeriodo(f.FechaH, f.Periodo, true);
    // The codes are bound as integers from TextoToEntero so that they match the numeric z(...)
    // comparisons in the where clause.
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InCodigoD"), fb::Value(FuncionesTexto::TextoToEntero(f.CodigoD)))
        .Parametro(QStringLiteral("InCodigoH"), fb::Value(FuncionesTexto::TextoToEntero(f.CodigoH)))
        .Parametro(QStringLiteral("InFechaFraD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaAlbD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaFraH"), fb::Value(hasta))
        .Parametro(QStringLiteral("InFechaAlbH"), fb::Value(hasta));
    return s;
}

// The query is attached first and the columns after it. Each column's first argument must be a
// name the select produces, so DenArticulo and DenCodigo exist only as the aliases Sentencia gives
// them.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& f, const QString& Empresa) {
    ConsultaListado::Prepara(Listado, Db, Sentencia(f));
    Listado.OrientacionPapel = opPortrait;
    Listado.TamanoLetra = 7;
    // The second argument is the printed heading, and the number after the picture type is the
    // column width in the report.
    Listado.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 15, false, false, false);
    Listado.AnadeColumna(QStringLiteral("DenArticulo"), QStringLiteral("Denarticulo"), tpSinPicture, 30, false, false,
                         false);
    Listado.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Codigo"), tpEntero, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("DenCodigo"), QStringLiteral("Dencodigo"), tpSinPicture, 30, false, false, true);
    // The date column shows FechaFra whichever date selected the line.
    Listado.AnadeColumna(QStringLiteral("FechaFra"), QStringLiteral("Fecha"), tpDate, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Unidades"), QStringLiteral("Unidades"), tpEuros, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Precio"), QStringLiteral("Precio"), tpEuros, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Descuento"), QStringLiteral("Dto."), tpEuros, 10, false, false, true);
    // The conditions are written as triples of caption, lower bound and upper bound, in the same
    // order as the filter fields.
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos:"), f.ArticuloD, f.ArticuloH,
                                       QStringLiteral("Codigos:"),   f.CodigoD,   f.CodigoH,
                                       QStringLiteral("Fechas:"),    f.FechaD,    f.FechaH};
    // CondicionesB is cleared so that nothing set on this Listado by an earlier use is printed.
    Listado.CondicionesB.clear();
    Listado.Empresa = Empresa;
    Listado.Periodo = f.Periodo;
    // The title follows f.Compras, as the tables in Sentencia do.
    Listado.TituloListado = f.Compras ? QStringLiteral("LISTADO TABLAS DE PRECIOS COMPRAS")
                                      : QStringLiteral("LISTADO TABLAS DE PRECIOS VENTAS");
    // No subtotals in this listing.
    Listado.SubTotal = nullptr;
}

}  // namespace TablasPreciosArticulos
