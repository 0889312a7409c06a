// The tables hub's plate change of a vehicle.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace HerramientasVehiculos {

// The vehicle's Matricula becomes the new plate; another vehicle may already have it.
void CambiaMatricula(fb::Attachment& Db, qint32 CodigoFlota, const QString& Matricula);

}  // namespace HerramientasVehiculos
