// Dates the sales runs' filters take as typed digits: "dd/mm" or "ddmm", "dd/mm/yy" or "ddmmyy".
#pragma once

#include <QDate>
#include <QString>

namespace ventas::fechas {

// The typed text without blanks around it and without its slashes when that is exactly Cifras
// digits; empty otherwise.
QString Cifras(const QString& Texto, int Cifras);

// A typed day and month ("dd/mm" or "ddmm") in the year of Periodo (its last four characters);
// invalid when it is no real day of that year.
QDate DiaMesDelPeriodo(const QString& Texto, const QString& Periodo);

}  // namespace ventas::fechas
