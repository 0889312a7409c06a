// The production notice of the internal messages: one text line sent from a user to every user of
// the production level, as a message row of its own per recipient, and the database event that
// tells the stations to look. The messages form is not needed to send it.
#pragma once

#include <QString>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace MensajesProduccion {

// The level whose users receive the notices.
QString NivelProduccion();
// The stored text of a notice: "Pedidos" and the line, each ended by carriage return and line feed.
QString TextoAviso(const QString& Linea);

// One Mensajes row per user of level "Producción" (the sender too when of that level), in the
// order read, from Usuario; in t, whose end decides. The number of rows written.
int EnviaAProduccion(fb::Transaction& t, const QString& Linea, qint32 Usuario);
// The same in a transaction of its own, committed whole, then the event "Mensaje" posted once per
// recipient. A failure writes nothing and is thrown.
int EnviaAProduccion(fb::Attachment& Db, const QString& Linea, qint32 Usuario);

}  // namespace MensajesProduccion
