// How the stock screens show and read their numbers and dates: quantities with the decimal comma
// and no trailing zeros, "ddmm" day and month shown "dd/mm".
#pragma once

#include <QString>

namespace TextosStock {

QString Cantidad(double v);
double LeeCantidad(const QString& t);
QString DiaMes(const QString& ddmm);  // "dd/mm" for four digits, else as stored
QString SinBarras(const QString& t);
QString Entero(qint64 v);  // empty for 0

}  // namespace TextosStock
