/*
 * Keeps one Firebird connection and everything registered on it. The connection parameters are
 * kept as "name=value" lines and turned into the attach parameters only when attaching.
 * Disconnecting runs in a fixed order: the disconnect event, then the users, the datasets and the
 * active transactions, and the detach last. The transactions, datasets and users register
 * themselves through the friend hooks at the end of the file. Every walk over a registry goes over
 * a copy, so an entry that unregisters itself during the call does not disturb the loop.
 */
#include "IBObjetos/db/Attachment.h"

#include <ibase.h>

#include <algorithm>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Master.h"
#include "IBObjetos/db/RegistroDb.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace fb {

DatabaseLocation DatabaseLocation::parse(const QString& name) {
    DatabaseLocation loc;
    const int colon = name.indexOf(':');
    // No host: no colon, a drive letter ("C:\..."), or a colon inside a path ("/a/b:c").
    if (colon <= 1 || name.startsWith('/') || name.startsWith('.')) {
        loc.path = name;
        return loc;
    }
    QString host = name.left(colon);
    loc.path = name.mid(colon + 1);
    const int slash = host.indexOf('/');
    if (slash >= 0) {
        loc.port = host.mid(slash + 1);
        host = host.left(slash);
    }
    loc.host = host;
    return loc;
}

Attachment::Attachment() = default;

Attachment::~Attachment() {
    try {
        disconnect();
    } catch (const Error& e) {
        // Nothing else to do while being destroyed; disconnect() has already rolled back.
        qCWarning(lcDb, "Error al desconectar: %s", qUtf8Printable(e.message()));
    }
    // Runs after disconnect(), so the users have already had attachmentClosing(); now they, the
    // datasets and the transactions drop their pointers to this object.
    for (AttachmentUser* u : std::vector<AttachmentUser*>(users_)) u->attachmentGone();
    for (DataSet* d : std::vector<DataSet*>(dataSets_)) d->forgetDatabase();
    for (Transaction* t : std::vector<Transaction*>(transactions_)) t->forget();
    delete defaultTransaction_;
}

void Attachment::setCredentials(const QString& user, const QString& password) {
    // Any earlier user_name and password lines are dropped, whatever their case or spacing; the
    // other lines keep their order, and the new pair goes last.
    QStringList kept;
    for (const QString& p : params_) {
        const QString n = p.section('=', 0, 0).trimmed().toLower();
        if (n != "user_name" && n != "password") kept << p;
    }
    kept << "user_name=" + user << "password=" + password;
    params_ = kept;
}

QString Attachment::param(const QString& name) const {
    // The first line whose name matches wins; the value is everything after the first '=', so a
    // value holding '=' comes back whole. A missing name and an empty value both give an empty
    // string.
    for (const QString& p : params_)
        if (p.section('=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) return p.section('=', 1);
    return QString();
}

void Attachment::requireConnected() const {
    if (!handle_) throw Error("La base de datos no está conectada");
}

void Attachment::attach(bool create) {
    Status st;
    XpbBuilder dpb(st, Firebird::IXpbBuilder::DPB);
    QString charset = "UTF8";
    QString dbCharset = "ISO8859_1";
    // Unknown names are skipped, and page_size counts only when creating. The character sets are
    // only noted here and written after the loop, so the last lc_ctype line given is the one used.
    for (const QString& p : params_) {
        const QString n = p.section('=', 0, 0).trimmed().toLower();
        const QByteArray v = p.section('=', 1).toUtf8();
        if (n == "user_name" || n == "user")
            dpb->insertString(st.w(), isc_dpb_user_name, v.constData());
        else if (n == "password")
            dpb->insertString(st.w(), isc_dpb_password, v.constData());
        else if (n == "sql_role_name")
            dpb->insertString(st.w(), isc_dpb_sql_role_name, v.constData());
        else if (n == "lc_ctype")
            charset = QString::fromUtf8(v);
        else if (n == "set_db_charset")
            dbCharset = QString::fromUtf8(v);
        else if (n == "page_size" && create)
            dpb->insertInt(st.w(), isc_dpb_page_size, v.toInt());
        else if (n == "force_write")
            dpb->insertInt(st.w(), isc_dpb_force_write, v.toInt() != 0 ? 1 : 0);
    }
    dpb->insertString(st.w(), isc_dpb_lc_ctype, charset.toUtf8().constData());
    dpb->insertInt(st.w(), isc_dpb_sql_dialect, dialect());
    if (create) dpb->insertString(st.w(), isc_dpb_set_db_charset, dbCharset.toUtf8().constData());
    // Any error from building the parameter buffer is thrown before the provider is asked.
    st.check();

    Firebird::IProvider* prov = master()->getDispatcher();
    const QByteArray name = databaseName_.toUtf8();
    const unsigned len = dpb->getBufferLength(st.w());
    const unsigned char* buf = dpb->getBuffer(st.w());
    Firebird::IAttachment* att = create ? prov->createDatabase(st.w(), name.constData(), len, buf)
                                        : prov->attachDatabase(st.w(), name.constData(), len, buf);
    prov->release();
    // handle_ is set only after the check passes, so a failed attach leaves connected() false.
    st.check();
    handle_ = att;
}

void Attachment::connect() {
    // Already connected: neither event fires.
    if (connected()) return;
    if (beforeConnect) beforeConnect();
    attach(false);
    if (afterConnect) afterConnect();
}

void Attachment::createDatabase() {
    if (connected()) disconnect();
    // Attaches directly, so beforeConnect and afterConnect do not fire for a new database.
    attach(true);
}

void Attachment::disconnect() {
    if (!connected()) return;
    if (beforeDisconnect) beforeDisconnect();
    // Users go first, while the handle still works, so they can give back their server resources.
    for (AttachmentUser* u : std::vector<AttachmentUser*>(users_)) u->attachmentClosing();
    closeDataSets();
    // Nothing is kept that was not committed: what is still running is rolled back.
    for (Transaction* t : std::vector<Transaction*>(transactions_)) {
        if (!t->active()) continue;
        try {
            t->rollback();
        } catch (const Error& e) {
            // The server drops it with the connection; keep the transaction object ours.
            qCWarning(lcDb, "No se pudo deshacer una transacción al desconectar: %s", qUtf8Printable(e.message()));
            t->drop();
        }
    }
    Status st;
    handle_->detach(st.w());
    // A failed detach (server gone) leaves a useless handle: release it all the same.
    if (st.failed()) handle_->release();
    handle_ = nullptr;
}

void Attachment::dropDatabase() {
    // Unlike disconnect(), a failed rollback or drop is thrown here, no users are told, and
    // handle_ is kept unless the drop succeeds.
    requireConnected();
    closeDataSets();
    for (Transaction* t : std::vector<Transaction*>(transactions_))
        if (t->active()) t->rollback();
    Status st;
    handle_->dropDatabase(st.w());
    st.check();
    handle_ = nullptr;
}

Transaction& Attachment::defaultTransaction() {
    // Made on first use and owned here; the destructor deletes it.
    if (!defaultTransaction_) defaultTransaction_ = new Transaction(this);
    return *defaultTransaction_;
}

void Attachment::closeDataSets() {
    for (DataSet* d : std::vector<DataSet*>(dataSets_)) d->close();
}

qint64 Attachment::attachmentId() {
    requireConnected();
    // A short transaction of its own, committed at once, so no transaction of the caller is
    // touched.
    Transaction t(this);
    Statement s(this, &t);
    s.setSql("select current_connection from rdb$database");
    s.execQuery();
    const qint64 id = s.field(0).asInt64();
    s.close();
    t.commit();
    return id;
}

void Attachment::addTransaction(Transaction* t) { transactions_.push_back(t); }
void Attachment::removeTransaction(Transaction* t) {
    transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t), transactions_.end());
}
void Attachment::addUser(AttachmentUser* u) {
    // A user is listed once however often it is added; transactions and datasets are not checked
    // for repeats, and each remove erases every copy.
    if (std::find(users_.begin(), users_.end(), u) == users_.end()) users_.push_back(u);
}
void Attachment::removeUser(AttachmentUser* u) {
    users_.erase(std::remove(users_.begin(), users_.end(), u), users_.end());
}
void Attachment::addDataSet(DataSet* d) { dataSets_.push_back(d); }
void Attachment::removeDataSet(DataSet* d) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), d), dataSets_.end());
}

}  // namespace fb
