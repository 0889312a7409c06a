/*
 * Ends the transactions behind a document screen's datasets. Unsaved work is rolled back
 * retaining. A command's save commits, restarts the transaction and reopens the dataset on its
 * row. Runs get retaining commits, a window list gets a transaction of its own, and work over many
 * lines is done all or none and then read again.
 */
#include "ClienteServidor/Facturacion/negocio/TransaccionesPantalla.h"

#include "ClienteServidor/Facturacion/negocio/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

void DeshaceTransacciones(const std::vector<fb::DataSet*>& conjuntos) noexcept {
    for (fb::DataSet* d : conjuntos) {
        fb::Transaction* tr = d ? d->transaction() : nullptr;
        if (tr && tr->active()) fb::rollbackRetainingQuietly(*tr);
    }
}

bool ConfirmaTransaccion(fb::DataSet& conjunto) {
    fb::Transaction* tr = conjunto.transaction();
    if (!tr || !tr->active()) return false;
    // The row is remembered before the commit so the reopened dataset can return to it; 0, for an
    // empty dataset, means it is not moved.
    const int fila = conjunto.isEmpty() ? 0 : conjunto.recNo();
    {
        fb::TransactionGuard g(*tr);
        g.commit();
    }
    // The transaction is started again only after the guard's commit, and the dataset is reopened
    // on it.
    tr->start();
    conjunto.open();
    if (fila > 0 && !conjunto.isEmpty()) conjunto.setRecNo(fila);
    return true;
}

void ConfirmaRetenidas(const std::vector<fb::Transaction*>& transacciones) {
    for (fb::Transaction* t : transacciones)
        if (t && t->active()) t->commitRetaining();
}

std::unique_ptr<TIBDataGet> ListaPropia(fb::Attachment& db) {
    auto lista = std::make_unique<TIBDataGet>(&db);
    lista->TRPropia.setDatabase(&db);
    lista->setTransaction(&lista->TRPropia);
    return lista;
}

void EnTransaccionLineas(fb::DataSet& lineas, fb::Transaction& tr, const std::function<void()>& trabajo,
                         double primario) {
    const auto reabre = [&lineas, primario] {
        if (lineas.active()) lineas.close();
        lineas.open();
        // With primario 0, or a line that no longer exists, the cursor goes to the last line.
        if (primario == 0 || !lineas.locate(QStringLiteral("PRIMARIO"), fb::Value(primario))) lineas.last();
    };
    try {
        fb::TransactionGuard g(tr);
        trabajo();
        g.commit();
    } catch (...) {
        // The guard has undone the work; the dataset's buffer still holds it until read again.
        try {
            if (lineas.state() == fb::DataSetState::Insert || lineas.state() == fb::DataSetState::Edit) lineas.cancel();
            reabre();
        } catch (const std::exception& e) {
            qCWarning(lcNegocio) << "Líneas sin releer tras deshacer:" << e.what();
        }
        throw;
    }
    // The dataset is read again after success too, so that it shows the lines as committed.
    reabre();
}

}  // namespace negocio
