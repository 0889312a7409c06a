// Requests sent by a waiter's handheld terminal and accepted at the bar: each waits, in memory,
// until the bar answers it with a reply row in Mensajes addressed to that handheld.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

struct TMensajePDA {
    QString Nemotecnico;  // the table's label, up to 255
    quint16 Origen = 0;   // the handheld that sent it
};

namespace MensajesPDA {

// The first pending request of that label (compared exactly) answered: its reply row written and
// committed, then the request taken off the list. False, nothing written, when there is none.
bool Responde(fb::Attachment& db, std::vector<TMensajePDA>& Pendientes, const QString& Etiqueta, qint32 Usuario);

}  // namespace MensajesPDA
