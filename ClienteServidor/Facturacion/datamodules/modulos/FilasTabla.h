// Rows written by column inside a caller's transaction: the insert of named columns and the new
// key of a key procedure. Column and table names are the program's own constants; every value
// goes in as a parameter.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

class TProcedimiento;
namespace fb {
class Transaction;
}

namespace filas {

using Columnas = std::vector<std::pair<QString, fb::Value>>;

// "insert into Tabla( names ) values( :names )" with the values of c.
void Inserta(fb::Transaction& t, const QString& Tabla, const Columnas& c);
// The output "COD" of the key procedure p run in t.
double NuevaClave(fb::Transaction& t, const TProcedimiento& p);

}  // namespace filas
