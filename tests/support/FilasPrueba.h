// What a test reads back of a query through plain SQL, as a second station would: the rows, or each
// row as one text to compare with what the test expects.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}

namespace pruebas {

using FilaValores = std::vector<fb::Value>;
using FilasTexto = std::vector<std::string>;

// The rows of a query, read in a transaction of its own that commits: a selectable procedure may
// write.
std::vector<FilaValores> Filas(fb::Attachment& db, const QString& sql);

// Each row as "a|b|c": texts trimmed, nulls as "null", numbers as the program shows them.
FilasTexto Textos(fb::Attachment& db, const QString& sql);

// The same with every comma turned into a point, for figures written with "." decimals.
FilasTexto TextosConPunto(fb::Attachment& db, const QString& sql);

// Inserts one row of the columns given (whole numbers bound as integers, the rest as texts) in a
// transaction of its own that commits.
using Columnas = QMap<QString, QVariant>;
void InsertaFila(fb::Attachment& db, const QString& tabla, const Columnas& columnas);

}  // namespace pruebas
