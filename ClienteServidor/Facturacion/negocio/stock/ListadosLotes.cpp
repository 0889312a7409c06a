/*
 * Builds the lot-control, yield, sales-by-hour, expiry and lot-summary listings. Each Sentencia
 * function assembles the SQL and binds every bound as a parameter. Each Prepara function starts
 * its listing on that statement through Empieza, adds the columns and fills the heading's two
 * condition lists. Where a listing needs them, it also sets handlers that rewrite a cell, skip a
 * row or build the subtotal key. The handlers read the current row through Texto and FechaDe and
 * keep pointers to the listing and the database, so both must outlive the printing.
 */
#include "ClienteServidor/Facturacion/negocio/stock/ListadosLotes.h"

#include "ClienteServidor/Facturacion/negocio/stock/FechasListadosStock.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
namespace ListadosLotes {

namespace {

using FechasListadosStock::DiaMesPeriodo;
using FechasListadosStock::FechaCompleta;

// Typed client and supplier bounds go through FuncionesTexto::TextoToEntero, so the SQL compares
// them as numbers.
fb::Value Entero(const QString& t) { return fb::Value(FuncionesTexto::TextoToEntero(t)); }

// A bound made only of spaces counts as not typed.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// The text of a field of the listing's current row; empty when null or absent.
QString Texto(IBQReportGet* l, const char* campo) {
    // If the listing has no query yet, or the query lacks the field, the result is empty text
    // rather than an error.
    const fb::Field* c = l->Consulta ? l->Consulta->findField(QString::fromLatin1(campo)) : nullptr;
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

QString FechaDe(IBQReportGet* l, const char* campo) {
    const fb::Field* c = l->Consulta ? l->Consulta->findField(QString::fromLatin1(campo)) : nullptr;
    // Only the date part is kept, shown in the FechaCorta form.
    return c && !c->isNull() ? FuncionesFechas::FechaCorta(c->asDateTime().date()) : QString();
}

// The common start of every listing: its own query on Db with the statement, portrait, size 7.
void Empieza(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s, const QString& Empresa,
             const QString& Periodo, const QString& Titulo) {
    // ConsultaListado::Prepara puts the statement on the listing's own query over Db. The settings
    // that follow are the same for every listing in this file.
    ConsultaListado::Prepara(l, Db, s);
    l.OrientacionPapel = opPortrait;
    l.TamanoLetra = 7;
    l.Cuadricula = false;
    l.PintaSubTotales = true;
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.TituloListado = Titulo;
    // Both handlers are cleared so that one left by an earlier listing on the same object cannot
    // run on this one. Listings that need a handler set it again after this call.
    l.SubTotal = nullptr;
    l.LineaVirtual = nullptr;
}

TGetCampoReport& Columna(IBQReportGet& l, const char* campo, const QString& titulo, TTipoPicture picture, int ancho,
                         bool acumula = false, bool repeticion = true) {
    l.AnadeColumna(QString::fromLatin1(campo), titulo, picture, ancho, false, acumula, repeticion);
    // The new column is taken as the last entry of GetCamposReport. This lets the caller set
    // AlPintar or Media on it straight after adding it.
    return l.GetCamposReport[l.GetCamposReport.Count() - 1];
}

// The subtotal key of a listing: the text the handler builds from the current row.
void SubTotalPor(IBQReportGet& l, std::function<QString(IBQReportGet*)> clave) {
    IBQReportGet* p = &l;
    // On each call, the key built from the current row is stored in ValorSubTotal, where the
    // listing reads it. The captured pointer ties the handler to this listing object.
    l.SubTotal = [p, clave = std::move(clave)](QObject*) { p->ValorSubTotal = clave(p); };
}

}  // namespace

// Sales lines with a non-blank lot, bounded by dates, article, client and optionally lot. Each row
// also carries the invoice date again as FechaProduccion, a column whose cell PreparaProduccion
// replaces.
SentenciaSQL SentenciaProduccion(const TFiltroControl& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CV.Albaran,") << QStringLiteral("       CV.FechaAlb,") << QStringLiteral("       CV.Factura,")
      << QStringLiteral("       CV.FechaFra,") << QStringLiteral("       CV.Codigo,")
      << QStringLiteral("       CV.Denominacion,") << QStringLiteral("       LV.Articulo,")
      << QStringLiteral("       LV.Denominacion as NombreArticulo,") << QStringLiteral("       LV.Lote,")
      << QStringLiteral("       LV.TotalUnidades,") << QStringLiteral("       LV.Precio,")
      << QStringLiteral("       LV.Descuento,") << QStringLiteral("       LV.Importe,")
      << QStringLiteral("       CV.FechaFra as FechaProduccion") << QStringLiteral("  from CabVentas CV, Linventas LV")
      << QStringLiteral(" where CV.Documento = LV.Documento")
      << QStringLiteral("   and (  (     CV.FechaFra >= :InFechaFraD")
      << QStringLiteral("            and CV.FechaFra <= :InFechaFraH")
      << QStringLiteral("            and CV.FechaFra is not null )")
      << QStringLiteral("        or(     CV.FechaAlb >= :InFechaAlbD")
      << QStringLiteral("            and CV.FechaAlb <= :InFechaAlbH")
      << QStringLiteral("            and CV.FechaFra is null ) )") << QStringLiteral("   and TrimM( LV.Lote ) <> ''");
    // The lot conditions and their parameters are added only when either lot bound is typed.
    // Otherwise every line with a non-blank lot passes.
    const bool lotes = !Vacio(f.LoteD) || !Vacio(f.LoteH);
    if (lotes)
        s << QStringLiteral("   and TrimM( LV.Lote ) >= :InLoteD") << QStringLiteral("   and TrimM( LV.Lote ) <= :InLoteH");
    s << QStringLiteral("   and TrimM( LV.Articulo ) >= :InArticuloD")
      << QStringLiteral("   and TrimM( LV.Articulo ) <= :InArticuloH")
      << QStringLiteral("   and z( CV.Codigo ) >= :InClienteD") << QStringLiteral("   and z( CV.Codigo ) <= :InClienteH");
    // Any other Orden adds no order clause.
    if (f.Orden == QLatin1String("Codigo"))
        s << QStringLiteral("order by CV.Codigo");
    else if (f.Orden == QLatin1String("Lote"))
        s << QStringLiteral("order by LV.Lote");
    else if (f.Orden == QLatin1String("Articulo"))
        s << QStringLiteral("order by LV.Articulo");
    // The same from and to dates bound both branches of the date condition. An invoiced sale is
    // placed by its invoice date, and a sale not yet invoiced by its delivery-note date.
    const QString desde = FechaCompleta(f.FechaVentasD);
    const QString hasta = FechaCompleta(f.FechaVentasH);
    s.Parametro(QStringLiteral("InFechaFraD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaAlbD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaFraH"), fb::Value(hasta))
        .Parametro(QStringLiteral("InFechaAlbH"), fb::Value(hasta))
        .Parametro(QStringLiteral("InClienteD"), Entero(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), Entero(f.ClienteH))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH));
    // The lot parameters are bound only in the case where the lot conditions were added above.
    if (lotes) s.Parametro(QStringLiteral("InLoteD"), fb::Value(f.LoteD)).Parametro(QStringLiteral("InLoteH"), fb::Value(f.LoteH));
    return s;
}

// Purchase rows and sales rows of the lots, each from its own procedure, joined by UNION, which
// also drops rows that repeat exactly.
SentenciaSQL SentenciaComprasVentas(const TFiltroControl& f) {
    SentenciaSQL s;
    s << QStringLiteral(" select * from prControlLotesCompras( :InFechaComprasAD, :InFechaComprasAH,")
      << QStringLiteral("                                      :InFechaComprasFD, :InFechaComprasFH,")
      << QStringLiteral("                                      :InProveedorD, :InProveedorH,")
      << QStringLiteral("                                      :InArticuloComprasD, :InArticuloComprasH,")
      << QStringLiteral("                                      :InLoteComprasD, :InLoteComprasH )")
      << QStringLiteral("UNION")
      << QStringLiteral(" select * from prControlLotesVentas( :InFechaVentasAD, :InFechaVentasAH,")
      << QStringLiteral("                                     :InFechaVentasFD, :InFechaVentasFH,")
      << QStringLiteral("                                     :InClienteD, :InClienteH,")
      << QStringLiteral("                                     :InArticuloVentasD, :InArticuloVentasH,")
      << QStringLiteral("                                     :InLoteVentasD, :InLoteVentasH )");
    // The sort uses column positions of the combined result. An Orden outside these four leaves
    // the union unsorted.
    if (f.Orden == QLatin1String("Codigo"))
        s << QStringLiteral("order by 5");
    else if (f.Orden == QLatin1String("Lote"))
        s << QStringLiteral("order by 9");
    else if (f.Orden == QLatin1String("Articulo"))
        s << QStringLiteral("order by 7");
    else if (f.Orden == QLatin1String("Fecha"))
        s << QStringLiteral("order by 4");
    // Each date range is sent twice, because both the A and the F parameters of a procedure get
    // the same from and to dates. Purchases use the purchase range and sales the sales range.
    const QString comprasD = FechaCompleta(f.FechaComprasD), comprasH = FechaCompleta(f.FechaComprasH);
    const QString ventasD = FechaCompleta(f.FechaVentasD), ventasH = FechaCompleta(f.FechaVentasH);
    s.Parametro(QStringLiteral("InFechaComprasAD"), fb::Value(comprasD))
        .Parametro(QStringLiteral("InFechaComprasFD"), fb::Value(comprasD))
        .Parametro(QStringLiteral("InFechaComprasAH"), fb::Value(comprasH))
        .Parametro(QStringLiteral("InFechaComprasFH"), fb::Value(comprasH))
        .Parametro(QStringLiteral("InProveedorD"), Entero(f.ProveedorD))
        .Parametro(QStringLiteral("InProveedorH"), Entero(f.ProveedorH))
        .Parametro(QStringLiteral("InArticuloComprasD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloComprasH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InLoteComprasD"), fb::Value(f.LoteProveedorD))
        .Parametro(QStringLiteral("InLoteComprasH"), fb::Value(f.LoteProveedorH))
        .Parametro(QStringLiteral("InFechaVentasAD"), fb::Value(ventasD))
        .Parametro(QStringLiteral("InFechaVentasFD"), fb::Value(ventasD))
        .Parametro(QStringLiteral("InFechaVentasAH"), fb::Value(ventasH))
        .Parametro(QStringLiteral("InFechaVentasFH"), fb::Value(ventasH))
        .Parametro(QStringLiteral("InClienteD"), Entero(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), Entero(f.ClienteH))
        .Parametro(QStringLiteral("InArticuloVentasD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloVentasH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InLoteVentasD"), fb::Value(f.LoteD))
        .Parametro(QStringLiteral("InLoteVentasH"),
                   fb::Value(Vacio(f.LoteH) ? QString(17, QLatin1Char('z')) : f.LoteH));
    return s;
}

// The yield procedure's rows over dates, articles, families, clients and suppliers within the
// period.
SentenciaSQL SentenciaRendimiento(const TFiltroRendimiento& f) {
    SentenciaSQL s;
    s << QStringLiteral(" select * from prRendimiento( :InFechaD, :InFechaH,")
      << QStringLiteral("                              :InArticuloD, :InArticuloH,")
      << QStringLiteral("                              :InFamiliaD, :InFamiliaH,")
      << QStringLiteral("                              :InClienteD, :InClienteH,")
      << QStringLiteral("                              :InProveedorD, :InProveedorH,")
      << QStringLiteral("                              :InPeriodo )");
    // Profit and percentage sort highest first. Any other Orden sorts by article.
    if (f.Orden == QLatin1String("Beneficio"))
        s << QStringLiteral("order by ExDiferencia desc ");
    else if (f.Orden == QLatin1String("Porcentaje"))
        s << QStringLiteral("order by ExPorcentaje desc ");
    else
        s << QStringLiteral("order by ExArticulo");
    // DiaMesPeriodo turns the typed day and month into a full date in the period: false for the
    // from bound, true for the to bound.
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(DiaMesPeriodo(f.FechaD, f.Periodo, false)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(DiaMesPeriodo(f.FechaH, f.Periodo, true)))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH))
        .Parametro(QStringLiteral("InClienteD"), Entero(f.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), Entero(f.ClienteH))
        .Parametro(QStringLiteral("InProveedorD"), Entero(f.ProveedorD))
        .Parametro(QStringLiteral("InProveedorH"), Entero(f.ProveedorH))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(f.Periodo));
    return s;
}

SentenciaSQL SentenciaVentasHoras(const QString& FechaD, const QString& FechaH, const QString& Periodo) {
    SentenciaSQL s;
    // The procedure's rows are grouped by date and type. Each group sums ExImporte and keeps its
    // highest invoice number.
    s << QStringLiteral(" select Max( ExFactura ) as ExFactura, ExFecha, ExTipo, sum( ExImporte ) as ExImporte from "
                        "prVentasHoras( :InFechaD, :InFechaH )")
      << QStringLiteral("  group by ExFecha, ExTipo");
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(DiaMesPeriodo(FechaD, Periodo, false)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(DiaMesPeriodo(FechaH, Periodo, true)));
    return s;
}

SentenciaSQL SentenciaCaducidad(const TFiltroCaducidad& f) {
    SentenciaSQL s;
    // Resultado is purchases minus sales for each article and expiry date. For example, purchases
    // of 10 and 4 and sales of 5 give 14 - 5 = 9. Each value passes through z before the
    // subtraction.
    s << QStringLiteral("select CA.FechaCaducidad, ") << QStringLiteral("       CA.CodigoArticulos, ")
      << QStringLiteral("       sum( CA.Ventas ) as Ventas, ") << QStringLiteral("       sum( CA.Compras ) as Compras, ")
      << QStringLiteral("       AR.Denominacion, ")
      << QStringLiteral("       sum( z(CA.Compras) - z(CA.Ventas) ) as Resultado")
      << QStringLiteral("  from Caducidad CA, Articulos AR")
      << QStringLiteral(" where AR.CodigoArticulos = CA.CodigoArticulos")
      << QStringLiteral("   and AR.CodigoArticulos >= :InCodigoArticulosA")
      << QStringLiteral("   and AR.CodigoArticulos <= :InCodigoArticulosB")
      << QStringLiteral("   and CA.FechaCaducidad >= :InFechaA") << QStringLiteral("   and CA.FechaCaducidad <= :InFechaB")
      << QStringLiteral("   and AR.Familia >= :InFamiliaA") << QStringLiteral("   and AR.Familia <= :InFamiliaB")
      << QStringLiteral(" group by CA.CodigoArticulos, AR.Denominacion, CA.FechaCaducidad");
    // Only "Fechas" sorts by expiry date first. Every other value sorts by article first, which is
    // the order PreparaCaducidad's subtotal key expects.
    s << (f.Orden == QLatin1String("Fechas") ? QStringLiteral(" order by CA.FechaCaducidad, CA.CodigoArticulos")
                                             : QStringLiteral(" order by CA.CodigoArticulos, CA.FechaCaducidad"));
    s.Parametro(QStringLiteral("InCodigoArticulosA"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InCodigoArticulosB"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InFechaA"), fb::Value(FechaCompleta(f.FechaD)))
        .Parametro(QStringLiteral("InFechaB"), fb::Value(FechaCompleta(f.FechaH)))
        .Parametro(QStringLiteral("InFamiliaA"), fb::Value(f.FamiliaD))
        .Parametro(QStringLiteral("InFamiliaB"), fb::Value(f.FamiliaH));
    return s;
}

SentenciaSQL SentenciaResumen(const TFiltroResumen& f) {
    SentenciaSQL s;
    // The summary procedure's rows, without those whose article is blank.
    s << QStringLiteral("select * from prResumenLotes( :InFechaD, :InFechaH, ")
      << QStringLiteral("                              :InLoteD, :InLoteH, ")
      << QStringLiteral("                              :InProductoD, :InProductoH, ")
      << QStringLiteral("                              :InMaterialD, :InMaterialH )")
      << QStringLiteral(" where TrimM( ExArticulo ) <> '' ");
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(FechaCompleta(f.FechaD)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(FechaCompleta(f.FechaH)))
        .Parametro(QStringLiteral("InProductoD"), fb::Value(f.ProductoD))
        .Parametro(QStringLiteral("InProductoH"), fb::Value(f.ProductoH))
        .Parametro(QStringLiteral("InMaterialD"), fb::Value(f.MaterialD))
        .Parametro(QStringLiteral("InMaterialH"), fb::Value(f.MaterialH))
        .Parametro(QStringLiteral("InLoteD"), fb::Value(f.LoteD))
        .Parametro(QStringLiteral("InLoteH"), fb::Value(f.LoteH));
    return s;
}

// Tells whether lot Lote has a production record within the purchase date range and the supplier
// and supplier-lot bounds that were typed. It is true when the first row's Primario is above 0.
// For example, a lot with one matching record of key 12 gives true, and a lot with no row gives
// false.
bool LoteProducido(fb::Attachment& Db, const QString& Lote, const TFiltroControl& f) {
    QStringList sql{QStringLiteral("select * from Produccion"), QStringLiteral(" where Primario is not null"),
                    QStringLiteral("   and TrimM(Lote) = :InLote")};
    filas::Parametros p{{QStringLiteral("InLote"), fb::Value(Lote.trimmed())}};
    // Supplier bounds, like the supplier-lot bounds below, add a condition only when typed. The
    // purchase date bounds are always applied.
    if (!Vacio(f.ProveedorD)) {
        sql << QStringLiteral("   and z(Proveedor) >= :InProveedorD");
        p.emplace_back(QStringLiteral("InProveedorD"), Entero(f.ProveedorD));
    }
    if (!Vacio(f.ProveedorH)) {
        sql << QStringLiteral("   and z(Proveedor) <= :InProveedorH");
        p.emplace_back(QStringLiteral("InProveedorH"), Entero(f.ProveedorH));
    }
    sql << QStringLiteral("   and FechaPro >= :InFechaD") << QStringLiteral("   and FechaPro <= :InFechaH");
    p.emplace_back(QStringLiteral("InFechaD"), fb::Value(FechaCompleta(f.FechaComprasD)));
    p.emplace_back(QStringLiteral("InFechaH"), fb::Value(FechaCompleta(f.FechaComprasH)));
    if (!Vacio(f.LoteProveedorD)) {
        sql << QStringLiteral("   and TrimM(LoteProduccion) >= :InLoteProduccionD");
        p.emplace_back(QStringLiteral("InLoteProduccionD"), fb::Value(f.LoteProveedorD));
    }
    if (!Vacio(f.LoteProveedorH)) {
        sql << QStringLiteral("   and TrimM(LoteProduccion) <= :InLoteProduccionH");
        p.emplace_back(QStringLiteral("InLoteProduccionH"), fb::Value(f.LoteProveedorH));
    }
    // One read per row, ended at once, as the listing asks row by row.
    fb::TransactionGuard lectura(Db);
    // Each call opens and ends its own read on Db. Since the production listing calls this for
    // every printed row, a listing of 500 rows makes 500 reads.
    const auto r = filas::Consulta(lectura.transaction(), sql, p);
    return !r.empty() && r.front().N("PRIMARIO") > 0;
}

// The production date of Lote in short form, matched on the lot exactly as given. It is empty when
// there is no row, the first row's key is 0, or its date is null.
QString FechaProduccion(fb::Attachment& Db, const QString& Lote) {
    fb::TransactionGuard lectura(Db);
    const auto r = filas::Consulta(lectura.transaction(),
                                   {QStringLiteral("select distinct Primario, FechaPro from Produccion"),
                                    QStringLiteral(" where Lote = :InLote")},
                                   {{QStringLiteral("InLote"), fb::Value(Lote)}});
    if (r.empty() || r.front().N("PRIMARIO") == 0 || r.front().V("FECHAPRO").isNull()) return QString();
    return FuncionesFechas::FechaCorta(r.front().V("FECHAPRO").asDate());
}

void PreparaProduccion(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroControl& f, const QString& Empresa,
                       const QString& Periodo) {
    // The listing's query comes from SentenciaProduccion. The handlers below read each row of it
    // and query Produccion per row.
    Empieza(Listado, Db, SentenciaProduccion(f), Empresa, Periodo, QStringLiteral("CONTROL LOTES"));
    IBQReportGet* l = &Listado;
    fb::Attachment* db = &Db;
    Columna(Listado, "Albaran", QStringLiteral("Albaran"), tpSinPicture, 6);
    Columna(Listado, "Factura", QStringLiteral("Factura"), tpSinPicture, 6);
    // The date cell shows the invoice date when the row has an invoice, and the delivery-note date
    // otherwise, matching how SentenciaProduccion placed the row.
    Columna(Listado, "FechaAlb", QStringLiteral("Fecha"), tpSinPicture, 8).AlPintar =
        [l](QObject*, const QString&, QString& Valor) {
            Valor = Texto(l, "FACTURA").isEmpty() ? FechaDe(l, "FECHAALB") : FechaDe(l, "FECHAFRA");
        };
    Columna(Listado, "Codigo", QStringLiteral("Cód."), tpEntero, 5);
    Columna(Listado, "Denominacion", QStringLiteral("Denominacion"), tpSinPicture, 30);
    Columna(Listado, "Articulo", QStringLiteral("Articulo"), tpSinPicture, 10);
    Columna(Listado, "NombreArticulo", QStringLiteral("Nombre Articulo"), tpSinPicture, 25);
    Columna(Listado, "TotalUnidades", QStringLiteral("Unid."), tpEuros, 8);
    Columna(Listado, "Lote", QStringLiteral("Lote"), tpSinPicture, 10);
    // The invoice date the query put in this column is replaced by the lot's production date from
    // FechaProduccion, or by empty text when there is none.
    Columna(Listado, "FechaProduccion", QStringLiteral("Fecha Producc."), tpSinPicture, 10).AlPintar =
        [l, db](QObject*, const QString&, QString& Valor) { Valor = FechaProduccion(*db, Texto(l, "LOTE")); };
    // A row prints only when its lot passes LoteProducido. The filter is copied into the handler,
    // so later changes to the caller's filter do not affect it.
    Listado.LineaVirtual = [l, db, f](QObject*, bool& PintaLinea) {
        PintaLinea = LoteProducido(*db, Texto(l, "LOTE"), f);
    };
    Listado.MuestraColumnas();
    // The heading lists each condition's label followed by its from and to bounds, as typed.
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ArticuloD,      f.ArticuloH,
                                       QStringLiteral("Clientes: "),  f.ClienteD,       f.ClienteH,
                                       QStringLiteral("Fechas: "),    f.FechaVentasD,   f.FechaVentasH};
    Listado.CondicionesB = QStringList{QStringLiteral("Lotes: "), f.LoteD, f.LoteH, QStringLiteral("Lotes Materiales: "),
                                       f.LoteProveedorD, f.LoteProveedorH};
}

void PreparaComprasVentas(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroControl& f, const QString& Empresa,
                          const QString& Periodo) {
    // This listing adds no handlers, so the ones Empieza cleared stay cleared.
    Empieza(Listado, Db, SentenciaComprasVentas(f), Empresa, Periodo, QStringLiteral("CONTROL LOTES"));
    Columna(Listado, "ExTipo", QStringLiteral("T"), tpSinPicture, 1);
    Columna(Listado, "ExAlbaran", QStringLiteral("Albarán"), tpSinPicture, 7);
    Columna(Listado, "ExFactura", QStringLiteral("Factura"), tpSinPicture, 7);
    // ExFechaAbs is printed as a date column and needs no handler.
    Columna(Listado, "ExFechaAbs", QStringLiteral("Fecha"), tpDate, 8);
    Columna(Listado, "ExCodigo", QStringLiteral("Código"), tpEntero, 5);
    Columna(Listado, "ExDenominacion", QStringLiteral("Denominación"), tpSinPicture, 20);
    Columna(Listado, "ExArticulo", QStringLiteral("Articulo"), tpSinPicture, 10);
    Columna(Listado, "ExNombreArticulo", QStringLiteral("Nombre"), tpSinPicture, 20);
    Columna(Listado, "ExLote", QStringLiteral("Lote"), tpSinPicture, 20);
    Columna(Listado, "ExTotalUnidades", QStringLiteral("Unidades"), tpEuros, 10);
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ArticuloD, f.ArticuloH,
                                       QStringLiteral("Clientes: "),  f.ClienteD,  f.ClienteH};
    Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaVentasD, f.FechaVentasH,
                                       QStringLiteral("Lotes: "),  f.LoteD,        f.LoteH};
}

void PreparaRendimiento(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroRendimiento& f,
                        const QString& Empresa) {
    // Unlike the other listings, the period shown in the heading comes from the filter itself.
    Empieza(Listado, Db, SentenciaRendimiento(f), Empresa, f.Periodo, QStringLiteral("RENDIMIENTO"));
    Columna(Listado, "ExFamilia", QStringLiteral("Familia"), tpSinPicture, 15);
    Columna(Listado, "ExArticulo", QStringLiteral("Articulo"), tpSinPicture, 15);
    Columna(Listado, "ExDenominacion", QStringLiteral("Denominación"), tpSinPicture, 30);
    Columna(Listado, "ExTotalUnidades", QStringLiteral("Unidades"), tpEuros, 12);
    // The four amount columns are passed with acumula set. The percentage column is also marked
    // Media.
    Columna(Listado, "ExVenta", QStringLiteral("Importe Venta"), tpEuros, 12, true);
    Columna(Listado, "ExCoste", QStringLiteral("Importe Coste"), tpEuros, 12, true);
    Columna(Listado, "ExDiferencia", QStringLiteral("Beneficio"), tpEuros, 10, true);
    Columna(Listado, "ExPorcentaje", QStringLiteral("Porcentaje"), tpEuros, 10, true).Media = true;
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ArticuloD, f.ArticuloH,
                                       QStringLiteral("Clientes: "),  f.ClienteD,  f.ClienteH};
    Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaD, f.FechaH};
}

void PreparaVentasHoras(IBQReportGet& Listado, fb::Attachment& Db, const QString& FechaD, const QString& FechaH,
                        const QString& Periodo, const QString& Empresa) {
    Empieza(Listado, Db, SentenciaVentasHoras(FechaD, FechaH, Periodo), Empresa, Periodo,
            QStringLiteral("VENTAS HORAS"));
    Columna(Listado, "ExFecha", QStringLiteral("Fecha"), tpDate, 10);
    Columna(Listado, "ExTipo", QStringLiteral("Tipo"), tpSinPicture, 10);
    Columna(Listado, "ExImporte", QStringLiteral("Importe"), tpEuros, 10, true);
    // Rows are subtotalled by their date. This matches the query's grouping, so each date's types
    // come out together.
    SubTotalPor(Listado, [](IBQReportGet* l) { return FechaDe(l, "EXFECHA"); });
    Listado.CondicionesA = QStringList{QStringLiteral("Fechas: "), FechaD, FechaH};
    // The second condition list is emptied, since this listing has only the date bounds.
    Listado.CondicionesB.clear();
}

void PreparaCaducidad(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroCaducidad& f, const QString& Empresa,
                      const QString& Periodo) {
    Empieza(Listado, Db, SentenciaCaducidad(f), Empresa, Periodo, QStringLiteral("CONTROL FECHAS CADUCIDAD"));
    // The page number is reset to 1, as it is in PreparaResumen.
    Listado.Pagina = 1;
    Columna(Listado, "CodigoArticulos", QStringLiteral("Código Articulo"), tpSinPicture, 10);
    Columna(Listado, "Denominacion", QStringLiteral("Denominación"), tpSinPicture, 30);
    Columna(Listado, "FechaCaducidad", QStringLiteral("Fec. Caducidad"), tpDate, 10);
    Columna(Listado, "Compras", QStringLiteral("Compras"), tpEuros, 10, true);
    Columna(Listado, "Ventas", QStringLiteral("Ventas"), tpEuros, 10, true);
    Columna(Listado, "Resultado", QStringLiteral("Resultado"), tpEuros, 10, true).Media = true;
    const bool porFechas = f.Orden == QLatin1String("Fechas");
    // The subtotal key follows the same choice as the sort in SentenciaCaducidad: by expiry date
    // under "Fechas", otherwise by article code. Each group's rows are therefore consecutive.
    SubTotalPor(Listado, [porFechas](IBQReportGet* l) {
        return porFechas ? FechaDe(l, "FECHACADUCIDAD") : Texto(l, "CODIGOARTICULOS");
    });
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ArticuloD, f.ArticuloH,
                                       QStringLiteral("Familias: "),  f.FamiliaD,  f.FamiliaH};
    Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaD, f.FechaH};
}

void PreparaResumen(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroResumen& f, const QString& Empresa,
                    const QString& Periodo) {
    Empieza(Listado, Db, SentenciaResumen(f), Empresa, Periodo, QStringLiteral("RESUMEN LOTES"));
    Listado.Pagina = 1;
    // The first four product columns and the material's name are passed with repeticion false. The
    // amount columns are accumulated.
    Columna(Listado, "ExFechaPro", QStringLiteral("Fecha"), tpDate, 8, false, false);
    Columna(Listado, "ExArticulo", QStringLiteral("Producto"), tpSinPicture, 10, false, false);
    Columna(Listado, "ExNombreArticulo", QStringLiteral("Nombre Producto"), tpSinPicture, 20, false, false);
    Columna(Listado, "ExLote", QStringLiteral("Lote Producido"), tpSinPicture, 10, false, false);
    Columna(Listado, "ExProducidas", QStringLiteral("Prod."), tpEuros, 6, true);
    Columna(Listado, "ExMaterial", QStringLiteral("Material"), tpSinPicture, 10);
    Columna(Listado, "ExNombreMaterial", QStringLiteral("Nombre Material"), tpSinPicture, 20, false, false);
    Columna(Listado, "ExLoteProduccion", QStringLiteral("Lote "), tpSinPicture, 10);
    Columna(Listado, "ExGastadas", QStringLiteral("Consumos"), tpEuros, 10, true);
    // The subtotal key joins the production date and the product's article. For example, two rows
    // of the same product on the same day share one subtotal, while the same product on another
    // day starts a new one.
    SubTotalPor(Listado, [](IBQReportGet* l) { return FechaDe(l, "EXFECHAPRO") + Texto(l, "EXARTICULO"); });
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ProductoD, f.ProductoH,
                                       QStringLiteral("Materiales: "), f.MaterialD, f.MaterialH};
    Listado.CondicionesB = QStringList{QStringLiteral("Fechas: "), f.FechaD, f.FechaH};
}

}  // namespace ListadosLotes
