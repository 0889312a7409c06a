#include "IBObjetos/db/TransactionGuard.h"

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

TransactionGuard::TransactionGuard(Transaction& tr) : tr_(&tr) { tr_->startIfNeeded(); }

TransactionGuard::TransactionGuard(Attachment& db, const QStringList& params)
    : own_(std::make_unique<Transaction>(&db)), tr_(own_.get()) {
    tr_->setParams(params);
    tr_->start();
}

TransactionGuard::~TransactionGuard() {
    if (!finished_) rollbackQuietly(*tr_);
}

void TransactionGuard::commit() {
    tr_->commit();
    finished_ = true;
}

void TransactionGuard::rollback() {
    // Marked finished only once it worked: otherwise the destructor tries again and drops it.
    tr_->rollback();
    finished_ = true;
}

void rollbackQuietly(Transaction& tr) noexcept {
    if (!tr.active()) return;
    try {
        tr.rollback();
    } catch (const std::exception& e) {
        // The connection is probably gone; the server drops the transaction with it. The handle
        // goes too, so that nothing later can commit the half-done work.
        qCWarning(lcDb, "No se pudo deshacer la transacción: %s", e.what());
        tr.drop();
    } catch (...) {
        qCWarning(lcDb, "No se pudo deshacer la transacción: error desconocido");
        tr.drop();
    }
}

void rollbackRetainingQuietly(Transaction& tr) noexcept {
    if (!tr.active()) return;
    try {
        tr.rollbackRetaining();
        return;
    } catch (const std::exception& e) {
        qCWarning(lcDb, "No se pudo deshacer la transacción conservándola: %s", e.what());
    } catch (...) {
        qCWarning(lcDb, "No se pudo deshacer la transacción conservándola: error desconocido");
    }
    rollbackQuietly(tr);
}

}  // namespace fb
