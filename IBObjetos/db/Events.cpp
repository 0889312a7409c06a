#include "IBObjetos/db/Events.h"

#include <QPointer>
#include <atomic>
#include <mutex>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Master.h"

namespace fb {

// What Firebird calls, on its own thread. It outlives the listener as long as Firebird holds a
// reference, so it only forwards while the listener is still attached to it; the mutex makes the
// listener's destructor wait for a forward in progress.
class EventCallback final : public Firebird::IEventCallbackImpl<EventCallback, Firebird::CheckStatusWrapper> {
public:
    EventCallback(EventListener* owner, quint64 generation) : owner_(owner), generation_(generation) {}

    void addRef() override { refs_.fetch_add(1, std::memory_order_relaxed); }
    int release() override {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
            return 0;
        }
        return 1;
    }

    void eventCallbackFunction(unsigned length, const unsigned char* events) override {
        fprintf(stderr, "DBG callback len=%u\n", length);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!owner_) return;
        const QByteArray block = events ? QByteArray(reinterpret_cast<const char*>(events), length) : QByteArray();
        EventListener* owner = owner_;
        const quint64 generation = generation_;
        // Queued on the listener: Qt drops the call if the listener is gone by then.
        QMetaObject::invokeMethod(
            owner, [owner, generation, block] { owner->delivered(generation, block); }, Qt::QueuedConnection);
    }

    void detach() {
        std::lock_guard<std::mutex> lock(mutex_);
        owner_ = nullptr;
    }

private:
    ~EventCallback() override = default;

    std::mutex mutex_;
    EventListener* owner_;
    const quint64 generation_;
    std::atomic<int> refs_{1};
};

EventListener::EventListener(Attachment* db, QObject* parent) : QObject(parent), db_(db) {}

EventListener::~EventListener() { drop(); }

void EventListener::setDatabase(Attachment* db) {
    if (db == db_) return;
    unregisterEvents();
    db_ = db;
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
    block_ = parameterBlock(names_, {});
    baseline_ = false;
    callback_ = new EventCallback(this, ++generation_);
    try {
        queue();
    } catch (const Error&) {
        drop();
        throw;
    }
}

void EventListener::unregisterEvents() { drop(); }

void EventListener::queue() {
    Firebird::IAttachment* att = db_ ? db_->handle() : nullptr;
    if (!att) throw Error("La base de datos no está conectada");
    // The previous handle has fired and is spent. It goes before queueing again: the client
    // library may reuse its slot for the new request, which releasing it afterwards would cancel.
    if (handle_) {
        handle_->release();
        handle_ = nullptr;
    }
    Status st;
    Firebird::IEvents* ev = att->queEvents(st.w(), callback_, static_cast<unsigned>(block_.size()),
                                           reinterpret_cast<const unsigned char*>(block_.constData()));
    st.check();
    handle_ = ev;
    queuedOn_ = att;
}

void EventListener::drop() {
    if (!callback_) return;
    callback_->detach();
    if (handle_) {
        // A successful cancel releases the handle itself. On a detached attachment cancelling is
        // pointless and the handle is only released.
        bool released = false;
        if (db_ && db_->handle() && db_->handle() == queuedOn_) {
            Status st;
            handle_->cancel(st.w());
            released = !st.failed();
        }
        if (!released) handle_->release();
        handle_ = nullptr;
    }
    callback_->release();
    callback_ = nullptr;
    queuedOn_ = nullptr;
    baseline_ = false;
}

void EventListener::delivered(quint64 generation, const QByteArray& block) {
    if (generation != generation_ || !callback_) return;
    // No block: Firebird gave the registration up (connection lost). Same if the attachment was
    // closed or replaced meanwhile.
    if (block.isEmpty() || !registered()) {
        drop();
        emit cancelled();
        return;
    }
    const std::vector<quint32> before = countsOf(block_);
    const std::vector<quint32> now = countsOf(block);
    fprintf(stderr, "DBG delivered before=%u now=%u base=%d\n", before.empty()?0:before[0], now.empty()?0:now[0], baseline_);
    std::vector<std::pair<QString, int>> news;
    if (now.size() == before.size() && now.size() == static_cast<size_t>(names_.size())) {
        if (baseline_) {
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != before[i]) news.emplace_back(names_[int(i)], static_cast<int>(now[i] - before[i]));
        }
        block_ = block;
        baseline_ = true;
    }
    try {
        queue();
    } catch (const Error& e) {
        qWarning("No se pudo seguir esperando eventos: %s", qUtf8Printable(e.message()));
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
