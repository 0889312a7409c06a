#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"

#include <utility>

GrabacionFamilia::GrabacionFamilia(TIBDataGet& conjunto, PasosGrabacion pasos)
    : conjunto_(conjunto), pasos_(std::move(pasos)) {}

GrabacionFamilia::Resultado GrabacionFamilia::Graba(const QString&) { return Resultado::Fallo; }

QString GrabacionFamilia::Entrecomilla(const QString& codigo) {
    QString t = codigo;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
