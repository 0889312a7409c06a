// The line fields that two options print their own way, on a delivery note to serve as on any sales
// document: with aggregates a line without carriage says "PLANTA" as its vehicle; with the price
// per piece the piece price and the pieces stand for the price and the units, and the other unit
// columns print empty.
#pragma once

#include <QString>
#include <QVariant>

namespace fb {
class DataSet;
}

namespace impresion_ventas {

void CampoLineaPiezas(const fb::DataSet* lin, const QString& campo, QVariant& Value);

}  // namespace impresion_ventas
