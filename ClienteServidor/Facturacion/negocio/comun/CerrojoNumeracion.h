// The lock rows of table NumerosCuentas that serialise a numbering: a writer holds its row by
// updating it in its own transaction, so a second workstation numbering the same thing meets a
// conflict or waits, and then sees the first one's numbers.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace CerrojoNumeracion {

// The row exists before anything locks it: two first writers inserting it at once would otherwise
// meet a key violation instead of a wait. Clase is at most 3 characters.
void Crea(fb::Attachment& db, const QString& Clase, qint64 Numero);
// Holds the row in tr until tr ends.
void Toma(fb::Attachment& db, fb::Transaction& tr, const QString& Clase, qint64 Numero);

}  // namespace CerrojoNumeracion
