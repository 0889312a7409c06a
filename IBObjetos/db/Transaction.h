// A database transaction. Parameters by name, as the system writes them ("read_committed",
// "rec_version", "nowait", "concurrency", "wait", "read", "write", "lock_timeout=N"); by default
// read committed with record versions and no wait. Many transactions may live on one attachment.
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
    enum class Action { Commit, CommitRetaining, Rollback, RollbackRetaining };

    explicit Transaction(Attachment* db = nullptr);
    // Ends an active transaction by its default action, but rolls it back when destroyed while an
    // exception unwinds that was not yet in flight when it started: an error never commits half.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDatabase(Attachment* db);
    Attachment* database() const { return db_; }

    static QStringList defaultParams() { return {"read_committed", "rec_version", "nowait"}; }
    void setParams(const QStringList& p) { params_ = p; }  // empty: the server's defaults
    const QStringList& params() const { return params_; }

    void setDefaultAction(Action a) { defaultAction_ = a; }
    Action defaultAction() const { return defaultAction_; }

    void start();
    void startIfNeeded() {
        if (!active()) start();
    }
    bool active() const { return handle_ != nullptr; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    void end(Action a);

    Firebird::ITransaction* handle() const { return handle_; }
    Firebird::ITransaction* requireActive();

    void addUser(TransactionUser* u);
    void removeUser(TransactionUser* u);

private:
    friend class Attachment;
    friend void rollbackQuietly(Transaction& tr) noexcept;
    void notifyEnding();
    void forget();  // the attachment went away under us
    void drop();    // a rollback failed: let go of the handle, so nothing can commit it later

    Attachment* db_ = nullptr;
    QStringList params_ = defaultParams();
    Action defaultAction_ = Action::Commit;
    Firebird::ITransaction* handle_ = nullptr;
    std::vector<TransactionUser*> users_;
    int uncaughtAtStart_ = 0;
};

}  // namespace fb
