// What the treasury services share about their rows: text read as stored, the key of a row a
// window adds, and a typed row written by its key.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
class Statement;
class Transaction;
}  // namespace fb
namespace negocio {
struct FilaTecleada;
}

namespace FilasTesoreria {

// The named column of the current row with its padding kept (invoices and remarks are written back
// as they were read); empty for a null.
QString TextoGuardado(const fb::Statement& s, const char* Columna);

// The first two columns of every row of a list query (a code and its name), trimmed, read on Db in
// a transaction of their own.
std::vector<std::pair<QString, QString>> CodigosYNombres(fb::Attachment& Db, const QStringList& Sql);

// The typed row of Tabla (a table name of the program) inserted when new, else updated by its
// Primario, inside the caller's transaction.
void EscribeFila(fb::Transaction& t, const QString& Tabla, const negocio::FilaTecleada& Fila);

}  // namespace FilasTesoreria
