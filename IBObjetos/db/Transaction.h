// A database transaction. Parameters by name, as the system writes them ("read_committed",
// "rec_version", "nowait", "concurrency", "wait", "read", "write", "lock_timeout=N"); by default
// read committed with record versions and no wait. Many transactions may live on one attachment.
//
// Work is kept only by commit() (or commitRetaining()): a transaction still active when it is
// destroyed, or when its attachment disconnects, is rolled back. Scoped work that must be kept
// either commits at its end or is a TransactionGuard, which says the same thing.
#pragma once

#include <QStringList>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Attachment;
class Transaction;

void rollbackQuietly(Transaction& tr) noexcept;

// Someone whose state depends on the transaction: statements close their cursors and datasets
// close when it ends for good (commit or rollback, not the retaining forms).
class TransactionUser {
public:
    virtual ~TransactionUser() = default;
    virtual void transactionEnding() = 0;
    virtual void transactionGone() {}
};

class Transaction {
public:
    explicit Transaction(Attachment* db = nullptr);
    // Rolls an active transaction back, never commits; a rollback that fails is logged and the
    // handle dropped (the server ends the transaction with the connection).
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDatabase(Attachment* db);
    Attachment* database() const { return db_; }

    static QStringList defaultParams() { return {"read_committed", "rec_version", "nowait"}; }
    void setParams(const QStringList& p) { params_ = p; }  // empty: the server's defaults
    const QStringList& params() const { return params_; }

    void start();
    void startIfNeeded() {
        if (!active()) start();
    }
    bool active() const { return handle_ != nullptr; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    Firebird::ITransaction* handle() const { return handle_; }
    Firebird::ITransaction* requireActive();

    void addUser(TransactionUser* u);
    void removeUser(TransactionUser* u);

private:
    enum class Action { Commit, CommitRetaining, Rollback, RollbackRetaining };
    void end(Action a);

    friend class Attachment;
    friend void rollbackQuietly(Transaction& tr) noexcept;
    void notifyEnding();
    void forget();  // the attachment went away under us
    void drop();    // a rollback failed: let go of the handle, so nothing can commit it later

    Attachment* db_ = nullptr;
    QStringList params_ = defaultParams();
    Firebird::ITransaction* handle_ = nullptr;
    std::vector<TransactionUser*> users_;
};

}  // namespace fb
