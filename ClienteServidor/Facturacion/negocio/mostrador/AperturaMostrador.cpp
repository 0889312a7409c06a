/*
 * Two steps run before the counter opens, each in a transaction of its own that is committed: a
 * count of the article families and a delete of the work lines that have no document.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/AperturaMostrador.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace AperturaMostrador {

int CuentaFamilias(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select count( distinct Familia ) as Contador from Articulos"),
                         QStringLiteral(" where TrimM(Familia) <> '' "),
                         QStringLiteral("   and TrimM(Upper(Familia)) <> 'Z' ")});
    s.execQuery();
    // A count returns a row even on an empty table, and the eof guard still makes 0 the answer if
    // none comes back.
    const int contador = s.eof() ? 0 : s.field(QStringLiteral("Contador")).asInteger();
    s.close();
    t.commit();
    return contador;
}

void BorraLineasSinDocumento(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where z(Documento) = 0")});
    s.execQuery();
    t.commit();
}

}  // namespace AperturaMostrador
