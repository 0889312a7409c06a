// A column's value as the services read it: text trimmed, and empty or zero for a null.
#pragma once

#include <QString>

namespace fb {
class DataSet;
class Statement;
class Value;
}  // namespace fb

namespace filas {

QString Texto(const fb::Value& v);
double Numero(const fb::Value& v);
qint32 Entero(const fb::Value& v);
// The named column of the statement's current row; an absent column throws.
QString Texto(const fb::Statement& s, const char* Columna);
double Numero(const fb::Statement& s, const char* Columna);
qint32 Entero(const fb::Statement& s, const char* Columna);
// The column at that position of the statement's current row.
QString Texto(const fb::Statement& s, int Columna);
double Numero(const fb::Statement& s, int Columna);
// The named field of a dataset's current record; an absent field throws.
QString Texto(const fb::DataSet& ds, const QString& Campo);
double Numero(const fb::DataSet& ds, const QString& Campo);
qint32 Entero(const fb::DataSet& ds, const QString& Campo);

}  // namespace filas
