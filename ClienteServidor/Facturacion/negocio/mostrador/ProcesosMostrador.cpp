/*
 * Runs the ticket-list query that the filter builds and keeps only its final row: the ticket
 * number, trimmed, and its total. This is done in one read transaction that is then committed.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ProcesosMostrador.h"

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ProcesosMostrador {

std::optional<TUltimoTicket> UltimoTicket(fb::Attachment& Db, const FiltroListaTickets& Filtro) {
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    AsignaSentencia(s, ListaTickets::Consulta(Filtro));
    std::optional<TUltimoTicket> r;
    // Each row overwrites r, so the answer is the last row in the query's order. A null number
    // gives empty text and a null total gives 0.
    for (s.execQuery(); !s.eof(); s.next()) {
        TUltimoTicket t;
        const fb::Value& ticket = s.field(QStringLiteral("Ticket"));
        const fb::Value& totales = s.field(QStringLiteral("Totales"));
        t.Ticket = ticket.isNull() ? QString() : ticket.asString().trimmed();
        t.Totales = totales.isNull() ? 0.0 : totales.asDouble();
        r = t;
    }
    s.close();
    g.commit();
    return r;
}

}  // namespace ProcesosMostrador
