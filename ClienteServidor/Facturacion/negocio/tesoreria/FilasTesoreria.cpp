/*
 * Turns treasury rows into values and back. Stored text is read without trimming, and list queries
 * are read as trimmed code and name pairs in a read-only transaction of their own. A typed row is
 * written inside the caller's transaction, as an insert when it is new or as an update keyed by
 * Primario.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace FilasTesoreria {

// Reading by name, not position, lets a caller pick the column from a "select *". A null becomes
// an empty string, so a caller cannot tell null from blank.
QString TextoGuardado(const fb::Statement& s, const char* Columna) {
    const fb::Value& v = s.field(QLatin1String(Columna));
    return v.isNull() ? QString() : v.asString();
}

std::vector<std::pair<QString, QString>> CodigosYNombres(fb::Attachment& Db, const QStringList& Sql) {
    fb::TransactionGuard g(Db);  // a read: rolled back on the way out
    fb::Statement s(&Db, &g.transaction());
    s.setSql(Sql);
    std::vector<std::pair<QString, QString>> r;
    // Only columns 0 and 1 are read; any further columns are ignored. Rows keep the query's own
    // order.
    for (s.execQuery(); !s.eof(); s.next()) r.emplace_back(filas::Texto(s, 0), filas::Texto(s, 1));
    s.close();
    return r;
}

// The statement runs on the caller's transaction, so nothing is committed here, and a failure
// propagates to the caller's rollback.
void EscribeFila(fb::Transaction& t, const QString& Tabla, const negocio::FilaTecleada& Fila) {
    fb::Statement s(t.database(), &t);
    if (Fila.Nueva) {
        s.setSql(QStringLiteral("insert into ") + Tabla + Fila.ColumnasInsercion());
    } else {
        s.setSql(QStringList{QStringLiteral("update ") + Tabla + QStringLiteral(" set ") + Fila.Asignaciones(),
                             QStringLiteral("where Primario = :InPrimario")});
        s.param(QStringLiteral("InPrimario")).setValue(Fila.Clave);
    }
    // The row's values are bound only after the statement text is set, as InPrimario is above. The
    // update's own key parameter is bound separately from the row's values.
    Fila.Liga(s);
    s.execQuery();
    s.close();
}

}  // namespace FilasTesoreria
