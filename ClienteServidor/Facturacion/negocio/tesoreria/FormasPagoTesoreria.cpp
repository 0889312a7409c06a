/*
 * Reads the FormasPago table once, in a read-only transaction. The result lists every payment
 * method in ascending code order, with its name, payment medium and document requirement trimmed.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/FormasPagoTesoreria.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace FormasPagoTesoreria {

std::vector<Forma> Lee(fb::Attachment& Db) {
    fb::TransactionGuard g(Db);  // a read: rolled back on the way out
    fb::Statement q(&Db, &g.transaction());
    q.setSql(
        QStringList{QStringLiteral("select CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento from FormasPago"),
                    QStringLiteral(" order by CodigoFormasPago")});
    std::vector<Forma> formas;
    // Column positions follow the select list above, so both must change together.
    for (q.execQuery(); !q.eof(); q.next())
        formas.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                          q.field(3).asString().trimmed()});
    q.close();
    return formas;
}

}  // namespace FormasPagoTesoreria
