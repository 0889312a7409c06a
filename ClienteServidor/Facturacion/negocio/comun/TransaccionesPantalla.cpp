/*
 * Transaction steps for document screens that edit the modules' datasets. The datasets can be
 * committed or rolled back retaining so they stay open. A full commit is followed by a restart and
 * a reopen on the same row. Work on a lines dataset runs all-or-nothing and rereads the dataset
 * either way. EnEdicion tells when a pending insert or edit must be cancelled before the dataset
 * is read again.
 */
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

namespace {

bool EnEdicion(const fb::DataSet& ds) {
    return ds.state() == fb::DataSetState::Insert || ds.state() == fb::DataSetState::Edit;
}

}  // namespace

// Null datasets and inactive transactions are skipped, so the vector may hold gaps.
void DeshaceTransacciones(const std::vector<fb::DataSet*>& conjuntos) noexcept {
    for (fb::DataSet* d : conjuntos) {
        fb::Transaction* tr = d ? d->transaction() : nullptr;
        if (tr && tr->active()) fb::rollbackRetainingQuietly(*tr);
    }
}

bool ConfirmaTransaccion(fb::DataSet& conjunto) {
    fb::Transaction* tr = conjunto.transaction();
    if (!tr || !tr->active()) return false;
    // The row is taken before the commit. An empty set gives 0, which means no repositioning
    // afterwards.
    const int fila = conjunto.isEmpty() ? 0 : conjunto.recNo();
    {
        // The guard is scoped, so it has ended before the transaction is started again.
        fb::TransactionGuard g(*tr);
        g.commit();
    }
    // The dataset is reopened on the restarted transaction and moved back to its row while it
    // still has rows; a set on row 5 goes back to row 5.
    tr->start();
    conjunto.open();
    if (fila > 0 && !conjunto.isEmpty()) conjunto.setRecNo(fila);
    return true;
}

void TrabajoEnLineas(fb::DataSet& lineas, const std::function<void(fb::Transaction&)>& trabajo, double primario) {
    fb::Transaction* tr = lineas.transaction();
    if (!lineas.database() || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    // startIfNeeded leaves a running transaction as it is, so the guard below wraps the work in
    // that same transaction.
    tr->startIfNeeded();
    const auto reabre = [&lineas, primario] {
        if (lineas.active()) lineas.close();
        lineas.open();
        // A primario of 0, or a row that is no longer found, both land on the last row.
        if (primario == 0 || !lineas.locate(QStringLiteral("PRIMARIO"), fb::Value(primario))) lineas.last();
    };
    try {
        fb::TransactionGuard g(*tr);
        trabajo(*tr);
        g.commit();
    } catch (...) {
        // The guard has undone the work; the dataset's buffer still holds it until read again.
        try {
            if (EnEdicion(lineas)) lineas.cancel();
            reabre();
        } catch (const std::exception& e) {
            // The work's own failure is the one the caller must hear of.
            qCWarning(lcNegocio) << "Líneas sin releer tras deshacer:" << e.what();
        }
        throw;
    }
    // The dataset is reread after success as well, so it shows the rows the work changed.
    reabre();
}

void ConfirmaRetenida(fb::DataSet& conjunto) {
    if (fb::Transaction* tr = conjunto.transaction(); tr && tr->active()) tr->commitRetaining();
}

void DeshazRetenida(fb::DataSet& conjunto) noexcept {
    try {
        if (EnEdicion(conjunto)) conjunto.cancel();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Edición sin cancelar:" << e.what();
    }
    if (fb::Transaction* tr = conjunto.transaction()) fb::rollbackRetainingQuietly(*tr);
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

}  // namespace negocio
