/*
 * Changes a fleet vehicle's plate with one parameterised update, run and committed in its own
 * transaction.
 */
#include "ClienteServidor/Facturacion/tables/HerramientasVehiculos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace HerramientasVehiculos {

void CambiaMatricula(fb::Attachment& Db, qint32 CodigoFlota, const QString& Matricula) {
    SentenciaSQL q;
    // Every row with a matching CodigoFlota is updated. A code that has no row updates nothing and
    // raises no error, because rowsAffected is not checked.
    q << QStringLiteral("update Vehiculo") << QStringLiteral("set Matricula = :InMatricula")
      << QStringLiteral("where CodigoFlota = :InCodigoFlota");
    q.Parametro(QStringLiteral("InMatricula"), fb::Value(Matricula));
    q.Parametro(QStringLiteral("InCodigoFlota"), fb::Value(CodigoFlota));
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    AsignaSentencia(s, q);
    s.execQuery();
    s.close();
    // The commit comes only after the statement has run and been closed.
    g.commit();
}

}  // namespace HerramientasVehiculos
