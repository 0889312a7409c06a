/*
 * Reads the daily closing statistics from the sales tables in transactions that are rolled back,
 * since nothing is written. ConsultaArticulos builds a bound statement that EstadisticaArticulos
 * runs, giving one summary row per article, description and price. Comidas sums each till's ticket
 * totals grouped by the first two characters of the hour. It sends each group's hour through
 * Clasifica and adds the amount to that period's total.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaCierre.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Each day is bound as that date at 00:00. The equality tests in the queries therefore match only
// stored values at exactly that time.
fb::Value fecha(const QDate& d) { return fb::Value(QDateTime(d, QTime(0, 0))); }
using filas::Numero;

}  // namespace

PeriodoComida EstadisticaCierre::Clasifica(const QString& Hora) {
    // Hours are kept without a leading zero: below ten the second character is ":".
    const QString h = Hora.left(2).trimmed();
    if (h.isEmpty()) return PeriodoComida::Comida;
    bool ok = false;
    // Hours are kept without a leading zero, so the first two characters can be "9:" or "13". For
    // "9:" the second character is ":", so only "9" is read, giving 9 and Almuerzo. "13" reads as
    // 13, giving Comida. A one-character text such as "9" (from "9 " trimmed) also reads as 9.
    const int hora = (h.size() == 2 && h[1] == QLatin1Char(':')) ? h.left(1).toInt(&ok) : h.toInt(&ok);
    // Ninguno covers non-numeric text such as "ab" and numbers outside 0–23. Comidas drops these
    // amounts.
    if (!ok || hora < 0 || hora > 23) return PeriodoComida::Ninguno;
    if (hora >= 6 && hora <= 12) return PeriodoComida::Almuerzo;
    if (hora >= 13 && hora <= 17) return PeriodoComida::Comida;
    // This covers 18–23 and also 0–5, so sales after midnight count as Cena.
    return PeriodoComida::Cena;
}

// IvaIncluido switches both the price column and the summed amount (Total or Importe). The group
// by has to use the same price column. An article sold at two prices therefore gives two rows.
SentenciaSQL EstadisticaCierre::ConsultaArticulos(const QDate& Dia, bool IvaIncluido) {
    SentenciaSQL s;
    s << QStringLiteral("select LV.Articulo, LV.Denominacion,");
    if (IvaIncluido)
        s << QStringLiteral(
            "       Round( sum( LV.TotalUnidades ), 2 ) as TotalUnidades, Round( LV.PrecioIvaIncluido, 2 ) "
            "as Precio, Round( sum( LV.Total ), 2 ) as Importe");
    else
        s << QStringLiteral(
            "       Round( sum( LV.TotalUnidades ), 2 ) as TotalUnidades, Round( LV.Precio, 2 ) as Precio, "
            "Round( sum( LV.Importe ), 2 ) as Importe");
    // A line counts when any one of its header's three dates is the day. Because this is a single
    // OR on each joined row, each line is counted once. CONTAINING is case-insensitive in
    // Firebird, so any line whose description holds these words is dropped, including the "de
    // Fecha" lines of credits written by FacturacionTickets.
    s << QStringLiteral("  from CabVentas CV, LinVentas LV") << QStringLiteral(" where CV.Documento = LV.Documento")
      << QStringLiteral("   and ( CV.FechaTic = :InFecha1 or") << QStringLiteral("         CV.FechaFra = :InFecha2 or")
      << QStringLiteral("         CV.FechaAlb = :InFecha3 )")
      << QStringLiteral("   and LV.Denominacion not containing 'Ticket'")
      << QStringLiteral("   and LV.Denominacion not containing 'Factura'")
      << QStringLiteral("   and LV.Denominacion not containing 'Albaran'")
      << QStringLiteral("   and LV.Denominacion not containing 'de Fecha'");
    s << (IvaIncluido ? QStringLiteral("   group by LV.Articulo, LV.Denominacion, LV.PrecioIvaIncluido")
                      : QStringLiteral("   group by LV.Articulo, LV.Denominacion, LV.Precio "));
    s << QStringLiteral("  order by LV.Denominacion");
    // Three distinct parameter names, one per OR branch, all get the same date.
    s.Parametro(QStringLiteral("InFecha1"), fecha(Dia));
    s.Parametro(QStringLiteral("InFecha2"), fecha(Dia));
    s.Parametro(QStringLiteral("InFecha3"), fecha(Dia));
    return s;
}

std::vector<FilaEstadisticaArticulo> EstadisticaCierre::EstadisticaArticulos(const QDate& Dia, bool IvaIncluido) {
    fb::TransactionGuard t(db_);
    fb::Statement q(&db_, &t.transaction());
    AsignaSentencia(q, ConsultaArticulos(Dia, IvaIncluido));
    std::vector<FilaEstadisticaArticulo> filas;
    // Fields are read by position, in the order of the select: article, description, units, price,
    // amount.
    for (q.execQuery(); !q.eof(); q.next())
        filas.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), Numero(q.field(2)),
                         Numero(q.field(3)), Numero(q.field(4))});
    q.close();
    t.rollback();
    return filas;
}

ComidasDia EstadisticaCierre::Comidas(const QDate& Dia, int Caja) {
    ComidasDia totales;
    fb::TransactionGuard t(db_);
    fb::Statement q(&db_, &t.transaction());
    // Only documents with the ticket date on that day and the given till are counted. Groups such
    // as "9:" and "9 " come back as separate rows, but both land in the same period and are summed
    // there.
    q.setSql(QStringList{
        QStringLiteral(
            "select substring( CV.Hora from 1 for 2 ) as Hora, Sum( TV.TotalIvaIncluido ) as TotalIvaIncluido "),
        QStringLiteral("  from CabVentas CV, TotVentas TV"), QStringLiteral(" where CV.Documento = TV.Documento "),
        QStringLiteral("   and CV.FechaTic = :InFechaTic"), QStringLiteral("   and CV.Caja = :InCaja"),
        QStringLiteral(" group by substring( CV.Hora from 1 for 2 )")});
    q.param(QStringLiteral("InFechaTic")).setValue(fecha(Dia));
    q.param(QStringLiteral("InCaja")).setInteger(Caja);
    for (q.execQuery(); !q.eof(); q.next()) {
        const double importe = Numero(q.field(1));
        switch (Clasifica(q.field(0).asString())) {
            case PeriodoComida::Almuerzo:
                // The running total is rounded to 2 decimals after each group is added.
                totales.Almuerzo = TIBFunciones::Redondea(totales.Almuerzo + importe, 2);
                break;
            case PeriodoComida::Comida: totales.Comida = TIBFunciones::Redondea(totales.Comida + importe, 2); break;
            case PeriodoComida::Cena: totales.Cena = TIBFunciones::Redondea(totales.Cena + importe, 2); break;
            // Amounts in Ninguno are discarded, so the three totals can add up to less than the
            // till's day.
            case PeriodoComida::Ninguno: break;
        }
    }
    q.close();
    t.rollback();
    return totales;
}
