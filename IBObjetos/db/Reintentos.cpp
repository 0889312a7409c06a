/*
 * Runs writes under the retry policy. runWrite and retryOnConflict each loop the same way: every
 * caught Error is classified with classifyWriteFailure, anything unretryable is rethrown, and the
 * rest get a random, shrinking pause before the next attempt, until the attempt or time cap turns
 * the failure into an Error with the system's text. runWrite also reconnects after a lost
 * connection and runs the caller's check in a read-only transaction before running the work again.
 * A per-call Waiting drives the installed WaitNotice, which is held in a function-local static
 * slot.
 */
#include "IBObjetos/db/Reintentos.h"

#include <ibase.h>
#include <iberror.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/RegistroDb.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace fb {

namespace {

// Read-only is enough for looking the work up.
const QStringList kCheckParams{"read_committed", "rec_version", "nowait", "read"};

std::chrono::milliseconds pauseFor(const WritePolicy& p, int failedAttempts) {
    // The max guards against dividing by zero and keeps the bound at least 1. With firstPause 40,
    // the first failure pauses 1 to 40 ms and the fourth 1 to 10 ms. From the 41st failure on,
    // 40/n is 0, so the pause is exactly 1 ms.
    const qint64 top = std::max<qint64>(p.firstPause.count() / std::max(failedAttempts, 1), 1);
    return std::chrono::milliseconds(1 + QRandomGenerator::global()->bounded(top));
}

// A lost connection leaves a dead handle: it is dropped (nothing pending can be committed, so the
// owner's before-disconnect hook is kept out of it) and the attachment opened again.
void reconnect(Attachment& db) {
    if (db.connected()) {
        // The hook is taken out so disconnect does not run it, and is put back afterwards so the
        // reopened connection keeps it.
        auto hook = std::exchange(db.beforeDisconnect, nullptr);
        try {
            db.disconnect();
        } catch (const Error& e) {
            // A connection already lost cannot close cleanly; the new connection below is what counts.
            qCWarning(lcDb, "Conexión perdida cerrada con error: %s", qUtf8Printable(e.message()));
        }
        db.beforeDisconnect = std::move(hook);
    }
    // A failing connect throws into runWrite's catch, where it is classified like any other
    // attempt.
    db.connect();
}

std::unique_ptr<WaitNotice>& noticeSlot() {
    // Being a function-local static, the slot exists on first use, whatever order static objects
    // start in.
    static std::unique_ptr<WaitNotice> notice;
    return notice;
}

// The waiting state of one write: shown at its first conflict, ended however the write ends.
class Waiting {
public:
    Waiting() = default;
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    ~Waiting() {
        // done() is sent only for a write that showed the waiting state, so a save that never met
        // a conflict sends nothing.
        if (!shown_) return;
        try {
            if (WaitNotice* n = WaitNotice::installed()) n->done();
        } catch (const std::exception& e) {
            // A destructor must not throw; the write's own outcome is what the user is shown.
            qCWarning(lcDb, "Aviso de espera sin cerrar: %s", e.what());
        }
    }
    void show() {
        // Shown once per write, however many conflicts follow.
        if (shown_) return;
        shown_ = true;
        if (WaitNotice* n = WaitNotice::installed()) n->waiting(waitingMessage());
    }

private:
    bool shown_ = false;
};

}  // namespace

WaitNotice* WaitNotice::installed() { return noticeSlot().get(); }

void WaitNotice::install(std::unique_ptr<WaitNotice> notice) { noticeSlot() = std::move(notice); }

void waitsForLocks(Transaction& tr, const WritePolicy& policy) {
    // Same rule as runWrite: explicit params win over lockTimeout.
    tr.setParams(policy.params.isEmpty() ? WritePolicy::writeParams(policy.lockTimeout) : policy.params);
}

QStringList WritePolicy::writeParams(int lockTimeoutSeconds) {
    // The time-out is at least one second: 0 or a negative value gives "lock_timeout=1".
    return {"read_committed", "rec_version", "wait", QString("lock_timeout=%1").arg(std::max(lockTimeoutSeconds, 1))};
}

WriteFailure classifyWriteFailure(const Error& e) {
    // Tested before the connection codes, so an error carrying both kinds counts as a conflict.
    if (e.isLockConflict() || e.hasGds(isc_lock_timeout)) return WriteFailure::Conflict;
    for (long c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err, isc_conn_lost,
                   isc_lost_db_connection, isc_shutdown, isc_att_shutdown, isc_net_server_shutdown})
        if (e.hasGds(c)) return WriteFailure::ConnectionLost;
    return WriteFailure::Other;
}

QString conflictMessage() {
    return QStringLiteral("Otro puesto está modificando los mismos datos. Vuelva a intentarlo.");
}

QString saveFailedText(const QString& otherwise) {
    try {
        // Rethrowing is how the current exception's type is inspected. Outside a catch there is
        // none, and otherwise is returned.
        if (std::exception_ptr actual = std::current_exception()) std::rethrow_exception(actual);
    } catch (const Error& e) {
        const QString texto = e.message();
        // Matching is by text, so only the Errors these functions build when giving up keep their
        // message.
        if (texto == conflictMessage() || texto == lostConnectionMessage()) return texto;
    } catch (...) {
        // Not a database failure: the screen's text.
    }
    return otherwise;
}

QString waitingMessage() { return QStringLiteral("Esperando a otro puesto ..."); }

QString lostConnectionMessage() {
    return QStringLiteral(
        "Se ha perdido la conexión con el servidor al grabar. Compruebe si los datos se grabaron "
        "antes de volver a intentarlo.");
}

WriteOutcome runWrite(Attachment& db, const std::function<void(Transaction&)>& work,
                      const std::function<bool(Transaction&)>& alreadySaved, const WritePolicy& policy) {
    // Chosen once and used for every attempt.
    const QStringList params = policy.params.isEmpty() ? WritePolicy::writeParams(policy.lockTimeout) : policy.params;
    WriteOutcome out;
    Waiting waiting;
    QElapsedTimer reloj;
    reloj.start();
    bool lookFirst = false;  // the last attempt lost its connection: look before running again
    for (;;) {
        ++out.attempts;
        try {
            if (lookFirst) {
                reconnect(db);
                // The check runs read-only and without waiting for locks.
                TransactionGuard look(db, kCheckParams);
                const bool there = alreadySaved(look);
                look.commit();
                // The work is not run again; attempts counts this check.
                if (there) {
                    out.foundByCheck = true;
                    return out;
                }
                lookFirst = false;
            }
            TransactionGuard g(db, params);
            work(g);
            g.commit();
            return out;
        } catch (const Error& e) {
            const WriteFailure kind = classifyWriteFailure(e);
            // The bare throw passes the original Error on unchanged.
            if (kind == WriteFailure::Other) throw;
            if (kind == WriteFailure::ConnectionLost) {
                ++out.lostConnections;
                qCWarning(lcDb, "Conexión perdida al grabar (intento %d): %s", out.attempts,
                          qUtf8Printable(e.message()));
                // Without a check the loss is reported at once, keeping the server's SQL and GDS
                // codes.
                if (!alreadySaved) throw Error(lostConnectionMessage(), e.sqlCode(), e.gdsCodes());
                lookFirst = true;
            } else {
                ++out.conflicts;
            }
            const std::chrono::milliseconds espera = pauseFor(policy, out.attempts);
            // It gives up before the pause would overrun. With maxTime 30000, 29980 ms elapsed and
            // a 30 ms pause gives 30010, so it stops there.
            const bool agotado =
                out.attempts >= policy.maxAttempts || reloj.elapsed() + espera.count() > policy.maxTime.count();
            if (agotado) {
                qCWarning(lcDb, "Grabación abandonada tras %d intentos en %lld ms: %s", out.attempts,
                          static_cast<long long>(reloj.elapsed()), qUtf8Printable(e.message()));
                // The text follows the kind of the last failure.
                throw Error(kind == WriteFailure::Conflict ? conflictMessage() : lostConnectionMessage(), e.sqlCode(),
                            e.gdsCodes());
            }
            qCInfo(lcDb, "Grabación repetida (intento %d) tras: %s", out.attempts, qUtf8Printable(e.message()));
            // Only a conflict shows the waiting state; a lost connection just pauses.
            if (kind == WriteFailure::Conflict) waiting.show();
            if (policy.pause)
                policy.pause(espera);
            else
                std::this_thread::sleep_for(espera);
        }
    }
}

WriteOutcome retryOnConflict(const std::function<void()>& step, const WritePolicy& policy) {
    WriteOutcome out;
    Waiting waiting;
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        ++out.attempts;
        try {
            step();
            return out;
        } catch (const Error& e) {
            // Only conflicts are retried here; a lost connection passes through unchanged.
            if (classifyWriteFailure(e) != WriteFailure::Conflict) throw;
            ++out.conflicts;
            const std::chrono::milliseconds espera = pauseFor(policy, out.attempts);
            if (out.attempts >= policy.maxAttempts || reloj.elapsed() + espera.count() > policy.maxTime.count()) {
                qCWarning(lcDb, "Grabación abandonada tras %d intentos en %lld ms: %s", out.attempts,
                          static_cast<long long>(reloj.elapsed()), qUtf8Printable(e.message()));
                throw Error(conflictMessage(), e.sqlCode(), e.gdsCodes());
            }
            qCInfo(lcDb, "Grabación repetida (intento %d) tras: %s", out.attempts, qUtf8Printable(e.message()));
            waiting.show();
            if (policy.pause)
                policy.pause(espera);
            else
                std::this_thread::sleep_for(espera);
        }
    }
}

}  // namespace fb
