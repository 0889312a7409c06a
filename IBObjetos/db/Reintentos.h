// The one policy for writing transactions when several workstations save at once. A save is a
// callable run inside a TransactionGuard and committed after it returns. When another workstation
// holds the same rows (update conflict, deadlock, lock time-out) the work is rolled back and run
// again whole after a short random pause, up to a cap of attempts and time; only then does the
// caller get an Error in the system's words. Lock waits are bounded by the transaction's lock
// time-out. A connection lost on the way is never blindly repeated: the caller's check looks the
// work up on a new connection first, since the commit may have reached the server.
#pragma once

#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

namespace fb {

class Attachment;
class Error;
class Transaction;

struct WritePolicy {
    // Seconds a write waits for a lock held by another workstation before it gives up.
    int lockTimeout = 3;
    // The time is the cap a user notices; the attempts only keep a fast-failing save from spinning.
    int maxAttempts = 60;
    std::chrono::milliseconds maxTime{30000};
    // The pause after the n-th conflict is random, below firstPause / n. Waiting writers all meet
    // their conflict the moment the holder commits, and the first to come back takes the rows: so
    // the save that has lost more rounds comes back sooner, and none loses every round.
    std::chrono::milliseconds firstPause{40};
    // Transaction parameters; empty: writeParams(lockTimeout).
    QStringList params;
    // How the pause is spent; empty: the thread sleeps. Tests put their own here.
    std::function<void(std::chrono::milliseconds)> pause;

    // Read committed, record versions, waiting at most the given seconds for a lock.
    static QStringList writeParams(int lockTimeoutSeconds);
};

struct WriteOutcome {
    int attempts = 0;   // times the work ran (or the check was asked) until it held
    int conflicts = 0;  // attempts lost to another workstation's lock
    int lostConnections = 0;
    bool foundByCheck = false;  // a commit whose answer was lost had in fact reached the server
};

// What to do about a failed attempt.
enum class WriteFailure { Other, Conflict, ConnectionLost };
WriteFailure classifyWriteFailure(const Error& e);

// The system's texts for a save given up, and for one waiting for another workstation.
QString conflictMessage();
QString lostConnectionMessage();
QString waitingMessage();

// Inside a catch: what a screen says of the save that failed. A save given up under the policy
// (another workstation's lock, a lost connection) says so in the policy's words; any other failure
// gets the screen's own text.
QString saveFailedText(const QString& otherwise);

// What the workstation shows while a write waits for another's lock. The window layer installs
// one at start; without one the waits are only logged. runWrite and retryOnConflict call it, so
// that every save and run under the policy shows the same state.
class WaitNotice {
public:
    virtual ~WaitNotice() = default;
    // A write met another workstation's lock and is about to try again; text is waitingMessage().
    virtual void waiting(const QString& text) = 0;
    // The write that was waiting went through or was given up.
    virtual void done() = 0;

    // The one in force, or nullptr.
    static WaitNotice* installed();
    static void install(std::unique_ptr<WaitNotice> notice);
};

// Makes tr wait for other workstations' locks as the policy's writes do, from its next start: the
// transactions that datasets keep open and post on, so that their saves wait like the runs.
void waitsForLocks(Transaction& tr, const WritePolicy& policy = {});

// Runs work in a transaction of its own on db and commits it, under the policy. The work must
// not commit; it is called again from the start on each attempt, so it must draw nothing it
// cannot draw again. alreadySaved, when given, answers whether the work is in the database; it
// runs in a new transaction on db connected again, after a connection was lost and before any
// retry (true: the save counts as done). Without it a lost connection is reported, not retried.
// Errors that are neither conflicts nor lost connections pass through unchanged.
WriteOutcome runWrite(Attachment& db, const std::function<void(Transaction&)>& work,
                      const std::function<bool(Transaction&)>& alreadySaved = {}, const WritePolicy& policy = {});

// Runs a step that leaves nothing behind when it fails (a dataset's post on the transaction the
// dataset keeps open) again while another workstation holds its rows, with the policy's pauses and
// caps; then an Error with conflictMessage(). Any other error passes through unchanged.
WriteOutcome retryOnConflict(const std::function<void()>& step, const WritePolicy& policy = {});

}  // namespace fb
