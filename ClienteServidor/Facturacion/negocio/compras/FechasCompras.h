// The dates typed on the purchase invoicing pages, read as dates of the working period: day and
// month ("dd/mm", months 13 to 18 standing for the first half of the next year), or a whole
// "dd/mm/yy". An impossible date reads as an invalid QDate, never as some other day.
#pragma once

#include <QDate>
#include <QString>

namespace FechasCompras {

// The digits typed, without the slashes; empty when anything else was typed.
QString Digitos(const QString& Texto);
// Day and month only, of the period.
QDate DiaMes(const QString& Texto, const QString& Periodo);
// Day and month of the period, or a date with its own year.
QDate DelPeriodo(const QString& Texto, const QString& Periodo);
// A whole "dd/mm/yy" (a two-digit year of the period's century), or day and month of the period.
QDate Completa(const QString& Texto, const QString& Periodo);
QDate PrimerDia(const QString& Periodo);
QDate UltimoDia(const QString& Periodo);

}  // namespace FechasCompras
