// What the code, plate, article and valuation changes share: the change's work as one transaction
// under the hourglass cursor, one statement built with its parameters run inside it, the question
// whether a row exists, the update that replaces one value of a column by another, and the shared
// display of a database failure.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct SentenciaSQL;
class TDMFactu;

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace cambios {

// The work in one transaction of its own, committed at the end, with the hourglass cursor while
// it runs. The failure's message when it failed, and then nothing of it stays.
std::optional<QString> EnTransaccion(fb::Attachment& Db, const std::function<void(fb::Transaction&)>& Trabajo);
// Runs the statement on the transaction; the rows it changed.
int Ejecuta(fb::Attachment& Db, fb::Transaction& Tr, const SentenciaSQL& Sentencia);
// Whether the select gives a row, read in a transaction of its own.
bool Existe(fb::Attachment& Db, const SentenciaSQL& Sentencia);
// "update Tabla set Columna = :InDestino where Columna = :InOrigen". Tabla and Columna are the
// callers' own names, never typed ones.
SentenciaSQL Reemplaza(const QString& Tabla, const QString& Columna, const QString& Origen, const QString& Destino);
// The failure through the data module's error handling, which names the table of a broken key.
void MuestraErrorBaseDatos(TDMFactu& Factu, const QString& Mensaje);

}  // namespace cambios
