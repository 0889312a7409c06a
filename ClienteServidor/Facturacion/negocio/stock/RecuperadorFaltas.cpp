/*
 * Builds and writes shortage-recovery transfers between two warehouses. Lee runs PrRecuperador
 * with every range bound as a parameter. Propuesta only shows its rows; Recupera reads them again
 * and inserts one Traspases line per article whose units come out above 0, taking a series number
 * only when the first such line appears and none was given. PonHastaDefecto and Comprueba are
 * meant to run on the filter before either, and FechaTraspase gives the stored date.
 * PreparaListado builds the listing of one written transfer number in one period.
 */
#include "ClienteServidor/Facturacion/negocio/stock/RecuperadorFaltas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace RecuperadorFaltas {

namespace {

// Works on a copy: every '/' is removed and then the ends are trimmed, so "05/03" gives "0503" and
// "5/3" gives "53".
QString DiaMes(const QString& Fecha) {
    QString t = Fecha;
    return t.remove(QLatin1Char('/')).trimmed();
}

// Family and reference are compared trimmed and with null as '', so an empty lower bound still
// admits articles with no family or reference. Each row keeps only the article and the two
// quantities, in article order.
std::vector<TFilaRecuperador> Lee(fb::Transaction& t, const TFiltroRecuperador& f) {
    const QStringList sql{QStringLiteral("select * from PrRecuperador( :InOrigen, :InDestino, :InPeriodo )"),
                          QStringLiteral(" where Articulo >= :InArticuloD"),
                          QStringLiteral("   and Articulo <= :InArticuloH"),
                          QStringLiteral("   and Coalesce( TrimM(Familia), '' ) >= :InFamiliaD"),
                          QStringLiteral("   and Coalesce( TrimM(Familia), '' ) <= :InFamiliaH"),
                          QStringLiteral("   and Coalesce( TrimM(Referencia), '' ) >= :InReferenciaD"),
                          QStringLiteral("   and Coalesce( TrimM(Referencia), '' ) <= :InReferenciaH"),
                          QStringLiteral("   and z(Proveedor) >= :InProveedorD"),
                          QStringLiteral("   and z(Proveedor) <= :InProveedorH"),
                          QStringLiteral(" order by Articulo")};
    const filas::Parametros p{{QStringLiteral("InOrigen"), fb::Value(f.Origen)},
                              {QStringLiteral("InDestino"), fb::Value(f.Destino)},
                              {QStringLiteral("InPeriodo"), fb::Value(f.Periodo)},
                              {QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD)},
                              {QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH)},
                              {QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD)},
                              {QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH)},
                              {QStringLiteral("InReferenciaD"), fb::Value(f.ReferenciaD)},
                              {QStringLiteral("InReferenciaH"), fb::Value(f.ReferenciaH)},
                              {QStringLiteral("InProveedorD"), fb::Value(f.ProveedorD)},
                              {QStringLiteral("InProveedorH"), fb::Value(f.ProveedorH)}};
    std::vector<TFilaRecuperador> v;
    for (const filas::Fila& r : filas::Consulta(t, sql, p))
        v.push_back({r.T("ARTICULO"), r.N("SOBRANORIGEN"), r.N("FALTANDESTINO")});
    return v;
}

}  // namespace

QString TextoAlmacenesIguales() { return QStringLiteral("Numero de Almacen Iguales ..."); }
QString TextoReviseDatos() { return QStringLiteral("Revise datos ..."); }
QString TextoErrorListado() { return QStringLiteral("Error Listando Traspases ..."); }

// Only bounds that are blank after trimming are replaced, and lower bounds are never touched; a
// negative supplier upper bound stays as it is.
void PonHastaDefecto(TFiltroRecuperador& f) {
    const QString z = QStringLiteral("ZZZZZZZZZZZZZZZ");
    for (QString* h : {&f.ArticuloH, &f.FamiliaH, &f.ReferenciaH})
        if (h->trimmed().isEmpty()) *h = z;
    if (f.ProveedorH == 0) f.ProveedorH = 99999;
}

// The day and month must be exactly four characters once slashes are removed, and the year is the
// period's. For example, "05/03" in period "2024" gives 5 March 2024, while "5/3" gives "53" and
// an invalid date. An impossible day such as "3102" also comes back invalid from QDate.
QDate FechaTraspase(const TFiltroRecuperador& f) {
    const QString t = DiaMes(f.Fecha);
    if (t.size() != 4) return {};
    bool okD = false, okM = false, okA = false;
    const int d = t.left(2).toInt(&okD), m = t.mid(2).toInt(&okM), a = f.Periodo.toInt(&okA);
    if (!okD || !okM || !okA) return {};
    return QDate(a, m, d);
}

// Equal warehouses are checked first, so that message wins even when the series or date is also
// wrong.
QString Comprueba(const TFiltroRecuperador& f) {
    if (f.Origen == f.Destino) return TextoAlmacenesIguales();
    if (f.Serie.trimmed().isEmpty() || DiaMes(f.Fecha).isEmpty() || !FechaTraspase(f).isValid()) return TextoReviseDatos();
    return {};
}

// For example, a surplus of 8 and a shortage of 5 give 5, while a surplus of 3 and a shortage of 5
// give 3. A surplus or shortage of 0 or below gives 0, and the row is then skipped by Recupera.
double Unidades(double SobranOrigen, double FaltanDestino) {
    if (SobranOrigen <= 0 || FaltanDestino <= 0) return 0;
    return SobranOrigen < FaltanDestino ? SobranOrigen : FaltanDestino;
}

// Reads within a transaction of its own that is never committed here; nothing is written.
std::vector<TFilaRecuperador> Propuesta(fb::Attachment& Db, const TFiltroRecuperador& f) {
    fb::TransactionGuard t(Db);
    return Lee(t.transaction(), f);
}

// The rows are read again in the same transaction as the inserts, so the lines written follow the
// procedure at writing time, not a proposal shown earlier. The caller's number is changed only
// after the commit.
int Recupera(fb::Attachment& Db, const TFiltroRecuperador& f, QString& NumeroTraspase) {
    fb::TransactionGuard t(Db);
    const std::vector<TFilaRecuperador> filas = Lee(t.transaction(), f);
    QString numero = NumeroTraspase;
    fb::Statement nombre(&Db, &t.transaction());
    nombre.setSql(QStringLiteral("select Denominacion from Articulos where CodigoArticulos = :InArticulo"));
    fb::Statement s(&Db, &t.transaction());
    s.setSql(QStringList{
        QStringLiteral("insert into Traspases( Primario, Traspase, Articulo, Denominacion, Origen, Destino, Unidades,"),
        QStringLiteral("                       Fecha, FechaTraspase, UpUsuario, Periodo )"),
        QStringLiteral("values( Gen_ID( GeTraspases, 1 ), :InTraspase, :InArticulo, :InDenominacion, :InOrigen, :InDestino,"),
        QStringLiteral("        :InUnidades, :InFecha, :InFechaTraspase, null, :InPeriodo )")});
    const QDate fecha = FechaTraspase(f);
    // Counts only inserted lines. When no row has units above 0, no number is taken,
    // NumeroTraspase keeps its value, and 0 is returned.
    int escritas = 0;
    for (const TFilaRecuperador& r : filas) {
        const double u = Unidades(r.SobranOrigen, r.FaltanDestino);
        if (u <= 0) continue;
        // The number is taken once, inside the writing transaction: the next after the last of the
        // series' first character. All later lines, and later runs given this number back, reuse
        // it.
        if (numero.isEmpty()) {
            const auto c = NumeracionSeries::DeDocumento(NumeracionSeries::Documento::Traspase, f.Periodo);
            const QString serie = f.Serie.trimmed().left(1);
            numero = NumeracionSeries::TomaNumero(
                Db, t.transaction(), c,
                FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(Db, t.transaction(), c, serie)));
        }
        nombre.param(QStringLiteral("InArticulo")).setString(r.Articulo);
        nombre.execQuery();
        // An article missing from Articulos, or with a null name, is written with an empty
        // Denominacion.
        const QString denominacion = nombre.eof() || nombre.field(0).isNull() ? QString() : nombre.field(0).asString();
        nombre.close();
        s.param(QStringLiteral("InTraspase")).setString(numero);
        s.param(QStringLiteral("InArticulo")).setString(r.Articulo);
        s.param(QStringLiteral("InDenominacion")).setString(denominacion);
        s.param(QStringLiteral("InOrigen")).setValue(fb::Value(f.Origen));
        s.param(QStringLiteral("InDestino")).setValue(fb::Value(f.Destino));
        s.param(QStringLiteral("InUnidades")).setDouble(u);
        // Fecha holds the full date, and FechaTraspase holds the typed day and month without
        // slashes.
        s.param(QStringLiteral("InFecha")).setValue(fb::Value(fecha));
        s.param(QStringLiteral("InFechaTraspase")).setString(DiaMes(f.Fecha));
        s.param(QStringLiteral("InPeriodo")).setString(f.Periodo);
        s.execQuery();
        s.close();
        ++escritas;
    }
    t.commit();
    NumeroTraspase = numero;
    return escritas;
}

// The warehouse names come from joining Almacenes twice, once for origin and once for destination.
// Only lines whose two warehouse codes exist are listed.
void PreparaListado(IBQReportGet& l, fb::Attachment& Db, const QString& NumeroTraspase, const QString& Periodo,
                    const QString& Empresa) {
    SentenciaSQL s;
    s << QStringLiteral("select T.Primario, T.Traspase, T.Fecha, T.Articulo, T.Denominacion, T.Origen, ")
      << QStringLiteral("       T.Destino, T.Unidades, T.UpUsuario, T.UpStamp, T.FechaTraspase, T.Parada, O.Denominacion as NombreOrigen,")
      << QStringLiteral("       D.Denominacion as NombreDestino from Traspases T, Almacenes O, Almacenes D")
      << QStringLiteral("where Primario is not null")
      << QStringLiteral("  and T.Origen = O.CodigoAlmacenes and T.Destino = D.CodigoAlmacenes")
      << QStringLiteral("  and T.Traspase = :InTraspase") << QStringLiteral("  and T.Periodo = :InPeriodo")
      << QStringLiteral("Order By Traspase, Primario");
    s.Parametro(QStringLiteral("InTraspase"), fb::Value(NumeroTraspase));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    ConsultaListado::Prepara(l, Db, s);
    // The date of the heading is the first line's.
    QString fecha;
    {
        // The heading date is read in a separate transaction. With no lines or a null date it
        // stays empty, and otherwise it is shown as dd/MM/yy.
        fb::TransactionGuard t(Db);
        const auto f = filas::Consulta(t.transaction(),
                                       {QStringLiteral("select first 1 Fecha from Traspases"),
                                        QStringLiteral(" where Traspase = :InTraspase and Periodo = :InPeriodo"),
                                        QStringLiteral(" order by Primario")},
                                       {{QStringLiteral("InTraspase"), fb::Value(NumeroTraspase)},
                                        {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
        if (!f.empty() && !f.front().V("FECHA").isNull())
            fecha = f.front().V("FECHA").asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
    }
    // The columns are cleared first, so a listing object used again does not keep earlier columns.
    l.GetCamposReport.Clear();
    l.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 30, false, false, true);
    l.AnadeColumna(QStringLiteral("Origen"), QStringLiteral("Cod."), tpEntero, 5, false, false, true);
    l.AnadeColumna(QStringLiteral("NombreOrigen"), QStringLiteral("Origen"), tpSinPicture, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Destino"), QStringLiteral("Des."), tpEntero, 5, false, false, true);
    l.AnadeColumna(QStringLiteral("NombreDestino"), QStringLiteral("Destino"), tpSinPicture, 15, false, false, true);
    l.AnadeColumna(QStringLiteral("Unidades"), QStringLiteral("Unidades"), tpEuros, 12, false, true, true);
    l.TituloListado = QStringLiteral("LISTADO TRASPASES");
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.CondicionesA = QStringList{QStringLiteral("Traspase: "), NumeroTraspase, QStringLiteral("De Fecha: "), fecha};
    l.CondicionesB.clear();
}

}  // namespace RecuperadorFaltas
