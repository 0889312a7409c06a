/*
 * Turns stock-listing date fields into slashed date texts: a day and month completed with the
 * period's year, or a full date typed with or without slashes.
 */
#include "ClienteServidor/Facturacion/negocio/stock/FechasListadosStock.h"

#include "IBObjetos/core/FuncionesFechas.h"

namespace FechasListadosStock {

namespace {

QString SinBarras(const QString& t) {
    QString s = t;
    s.remove(QLatin1Char('/'));
    return s.trimmed();
}

}  // namespace

QString DiaMesPeriodo(const QString& DiaMes, const QString& Periodo, bool Hasta) {
    QString dm = SinBarras(DiaMes);
    if (dm.isEmpty()) dm = Hasta ? QStringLiteral("3112") : QStringLiteral("0101");
    // Only the first four digits are kept as the day and month, and the year is the period's last
    // two characters, so "1503" with "2026" gives "15/03/26".
    return FuncionesFechas::PonBarrasFecha(dm.left(4)) + QLatin1Char('/') + Periodo.trimmed().right(2);
}

QString FechaCompleta(const QString& Texto) {
    const QString s = SinBarras(Texto);
    return s.isEmpty() ? QString() : FuncionesFechas::PonBarrasFecha(s);
}

}  // namespace FechasListadosStock
