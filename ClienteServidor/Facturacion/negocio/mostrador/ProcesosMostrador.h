// What the counter's process menu reads of the written tickets: the total of the last ticket of
// a month (the return a new voucher is made from).
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/mostrador/ListaTickets.h"

namespace fb {
class Attachment;
}

namespace ProcesosMostrador {

// The last ticket of the list the filter gives, with its total; none when the list is empty.
struct TUltimoTicket {
    QString Ticket;
    double Totales = 0;
};
std::optional<TUltimoTicket> UltimoTicket(fb::Attachment& Db, const FiltroListaTickets& Filtro);

}  // namespace ProcesosMostrador
