#include "IBObjetos/db/TransactionGuard.h"

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

TransactionGuard::TransactionGuard(Transaction& tr) : tr_(&tr) { tr_->startIfNeeded(); }

TransactionGuard::TransactionGuard(Attachment& db, const QStringList& params)
    : own_(std::make_unique<Transaction>(&db)), tr_(own_.get()) {
    tr_->setParams(params);
    tr_->setDefaultAction(Transaction::Action::Rollback);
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
    finished_ = true;
    tr_->rollback();
}

void rollbackQuietly(Transaction& tr) noexcept {
    if (!tr.active()) return;
    try {
        tr.rollback();
    } catch (const std::exception& e) {
        // The connection is probably gone; the server drops the transaction with it.
        qCWarning(lcDb, "No se pudo deshacer la transacción: %s", e.what());
    }
}

}  // namespace fb
