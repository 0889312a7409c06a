/*
 * Builds and prints the serial-number trace. Sentencia chains the eight branches of kRamas into
 * one UNION, each built by SubSelect with its own numbered parameter names. Lista opens that
 * statement on a listing and sets its columns and page options. It then lets the caller pick the
 * output and prints from the first row. TextoNumeroSerie recomputes the serial column's printed
 * value row by row.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ListadoNumerosSerie.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ListadoNumerosSerie {

const QString kTitulo = QStringLiteral("LISTADO NUMEROS SERIE");

namespace {

// Each combination of fields picks the tables, the number and date columns and the serial column
// of one sub-select.
struct Rama {
    bool Ventas;
    bool Facturado;     // invoice (sales) or entry number (purchases) not blank
    const char* Serie;  // the column the serial range applies to
};

// The eight branches, in their numbering.
constexpr Rama kRamas[8] = {
    {true, false, "LV.NumeroSerie"},   {true, false, "TrimM( LV.Texto )"}, {true, true, "LV.NumeroSerie"},
    {true, true, "TrimM( LV.Texto )"}, {false, false, "LC.NumeroSerie"},   {false, true, "LC.NumeroSerie"},
    {false, false, "LC.Texto"},        {false, true, "LC.Texto"},
};

// Ventas picks CabVentas/LinVentas and Factura, otherwise CabCompras/LinCompras and Entrada.
// Facturado picks FechaFra and compares TrimM of that number with '' by <>; otherwise it picks
// FechaAlb and compares by =.
void SubSelect(SentenciaSQL& s, int n, const Rama& r, const Rangos& g) {
    const QString cab = r.Ventas ? QStringLiteral("CV") : QStringLiteral("CC");
    const QString lin = r.Ventas ? QStringLiteral("LV") : QStringLiteral("LC");
    const QString numero = r.Ventas ? cab + QStringLiteral(".Factura") : cab + QStringLiteral(".Entrada");
    const QString fecha = cab + (r.Facturado ? QStringLiteral(".FechaFra") : QStringLiteral(".FechaAlb"));
    // The branch number suffixes every parameter, so branch 3 uses :InArticulo3D and :InArticulo3H
    // and the eight sets never share a name.
    const QString sufijo = QString::number(n);
    const auto p = [&](const char* nombre, const char* lado) {
        return QStringLiteral(":In%1%2%3").arg(QLatin1String(nombre), sufijo, QLatin1String(lado));
    };
    // Every branch but the first is preceded by union, which also drops rows duplicated across
    // branches.
    if (n > 1) s << QStringLiteral("union");
    s << QStringLiteral("select %1.NumeroSerie, %1.Texto, %1.Articulo, %1.Denominacion as NombreArt,").arg(lin)
      << QStringLiteral("       %1.TotalUnidades, '%2' as Tipo, %3 as Fecha,")
             .arg(lin, r.Ventas ? QStringLiteral("V") : QStringLiteral("C"), fecha)
      << QStringLiteral("       %1.Codigo, %1.Denominacion, %1.Albaran, %2 as Factura").arg(cab, numero)
      << (r.Ventas ? QStringLiteral("  from CabVentas CV, LinVentas LV")
                   : QStringLiteral("  from CabCompras CC, LinCompras LC"))
      << QStringLiteral(" where %1.Documento = %2.Documento").arg(cab, lin)
      << QStringLiteral("   and TrimM( %1 ) %2 ''")
             .arg(numero, r.Facturado ? QStringLiteral("<>") : QStringLiteral("="))
      << QStringLiteral("   and %1.Articulo >= %2 and %1.Articulo <= %3")
             .arg(lin, p("Articulo", "D"), p("Articulo", "H"))
      << QStringLiteral("   and %1 >= %2 and %1 <= %3").arg(fecha, p("Fecha", "D"), p("Fecha", "H"))
      << QStringLiteral("   and %1.Codigo >= %2 and %1.Codigo <= %3").arg(cab, p("Codigo", "D"), p("Codigo", "H"))
      << QStringLiteral("   and %1 >= %2 and %1 <= %3")
             .arg(QLatin1String(r.Serie), p("NumeroSerie", "D"), p("NumeroSerie", "H"));
    // The same names without the leading colon, for binding. Both lambdas must build identical
    // names.
    const auto nombre = [&](const char* campo, const char* lado) {
        return QStringLiteral("In%1%2%3").arg(QLatin1String(campo), sufijo, QLatin1String(lado));
    };
    s.Parametro(nombre("Articulo", "D"), g.ArticuloD).Parametro(nombre("Articulo", "H"), g.ArticuloH);
    s.Parametro(nombre("Fecha", "D"), g.FechaD).Parametro(nombre("Fecha", "H"), g.FechaH);
    // Sales branches range the header's Codigo over customers, purchase branches over suppliers.
    s.Parametro(nombre("Codigo", "D"), r.Ventas ? g.ClienteD : g.ProveedorD)
        .Parametro(nombre("Codigo", "H"), r.Ventas ? g.ClienteH : g.ProveedorH);
    s.Parametro(nombre("NumeroSerie", "D"), g.NumeroSerieD).Parametro(nombre("NumeroSerie", "H"), g.NumeroSerieH);
}

void Columna(IBQReportGet& l, const char* campo, const QString& titulo, TTipoPicture picture, int ancho) {
    l.AnadeColumna(QString::fromLatin1(campo), titulo, picture, ancho, false, false, true);
}

}  // namespace

SentenciaSQL Sentencia(const Rangos& r) {
    SentenciaSQL s;
    // Branches are numbered 1 to 8, so their parameters carry the suffixes 1 to 8.
    for (int n = 0; n < 8; ++n) SubSelect(s, n + 1, kRamas[n], r);
    s << QStringLiteral("order by 6");
    return s;
}

QString TextoNumeroSerie(const QString& Tipo, const QString& Texto, const QString& NumeroSerie, const QString& Desde,
                         const QString& Hasta) {
    // A sales line was found by its trimmed text: compared untrimmed, one typed with spaces around
    // would show its empty serial field instead.
    const QString t = Tipo.trimmed() == QLatin1String("V") ? Texto.trimmed() : Texto;
    // The range is inclusive and compared by character codes. With Desde "A100" and Hasta "A200",
    // the text "A150" prints itself, while "B1" prints the serial field instead.
    if (QString::compare(t, Desde, Qt::CaseSensitive) >= 0 && QString::compare(t, Hasta, Qt::CaseSensitive) <= 0)
        return t;
    return NumeroSerie;
}

void Lista(ModulosDatos& Modulos, const Rangos& r, const Condiciones& c,
           const std::function<bool(IBQReportGet&)>& EligeSalida) {
    const TRegistroAp& ap = Modulos.Ap();
    IBQReportGet listado;
    listado.PonBaseDatos(&Modulos.DMFactu().DataFactu);
    listado.DataBase = QStringLiteral("DataFactu");
    listado.PreparaConsulta();
    TIBDataGet& datos = *listado.Consulta;
    AsignaSentencia(datos, Sentencia(r));
    // Opened before the columns are set and before the output is chosen, so a failed read throws
    // before anything is asked.
    datos.open();
    Columna(listado, "Tipo", QStringLiteral("T"), tpSinPicture, 1);
    Columna(listado, "Albaran", QStringLiteral("Albaran"), tpSinPicture, 8);
    Columna(listado, "Factura", QStringLiteral("Factura"), tpSinPicture, 8);
    Columna(listado, "Fecha", QStringLiteral("Fecha"), tpDate, 8);
    Columna(listado, "Codigo", QStringLiteral("Cód."), tpEntero, 5);
    Columna(listado, "Denominacion", QStringLiteral("Denominación"), tpSinPicture, 20);
    Columna(listado, "Articulo", QStringLiteral("Articulo"), tpSinPicture, 15);
    Columna(listado, "NombreArt", QStringLiteral("Nombre Articulo"), tpSinPicture, 20);
    Columna(listado, "NumeroSerie", QStringLiteral("Número Serie"), tpSinPicture, 20);
    Columna(listado, "TotalUnidades", QStringLiteral("U."), tpEntero, 2);
    // Only the NumeroSerie column gets a painter. It reads Tipo, Texto and NumeroSerie from the
    // dataset's current row, so it relies on painting happening while that row is current. r is
    // captured by value; datos is captured by reference, and printing finishes inside Lista while
    // it still exists.
    for (auto& col : listado.GetCamposReport)
        if (col->ListaCampos == QLatin1String("NumeroSerie"))
            col->AlPintar = [&datos, r](QObject*, const QString&, QString& valor) {
                valor = TextoNumeroSerie(datos.fieldByName(QStringLiteral("Tipo")).asString(),
                                         datos.fieldByName(QStringLiteral("Texto")).asString(),
                                         datos.fieldByName(QStringLiteral("NumeroSerie")).asString(), r.NumeroSerieD,
                                         r.NumeroSerieH);
            };
    listado.TituloListado = kTitulo;
    listado.Empresa = ap.NombreEmpresa;
    listado.Periodo = ap.Periodo;
    listado.CondicionesA = c.A;
    listado.CondicionesB = c.B;
    listado.TamanoLetra = 7;
    listado.OrientacionPapel = opPortrait;
    listado.Espacios = 1;
    listado.Cuadricula = false;
    listado.Pijama = false;
    listado.TipoImpresora = tiWindows;
    // An unset EligeSalida cancels as well, so nothing prints without an output choice.
    if (!EligeSalida || !EligeSalida(listado)) return;
    // The dataset was opened before the output choice; it is rewound so that printing starts at
    // the first row.
    datos.first();
    listado.Imprime();
    // Only a graphic output is then sent on to the user's terminal.
    if (listado.EsGrafico()) Modulos.DMProcesos().EnviaImpresionTerminal(ap.CodigoUsuario);
}

QStringList SelectBusqueda() {
    // :InValor1 is the only parameter and is left for the caller to bind. The containing condition
    // matches the typed text anywhere in the serial.
    return {QStringLiteral("select NumeroSerie, Articulo, Denominacion, Texto from LinCompras"),
            QStringLiteral(" where Primario <> 0 "), QStringLiteral("   and NumeroSerie containing :InValor1"),
            QStringLiteral("   and TrimM( NumeroSerie ) <> '' ")};
}

}  // namespace ListadoNumerosSerie
