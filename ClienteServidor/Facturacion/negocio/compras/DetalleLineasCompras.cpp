/*
 * Builds the SQL and lays out the printed lists for single purchase lines. Detalle puts the joined
 * headers, lines and articles before the statistics screen's own conditions, and PreparaDetalle
 * opens that query through the purchase listing helper and then adds the columns. The registration
 * half shares one FROM and WHERE block with bound ranges between the list of distinct numbers,
 * which LeeMatriculas reads in a short transaction, and the per-number line list that
 * PreparaMatricula prints. In both Prepara functions the query is opened first and the columns are
 * then added in the order they print.
 */
#include "ClienteServidor/Facturacion/negocio/compras/DetalleLineasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"

#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace DetalleLineasCompras {

using EstadisticaComprasArticulos::TFiltro;

SentenciaSQL Detalle(const TFiltro& f) {
    SentenciaSQL s;
    s << QStringLiteral(
             "select CC.Entrada, CC.Albaran, CC.FechaDocumento, CC.Codigo, CC.Denominacion, CC.Representante,")
      << QStringLiteral(
             "       LC.Articulo, LC.Denominacion as Denominacion1, LC.TotalUnidades, LC.Precio, LC.Descuento,")
      << QStringLiteral("       LC.Importe") << QStringLiteral("  from CabCompras CC, LinCompras LC, Articulos AR")
      << QStringLiteral(" where CC.Documento = LC.Documento")
      << QStringLiteral("   and TrimM( LC.Articulo ) = AR.CodigoArticulos");
    // The filter from EstadisticaComprasArticulos::Condiciones is appended after these fixed
    // lines, so it extends the same WHERE clause.
    s << EstadisticaComprasArticulos::Condiciones(f);
    return s;
}

// The first two characters are taken as the day and the next two as the month: "0503" gives
// "05/03", and a short string gives only what it has, so "05" gives "05/".
QString TextoFecha(const QString& FechaDocumento) {
    return FechaDocumento.left(2) + QLatin1Char('/') + FechaDocumento.mid(2, 2);
}

void PreparaDetalle(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& f, const QString& Empresa) {
    ListadoCompras::ConsultaNueva(Listado, Db, Detalle(f), Empresa, f.Periodo,
                                  QStringLiteral("ARTICULO COMPRAS DETALLE"));
    // Both condition blocks come from the same filter the query was built from, so the printed
    // ranges match the rows.
    Listado.ImpresionWindows = false;
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    Listado.CondicionesA = EstadisticaComprasArticulos::CondicionesA(f);
    Listado.CondicionesB = EstadisticaComprasArticulos::CondicionesB(f, false);
    Listado.AnadeColumna(QStringLiteral("Albaran"), QStringLiteral("Albaran"), tpSinPicture, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Entrada"), QStringLiteral("Entrada"), tpSinPicture, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("FechaDocumento"), QStringLiteral("Fecha"), tpSinPicture, 5, false, false,
                         true);
    // The callback holds a pointer to the listing, so it must not outlive it. At paint time it
    // reads the current row's FECHADOCUMENTO and prints it as dd/mm, or prints nothing when there
    // is no query, no such field or a null value.
    IBQReportGet* l = &Listado;
    // The callback is hooked on the last column added, which at this point is the date column;
    // adding another column before this line would move the hook.
    Listado.GetCamposReport[Listado.GetCamposReport.Count() - 1].AlPintar = [l](QObject*, const QString&,
                                                                                QString& Valor) {
        const fb::Field* c = l->Consulta ? l->Consulta->findField(QStringLiteral("FECHADOCUMENTO")) : nullptr;
        Valor = c && !c->isNull() ? TextoFecha(c->asString()) : QString();
    };
    Listado.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Codigo"), tpEntero, 7, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 20, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 14, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion1"), QStringLiteral("Denominación Articulo"), tpSinPicture, 20,
                         false, false, true);
    // Units and amount are the only columns here with the sixth argument set to true.
    Listado.AnadeColumna(QStringLiteral("TotalUnidades"), QStringLiteral("Unid."), tpEuros, 10, false, true, true);
    Listado.AnadeColumna(QStringLiteral("Precio"), QStringLiteral("Precio"), tpEuros, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Descuento"), QStringLiteral("Dto."), tpDecimal2, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 10, false, true, true);
}

namespace {

// The ranges of the registration page, with the invoice date only.
SentenciaSQL Rangos(const TFiltroMatricula& f) {
    // Both ends are turned into dates of the period before anything is built; if either one is
    // invalid, the whole statement is refused with "Fecha Incorrecta ...".
    const QDate desde = FechasCompras::DiaMes(f.FechaD, f.Periodo);
    const QDate hasta = FechasCompras::DiaMes(f.FechaH, f.Periodo);
    if (!desde.isValid() || !hasta.isValid()) throw fb::Error(QStringLiteral("Fecha Incorrecta ..."));
    SentenciaSQL s;
    s << QStringLiteral("  from CabCompras CC, LinCompras LC, Articulos AR")
      << QStringLiteral(" where CC.Documento = LC.Documento")
      << QStringLiteral("   and AR.CodigoArticulos = LC.Articulo")
      << QStringLiteral("   and LC.Articulo >= :InArticuloD and LC.Articulo <= :InArticuloH")
      << QStringLiteral("   and TrimM( AR.Familia ) >= :InFamiliaD and TrimM( AR.Familia ) <= :InFamiliaH")
      << QStringLiteral("   and CC.FechaFra >= :InFechaD and CC.FechaFra <= :InFechaH")
      << QStringLiteral("   and CC.Codigo >= :InCodigoD and CC.Codigo <= :InCodigoH");
    // Article and family bounds are trimmed before binding, and families are also passed through
    // TrimM in SQL; supplier bounds go in as given, 1 to 999999 by default.
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD.trimmed()))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH.trimmed()))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(desde))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(hasta))
        .Parametro(QStringLiteral("InCodigoD"), fb::Value(f.ProveedorD))
        .Parametro(QStringLiteral("InCodigoH"), fb::Value(f.ProveedorH));
    return s;
}

}  // namespace

SentenciaSQL Matriculas(const TFiltroMatricula& f) {
    SentenciaSQL s;
    // distinct keeps one entry per supplier delivery-note number, however many lines share it.
    s << QStringLiteral("select distinct CC.SuAlbaran as Matricula");
    s << Rangos(f);
    return s;
}

// The statement is built before the guarded transaction opens, so a date error from Rangos is
// thrown first. The transaction is rolled back on return, and each row gives one string.
QStringList LeeMatriculas(fb::Attachment& Db, const TFiltroMatricula& f) {
    const SentenciaSQL s = Matriculas(f);
    fb::TransactionGuard t(Db);
    QStringList r;
    for (const filas::Fila& fila : filas::Consulta(t.transaction(), s.Lineas, s.Parametros)) r << fila.T("MATRICULA");
    return r;
}

SentenciaSQL ArticulosMatricula(const TFiltroMatricula& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CC.SuAlbaran as Matricula, CC.Entrada, CC.FechaFra, CC.Codigo, CC.Denominacion,")
      << QStringLiteral("       LC.Articulo, LC.Denominacion as Denominacion1, LC.TotalUnidades, LC.Cajas as Bultos");
    // Rangos supplies the FROM and WHERE, so the number condition appended next joins that same
    // WHERE clause.
    s << Rangos(f);
    // No number chosen: the lines whose supplier delivery-note number is empty.
    s << QStringLiteral("   and TrimM( CC.SuAlbaran ) = :InMatricula");
    // The chosen number is bound trimmed; the column side goes through TrimM.
    s.Parametro(QStringLiteral("InMatricula"), fb::Value(f.Matricula.trimmed()));
    return s;
}

void PreparaMatricula(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroMatricula& f, const QString& Empresa) {
    ListadoCompras::ConsultaNueva(Listado, Db, ArticulosMatricula(f), Empresa, f.Periodo,
                                  QStringLiteral("ARTICULOS EN COMPRAS"));
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    // Codes are cut to 14 characters for the printed ranges, while the dates print as typed rather
    // than as the converted dates used in the query.
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos: "), f.ArticuloD.left(14), f.ArticuloH.left(14),
                                       QStringLiteral("Familias: "),  f.FamiliaD.left(14),  f.FamiliaH.left(14)};
    Listado.CondicionesB = QStringList{QStringLiteral("Proveedores: "),
                                       QString::number(f.ProveedorD),
                                       QString::number(f.ProveedorH),
                                       QStringLiteral("Fechas: "),
                                       f.FechaD,
                                       f.FechaH};
    // The registration column is the only one added with the last argument false.
    Listado.AnadeColumna(QStringLiteral("Matricula"), QStringLiteral("Matricula"), tpSinPicture, 10, false, false,
                         false);
    Listado.AnadeColumna(QStringLiteral("Entrada"), QStringLiteral("Entrada"), tpSinPicture, 7, false, false, true);
    Listado.AnadeColumna(QStringLiteral("FechaFra"), QStringLiteral("Fecha"), tpDate, 8, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Codigo"), QStringLiteral("Codigo"), tpEntero, 6, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 20, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion1"), QStringLiteral("Nombre Articulo"), tpSinPicture, 20, false,
                         false, true);
    Listado.AnadeColumna(QStringLiteral("Bultos"), QStringLiteral("Bultos"), tpEntero, 8, false, true, true);
    Listado.AnadeColumna(QStringLiteral("TotalUnidades"), QStringLiteral("Unidades "), tpEuros, 10, false, true, true);
}

}  // namespace DetalleLineasCompras
