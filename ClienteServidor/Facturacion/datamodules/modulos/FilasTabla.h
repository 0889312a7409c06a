// Rows written by column inside a caller's transaction: the insert of named columns. Column and table names are the
// program's own constants; every value goes in as a parameter.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class Transaction;
}

namespace filas {

using Columnas = std::vector<std::pair<QString, fb::Value>>;

// "insert into Tabla( names ) values( :names )" with the values of c.
void Inserta(fb::Transaction& t, const QString& Tabla, const Columnas& c);

}  // namespace filas
