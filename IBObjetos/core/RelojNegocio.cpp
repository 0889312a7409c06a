/*
 * Turns a moment into its business date by moving hours before kHoraCambioDia back one day, and
 * writes dates in the counter's six-digit form.
 */
#include "IBObjetos/core/RelojNegocio.h"

#include "IBObjetos/core/Reloj.h"

namespace core {

QDate RelojNegocio::FechaNegocio(const QDateTime& momento) {
    const QDate dia = momento.date();
    // Only the hour counts: 05:59 gives the day before, 06:00 already gives the same day.
    return momento.time().hour() < kHoraCambioDia ? dia.addDays(-1) : dia;
}

QDate RelojNegocio::FechaNegocio() { return FechaNegocio(Reloj::ahora()); }

QString RelojNegocio::FechaCorta(const QDate& fecha) { return fecha.toString(QStringLiteral("ddMMyy")); }

}  // namespace core
