// Company items are looked up by their upper-cased name from the document triggers, several times
// per line; without an index on that expression each lookup reads the whole Configuracion table.
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

void AseguraIndicesConsulta(fb::Attachment& db) {
    fb::TransactionGuard tr(db);
    fb::Statement busca(&db, &tr.transaction());
    busca.setSql(QStringLiteral("select 1 from rdb$indices where rdb$index_name = 'XCONFIGMAYUSCULAS'"));
    busca.execQuery();
    const bool falta = busca.eof();
    busca.close();
    if (falta) {
        fb::Statement crea(&db, &tr.transaction());
        crea.setSql(
            QStringLiteral("create index XConfigMayusculas on Configuracion computed by ( upper( CodigoItem ) )"));
        Observa(crea.sql());
        crea.execQuery();
    }
    tr.commit();
}

}  // namespace esquema
