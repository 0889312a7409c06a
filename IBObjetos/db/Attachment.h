// One connection to a Firebird database: embedded when the name has no host, through a server for
// "host:path" or "host/port:path". Always SQL dialect 1; the connection talks UTF8 and the database
// keeps its own character set (ISO8859_1 for the databases this system creates).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "IBObjetos/db/Error.h"

namespace Firebird {
class IAttachment;
}

namespace fb {

class Transaction;
class DataSet;

// Someone holding server resources on the attachment (event registrations): told before the
// attachment disconnects, so it can give them back while the connection still works.
class AttachmentUser {
public:
    virtual ~AttachmentUser() = default;
    virtual void attachmentClosing() = 0;
    virtual void attachmentGone() = 0;  // the attachment object is being destroyed
};

// Where a database name points.
struct DatabaseLocation {
    QString host;  // empty: embedded
    QString port;  // empty: the default service port
    QString path;
    bool embedded() const { return host.isEmpty(); }
    static DatabaseLocation parse(const QString& name);
};

class Attachment {
public:
    Attachment();
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }

    // Connection parameters as "name=value" lines ("user_name=SYSDBA", "password=...",
    // "lc_ctype=UTF8", "sql_role_name=...", "force_write=0|1": the database's forced-writes mode,
    // stored in the file, administrator only); names are not case-sensitive.
    QStringList& params() { return params_; }
    void setParams(const QStringList& p) { params_ = p; }
    void setCredentials(const QString& user, const QString& password);
    QString param(const QString& name) const;

    void connect();
    void disconnect();  // closes datasets and rolls back every active transaction
    bool connected() const { return handle_ != nullptr; }

    // Creates the database file (dialect 1, default character set ISO8859_1 unless the params say
    // "set_db_charset=...") and leaves the connection attached to it.
    void createDatabase();
    // Drops the attached database.
    void dropDatabase();

    static constexpr int dialect() { return 1; }

    // Connection events, as the main data module uses them.
    std::function<void()> beforeConnect;
    std::function<void()> afterConnect;
    std::function<void()> beforeDisconnect;

    // The transaction statements use when none is given.
    Transaction& defaultTransaction();

    const std::vector<Transaction*>& transactions() const { return transactions_; }
    const std::vector<DataSet*>& dataSets() const { return dataSets_; }
    void closeDataSets();

    void addUser(AttachmentUser* u);
    void removeUser(AttachmentUser* u);

    // The attachment's own id (MON$ATTACHMENT_ID), for telling it apart from others.
    qint64 attachmentId();

    Firebird::IAttachment* handle() const { return handle_; }
    void requireConnected() const;

private:
    friend class Transaction;
    friend class DataSet;
    void addTransaction(Transaction* t);
    void removeTransaction(Transaction* t);
    void addDataSet(DataSet* d);
    void removeDataSet(DataSet* d);
    void attach(bool create);

    QString databaseName_;
    QStringList params_;
    Firebird::IAttachment* handle_ = nullptr;
    Transaction* defaultTransaction_ = nullptr;
    std::vector<Transaction*> transactions_;
    std::vector<DataSet*> dataSets_;
    std::vector<AttachmentUser*> users_;
};

}  // namespace fb
