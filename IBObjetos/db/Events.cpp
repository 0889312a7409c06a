#include "IBObjetos/db/Events.h"

#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Master.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

// What Firebird calls, on its own thread; one per request. It outlives the listener as long as
// Firebird holds a reference, so it only forwards while the listener is attached to it, and the
// mutex makes the listener wait for a forward in progress before it lets go.
// The first request of a registration is answered at once with the server's current counts; that
// answer is awaited in place (see first()) instead of being forwarded.
class EventCallback final : public Firebird::IEventCallbackImpl<EventCallback, Firebird::CheckStatusWrapper> {
public:
    EventCallback(EventListener* owner, quint64 generation, bool first)
        : owner_(owner), generation_(generation), awaitingFirst_(first) {}

    void addRef() override { refs_.fetch_add(1, std::memory_order_relaxed); }
    int release() override {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
            return 0;
        }
        return 1;
    }

    // Firebird also calls with nothing when a request is cancelled or released.
    void eventCallbackFunction(unsigned length, const unsigned char* events) override {
        const QByteArray block = events ? QByteArray(reinterpret_cast<const char*>(events), length) : QByteArray();
        std::lock_guard<std::mutex> lock(mutex_);
        if (awaitingFirst_) {
            if (!firstArrived_) {
                first_ = block;
                firstArrived_ = true;
                arrived_.notify_all();
            }
            return;
        }
        if (!owner_) return;
        EventListener* owner = owner_;
        const quint64 generation = generation_;
        // Queued on the listener: Qt drops the call if the listener is gone by then.
        QMetaObject::invokeMethod(
            owner, [owner, generation, block] { owner->delivered(generation, block); }, Qt::QueuedConnection);
    }

    // Waits, bounded, for the answer to the first request; false when none came in time.
    bool first(QByteArray& block, std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!arrived_.wait_for(lock, limit, [this] { return firstArrived_; })) return false;
        block = first_;
        return true;
    }

    void detach() {
        std::lock_guard<std::mutex> lock(mutex_);
        owner_ = nullptr;
    }

private:
    ~EventCallback() override = default;

    std::mutex mutex_;
    std::condition_variable arrived_;
    EventListener* owner_;
    const quint64 generation_;
    const bool awaitingFirst_;
    bool firstArrived_ = false;
    QByteArray first_;
    std::atomic<int> refs_{1};
};

EventListener::EventListener(Attachment* db, QObject* parent) : QObject(parent) { setDatabase(db); }

EventListener::~EventListener() {
    drop();
    if (db_) db_->removeUser(this);
}

void EventListener::setDatabase(Attachment* db) {
    if (db == db_) return;
    unregisterEvents();
    if (db_) db_->removeUser(this);
    db_ = db;
    if (db_) db_->addUser(this);
}

void EventListener::setEvents(const QStringList& names) {
    unregisterEvents();
    names_.clear();
    for (const QString& n : names)
        if (!names_.contains(n)) names_ << n;
}

bool EventListener::registered() const {
    // A listener whose attachment went away is not listening any more, whatever it holds.
    return callback_ && db_ && db_->handle() == queuedOn_;
}

QByteArray EventListener::parameterBlock(const QStringList& names, const std::vector<quint32>& counts) {
    QByteArray b;
    b.append(char(1));
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray n = names[i].toUtf8();
        b.append(char(static_cast<unsigned char>(n.size())));
        b.append(n);
        const quint32 c = i < static_cast<int>(counts.size()) ? counts[i] : 0;
        for (int k = 0; k < 4; ++k) b.append(char((c >> (8 * k)) & 0xFF));
    }
    return b;
}

std::vector<quint32> EventListener::countsOf(const QByteArray& block) {
    std::vector<quint32> counts;
    if (block.isEmpty() || block[0] != 1) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(block.constData());
    qsizetype i = 1;
    while (i < block.size()) {
        const qsizetype len = p[i];
        if (i + 1 + len + 4 > block.size()) return {};
        i += 1 + len;
        counts.push_back(quint32(p[i]) | quint32(p[i + 1]) << 8 | quint32(p[i + 2]) << 16 | quint32(p[i + 3]) << 24);
        i += 4;
    }
    return counts;
}

void EventListener::registerEvents() {
    unregisterEvents();
    if (!db_) throw Error("No hay base de datos asignada a los eventos");
    db_->requireConnected();
    if (names_.isEmpty()) throw Error("No hay eventos que registrar");
    for (const QString& n : names_) {
        const qsizetype len = n.toUtf8().size();
        if (len < 1 || len > 255) throw Error("Nombre de evento no válido: \"" + n + "\"");
    }
    // The first answer carries the server's counts as they stand: the starting point, so only
    // posts committed after this returns are reported. Then the listening proper begins.
    block_ = parameterBlock(names_, {});
    queue(true);
    QByteArray first;
    const bool answered = callback_->first(first, std::chrono::seconds(10));
    if (!answered || countsOf(first).size() != static_cast<size_t>(names_.size())) {
        drop();
        throw Error(answered ? "El servidor canceló el registro de eventos"
                             : "El servidor no respondió al registrar los eventos");
    }
    block_ = first;
    try {
        queue(false);
    } catch (const Error&) {
        drop();
        throw;
    }
}

void EventListener::unregisterEvents() { drop(); }

void EventListener::releaseHandle(bool cancel) {
    if (callback_) callback_->detach();
    if (handle_) {
        // A successful cancel releases the handle itself. On a detached attachment cancelling is
        // pointless and the handle is only released.
        bool released = false;
        if (cancel && db_ && db_->handle() && db_->handle() == queuedOn_) {
            Status st;
            handle_->cancel(st.w());
            released = !st.failed();
        }
        if (!released) handle_->release();
        handle_ = nullptr;
    }
    if (callback_) callback_->release();
    callback_ = nullptr;
    queuedOn_ = nullptr;
}

void EventListener::queue(bool first) {
    Firebird::IAttachment* att = db_ ? db_->handle() : nullptr;
    if (!att) throw Error("La base de datos no está conectada");
    // The handle that fired is spent. Releasing it may call its callback once more with nothing
    // (as a cancel does), so every request gets a callback of its own and the old one is cut off
    // first: that call must not be taken for the end of the new request.
    releaseHandle(false);
    auto* cb = new EventCallback(this, ++generation_, first);
    Status st;
    Firebird::IEvents* ev = att->queEvents(st.w(), cb, static_cast<unsigned>(block_.size()),
                                           reinterpret_cast<const unsigned char*>(block_.constData()));
    if (st.failed()) {
        cb->detach();
        cb->release();
        st.check();
    }
    callback_ = cb;
    handle_ = ev;
    queuedOn_ = att;
}

void EventListener::drop() { releaseHandle(true); }

void EventListener::delivered(quint64 generation, const QByteArray& block) {
    if (generation != generation_ || !handle_) return;
    // No block: Firebird gave the registration up (connection lost). Same if the attachment was
    // closed or replaced meanwhile.
    if (block.isEmpty() || !registered()) {
        drop();
        emit cancelled();
        return;
    }
    const std::vector<quint32> before = countsOf(block_);
    const std::vector<quint32> now = countsOf(block);
    std::vector<std::pair<QString, int>> news;
    if (now.size() == before.size() && now.size() == static_cast<size_t>(names_.size())) {
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i]) news.emplace_back(names_[int(i)], static_cast<int>(now[i] - before[i]));
        block_ = block;
    }
    try {
        queue(false);
    } catch (const Error& e) {
        // Called from the engine's delivery, with no caller to throw to: the owner learns it
        // through cancelled().
        qCWarning(lcDb, "No se pudo seguir esperando eventos: %s", qUtf8Printable(e.message()));
        drop();
        emit cancelled();
        return;
    }
    // A receiver may unregister or delete the listener.
    const QPointer<EventListener> self(this);
    for (const auto& [name, count] : news) {
        emit posted(name, count);
        if (!self) return;
    }
}

}  // namespace fb
