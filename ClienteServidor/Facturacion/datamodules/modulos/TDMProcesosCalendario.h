// The DMProcesosCalendario data module: the reminder and message timers.
#pragma once

class TDMProcesosCalendario {
public:
    TDMProcesosCalendario() = default;
    TDMProcesosCalendario(const TDMProcesosCalendario&) = delete;
    TDMProcesosCalendario& operator=(const TDMProcesosCalendario&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
