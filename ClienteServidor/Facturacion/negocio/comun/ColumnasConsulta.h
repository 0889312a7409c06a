// A column's value as the services read it: text trimmed, and empty or zero for a null.
#pragma once

#include <QString>

namespace fb {
class Statement;
class Value;
}  // namespace fb

namespace filas {

QString Texto(const fb::Value& v);
double Numero(const fb::Value& v);
// The named column of the statement's current row; an absent column throws.
QString Texto(const fb::Statement& s, const char* Columna);
double Numero(const fb::Statement& s, const char* Columna);

}  // namespace filas
