/*
 * Keeps the lock rows of NumerosCuentas. Crea inserts a row once, in a transaction of its own.
 * Toma holds that row inside the caller's transaction, through an update that changes nothing,
 * until that transaction ends. Crea must have run first for Toma to hold anything.
 */
#include "ClienteServidor/Facturacion/negocio/comun/CerrojoNumeracion.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace CerrojoNumeracion {

void Crea(fb::Attachment& db, const QString& Clase, qint64 Numero) {
    fb::TransactionGuard g(db, fb::WritePolicy::writeParams(3));
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select 1 from NumerosCuentas"),
                         QStringLiteral("where Clase = :InClase and Numero = :InNumero")});
    s.param(QStringLiteral("InClase")).setString(Clase);
    s.param(QStringLiteral("InNumero")).setInteger(Numero);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    if (hay) return;
    try {
        s.setSql(QStringList{QStringLiteral("insert into NumerosCuentas( Clase, Numero )"),
                             QStringLiteral("  values( :InClase, :InNumero )")});
        s.param(QStringLiteral("InClase")).setString(Clase);
        s.param(QStringLiteral("InNumero")).setInteger(Numero);
        s.execQuery();
        g.commit();
    } catch (const fb::Error& e) {
        // Another workstation inserted the same row first, as a key violation or a write conflict.
        // The row exists either way, so this is only logged; any other failure propagates.
        if (!e.isConstraintViolation() && fb::classifyWriteFailure(e) != fb::WriteFailure::Conflict) throw;
        qCInfo(lcNegocio, "Cerrojo %s creado por otro puesto", qUtf8Printable(Clase));
    }
}

void Toma(fb::Attachment& db, fb::Transaction& tr, const QString& Clase, qint64 Numero) {
    fb::Statement s(&db, &tr);
    // Setting Numero to itself changes nothing, but it makes the row this transaction's own, so a
    // second writer of the same row conflicts or waits.
    s.setSql(QStringList{QStringLiteral("update NumerosCuentas set Numero = Numero"),
                         QStringLiteral("where Clase = :InClase and Numero = :InNumero")});
    s.param(QStringLiteral("InClase")).setString(Clase);
    s.param(QStringLiteral("InNumero")).setInteger(Numero);
    s.execQuery();
    // No row matched, meaning Crea never ran for this Clase and Numero, so nothing is held; this
    // only warns.
    if (s.rowsAffected() == 0) qCWarning(lcNegocio, "Numeración sin cerrojo: falta %s", qUtf8Printable(Clase));
}

}  // namespace CerrojoNumeracion
