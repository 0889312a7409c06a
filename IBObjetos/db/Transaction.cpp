/*
 * Starts and ends a transaction on an attachment's handle, building the start parameters from the
 * names in params_. end() carries every commit and rollback: it tells registered users before a
 * full commit or rollback, and it clears the handle only once the server call succeeds.
 * setDatabase() and forget() keep the attachment's list of transactions in step with db_. The
 * users are notified over a copy of users_, so the loop stays valid if a callback changes the
 * list.
 */
#include "IBObjetos/db/Transaction.h"

#include <ibase.h>

#include <algorithm>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Master.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

Transaction::Transaction(Attachment* db) { setDatabase(db); }

Transaction::~Transaction() {
    // Whatever was not committed is not wanted: a scope left early, by an error or by a return,
    // must never keep half of its work.
    rollbackQuietly(*this);
    // Users drop their pointer to us here; a Statement sets its tr_ to null.
    for (TransactionUser* u : std::vector<TransactionUser*>(users_)) u->transactionGone();
    if (db_) db_->removeTransaction(this);
}

void Transaction::setDatabase(Attachment* db) {
    // Setting the same attachment again returns before the active check, so it never throws.
    if (db == db_) return;
    if (active()) throw Error("No se puede cambiar la base de datos de una transacción activa");
    if (db_) db_->removeTransaction(this);
    db_ = db;
    if (db_) db_->addTransaction(this);
}

void Transaction::start() {
    if (active()) throw Error("La transacción ya está activa");
    if (!db_) throw Error("La transacción no tiene base de datos");
    db_->requireConnected();
    Status st;
    XpbBuilder tpb(st, Firebird::IXpbBuilder::TPB);
    for (const QString& raw : params_) {
        // "LOCK_TIMEOUT=5" becomes name "lock_timeout" with value 5; a value that is not a number
        // gives 0. Empty entries are skipped, and an unknown name throws and quotes the entry as
        // written.
        const QString p = raw.trimmed().toLower();
        const QString name = p.section('=', 0, 0).trimmed();
        if (name.isEmpty()) continue;
        if (name == "read_committed")
            tpb->insertTag(st.w(), isc_tpb_read_committed);
        else if (name == "rec_version")
            tpb->insertTag(st.w(), isc_tpb_rec_version);
        else if (name == "no_rec_version")
            tpb->insertTag(st.w(), isc_tpb_no_rec_version);
        else if (name == "nowait")
            tpb->insertTag(st.w(), isc_tpb_nowait);
        else if (name == "wait")
            tpb->insertTag(st.w(), isc_tpb_wait);
        else if (name == "concurrency")
            tpb->insertTag(st.w(), isc_tpb_concurrency);
        else if (name == "consistency")
            tpb->insertTag(st.w(), isc_tpb_consistency);
        else if (name == "read")
            tpb->insertTag(st.w(), isc_tpb_read);
        else if (name == "write")
            tpb->insertTag(st.w(), isc_tpb_write);
        else if (name == "lock_timeout")
            tpb->insertInt(st.w(), isc_tpb_lock_timeout, p.section('=', 1).toInt());
        else
            throw Error(QString("Parámetro de transacción desconocido: %1").arg(raw));
        // Checked after each tag, so a builder failure is raised at the parameter that caused it.
        st.check();
    }
    Firebird::ITransaction* tr =
        db_->handle()->startTransaction(st.w(), tpb->getBufferLength(st.w()), tpb->getBuffer(st.w()));
    st.check();
    // Assigned only after the check, so a failed start leaves active() false.
    handle_ = tr;
}

Firebird::ITransaction* Transaction::requireActive() {
    if (!handle_) throw Error("La transacción no está activa");
    return handle_;
}

void Transaction::notifyEnding() {
    for (TransactionUser* u : std::vector<TransactionUser*>(users_)) u->transactionEnding();
}

void Transaction::end(Action a) {
    Firebird::ITransaction* tr = requireActive();
    // A test can make a commit fail as a lost connection would: the transaction stays active.
    if (a == Action::Commit || a == Action::CommitRetaining)
        FallosPrueba::compruebaSentencia(a == Action::Commit ? QStringLiteral("COMMIT")
                                                             : QStringLiteral("COMMIT RETAINING"));
    Status st;
    switch (a) {
        case Action::Commit:
            // Cursors close while the handle is still alive; the retaining forms skip this so
            // datasets stay open.
            notifyEnding();
            tr->commit(st.w());
            break;
        case Action::Rollback:
            notifyEnding();
            tr->rollback(st.w());
            break;
        case Action::CommitRetaining: tr->commitRetaining(st.w()); break;
        case Action::RollbackRetaining: tr->rollbackRetaining(st.w()); break;
    }
    st.check();
    // Reached only on success: a failed commit leaves the handle set, so the destructor can still
    // roll it back.
    if (a == Action::Commit || a == Action::Rollback) handle_ = nullptr;
}

void Transaction::commit() { end(Action::Commit); }
void Transaction::commitRetaining() { end(Action::CommitRetaining); }
void Transaction::rollback() { end(Action::Rollback); }
void Transaction::rollbackRetaining() { end(Action::RollbackRetaining); }

// Releases the handle without ending it and stays registered with the attachment, unlike forget().
void Transaction::drop() {
    if (handle_) handle_->release();
    handle_ = nullptr;
}

void Transaction::forget() {
    if (handle_) handle_->release();
    handle_ = nullptr;
    // Off the attachment's list too, or it would keep a pointer to us after we are gone.
    if (db_) db_->removeTransaction(this);
    db_ = nullptr;
}

void Transaction::addUser(TransactionUser* u) {
    // A duplicate is ignored, so each user is notified once.
    if (std::find(users_.begin(), users_.end(), u) == users_.end()) users_.push_back(u);
}

void Transaction::removeUser(TransactionUser* u) {
    users_.erase(std::remove(users_.begin(), users_.end(), u), users_.end());
}

}  // namespace fb
