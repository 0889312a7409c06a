// The text of the articles view VArticulos, for the "Scripts Vista Articulos" step.
#pragma once

#include <QStringList>

namespace esquema {

// "recreate view VArticulos ..." ended by "^": one row per article and stock period.
QStringList LineasVistaArticulos();

}  // namespace esquema
