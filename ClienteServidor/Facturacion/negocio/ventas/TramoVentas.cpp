#include "ClienteServidor/Facturacion/negocio/ventas/TramoVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

namespace {

void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

}  // namespace

void EnTramo(fb::DataSet& ds, const std::function<void()>& trabajo) {
    fb::Attachment* db = ds.database();
    fb::Transaction* tr = ds.transaction();
    if (!db || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    tr->startIfNeeded();
    // The dataset's transaction may hold the screen's own work; only this command is undone.
    Ejecuta(*db, *tr, QStringLiteral("savepoint ExtrasVentas"));
    try {
        trabajo();
        tr->commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Orden del documento sin grabar:" << e.what();
        try {
            if (ds.state() != fb::DataSetState::Browse && ds.active()) ds.cancel();
            Ejecuta(*db, *tr, QStringLiteral("rollback to savepoint ExtrasVentas"));
        } catch (const std::exception& r) {
            // The whole transaction goes back instead; the order's own failure is rethrown below.
            qCWarning(lcNegocio) << "Sin volver al punto de la orden:" << r.what();
            fb::rollbackRetainingQuietly(*tr);
        }
        // The rows the dataset buffered must show what the database kept.
        try {
            if (ds.active()) ds.refresh();
        } catch (const std::exception& r) {
            // As above: the order's failure is the one told.
            qCWarning(lcNegocio) << "Conjunto sin releer tras la orden:" << r.what();
        }
        throw;
    }
}

}  // namespace ventas
