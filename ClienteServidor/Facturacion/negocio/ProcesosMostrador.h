// What the counter's process menu does to the work table and reads of the written tickets: the
// reopened lines of a till thrown away, the diners of every table cleared, and the total of the
// last ticket of a month (the return a new voucher is made from). Each change is one transaction.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/ListaTickets.h"

namespace fb {
class Attachment;
}

namespace ProcesosMostrador {

// Deletes the work lines of the till that came from a reopened ticket; the written documents
// keep their lines. Answers the lines deleted.
int BorraTicketsRecuperados(fb::Attachment& Db, qint32 Caja);

// The last ticket of the list the filter gives, with its total; none when the list is empty.
struct TUltimoTicket {
    QString Ticket;
    double Totales = 0;
};
std::optional<TUltimoTicket> UltimoTicket(fb::Attachment& Db, const FiltroListaTickets& Filtro);

}  // namespace ProcesosMostrador
