// A unit of a counter work line given free of charge. A line of several units gives one unit to
// the invitation line of its article and table (made at price 0 when there is none); a line of one
// unit goes to price 0 and joins that invitation line when there is one. One transaction.
#pragma once

#include <QDateTime>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

enum class TInvitacion {
    Nada,         // a marker line, already an invitation, no units or not written
    NoPermitida,  // night hours
    Invitada,     // one unit taken off into the invitation line
    PrecioCero,   // the single unit priced at 0 (and joined to the invitation line when there is one)
};

namespace Invitaciones {

inline const QString kNoPermitida = QStringLiteral("NO Permitida la Invitación ...");

// Whether the moment is in night hours: at or after HoraNocturna (0: none set) or before 7.
bool HoraNocturna(const QDateTime& Momento, int HoraNocturna);

// Invites one unit of the line Primario of the ticket at Id. Reglas price the new invitation line
// from its article. The key of the line the invitation went to is left in *Destino when given.
TInvitacion Invita(fb::Attachment& db, const TIdentidadTicket& Id, double Primario, const QDateTime& Momento,
                   int HoraNocturna, const TReglasPrecio& Reglas, double* Destino = nullptr);

}  // namespace Invitaciones
