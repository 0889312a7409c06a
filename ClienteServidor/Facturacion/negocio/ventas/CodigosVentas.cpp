/*
 * Rewrites customer account, customer code and vehicle references in CabVentas and LinVentas. Each
 * function prepares one UPDATE on the given transaction and runs it once. None of them commits or
 * rolls back.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosVentas.h"

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CodigosVentas {

// Moves every header of the account, across all periods. No matching rows is not an error.
void MueveCuenta(fb::Transaction& t, const QString& Origen, const QString& Destino) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas set Cliente = :InDestino"),
                         QStringLiteral(" where Cliente = :InOrigen")});
    s.param(QStringLiteral("InDestino")).setString(Destino);
    s.param(QStringLiteral("InOrigen")).setString(Origen);
    s.execQuery();
}

// Sets Codigo on every header of the account, whatever its period.
void CambiaCodigo(fb::Transaction& t, const QString& Cuenta, qint32 Codigo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set Codigo = :InCodigo"),
                         QStringLiteral(" where Cliente = :InCliente")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.param(QStringLiteral("InCliente")).setString(Cuenta);
    s.execQuery();
}

// Unlike the two header updates, this one touches LinVentas lines and is limited to Periodo.
void CambiaVehiculo(fb::Transaction& t, const QString& Origen, const QString& Destino, const QString& Periodo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update LinVentas"), QStringLiteral("set Vehiculo = :InMatriculaDestino"),
                         QStringLiteral("where Vehiculo = :InMatriculaOrigen"), QStringLiteral("  and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InMatriculaDestino")).setString(Destino);
    s.param(QStringLiteral("InMatriculaOrigen")).setString(Origen);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
}

}  // namespace CodigosVentas
