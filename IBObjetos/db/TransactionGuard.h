// A transaction as a scope: the guard starts the transaction (unless it is already running),
// commit() ends it, and leaving the scope any other way rolls it back. That is the contract of
// every Transaction (none commits by itself); the guard adds the start and a caller's transaction
// rolled back at the end of the scope rather than at its own end. A multi-step command is one guard
// around all its statements, so a failure half-way changes nothing.
#pragma once

#include <memory>

#include "IBObjetos/db/Transaction.h"

namespace fb {

class TransactionGuard {
public:
    // Takes charge of the caller's transaction, starting it when it is not active.
    explicit TransactionGuard(Transaction& tr);
    // A transaction of its own on the attachment, with the given parameters.
    explicit TransactionGuard(Attachment& db, const QStringList& params = Transaction::defaultParams());
    ~TransactionGuard();  // rolls back quietly unless committed; logs when even that fails
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    Transaction& transaction() { return *tr_; }
    Transaction* operator->() { return tr_; }
    operator Transaction&() { return *tr_; }

    void commit();
    // Rolls back now (the destructor then has nothing to do).
    void rollback();
    bool finished() const { return finished_; }

private:
    std::unique_ptr<Transaction> own_;
    Transaction* tr_;
    bool finished_ = false;
};

// Rolls back an active transaction and never throws: for the end of a read, or a cleanup where an
// error is already on its way. A rollback that fails is logged and the transaction dropped.
void rollbackQuietly(Transaction& tr) noexcept;
// The retaining form, for work whose datasets stay open: when even that fails, the transaction is
// rolled back whole (quietly, as above).
void rollbackRetainingQuietly(Transaction& tr) noexcept;

}  // namespace fb
