// The accounting lock date: day and month ("ddmm") kept as the company item
// "FechaBloqueoContabilidad". In memory it is the item's entry of the configuration cache, which the
// start-up and the journal entry read through SacaItemConfiguracion.
#pragma once

#include <QString>

class TDMFactu;

namespace BloqueoContabilidad {

// The lock date in memory; empty when none.
QString Lee(TDMFactu& dm);
// Stored under "SYSDBA" and kept in memory.
void Graba(TDMFactu& dm, const QString& DiaMes);
// Cleared in memory only: what is stored stays.
void Olvida(TDMFactu& dm);
// Every row of the item deleted and committed, the memory cleared, the item written back empty.
void Desbloquea(TDMFactu& dm);

}  // namespace BloqueoContabilidad
