/*
 * Carries out the stock-count runs: zeroing negative stocks, zeroing every stock, listing a
 * count's inventory, and carrying a count into the next period's starting figures, along with the
 * confirmation texts shown to the user. Both zeroing runs gather their lines inside one
 * TransactionGuard. Escribe then takes a single number of series "0" and inserts one RegulaStocks
 * row per line on that same transaction, and the commit comes only after every row is written. The
 * inventory prepares a report over its own query, and the carry-over is left to a stored
 * procedure.
 */
#include "ClienteServidor/Facturacion/negocio/stock/OperacionesRegulaStocks.h"

#include <vector>
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace OperacionesRegulaStocks {

namespace {

// One line to zero, with warehouse 0 for the global stock, 1 for the negatives run, or the
// MultiAlmacen warehouse. Actuales holds the current units.
struct TLineaCero {
    QString Articulo, Denominacion;
    qint32 Almacen = 0;
    double Actuales = 0;
};

// The next number of series "0" in the period, taken in the writing transaction.
QString Documento(fb::Attachment& db, fb::Transaction& t, const QString& Periodo) {
    // Series "0" of the regulation column is fixed here. The last number is read and the successor
    // claimed on the same transaction t.
    const auto c = NumeracionSeries::DeDocumento(NumeracionSeries::Documento::Regulacion, Periodo);
    const QString siguiente = FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db, t, c, QStringLiteral("0")));
    return NumeracionSeries::TomaNumero(db, t, c, siguiente);
}

// An empty name is replaced by a fixed text, which Escribe then cuts to 50 characters.
QString Denominacion(const QString& d) { return d.isEmpty() ? QStringLiteral("Denominacion Vacia") : d; }

TResultadoCero Escribe(fb::Attachment& db, fb::Transaction& t, const TContextoRegula& c,
                       const std::vector<TLineaCero>& lineas, const QString& Explicacion, const QDate& Fecha) {
    TResultadoCero r;
    // With no lines no number is taken, so Documento stays empty and Lineas is 0.
    if (lineas.empty()) return r;
    // The number is taken once, before the first insert, and every line of the run shares it.
    r.Documento = Documento(db, t, c.Periodo);
    fb::Statement s(&db, &t);
    // Primario comes from the generator GeRegulaStocks, advanced once per inserted row.
    s.setSql(QStringList{
        QStringLiteral("insert into RegulaStocks( Primario, Almacen, Fecha, FechaRegulaStocks, Documento,"),
        QStringLiteral("                          Articulo, Denominacion, Explicacion, Movimiento, UpUsuario, Periodo, Actuales )"),
        QStringLiteral("values( Gen_ID( GeRegulaStocks, 1 ), :InAlmacen, :InFecha, :InFechaRegulaStocks, :InDocumento,"),
        QStringLiteral("                         :InArticulo, :InDenominacion, :InExplicacion, :InMovimiento, :InUpUsuario, :InPeriodo, :InActuales )")});
    for (const TLineaCero& l : lineas) {
        s.param(QStringLiteral("InAlmacen")).setValue(fb::Value(l.Almacen));
        s.param(QStringLiteral("InFecha")).setValue(fb::Value(Fecha));
        // Fecha receives the date parameter, while FechaRegulaStocks stores the working date as
        // "ddMM" text, so 5 March becomes "0503".
        s.param(QStringLiteral("InFechaRegulaStocks")).setString(c.Fecha.toString(QStringLiteral("ddMM")));
        s.param(QStringLiteral("InDocumento")).setString(r.Documento);
        s.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        s.param(QStringLiteral("InDenominacion")).setString(Denominacion(l.Denominacion).left(50));
        s.param(QStringLiteral("InExplicacion")).setString(Explicacion);
        // Movimiento is the negative of the current units, so a stock of -3.5 gets a movement of
        // 3.5 and 7 gets -7.
        s.param(QStringLiteral("InMovimiento")).setDouble(-l.Actuales);
        s.param(QStringLiteral("InUpUsuario")).setValue(fb::Value(c.Usuario));
        s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
        s.param(QStringLiteral("InActuales")).setDouble(l.Actuales);
        s.execQuery();
        // The statement is closed after each execution so it can run again with the next line's
        // parameters.
        s.close();
        ++r.Lineas;
    }
    return r;
}

// Reads the articles whose global units in the period are nonzero, with their name from Articulos,
// in code order; warehouse is 0 for each.
std::vector<TLineaCero> StockGlobal(fb::Transaction& t, const QString& Periodo) {
    std::vector<TLineaCero> v;
    for (const filas::Fila& f :
         filas::Consulta(t,
                         {QStringLiteral("select St.CodigoStocks, St.UnidadesA, Ar.Denominacion from Stocks St, Articulos Ar"),
                          QStringLiteral(" where St.Periodo = :InPeriodo"), QStringLiteral("   and z(St.UnidadesA) <> 0"),
                          QStringLiteral("   and St.CodigoStocks = Ar.CodigoArticulos"), QStringLiteral("order by CodigoStocks")},
                         {{QStringLiteral("InPeriodo"), fb::Value(Periodo)}}))
        v.push_back({f.T("CODIGOSTOCKS"), f.T("DENOMINACION"), 0, f.N("UNIDADESA")});
    return v;
}

}  // namespace

QString PreguntaCeroNegativos() { return QStringLiteral("Esta Ud. seguro de poner a 0 todos los Stocks NEGATIVOS ..."); }
QString PreguntaCeroTodos() { return QStringLiteral("Esta Ud. seguro de poner a 0 todos los Stocks ..."); }
QString TextoAcabado() { return QStringLiteral("Regula Stocks acabado Satisfactoriamente ..."); }
QString PreguntaInventario(const QString& Documento) {
    return QStringLiteral("Esta Ud. Seguro de Listar el Inventario de la Regularización de ") + Documento;
}
QString PreguntaIniciales(const QString& Documento) {
    return QStringLiteral("Esta Ud. Seguro de Ajustar Iniciales a partir del Documento ") + Documento;
}

TResultadoCero PonCeroNegativos(fb::Attachment& Db, const TContextoRegula& c) {
    fb::TransactionGuard t(Db);
    std::vector<TLineaCero> lineas;
    // The global stock decides, whatever the warehouse counters say.
    for (const filas::Fila& f : filas::Consulta(t.transaction(),
                                                {QStringLiteral("select ST.CodigoStocks, ST.UnidadesA, AR.Denominacion"),
                                                 QStringLiteral("  from Stocks ST, Articulos AR"),
                                                 QStringLiteral("  where St.Periodo = :InPeriodo"),
                                                 QStringLiteral("    and AR.CodigoArticulos = ST.CodigoStocks"),
                                                 QStringLiteral("    and Z(ST.UnidadesA) < 0"),
                                                 QStringLiteral("  order by ST.CodigoStocks")},
                                                {{QStringLiteral("InPeriodo"), fb::Value(c.Periodo)}}))
        lineas.push_back({f.T("CODIGOSTOCKS"), f.T("DENOMINACION"), 1, f.N("UNIDADESA")});
    // The working day and month in the period's year.
    QDate fecha(c.Periodo.toInt(), c.Fecha.month(), c.Fecha.day());
    // A working date with no counterpart in the period's year falls back to the working date
    // itself. For example, 29 February with period "2023" gives an invalid date, so c.Fecha is
    // used.
    if (!fecha.isValid()) fecha = c.Fecha;
    const TResultadoCero r =
        Escribe(Db, t.transaction(), c, lineas, QStringLiteral("Poner a Cero Todos los stocks NEGATIVOS"), fecha);
    // The commit comes after the number is taken and every line is inserted.
    t.commit();
    return r;
}

TResultadoCero PonCeroTodos(fb::Attachment& Db, const TContextoRegula& c) {
    fb::TransactionGuard t(Db);
    std::vector<TLineaCero> lineas;
    // With several warehouses, there is one line per article and warehouse with nonzero
    // MultiAlmacen units, and no recomputation.
    if (c.VariosAlmacenes) {
        for (const filas::Fila& f : filas::Consulta(
                 t.transaction(),
                 {QStringLiteral("select Mu.Articulo, Mu.Almacen, Mu.Actuales, Mu.DenominacionArticulo as Denominacion"),
                  QStringLiteral("  from MultiAlmacen Mu"), QStringLiteral(" where Mu.Periodo = :InPeriodo"),
                  QStringLiteral("   and Mu.Actuales <> 0"), QStringLiteral("order by Articulo, Almacen")},
                 {{QStringLiteral("InPeriodo"), fb::Value(c.Periodo)}}))
            lineas.push_back({f.T("ARTICULO"), f.T("DENOMINACION"), qint32(f.N("ALMACEN")), f.N("ACTUALES")});
    } else {
        // Every global figure recomputed first, then read again.
        fb::Statement p(&Db, &t.transaction());
        // prStockArticulo runs once for each article of the first read. The second read then keeps
        // only the figures that are still nonzero, so an article recomputed to 0 drops out. An
        // article that was zero on the first read is not recomputed.
        p.setSql(QStringLiteral("execute procedure prStockArticulo( :InArticulo, :InPeriodo )"));
        for (const TLineaCero& l : StockGlobal(t.transaction(), c.Periodo)) {
            p.param(QStringLiteral("InArticulo")).setString(l.Articulo);
            p.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
            p.execQuery();
            p.close();
        }
        lineas = StockGlobal(t.transaction(), c.Periodo);
    }
    // Unlike the negatives run, this run writes c.Fecha as given, without moving it into the
    // period's year.
    const TResultadoCero r = Escribe(Db, t.transaction(), c, lineas, QStringLiteral("Poner a Cero Todos los stocks"), c.Fecha);
    t.commit();
    return r;
}

void PreparaInventario(IBQReportGet& l, fb::Attachment& Db, const QString& Documento, const QString& Periodo,
                       const QString& Empresa, bool PorFamilia) {
    SentenciaSQL s;
    // By family, units and their value at the last purchase price are summed per family with the
    // family's name. Otherwise there is one row per article, ordered by code.
    if (PorFamilia) {
        s << QStringLiteral("select AR.Familia, TF.Denominacion, Sum( RS.Resultado ) as Actuales,")
          << QStringLiteral("       sum( RS.Resultado * ST.PrecioUltimaC ) as Importe")
          << QStringLiteral("  from RegulaStocks RS, Stocks ST, TarifasFamilia TF, Articulos AR");
    } else {
        s << QStringLiteral("select AR.Familia, RS.Articulo, RS.Denominacion, RS.Resultado as Actuales,")
          << QStringLiteral("       ST.PrecioUltimaC,  RS.Resultado * ST.PrecioUltimaC as Importe")
          << QStringLiteral("  from RegulaStocks RS, Stocks ST, Articulos AR");
    }
    // Each count row is joined to the stock row of the same period and article for PrecioUltimaC,
    // and to Articulos for the family.
    s << QStringLiteral(" where RS.Documento = :InDocumento") << QStringLiteral("   and RS.Periodo = :InPeriodo")
      << QStringLiteral("   and RS.Periodo = ST.Periodo") << QStringLiteral("   and RS.Articulo = ST.CodigoStocks")
      << QStringLiteral("   and RS.Articulo = AR.CodigoArticulos");
    if (PorFamilia) s << QStringLiteral("   and AR.Familia = TF.Familia");
    // Rows whose result is zero are left out of both forms.
    s << QStringLiteral("   and z( RS.Resultado ) <> 0");
    s << (PorFamilia ? QStringLiteral(" group by AR.Familia, TF.Denominacion") : QStringLiteral("  order by RS.Articulo"));
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    ConsultaListado::Prepara(l, Db, s);
    // The columns that Prepara left are cleared, and a fixed set is defined for each form.
    l.GetCamposReport.Clear();
    if (PorFamilia) {
        l.AnadeColumna(QStringLiteral("Familia"), QStringLiteral("Familia"), tpSinPicture, 20, false, false, true);
        l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 30, false, false, true);
        l.AnadeColumna(QStringLiteral("Actuales"), QStringLiteral("Actuales"), tpEuros, 10, false, false, true);
        l.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 10, false, true, true);
    } else {
        l.AnadeColumna(QStringLiteral("Familia"), QStringLiteral("Familia"), tpSinPicture, 10, false, false, true);
        l.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 20, false, false, true);
        l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 40, false, false, true);
        l.AnadeColumna(QStringLiteral("Actuales"), QStringLiteral("Unidades"), tpEuros, 10, false, true, true);
        l.AnadeColumna(QStringLiteral("PrecioUltimaC"), QStringLiteral("Precio"), tpEuros, 10, false, false, true);
        l.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 10, false, true, true);
    }
    l.TituloListado = QStringLiteral("LISTADO INVENTARIO");
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    // Both condition lists are emptied, because the listing takes only the document and period
    // parameters.
    l.CondicionesA.clear();
    l.CondicionesB.clear();
}

void AjustaInicialesSiguiente(fb::Attachment& Db, const QString& Periodo, const QString& Documento) {
    fb::TransactionGuard t(Db);
    SentenciaSQL s;
    s << QStringLiteral("execute procedure prInicialesDesdeRegula( :InActual,")
      << QStringLiteral("                                          :InNuevo,")
      << QStringLiteral("                                          :InDocumento )");
    s.Parametro(QStringLiteral("InActual"), fb::Value(Periodo));
    // The procedure receives the current period, the period FuncionesFechas::AnoSiguiente derives
    // from it, and the count document. It runs and commits in a transaction of its own.
    s.Parametro(QStringLiteral("InNuevo"), fb::Value(FuncionesFechas::AnoSiguiente(Periodo)));
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    EjecutaSentencia(Db, t.transaction(), s);
    t.commit();
}

}  // namespace OperacionesRegulaStocks
