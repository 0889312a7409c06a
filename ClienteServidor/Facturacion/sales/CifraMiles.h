// A figure of the stock panel as "###,###,###.##": thousands with ".", up to two decimals after ",".
#pragma once

#include <QString>

namespace ventas {

QString CifraMiles(double v);

}  // namespace ventas
