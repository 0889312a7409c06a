// The date texts the stock listings hand to the server, from what their fields hold: a day and
// month completed with the working period's year, or a full date as typed.
#pragma once

#include <QString>

namespace FechasListadosStock {

// "dd/mm/yy" from a day and month ("15/03" or "1503") and the period ("2026" or "26"): an empty
// "from" day is "01/01" and an empty "to" day "31/12".
QString DiaMesPeriodo(const QString& DiaMes, const QString& Periodo, bool Hasta);

// A full date field's text ("dd/mm/yy" or "ddmmyy") with its slashes; an empty one stays empty,
// so that the server refuses it as the listing's failure.
QString FechaCompleta(const QString& Texto);

}  // namespace FechasListadosStock
