// The till opening's database work: the amount the till starts the day with is kept as the
// "next day" amount of yesterday's row of that till in table Caja.
#pragma once

#include <QDate>
#include <QString>

class TDMFactu;

namespace AperturaCaja {

// The question asked before anything is done.
QString Pregunta(const QDate& Hoy);

// Writes Importe as DiaSiguiente of the row of the day before Hoy, warehouse 1 and that till:
// updated when it exists, inserted otherwise. One transaction; a failure changes nothing.
void Graba(TDMFactu& dm, const QDate& Hoy, int NumeroCaja, double Importe);

}  // namespace AperturaCaja
