/*
 * Draws a key from a key procedure's COD output, either inside the caller's open transaction or
 * committed at once on the procedure's own transaction.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace claves {

double Nueva(fb::Transaction& t, const QString& Procedimiento) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("execute procedure ") + Procedimiento);
    s.execQuery();
    return s.field(QStringLiteral("COD")).asDouble();
}

double Nueva(fb::Transaction& t, const TProcedimiento& p) { return Nueva(t, p.StoredProcName); }

fb::Value NuevaConfirmada(TProcedimiento& Clave) {
    fb::TransactionGuard g(Clave.Transaccion());
    Clave.ExecProc();
    const fb::Value clave = Clave.Salida(QStringLiteral("COD"));
    // Committed before the value is returned, so the key stays taken even if the row it was drawn
    // for is never saved.
    g.commit();
    return clave;
}

}  // namespace claves
