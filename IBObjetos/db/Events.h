// Database events: a listener registers for event names on an attachment and emits posted() on
// the main thread each time a committed transaction posts one of them (post_event in PSQL).
// Firebird calls back on a thread of its own; the listener hands the news over to its own thread
// and queues again, so it keeps listening until unregistered, destroyed or disconnected.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "IBObjetos/db/Attachment.h"

namespace Firebird {
class IEvents;
class IAttachment;
}  // namespace Firebird

namespace fb {

class EventCallback;

class EventListener : public QObject, public AttachmentUser {
    Q_OBJECT
public:
    explicit EventListener(Attachment* db = nullptr, QObject* parent = nullptr);
    ~EventListener() override;

    // Changing the attachment or the names while registered unregisters first.
    void setDatabase(Attachment* db);
    Attachment* database() const { return db_; }
    void setEvents(const QStringList& names);
    const QStringList& events() const { return names_; }

    // Listens from now on: it returns once the server has answered (bounded wait). Throws
    // fb::Error when not connected, the list is empty or a name does not fit (1 to 255 bytes).
    void registerEvents();
    void unregisterEvents();
    bool registered() const;

    // The event parameter block for these names with these counts (version 1, then per name its
    // length byte, its bytes and a 4-byte little-endian count).
    static QByteArray parameterBlock(const QStringList& names, const std::vector<quint32>& counts);
    // The counts in a block, in the order of its names; empty when the block is malformed.
    static std::vector<quint32> countsOf(const QByteArray& block);

    void attachmentClosing() override { unregisterEvents(); }
    void attachmentGone() override {
        unregisterEvents();
        db_ = nullptr;
    }

signals:
    // count: how many times the event was posted since the last notification.
    void posted(const QString& name, int count);
    // Firebird gave the registration up (the connection was lost) or it could not be renewed; the
    // listener is no longer registered. Disconnecting the attachment unregisters first.
    void cancelled();

private:
    friend class EventCallback;
    void delivered(quint64 generation, const QByteArray& block);
    void queue(bool first);
    void releaseHandle(bool cancel);
    void drop();

    Attachment* db_ = nullptr;
    QStringList names_;
    QByteArray block_;  // the counts last seen, sent with every queue
    EventCallback* callback_ = nullptr;  // one per request, cut off when the request ends
    quint64 generation_ = 0;             // tells a late notice of an earlier request from the current one
    Firebird::IEvents* handle_ = nullptr;
    Firebird::IAttachment* queuedOn_ = nullptr;
};

}  // namespace fb
