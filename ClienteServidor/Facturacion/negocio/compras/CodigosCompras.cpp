/*
 * Renumbers a supplier in the purchase headers with two updates on CabCompras in the caller's
 * transaction. Each update picks its headers by the Proveedor account text and neither commits. If
 * MueveCuenta runs first, CambiaCodigo must then be given the new account to reach the moved
 * headers.
 */
#include "ClienteServidor/Facturacion/negocio/compras/CodigosCompras.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CodigosCompras {

void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabCompras"), QStringLiteral("   set Proveedor = :InDestino"),
                         QStringLiteral(" where Proveedor = :InOrigen")});
    s.param(QStringLiteral("InDestino")).setString(Destino);
    s.param(QStringLiteral("InOrigen")).setString(Origen);
    // When no header has the account, nothing changes and no error is raised.
    s.execQuery();
}

void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabCompras"), QStringLiteral("   set Codigo = :InCodigo"),
                         QStringLiteral(" where Proveedor = :InProveedor")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.param(QStringLiteral("InProveedor")).setString(Cuenta);
    // Every header of the account takes the same code; headers of other accounts are left alone.
    s.execQuery();
}

}  // namespace CodigosCompras
