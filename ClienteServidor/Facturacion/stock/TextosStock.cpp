/*
 * Shows and reads the quantities, day-month dates and whole numbers of the stock screens.
 * Quantities are rounded to four decimals, lose their trailing zeros and take a decimal comma, and
 * a zero integer shows as nothing.
 */
#include "ClienteServidor/Facturacion/stock/TextosStock.h"

#include "IBObjetos/core/FuncionesTexto.h"

namespace TextosStock {

QString Cantidad(double v) {
    if (v == 0) return QStringLiteral("0");
    // Example: 2.5 gives "2.5000", the loop trims it to "2.5" and it becomes "2,5"; 3 trims to
    // "3.", and the dot goes, leaving "3".
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

double LeeCantidad(const QString& t) { return FuncionesTexto::TextoToReal(t); }

QString DiaMes(const QString& ddmm) {
    const QString d = SinBarras(ddmm);
    // Both "0512" and "05/12" give "05/12"; any other length is returned as it came in.
    return d.size() == 4 ? d.left(2) + QLatin1Char('/') + d.mid(2) : ddmm;
}

QString SinBarras(const QString& t) {
    QString d = t;
    d.remove(QLatin1Char('/'));
    return d.trimmed();
}

QString Entero(qint64 v) { return v == 0 ? QString() : QString::number(v); }

}  // namespace TextosStock
