/*
 * Builds and prints the purchases-only lot listing. Sentencia unites two selects of purchase
 * lines: one for entered documents and one for delivery notes without an entry, both filtered by
 * the same supplier, article, lot and date ranges. Lista opens that query on the DataFactu
 * connection and lays out the columns and the heading. It then prints only after the caller's
 * output choice accepts.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ListadoLotesSoloCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ListadoLotesSoloCompras {

const QString kTitulo = QStringLiteral("CONTROL LOTES SOLO COMPRAS");
const QString kAviso = QStringLiteral(
    "Recuerde que esta Opción tiene en Cuenta los Valores de las siguientes etiquetas: Articulos, Lote Material, "
    "Proveedores, Fecha ...");

namespace {

// n picks the branch. Branch 1 takes documents with an entry, typed "E" and dated by FechaFra.
// Branch 2 takes documents whose entry is empty or null, typed "A" and dated by FechaAlb.
// Parameter names end in n ("InLoteD1", "InLoteD2"), so the two branches of one statement never
// share a name.
void SubSelect(SentenciaSQL& s, int n, const Rangos& r) {
    const bool entrada = n == 1;
    const QString fecha = entrada ? QStringLiteral("CC.FechaFra") : QStringLiteral("CC.FechaAlb");
    const QString k = QString::number(n);
    // Only the second branch is prefixed, so the statement reads select, union, select.
    if (n > 1) s << QStringLiteral("union");
    s << QStringLiteral("select '%1' as Tipo, %2 as Fecha, CC.Entrada as Documento, CC.Codigo, CC.Denominacion,")
             .arg(entrada ? QStringLiteral("E") : QStringLiteral("A"), fecha)
      << QStringLiteral("       LC.Articulo, LC.Denominacion as NombreArt, LC.TotalUnidades, LC.Lote")
      << QStringLiteral("  from CabCompras CC")
      << QStringLiteral(" inner join LinCompras LC on CC.Documento = LC.Documento")
      << QStringLiteral(" where Coalesce(CC.Entrada,'') %1 ''")
             .arg(entrada ? QStringLiteral("<>") : QStringLiteral("="))
      << QStringLiteral("   and CC.Codigo >= :InProveedorD%1 and CC.Codigo <= :InProveedorH%1").arg(k)
      << QStringLiteral("   and LC.Articulo >= :InArticuloD%1 and LC.Articulo <= :InArticuloH%1").arg(k)
      << QStringLiteral("   and LC.Lote >= :InLoteD%1 and LC.Lote <= :InLoteH%1").arg(k)
      << QStringLiteral("   and %1 >= :InFechaD%2 and %1 <= :InFechaH%2").arg(fecha, k);
    // All bounds are inclusive, so equal from and to values pick a single supplier, article, lot
    // or date.
    s.Parametro(QStringLiteral("InProveedorD") + k, r.ProveedorD)
        .Parametro(QStringLiteral("InProveedorH") + k, r.ProveedorH);
    s.Parametro(QStringLiteral("InArticuloD") + k, r.ArticuloD)
        .Parametro(QStringLiteral("InArticuloH") + k, r.ArticuloH);
    s.Parametro(QStringLiteral("InLoteD") + k, r.LoteD).Parametro(QStringLiteral("InLoteH") + k, r.LoteH);
    s.Parametro(QStringLiteral("InFechaD") + k, r.FechaD).Parametro(QStringLiteral("InFechaH") + k, r.FechaH);
}

}  // namespace

SentenciaSQL Sentencia(const Rangos& r) {
    SentenciaSQL s;
    SubSelect(s, 1, r);
    SubSelect(s, 2, r);
    return s;
}

void Lista(const Rangos& r, const QStringList& CondicionesA, const QStringList& CondicionesB,
           const std::function<bool(IBQReportGet&)>& EligeSalida) {
    IBQReportGet listado;
    listado.PonBaseDatos(&DMFactu().DataFactu);
    listado.DataBase = QStringLiteral("DataFactu");
    // The query is opened before the columns and the output choice, so a failed read throws before
    // any output dialog.
    listado.PreparaConsulta();
    TIBDataGet& datos = *listado.Consulta;
    AsignaSentencia(datos, Sentencia(r));
    datos.open();
    const auto columna = [&](const char* campo, const char* titulo, TTipoPicture picture, int ancho) {
        listado.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), picture, ancho, false, false, true);
    };
    columna("Tipo", "T", tpSinPicture, 2);
    columna("Documento", "Docum.", tpSinPicture, 7);
    // At the narrower widths the date lost its year and ran into the document number.
    columna("Fecha", "Fecha", tpSinPicture, 8);
    columna("Codigo", "Código", tpSinPicture, 6);
    columna("Denominacion", "Denominacion", tpSinPicture, 20);
    columna("Articulo", "Articulo", tpSinPicture, 10);
    columna("NombreArt", "Nombre Articulo", tpSinPicture, 20);
    columna("Lote", "Lote", tpSinPicture, 20);
    columna("TotalUnidades", "Unid.", tpEuros, 8);
    listado.Empresa = TAp().NombreEmpresa;
    listado.Periodo = TAp().Periodo;
    listado.CondicionesA = CondicionesA;
    listado.CondicionesB = CondicionesB;
    listado.TituloListado = kTitulo;
    listado.TamanoLetra = 7;
    listado.OrientacionPapel = opPortrait;
    listado.Espacios = 1;
    listado.Cuadricula = false;
    // Cancelling leaves the opened query unprinted. Otherwise first() returns to the first row
    // before printing.
    if (!EligeSalida || !EligeSalida(listado)) return;
    datos.first();
    listado.Imprime();
}

}  // namespace ListadoLotesSoloCompras
