// The unit names a purchase line's Factor column offers: the designed ones, and those of the
// company item "FactoresCC" when it lists more than one (comma-separated).
#pragma once

#include <QString>
#include <QStringList>

class ModulosDatos;

namespace FactoresCompras {

QStringList Factores(const QString& FactoresCC);
// The same with the item read from the company (a failed read throws).
QStringList DeLaEmpresa(ModulosDatos& m);

}  // namespace FactoresCompras
