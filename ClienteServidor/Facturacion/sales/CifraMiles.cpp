/*
 * Formats a number rounded to two decimals, with "." between thousands and "," before the
 * decimals, and drops trailing zeros.
 */
#include "ClienteServidor/Facturacion/sales/CifraMiles.h"

#include "IBObjetos/core/FuncionesTexto.h"

namespace ventas {

QString CifraMiles(double v) {
    QString t = QString::number(FuncionesTexto::Redondea(v, 2), 'f', 2);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    const int punto = t.indexOf(QLatin1Char('.'));
    QString entera = punto < 0 ? t : t.left(punto);
    const QString decimales = punto < 0 ? QString() : QLatin1Char(',') + t.mid(punto + 1);
    const int signo = entera.startsWith(QLatin1Char('-')) ? 1 : 0;
    // For -1234567.5 the integer part "-1234567" becomes "-1.234.567". The sign is skipped, and
    // the result is "-1.234.567,5".
    for (int i = entera.size() - 3; i > signo; i -= 3) entera.insert(i, QLatin1Char('.'));
    return entera + decimales;
}

}  // namespace ventas
