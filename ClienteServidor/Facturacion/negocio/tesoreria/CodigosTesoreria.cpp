/*
 * Two bulk updates of Tesoreria keyed by account code, run on the caller's transaction and never
 * committed here, so the caller's commit or rollback decides them along with its other writes.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/CodigosTesoreria.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CodigosTesoreria {

// Every bill of Origen moves, whatever its state; an Origen with no bills changes nothing.
void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update Tesoreria set CodigoCuenta = :InDestino"),
                         QStringLiteral(" where CodigoCuenta = :InOrigen")});
    s.param(QStringLiteral("InDestino")).setString(Destino);
    s.param(QStringLiteral("InOrigen")).setString(Origen);
    s.execQuery();
}

// Tercero is overwritten on every bill of the account, posted or not.
void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Tercero = :InTercero"),
                         QStringLiteral(" where CodigoCuenta = :InCodigoCuentas")});
    s.param(QStringLiteral("InTercero")).setInteger(Codigo);
    s.param(QStringLiteral("InCodigoCuentas")).setString(Cuenta);
    s.execQuery();
}

}  // namespace CodigosTesoreria
