/*
 * Reads the diners per day for one month of a period, and works out the comparison month and the
 * weekend days. Consulta takes the day from characters 1–2 of FechaDocumento and the month from
 * characters 3–4. Diarios runs that statement and stores each day's sum at index day − 1.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaComensales.h"

#include <QDate>

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Pads the month to two digits: 3 gives "03" and 12 gives "012", then right(2) makes it "12".
QString dosDigitos(int mes) { return (QStringLiteral("0") + QString::number(mes)).right(2); }

}  // namespace

MesComensales EstadisticaComensales::MesComparativo(int Mes, const QString& Periodo,
                                                    ComparativoComensales Comparativo) {
    if (Comparativo == ComparativoComensales::AnoAnterior) return {FuncionesFechas::AnoAnterior(Periodo), Mes};
    if (Mes > 1) return {Periodo, Mes - 1};
    // For January the month before is December of the previous period.
    return {FuncionesFechas::AnoAnterior(Periodo), 12};
}

SentenciaSQL EstadisticaComensales::Consulta(const MesComensales& Mes) {
    SentenciaSQL s;
    s << QStringLiteral("select substring( FechaDocumento from 1 for 2 ) as Dia,")
      << QStringLiteral("       sum( Comensales ) as Importe from CabVentas")
      << QStringLiteral(" where Periodo = :InPeriodo") << QStringLiteral("   and substring( FechaDocumento from 3 for 2 ) = :InMes")
      << QStringLiteral(" group by 1");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Mes.Periodo));
    s.Parametro(QStringLiteral("InMes"), fb::Value(dosDigitos(Mes.Mes)));
    return s;
}

bool EstadisticaComensales::FinDeSemana(const MesComensales& Mes, int Dia) {
    bool ok = false;
    const int ano = Mes.Periodo.trimmed().toInt(&ok);
    if (!ok) return false;
    // Periodo has to parse as the year. A day the month lacks, such as 31 April, gives an invalid
    // date and returns false. Saturday is 6 and Sunday is 7.
    const QDate fecha(ano, Mes.Mes, Dia);
    return fecha.isValid() && fecha.dayOfWeek() >= 6;
}

ComensalesDiarios EstadisticaComensales::Diarios(const MesComensales& Mes) {
    ComensalesDiarios dias;
    if (Mes.Periodo.trimmed().isEmpty()) return dias;
    fb::Transaction tr(&db_);
    fb::TransactionGuard lectura(tr);
    fb::Statement st(&db_, &tr);
    AsignaSentencia(st, Consulta(Mes));
    for (st.execQuery(); !st.eof(); st.next()) {
        bool ok = false;
        const int dia = st.field(0).asString().trimmed().toInt(&ok);
        if (!ok || dia < 1 || dia > 31) continue;
        // A null sum is stored as 0. This is different from a day without rows, which stays
        // without a value.
        dias[dia - 1] = st.field(1).isNull() ? 0.0 : st.field(1).asDouble();
    }
    lectura.commit();
    return dias;
}
