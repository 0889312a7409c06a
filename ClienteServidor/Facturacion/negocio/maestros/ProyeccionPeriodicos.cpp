/*
 * Builds the yearly projection listing of periodic invoices. Sentencia groups the procedure's rows
 * per customer, summing each month. PreparaListado sets the columns over Fuente in print order,
 * widens the line to fit them, and installs a paint hook. The hook replaces what the Total column
 * paints with TotalFila of the current row. kMeses and kTitulos are parallel: index m gives both
 * the field and the title of one month.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ProyeccionPeriodicos.h"

#include <array>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ProyeccionPeriodicos {

namespace {

// Same order as kTitulos. TotalFila also sums over this array, so adding a field here changes the
// printed total.
constexpr std::array<const char*, 12> kMeses = {"ExEnero",      "ExFebrero", "ExMarzo",     "ExAbril",
                                                "ExMayo",       "ExJunio",   "ExJulio",     "ExAgosto",
                                                "ExSeptiembre", "ExOctubre", "ExNoviembre", "ExDiciembre"};
constexpr std::array<const char*, 12> kTitulos = {"Ene.", "Feb.", "Mar.", "Abr.", "May.", "Jun.",
                                                  "Jul.", "Ago.", "Sep.", "Oct.", "Nov.", "Dic."};

// Each call appends one column, so the order of calls is the order printed. A width of 0 is stored
// as it is.
void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho = 0) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = &f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
}

}  // namespace

SentenciaSQL Sentencia(const QString& Periodo) {
    SentenciaSQL s;
    // ExArticulo is not grouped, so each customer shows only its highest article.
    s << QStringLiteral("select ExCliente, ExDenominacion, Max(ExArticulo) as ExArticulo, ")
      << QStringLiteral("       sum(ExEnero) as ExEnero, sum(ExFebrero) as ExFebrero, ")
      << QStringLiteral("       sum(ExMarzo) as ExMarzo, sum(ExAbril) as ExAbril, ")
      << QStringLiteral("       sum(ExMayo) as ExMayo, sum(ExJunio) as ExJunio, ")
      << QStringLiteral("       sum(ExJulio) as ExJulio, sum(ExAgosto) as ExAgosto, ")
      << QStringLiteral("       sum(ExSeptiembre) as ExSeptiembre, sum(ExOctubre) as ExOctubre, ")
      << QStringLiteral("       sum(ExNoviembre) as ExNoviembre, sum(ExDiciembre) as ExDiciembre,")
      << QStringLiteral("       sum(ExTotal) as ExTotal")
      << QStringLiteral("  from PrProyeccionPeriodicos( :InPeriodo )")
      << QStringLiteral(" group by ExCliente, ExDenominacion");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return s;
}

void PreparaListado(IBQReportGet& Listado, FuenteDatos& Fuente) {
    Listado.DataSource = &Fuente;
    // The list is cleared first, so a second call rebuilds the columns instead of doubling them.
    Listado.GetCamposReport.Clear();
    Columna(Listado, Fuente, QStringLiteral("Excliente"), QStringLiteral("Cliente"), tpEntero, 5);
    Columna(Listado, Fuente, QStringLiteral("Exdenominacion"), QStringLiteral("Denominación"), tpSinPicture, 30);
    for (size_t m = 0; m < kMeses.size(); ++m)
        Columna(Listado, Fuente, QString::fromLatin1(kMeses[m]), QString::fromLatin1(kTitulos[m]), tpEuros, 8);
    // A whole number: what is painted there is the rounded sum.
    Columna(Listado, Fuente, QStringLiteral("ExTotal"), QStringLiteral("Total"), tpEntero, 8);
    Listado.TipoSalidaImpresora = tsImpresora;
    Listado.OrientacionPapel = opPortrait;
    Listado.TamanoLetra = 7;
    // Fifteen columns do not fit the default line: the line takes them all, with room for the
    // titles wider than their column at the edges, and the small letter keeps them on the page.
    int ancho = 4;
    for (const auto& c : Listado.GetCamposReport) ancho += c->Ancho + 1;
    if (ancho > Listado.PAnchoTotal) Listado.PAnchoTotal = static_cast<quint16>(ancho);
    // The hook keeps a reference to Fuente, so Fuente must outlive every print made with this
    // listing. Columns other than Total are painted untouched.
    Listado.AlPintarCadaCampo = [&Fuente](QObject*, const QString& Titulo, QString& Valor) {
        if (Titulo.compare(QStringLiteral("Total"), Qt::CaseInsensitive) != 0) return;
        // With no active or non-empty data set, the value painted is left as it came.
        if (const fb::DataSet* d = Fuente.dataSet(); d && d->active() && !d->isEmpty()) Valor = TotalFila(*d);
    };
}

// A month field missing from the row is skipped rather than counted as an error. The sum is
// rounded once, at the end, not month by month.
QString TotalFila(const fb::DataSet& Fila) {
    double suma = 0;
    for (const char* mes : kMeses)
        if (const fb::Field* f = Fila.findField(QString::fromLatin1(mes))) suma += f->asFloat();
    return QString::number(FuncionesTexto::RedondeaEntero(suma));
}

}  // namespace ProyeccionPeriodicos
