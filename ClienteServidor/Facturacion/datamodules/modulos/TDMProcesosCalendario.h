// The DMProcesosCalendario data module: the reminder and message timers.
#pragma once

class QTime;

class TDMProcesosCalendario {
public:
    TDMProcesosCalendario() = default;
    TDMProcesosCalendario(const TDMProcesosCalendario&) = delete;
    TDMProcesosCalendario& operator=(const TDMProcesosCalendario&) = delete;
    // Its datasets and routines arrive with the areas that use them.

    // The time-of-day key of an appointment (Asunto.Segundos): seconds from midnight to the hour
    // and minute given, 0 for no time. The agenda stores it and the reminder tick compares it with
    // the key of the current time, so both take it from here and stay on one scale.
    static int SegundosHora(const QTime& Hora);
};
