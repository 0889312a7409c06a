/*
 * Turns a time into its agenda key: 09:30:45 gives 34200; invalid gives 0.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"

#include <QTime>

int TDMProcesosCalendario::SegundosHora(const QTime& Hora) {
    if (!Hora.isValid()) return 0;
    return 3600 * Hora.hour() + 60 * Hora.minute();
}
