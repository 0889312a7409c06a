/*
 * Wraps a select statement as a navigable set of rows. Fetched rows are buffered in one flat
 * vector, columnCount_ values per row. They are read lazily as navigation needs them, or by a
 * background ReadAhead thread. Edit and Insert work on a separate row buffer (edit_). Posting runs
 * the insert or modify statement and then splices that buffer into the rows. Calculated fields
 * live in calc_ and are rebuilt by calcFields whenever the current row changes. Signals are held
 * back while controls are disabled. Detail datasets reopen whenever their master moves, binding
 * select parameters from master fields of the same name.
 */
#include "IBObjetos/db/DataSet.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

namespace {

// Returned by reference when there is no row to read, so it must outlive every caller.
const Value kNull;

// Both states keep the row being written in edit_ rather than in the buffered rows.
bool editing(DataSetState s) { return s == DataSetState::Edit || s == DataSetState::Insert; }

// converted() turns these empty texts into null.
bool emptyText(const Value& v) {
    return (v.isString() && v.asString().isEmpty()) || (v.isBytes() && v.asBytes().isEmpty());
}

// Relative tolerance, scaled by the larger magnitude but never below 1. For 1e12 against 1e12+500,
// the tolerance is 1e-9*1e12 = 1000, so they match. For 0.1+0.2 against 0.3, the tolerance is
// 1e-9, so they match too.
bool sameNumber(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether a buffered value matches what locate() looks for.
bool matches(const Field& f, const Value& have, const Value& want, const LocateOptions& opt) {
    // A null key finds only nulls, and a null in the row matches only a null key.
    if (want.isNull() || have.isNull()) return want.isNull() && have.isNull();
    switch (f.type()) {
        case FieldType::String:
        case FieldType::Memo: {
            const Qt::CaseSensitivity cs = opt.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString a = have.asString();
            const QString b = want.asString();
            // With partialKey, the key is a prefix: "GAR" finds "GARCIA", and case-insensitively
            // also "Garcia".
            return opt.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
        }
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Float:
            // Integers are compared through double as well, so an Integer key of 5 matches a Float
            // 5.0.
            return sameNumber(have.asDouble(), want.asDouble());
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            return have.asDateTime() == want.asDateTime();
        case FieldType::Boolean:
            return have.asBoolean() == want.asBoolean();
        case FieldType::Blob:
            return have.asBytes() == want.asBytes();
        // Any other type is compared as text.
        default:
            return have.asString() == want.asString();
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

bool Field::isNumeric() const {
    switch (type_) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Float:
            return true;
        default:
            return false;
    }
}

// The dataset decides where the value comes from: a calc_ slot, the edit buffer, or the current
// buffered row.
const Value& Field::value() const { return ds_->valueOf(*this); }
const Value& Field::oldValue() const { return ds_->oldValueOf(*this); }
void Field::setValue(const Value& v) { ds_->setFieldValue(*this, v); }
QString Field::displayText() const { return text(true); }
QString Field::editText() const { return text(false); }

// An onGetText handler replaces all formatting below, including the null check.
QString Field::text(bool forDisplay) const {
    if (onGetText) return onGetText(*this, forDisplay);
    return textOf(value(), forDisplay);
}

QString Field::textOf(const Value& v, bool forDisplay) const {
    if (v.isNull()) return QString();
    switch (type_) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Float: {
            // Editing uses editFormat only when it is set; otherwise both display and edit text
            // use displayFormat.
            const QString& mask = forDisplay || editFormat.isEmpty() ? displayFormat : editFormat;
            return mask.isEmpty() ? v.asString() : formatNumber(v.asDouble(), mask);
        }
        case FieldType::Date:
            // DateTime values are not handled here; they fall to the default text conversion.
            return v.asDateTime().date().toString("dd/MM/yy");
        case FieldType::Time:
            return v.asDateTime().time().toString("hh:mm:ss");
        case FieldType::Blob:
            // Blob contents are never turned into text; a placeholder shows instead.
            return QStringLiteral("(BLOB)");
        default:
            return v.asString();
    }
}

// The value in the field's own type. Empty texts store null, as the platform's fields do.
Value Field::converted(const Value& v) const {
    // Null passes through unchanged for every type.
    if (v.isNull()) return v;
    switch (type_) {
        case FieldType::String:
        case FieldType::Memo:
            if (emptyText(v)) return Value();
            if (v.isString() || v.isBytes()) return v;
            return Value(v.asString());
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
            // Blank or whitespace-only text becomes null rather than zero.
            if (v.isString() && v.asString().trimmed().isEmpty()) return Value();
            return Value(v.asInt64());
        case FieldType::Float:
            if (v.isString() && v.asString().trimmed().isEmpty()) return Value();
            return Value(v.asDouble());
        case FieldType::Date:
        case FieldType::DateTime: {
            const QDateTime dt = v.asDateTime();
            // A value that does not convert to a valid date-time is stored as null.
            if (!dt.isValid()) return Value();
            // Date fields drop the time part.
            return type_ == FieldType::Date ? Value(dt.date()) : Value(dt);
        }
        case FieldType::Blob:
            if (emptyText(v)) return Value();
            return Value(v.asBytes());
        case FieldType::Boolean:
            return Value(v.asBoolean());
        default:
            return v;
    }
}

// ---------------------------------------------------------------------------------------------
// Life, database and transaction

DataSet::DataSet(Attachment* db, Transaction* tr, QObject* parent) : QObject(parent) {
    // The database is set first. When db is null, setTransaction then adopts the transaction's own
    // database.
    setDatabase(db);
    setTransaction(tr);
}

// The read-ahead thread uses select_, so it is stopped before anything else is torn down.
DataSet::~DataSet() {
    stopReadAhead();
    closeQuietly();
    // This dataset is unhooked from its master. Details are left without a master but stay open.
    if (master_) master_->details_.erase(std::remove(master_->details_.begin(), master_->details_.end(), this),
                                         master_->details_.end());
    for (DataSet* d : details_) d->master_ = nullptr;
    if (tr_) tr_->removeUser(this);
    if (db_) db_->removeDataSet(this);
}

// The leading space lets messages read "conjunto de datos NAME", or end cleanly when the object
// has no name.
QString DataSet::dsName() const { return objectName().isEmpty() ? QString() : ' ' + objectName(); }

// Changing database closes the dataset. Cached write statements are dropped so they are rebuilt
// against the new database on their next execute.
void DataSet::setDatabase(Attachment* db) {
    if (db == db_) return;
    close();
    if (db_) db_->removeDataSet(this);
    db_ = db;
    if (db_) db_->addDataSet(this);
    select_.setDatabase(db_);
    insert_.reset();
    modify_.reset();
    delete_.reset();
    refresh_.reset();
}

// Changing transaction closes the dataset. Existing statements are re-pointed to the new
// transaction rather than dropped.
void DataSet::setTransaction(Transaction* tr) {
    if (tr == tr_) return;
    close();
    if (tr_) tr_->removeUser(this);
    tr_ = tr;
    if (tr_) {
        tr_->addUser(this);
        if (!db_ && tr_->database()) setDatabase(tr_->database());
    }
    select_.setTransaction(tr_);
    for (auto* s : {&insert_, &modify_, &delete_, &refresh_})
        if (*s) (*s)->setTransaction(tr_);
}

// Without its own transaction, the dataset attaches to the database's default one. Without a
// database, it throws. The transaction is started on demand.
Transaction& DataSet::useTransaction() {
    if (!tr_) {
        if (!db_) throw Error(QString("El conjunto de datos%1 no tiene base de datos").arg(dsName()));
        setTransaction(&db_->defaultTransaction());
    }
    tr_->startIfNeeded();
    return *tr_;
}

// Closes with the usual handlers and signals, but handler exceptions are only logged, so closing
// always completes.
void DataSet::transactionEnding() {
    if (!active()) return;
    // The transaction ends whatever the handlers say: they are told, not asked.
    try {
        if (beforeClose) beforeClose(*this);
    } catch (const std::exception& e) {
        qCWarning(lcDb, "beforeClose al terminar la transacción: %s", e.what());
    }
    closeQuietly();
    emitState();
    emitData();
    notifyDetails();
    try {
        if (afterClose) afterClose(*this);
    } catch (const std::exception& e) {
        qCWarning(lcDb, "afterClose al terminar la transacción: %s", e.what());
    }
}

// Clears tr_ without calling removeUser on it.
void DataSet::transactionGone() {
    closeQuietly();
    tr_ = nullptr;
}

// Like transactionGone, this drops the reference without calling removeDataSet. Cached statements
// are released.
void DataSet::forgetDatabase() {
    closeQuietly();
    select_.setDatabase(nullptr);
    insert_.reset();
    modify_.reset();
    delete_.reset();
    refresh_.reset();
    db_ = nullptr;
}

void DataSet::requireActive() const {
    if (!active()) throw Error(QString("El conjunto de datos%1 está cerrado").arg(dsName()));
}

void DataSet::requireEditing() const {
    if (!editing(state_))
        throw Error(QString("El conjunto de datos%1 no está en modo de edición o inserción").arg(dsName()));
}

// ---------------------------------------------------------------------------------------------
// Signals, held back while controls are disabled

void DataSet::emitState() {
    // While disabled_ is above zero, the signal is only recorded as a pending bit.
    if (disabled_) pending_ |= PendState;
    else emit stateChanged();
}

void DataSet::emitScroll() {
    if (disabled_) pending_ |= PendScroll;
    else emit scrolled();
}

void DataSet::emitData() {
    if (disabled_) pending_ |= PendData;
    else emit dataChanged();
}

// disableControls calls nest, and only the call that brings the counter to zero flushes. Any
// pending bit produces one dataChanged. A pending scroll alone emits dataChanged, not scrolled.
// Details are notified last.
void DataSet::enableControls() {
    if (disabled_ == 0 || --disabled_ > 0) return;
    const unsigned p = pending_;
    pending_ = 0;
    if (p & PendState) emit stateChanged();
    if (p) emit dataChanged();
    if (p & PendDetails) notifyDetails();
}

// ---------------------------------------------------------------------------------------------
// Fields

Field& DataSet::field(int i) {
    // Indexes cover data columns and calculated fields alike.
    if (i < 0 || i >= fieldCount()) throw Error(QString("Campo %1 fuera de rango").arg(i));
    return *fields_[static_cast<size_t>(i)];
}

// The const overloads reuse the non-const ones, which never change the dataset.
const Field& DataSet::field(int i) const { return const_cast<DataSet*>(this)->field(i); }

Field* DataSet::findField(const QString& name) {
    // Keys are stored trimmed and upper-cased, so lookup ignores case and surrounding blanks.
    const auto it = fieldIndex_.constFind(name.trimmed().toUpper());
    return it == fieldIndex_.cend() ? nullptr : fields_[static_cast<size_t>(*it)].get();
}

const Field* DataSet::findField(const QString& name) const { return const_cast<DataSet*>(this)->findField(name); }

Field& DataSet::fieldByName(const QString& name) {
    Field* f = findField(name);
    if (!f) throw Error(QString("No existe el campo '%1' en el conjunto de datos%2").arg(name, dsName()));
    return *f;
}

const Field& DataSet::fieldByName(const QString& name) const { return const_cast<DataSet*>(this)->fieldByName(name); }

QStringList DataSet::fieldNames() const {
    QStringList names;
    names.reserve(fieldCount());
    for (const auto& f : fields_) names << f->name();
    return names;
}

// Allowed only while closed and only under a new name. The field takes the next calc_ slot, and
// buildFields renumbers slots in its own pass.
Field& DataSet::addCalculatedField(const QString& name, FieldType type, int size, FieldKind kind) {
    if (active()) throw Error(QString("Los campos calculados se añaden con el conjunto de datos%1 cerrado").arg(dsName()));
    if (findField(name)) throw Error(QString("El campo '%1' ya existe en el conjunto de datos%2").arg(name, dsName()));
    auto f = std::make_unique<Field>();
    f->ds_ = this;
    f->name_ = name.trimmed();
    f->type_ = type;
    f->kind_ = kind;
    f->size_ = size;
    f->index_ = fieldCount();
    f->slot_ = static_cast<int>(calc_.size());
    calc_.emplace_back();
    fieldIndex_.insert(f->name_.toUpper(), f->index_);
    fields_.push_back(std::move(f));
    return *fields_.back();
}

// Fields of the columns, keeping the Field objects (with their formats and handlers) of the same
// names; calculated fields follow.
void DataSet::buildFields(const std::vector<Column>& cols) {
    // Old Field objects are moved out so those whose names reappear can be reused, keeping their
    // formats and handlers.
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    fieldIndex_.clear();
    QHash<QString, int> oldData;
    for (int i = 0; i < static_cast<int>(old.size()); ++i)
        if (old[static_cast<size_t>(i)]->column_ >= 0) oldData.insert(old[static_cast<size_t>(i)]->name_.toUpper(), i);

    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        // The counter is appended to the bare alias and tried from 1 upward until the upper-cased
        // name is free. A second IMPORTE therefore becomes IMPORTE1.
        QString name = cols[static_cast<size_t>(c)].alias.trimmed();
        // A name that two columns share (joins) gets a counter straight after it (IMPORTE1,
        // then IMPORTE11): the stored document designs print such columns by these names.
        for (int n = 1; fieldIndex_.contains(name.toUpper()); ++n)
            name = cols[static_cast<size_t>(c)].alias.trimmed() + QString::number(n);
        std::unique_ptr<Field> f;
        const auto it = oldData.constFind(name.toUpper());
        // A reused Field keeps its handlers; type, size and position are refreshed from the new
        // column.
        if (it != oldData.cend()) f = std::move(old[static_cast<size_t>(*it)]);
        else f = std::make_unique<Field>();
        f->ds_ = this;
        f->name_ = name;
        f->type_ = cols[static_cast<size_t>(c)].fieldType();
        f->size_ = cols[static_cast<size_t>(c)].size();
        f->column_ = c;
        // A slot of -1 marks a data field; valueOf reads it from the row by column_.
        f->slot_ = -1;
        f->index_ = fieldCount();
        fieldIndex_.insert(name.toUpper(), f->index_);
        fields_.push_back(std::move(f));
    }
    // This is the width of each row in cells_ and edit_.
    columnCount_ = static_cast<int>(cols.size());

    // Calculated fields follow the columns in their previous order, with slots renumbered from 0.
    // Entries already moved into the new list are null and skipped.
    int slot = 0;
    QString clash;
    for (auto& f : old) {
        if (!f || f->column_ >= 0) continue;
        // On a clash, the calculated field still goes in and its index entry overwrites the
        // column's. The error is raised only after the field list is complete.
        if (fieldIndex_.contains(f->name_.toUpper())) clash = f->name_;
        f->slot_ = slot++;
        f->index_ = fieldCount();
        fieldIndex_.insert(f->name_.toUpper(), f->index_);
        fields_.push_back(std::move(f));
    }
    // Every calculated slot starts null.
    calc_.assign(static_cast<size_t>(slot), Value());
    if (!clash.isEmpty())
        throw Error(QString("El campo calculado '%1' repite el nombre de una columna del conjunto de datos%2")
                        .arg(clash, dsName()));
}

// Prepares the select without executing it, so fields can be inspected or given handlers before
// open().
void DataSet::prepareFields() {
    if (active()) return;
    useTransaction();
    syncSelect();
    select_.prepare();
    buildFields(select_.columns());
}

// A calculated field reads its slot. During Edit or Insert, a data field reads the edit buffer.
// Otherwise it reads the current row, or null with no current row.
const Value& DataSet::valueOf(const Field& f) const {
    if (f.column_ < 0) return calc_[static_cast<size_t>(f.slot_)];
    if (editing(state_)) return edit_.values[static_cast<size_t>(f.column_)];
    if (cur_ < 0) return kNull;
    return row(cur_)[f.column_];
}

// An inserted row has no old value. Calculated fields have no separate old value and return their
// current one.
const Value& DataSet::oldValueOf(const Field& f) const {
    if (f.column_ < 0) return calc_[static_cast<size_t>(f.slot_)];
    if (state_ == DataSetState::Insert || cur_ < 0) return kNull;
    return row(cur_)[f.column_];
}

// Calculated fields can be set without editing mode from inside onCalcFields. Those sets emit no
// signal.
void DataSet::setFieldValue(Field& f, const Value& v) {
    if (f.column_ < 0) {
        if (!inCalc_) requireEditing();
        calc_[static_cast<size_t>(f.slot_)] = f.converted(v);
        if (!inCalc_) {
            if (disabled_) pending_ |= PendData;
            else emit fieldChanged(f.index_);
        }
        return;
    }
    // Data fields cannot be changed from onCalcFields.
    if (inCalc_)
        throw Error(QString("El campo '%1' no se puede cambiar mientras se calculan los campos").arg(f.name_));
    requireEditing();
    edit_.values[static_cast<size_t>(f.column_)] = f.converted(v);
    modified_ = true;
    // Recalculation runs before onChange, so the handler sees calculated values that match the new
    // value.
    calcFields();
    if (f.onChange) f.onChange(f);
    if (disabled_) pending_ |= PendData;
    else emit fieldChanged(f.index_);
}

// All slots are cleared first, so values from the previous row never survive a handler that leaves
// some unset.
void DataSet::calcFields() {
    if (calc_.empty() && !onCalcFields) return;
    std::fill(calc_.begin(), calc_.end(), Value());
    if (!onCalcFields) return;
    inCalc_ = true;
    try {
        onCalcFields(*this);
    } catch (...) {
        inCalc_ = false;
        throw;
    }
    inCalc_ = false;
}

// ---------------------------------------------------------------------------------------------
// Opening, fetching, closing

void DataSet::syncSelect() {
    // The select lines are joined with newlines. An empty or blank text is refused.
    const QString sql = selectSql.join('\n');
    if (sql.trimmed().isEmpty())
        throw Error(QString("El conjunto de datos%1 no tiene sentencia de selección").arg(dsName()));
    select_.setSql(sql);  // keeps the prepared statement and its parameters when unchanged
}

// Reaching a parameter prepares the select, which needs a started transaction.
Param& DataSet::param(const QString& name) {
    useTransaction();
    syncSelect();
    return select_.param(name);
}

bool DataSet::hasParam(const QString& name) {
    useTransaction();
    syncSelect();
    return select_.hasParam(name);
}

// Parameters named like a master field take its current value, or null while the master is closed.
// Others keep whatever was set on them.
void DataSet::bindMasterParams() {
    if (!master_) return;
    const int n = select_.paramCount();
    for (int i = 0; i < n; ++i) {
        Param& p = select_.paramAt(i);
        if (const Field* f = master_->findField(p.name())) p.setValue(master_->active() ? f->value() : Value());
    }
}

// The read-ahead thread is stopped before select_ is executed again, since that thread owns the
// statement while running. The row buffer starts empty, with no current row.
void DataSet::executeSelect() {
    if (!db_) throw Error(QString("El conjunto de datos%1 no tiene base de datos").arg(dsName()));
    stopReadAhead();
    useTransaction();
    syncSelect();
    bindMasterParams();
    select_.execQuery();
    cells_.clear();
    cur_ = -1;
    allFetched_ = false;
}

// The rows of the select read on a thread of its own, in batches handed over in order. Only this
// thread touches the statement until it is stopped; a failure is kept and raised where the
// caller's own fetch would have met it, after the rows read before it.
class DataSet::ReadAhead {
public:
    // The thread starts at once and reads from the statement's current position.
    ReadAhead(Statement& select, int columns) : select_(select), columns_(columns) {
        thread_ = std::thread([this] { run(); });
    }
    ~ReadAhead() { stop(); }

    // The next row's values moved to the end of `cells`; false at the end of the result.
    bool take(std::vector<Value>& cells) {
        if (at_ >= batch_.size()) {
            std::unique_lock<std::mutex> l(m_);
            // Returns false or throws only once the queue is empty and the reader has finished.
            ready_.wait(l, [this] { return !batches_.empty() || finished_; });
            if (batches_.empty()) {
                if (failure_) std::rethrow_exception(failure_);
                return false;
            }
            batch_ = std::move(batches_.front());
            batches_.pop_front();
            at_ = 0;
            room_.notify_one();
        }
        const auto first = batch_.begin() + static_cast<qsizetype>(at_);
        cells.insert(cells.end(), std::make_move_iterator(first), std::make_move_iterator(first + columns_));
        at_ += static_cast<size_t>(columns_);
        return true;
    }

    // The flag is set under the lock and the reader woken if it waits for room. join then waits
    // for run to finish its current batch and leave. A second stop finds the thread no longer
    // joinable.
    void stop() {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        room_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    // Together these bound the queue at 64 batches of 256 rows, which is 16384 buffered rows.
    static constexpr int kRows = 256;     // rows per batch
    static constexpr size_t kAhead = 64;  // batches waiting at most

    // Each pass reads up to kRows rows into one batch. On failure, the rows read so far are still
    // queued and only then is the failure stored. take therefore delivers them before rethrowing.
    void run() {
        std::exception_ptr failure;
        bool end = false;
        while (!end && !failure) {
            std::vector<Value> batch;
            batch.reserve(static_cast<size_t>(kRows * columns_));
            // Kept to be raised on the caller's thread, after the rows read before it.
            try {
                end = select_.eof();
                for (int i = 0; i < kRows && !end; ++i) {
                    const std::vector<Value>& r = select_.row();
                    batch.insert(batch.end(), r.begin(), r.end());
                    end = !select_.next();
                }
            } catch (...) {
                failure = std::current_exception();
            }
            std::unique_lock<std::mutex> l(m_);
            room_.wait(l, [this] { return batches_.size() < kAhead || stop_; });
            // A stopped reader leaves without setting finished_.
            if (stop_) return;
            // An empty batch (the result ended on a batch boundary, or nothing was read) is not
            // queued.
            if (!batch.empty()) batches_.push_back(std::move(batch));
            ready_.notify_one();
        }
        std::lock_guard<std::mutex> l(m_);
        failure_ = failure;
        finished_ = true;
        ready_.notify_one();
    }

    Statement& select_;
    const int columns_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable ready_, room_;
    std::deque<std::vector<Value>> batches_;
    bool finished_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    // The batch being taken from; the caller's thread only.
    std::vector<Value> batch_;
    size_t at_ = 0;
};

// Starts only on an open, partly fetched dataset with columns, and at most once. From then on,
// fetchOne takes rows from the thread.
void DataSet::readAhead() {
    if (!active() || allFetched_ || readAhead_ || columnCount_ == 0) return;
    readAhead_ = std::make_unique<ReadAhead>(select_, columnCount_);
}

void DataSet::stopReadAhead() {
    if (readAhead_) readAhead_->stop();
    readAhead_.reset();
}

// The guard runs when take returns false or throws. It stops the thread, marks the result complete
// and closes the select; a failure then propagates to the caller.
bool DataSet::takeReadAhead() {
    bool taken = false;
    // The result ends when its rows run out or a fetch failed (the failure goes on to the caller).
    const auto end = qScopeGuard([this, &taken] {
        if (taken) return;
        stopReadAhead();
        allFetched_ = true;
        select_.close();
    });
    taken = readAhead_->take(cells_);
    return taken;
}

// Appends at most one row to cells_. The statement sits on the row to copy, and next() moves it
// on. The statement is closed as soon as its last row is read.
bool DataSet::fetchOne() {
    if (allFetched_) return false;
    if (readAhead_) return takeReadAhead();
    if (select_.eof()) {
        allFetched_ = true;
        select_.close();
        return false;
    }
    const std::vector<Value>& r = select_.row();
    cells_.insert(cells_.end(), r.begin(), r.end());
    if (!select_.next()) {
        allFetched_ = true;
        select_.close();
    }
    return true;
}

// Fetches until row index is buffered or the result ends. A negative index fetches nothing.
void DataSet::fetchTo(int index) {
    while (rowCount() <= index && fetchOne()) {
    }
}

void DataSet::fetchAll() {
    while (fetchOne()) {
    }
}

void DataSet::fetchAllRows() {
    if (active()) fetchAll();
}

// Fetches at most count further rows; it does nothing when closed.
void DataSet::fetchRows(int count) {
    if (!active()) return;
    for (int i = 0; i < count && fetchOne(); ++i) {
    }
}

// Reads any buffered row without moving. Calculated fields give null because they exist only for
// the current row.
const Value& DataSet::bufferedValue(int r, const Field& f) const {
    if (f.column_ < 0 || r < 0 || r >= rowCount()) return kNull;
    return row(r)[f.column_];
}

// Leaves state_ alone; callers set it. allFetched_ makes later fetchOne calls return false at
// once.
void DataSet::closeCursor() {
    stopReadAhead();
    select_.close();
    cells_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    allFetched_ = true;
}

// Runs no handlers and sends no signals.
void DataSet::closeQuietly() {
    if (!active()) return;
    closeCursor();
    state_ = DataSetState::Inactive;
    modified_ = false;
    std::fill(calc_.begin(), calc_.end(), Value());
}

// beforeOpen can veto by throwing. A failure after that closes the cursor while the state stays
// Inactive. Only the first row is fetched before the dataset becomes active.
void DataSet::open() {
    if (active()) return;
    if (!db_) throw Error(QString("El conjunto de datos%1 no tiene base de datos").arg(dsName()));
    if (beforeOpen) beforeOpen(*this);
    try {
        executeSelect();
        buildFields(select_.columns());
        fetchTo(0);
    } catch (...) {
        closeCursor();
        throw;
    }
    cur_ = rowCount() == 0 ? -1 : 0;
    bof_ = true;
    eof_ = rowCount() == 0;
    state_ = DataSetState::Browse;
    modified_ = false;
    calcFields();
    emitState();
    emitData();
    notifyDetails();
    if (afterOpen) afterOpen(*this);
    // afterScroll runs only when there is a row to be on.
    if (rowCount() > 0 && afterScroll) afterScroll(*this);
}

void DataSet::close() {
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    closeQuietly();
    emitState();
    emitData();
    notifyDetails();
    if (afterClose) afterClose(*this);
}

// Any pending edit is posted or cancelled first. The select is run again, fetching up to the old
// position. For example, with cur_ at 10 and now only 4 rows, cur_ becomes 3. A failure closes the
// whole dataset.
void DataSet::refresh() {
    requireActive();
    checkBrowseMode();
    const int at = std::max(cur_, 0);
    try {
        executeSelect();
        buildFields(select_.columns());
        fetchTo(at);
    } catch (...) {
        closeQuietly();
        emitState();
        emitData();
        notifyDetails();
        throw;
    }
    cur_ = rowCount() == 0 ? -1 : std::min(at, rowCount() - 1);
    bof_ = eof_ = rowCount() == 0;
    calcFields();
    emitData();
    emitScroll();
    notifyDetails();
}

// ---------------------------------------------------------------------------------------------
// Navigation

template <typename Move>
void DataSet::scroll(Move move) {
    // Shared frame for every move: the dataset is brought to browse mode, then beforeScroll runs.
    // Recalculation, detail refresh and afterScroll follow only when the row changed. A bof or eof
    // change alone still emits scrolled. If move throws, nothing after it runs.
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    const int before = cur_;
    const bool wasBof = bof_, wasEof = eof_;
    move();
    const bool moved = cur_ != before;
    if (moved) calcFields();
    if (moved || wasBof != bof_ || wasEof != eof_) emitScroll();
    if (moved) {
        notifyDetails();
        if (afterScroll) afterScroll(*this);
    }
}

void DataSet::first() {
    scroll([this] {
        // Row 0 is always buffered when the result has rows, so no fetch is needed.
        cur_ = rowCount() == 0 ? -1 : 0;
        bof_ = true;
        eof_ = rowCount() == 0;
    });
}

void DataSet::last() {
    scroll([this] {
        // Reaching the last row requires fetching every row.
        fetchAll();
        cur_ = rowCount() - 1;
        bof_ = rowCount() == 0;
        eof_ = true;
    });
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

// Returns the signed number of rows actually moved. For example, with cur_ at 1, moveBy(-5) moves
// once, returns -1 and sets bof_. Forward moves fetch one row at a time as needed.
int DataSet::moveBy(int distance) {
    int moved = 0;
    scroll([&] {
        if (rowCount() == 0) return;
        // Forward at eof, or backward at bof, moves nothing.
        if (distance > 0 && !eof_) {
            bof_ = false;
            while (moved < distance) {
                fetchTo(cur_ + 1);
                if (cur_ + 1 >= rowCount()) {
                    eof_ = true;
                    break;
                }
                ++cur_;
                ++moved;
            }
        } else if (distance < 0 && !bof_) {
            eof_ = false;
            while (moved > distance) {
                if (cur_ == 0) {
                    bof_ = true;
                    break;
                }
                --cur_;
                --moved;
            }
        }
    });
    return moved;
}

int DataSet::recNo() const {
    // During Insert, the number is the new row's position, not the current row's.
    if (state_ == DataSetState::Insert) return insertAt_ + 1;
    return cur_ + 1;
}

// Numbers below 1 become 1. A number past the end stops on the last row, because moveBy stops
// there.
void DataSet::setRecNo(int n) {
    requireActive();
    checkBrowseMode();
    if (n < 1) n = 1;
    moveBy(n - recNo());
}

int DataSet::recordCount() const { return rowCount(); }

// Fetches one row ahead to tell. A closed or empty dataset, or one at eof, counts as at its last
// row.
bool DataSet::atLastRow() {
    if (!active() || cur_ < 0 || eof_) return true;
    fetchTo(cur_ + 1);
    return cur_ + 1 >= rowCount();
}

// A new row being inserted makes the dataset count as non-empty.
bool DataSet::isEmpty() const { return rowCount() == 0 && state_ != DataSetState::Insert; }

// A bookmark is a buffered row index. The throw happens inside the move before cur_ changes, so
// position and handlers are untouched.
void DataSet::gotoBookmark(int b) {
    scroll([&] {
        fetchTo(b);
        if (b < 0 || b >= rowCount())
            throw Error(QString("Registro no encontrado en el conjunto de datos%1").arg(dsName()));
        cur_ = b;
        bof_ = eof_ = false;
    });
}

// Field names are separated by ';', and there must be one value per name. Calculated fields are
// refused because they are not buffered per row. The search starts at row 0 and fetches as it
// goes. The first matching row wins.
bool DataSet::locate(const QString& fieldNames, const std::vector<Value>& values, LocateOptions opt) {
    requireActive();
    checkBrowseMode();
    const QStringList names = fieldNames.split(';', Qt::SkipEmptyParts);
    if (names.size() != static_cast<qsizetype>(values.size()))
        throw Error(QString("Se buscan %1 campos con %2 valores").arg(names.size()).arg(values.size()));
    std::vector<const Field*> keys;
    for (const QString& n : names) {
        const Field& f = fieldByName(n);
        if (f.isCalculated())
            throw Error(QString("No se puede buscar por el campo calculado '%1'").arg(f.name()));
        keys.push_back(&f);
    }
    int found = -1;
    for (int i = 0; found < 0; ++i) {
        // Past the buffered rows, one more row is fetched; the search stops at the end of the
        // result.
        if (i >= rowCount() && !fetchOne()) break;
        const Value* r = row(i);
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k) all = matches(*keys[k], r[keys[k]->column_], values[k], opt);
        if (all) found = i;
    }
    // With no match, the position stays where it was.
    if (found < 0) return false;
    scroll([&] {
        cur_ = found;
        bof_ = eof_ = false;
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing

void DataSet::checkBrowseMode() {
    // Open details are brought to browse mode first. A copy of the list is iterated because
    // posting in a detail can change it.
    requireActive();
    for (DataSet* d : std::vector<DataSet*>(details_))
        if (d->active()) d->checkBrowseMode();
    if (!editing(state_)) return;
    // updatingRecord is sent before modified_ is read, so a change a listener makes while handling
    // it gets posted.
    emit updatingRecord();
    if (modified_) post();
    else cancel();
}

void DataSet::insert() { startInsert(false); }

void DataSet::append() { startInsert(true); }

// A new row before the current one, or after the last (the platform goes to the last row first,
// so a cancelled append leaves the last row current).
void DataSet::startInsert(bool atEnd) {
    // The current position is kept so a failed onNewRecord can restore it. For example, with 5
    // rows and cur_ 2: insert sets insertAt_ 2 (recNo 3), while append fetches everything and sets
    // cur_ 4 and insertAt_ 5.
    requireActive();
    checkBrowseMode();
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    const int keep = cur_;
    if (atEnd) {
        fetchAll();
        cur_ = rowCount() - 1;
        insertAt_ = rowCount();
    } else {
        insertAt_ = std::max(cur_, 0);
    }
    // The new row starts with every column null. Nothing enters cells_ until post.
    edit_.values.assign(static_cast<size_t>(columnCount_), Value());
    state_ = DataSetState::Insert;
    try {
        calcFields();
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        // Back to browse on the kept row, with calculated fields recomputed for it.
        state_ = DataSetState::Browse;
        modified_ = false;
        cur_ = keep;
        try {
            calcFields();
        } catch (const std::exception& e) {
            // The first error is the one the caller must see.
            qCWarning(lcDb, "Campos calculados al deshacer una inserción: %s", e.what());
        }
        throw;
    }
    modified_ = false;
    emitState();
    emitScroll();
    notifyDetails();
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

void DataSet::edit() {
    requireActive();
    if (editing(state_)) return;
    // Editing an empty dataset starts an insert instead.
    if (rowCount() == 0) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    // The edit buffer starts as a copy of the current row, which stays unchanged until post.
    edit_.values.assign(row(cur_), row(cur_) + columnCount_);
    state_ = DataSetState::Edit;
    modified_ = false;
    emitState();
    if (afterEdit) afterEdit(*this);
}

// The statement is created on first use and cached in the given slot. Its transaction is rebound
// each time in case it changed.
void DataSet::execute(std::unique_ptr<Statement>& s, const QStringList& sql, const QString& what) {
    Transaction& tr = useTransaction();
    if (!s) s = std::make_unique<Statement>(db_, &tr);
    else s->setTransaction(&tr);
    s->setSql(sql.join('\n'));
    bindParams(*s, what);
    s->execQuery();
}

// A parameter named OLD_X binds field X's value as read, and the rest bind current values. For
// example, :OLD_CODIGO takes CODIGO's old value. If no field X exists, a field named OLD_X is
// tried. A parameter with no field throws.
void DataSet::bindParams(Statement& s, const QString& what) {
    const int n = s.paramCount();
    for (int i = 0; i < n; ++i) {
        Param& p = s.paramAt(i);
        const QString& name = p.name();
        const Field* f = nullptr;
        bool old = false;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            f = findField(name.mid(4));
            old = f != nullptr;
        }
        if (!f) f = findField(name);
        if (!f)
            throw Error(QString("El parámetro :%1 de la sentencia de %2 no es ningún campo del conjunto de datos%3")
                            .arg(name, what, dsName()));
        p.setValue(old ? f->oldValue() : f->value());
    }
}

// Re-reads the current row after a post, so that defaults and trigger values show.
void DataSet::refreshRow() {
    // Skipped without refresh SQL or without a current row. Result columns are matched to data
    // fields by alias and written into the buffered row. No result row leaves the row as posted.
    if (refreshSql.join(QString()).trimmed().isEmpty() || cur_ < 0) return;
    execute(refresh_, refreshSql, QStringLiteral("refresco"));
    if (!refresh_->eof()) {
        const std::vector<Column>& cols = refresh_->columns();
        Value* values = row(cur_);
        for (size_t i = 0; i < cols.size(); ++i) {
            const Field* f = findField(cols[i].alias);
            if (f && f->column_ >= 0) values[f->column_] = refresh_->row()[i];
        }
    }
    refresh_->close();
}

bool DataSet::cursorSeesChanges() {
    // The main query's plan is the last one; a sort there has read every row before the first.
    const QStringList lines = select_.plan().split('\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString l = it->trimmed().toUpper();
        if (l.startsWith(QLatin1String("PLAN"))) return !l.startsWith(QLatin1String("PLAN SORT"));
    }
    return true;
}

void DataSet::post() { postWritten({}); }

// A write callback replaces the insert or modify statement. The empty-SQL check applies only
// without one.
void DataSet::postWritten(const std::function<void(DataSet&)>& write) {
    requireActive();
    requireEditing();
    emit updatingRecord();
    // Open details are posted or cancelled before the master row is written.
    for (DataSet* d : std::vector<DataSet*>(details_))
        if (d->active()) d->checkBrowseMode();
    if (beforePost) beforePost(*this);
    const bool inserting = state_ == DataSetState::Insert;
    const QStringList& sql = inserting ? insertSql : modifySql;
    if (!write && sql.join(QString()).trimmed().isEmpty()) {
        throw Error(inserting ? QString("No se puede insertar: el conjunto de datos%1 no tiene sentencia de inserción")
                                    .arg(dsName())
                              : QString("No se puede modificar: el conjunto de datos%1 no tiene sentencia de "
                                        "modificación")
                                    .arg(dsName()));
    }
    // A cursor that is read as it goes (no sort) would meet the row being written again further on
    // and show it twice: fetch the rest first.
    if (!allFetched_ && cursorSeesChanges()) fetchAll();
    // A failure leaves the edit as it was, so that it can be put right and posted again.
    if (write)
        write(*this);
    else
        execute(inserting ? insert_ : modify_, sql,
                inserting ? QStringLiteral("inserción") : QStringLiteral("modificación"));
    if (inserting) {
        // The edit buffer is spliced in at insertAt_. For example, with 4 columns and insertAt_ 2,
        // the values go in at offset 8 and the new row becomes current.
        cells_.insert(cells_.begin() + static_cast<qsizetype>(insertAt_) * columnCount_,
                      std::make_move_iterator(edit_.values.begin()), std::make_move_iterator(edit_.values.end()));
        cur_ = insertAt_;
    } else {
        // An edit overwrites the current buffered row in place.
        std::move(edit_.values.begin(), edit_.values.end(), row(cur_));
    }
    edit_.values.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    bof_ = eof_ = false;
    // A refresh failure is held until the state is Browse and all signals are sent. The row stays
    // posted, and afterPost is skipped.
    std::exception_ptr failed;
    try {
        refreshRow();
    } catch (...) {
        failed = std::current_exception();
    }
    calcFields();
    emitState();
    emitData();
    emitScroll();
    notifyDetails();
    if (failed) std::rethrow_exception(failed);
    if (afterPost) afterPost(*this);
}

// Open details are settled first. The buffered rows were never touched, so cur_ already points at
// the row that was current before.
void DataSet::cancel() {
    requireActive();
    if (!editing(state_)) return;
    for (DataSet* d : std::vector<DataSet*>(details_))
        if (d->active()) d->checkBrowseMode();
    if (beforeCancel) beforeCancel(*this);
    edit_.values.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    calcFields();
    emitState();
    emitScroll();
    notifyDetails();
    if (afterCancel) afterCancel(*this);
}

void DataSet::remove() {
    requireActive();
    // Deleting a row still being inserted just cancels it.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rowCount() == 0) throw Error(QString("El conjunto de datos%1 está vacío").arg(dsName()));
    if (deleteSql.join(QString()).trimmed().isEmpty())
        throw Error(QString("No se puede borrar: el conjunto de datos%1 no tiene sentencia de borrado").arg(dsName()));
    for (DataSet* d : std::vector<DataSet*>(details_))
        if (d->active()) d->checkBrowseMode();
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    // The row goes by its values as read: an edit in progress is dropped, unless the delete fails.
    const DataSetState was = state_;
    // In Browse state, valueOf reads the buffered row rather than edit_, so the delete parameters
    // bind the values as read.
    state_ = DataSetState::Browse;
    try {
        execute(delete_, deleteSql, QStringLiteral("borrado"));
    } catch (...) {
        state_ = was;
        throw;
    }
    modified_ = false;
    edit_.values.clear();
    // The row's cells are erased. fetchTo pulls the next row in if there is one. When the last row
    // was removed, cur_ steps back, ending at -1 when the dataset is empty.
    const auto at = cells_.begin() + static_cast<qsizetype>(cur_) * columnCount_;
    cells_.erase(at, at + columnCount_);
    fetchTo(cur_);
    if (cur_ >= rowCount()) cur_ = rowCount() - 1;
    bof_ = eof_ = rowCount() == 0;
    calcFields();
    // stateChanged is sent only when the delete ended an edit.
    if (was != state_) emitState();
    emitData();
    emitScroll();
    notifyDetails();
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

// ---------------------------------------------------------------------------------------------
// Master and detail

void DataSet::setMaster(DataSet* master) {
    if (master == master_) return;
    // Walks the whole master chain, so indirect cycles are refused as well.
    for (DataSet* m = master; m; m = m->master_)
        if (m == this) throw Error(QString("El conjunto de datos%1 no puede ser su propio maestro").arg(dsName()));
    if (master_)
        master_->details_.erase(std::remove(master_->details_.begin(), master_->details_.end(), this),
                                master_->details_.end());
    master_ = master;
    if (master_) {
        master_->details_.push_back(this);
        // An open detail reopens at once on the new master's current row.
        masterChanged();
    }
}

void DataSet::notifyDetails() {
    if (details_.empty()) return;
    if (disabled_) {
        pending_ |= PendDetails;
        return;
    }
    // Iterates a copy because a detail reacting here may change the list.
    for (DataSet* d : std::vector<DataSet*>(details_)) d->masterChanged();
}

// The master moved, changed state or closed: reopen on its current row, or, with the master
// closed, stay open and empty.
void DataSet::masterChanged() {
    // Only open details react. With the master closed, the detail stays active in Browse but holds
    // no rows.
    if (!active() || !master_) return;
    if (!master_->active()) {
        closeCursor();
        state_ = DataSetState::Browse;
        modified_ = false;
        calcFields();
        emitState();
        emitData();
        emitScroll();
        notifyDetails();
        return;
    }
    // Reopening runs executeSelect again, which rebinds the master parameters.
    close();
    open();
}

// ---------------------------------------------------------------------------------------------
// Statements from the table's declaration

void DataSet::generateStatements(const QString& table) {
    // The table comes from the argument, or else from the first select column's relation. When
    // there is a select, only its columns are written and every primary key column must be among
    // them.
    Transaction& tr = useTransaction();
    QString relation = table.trimmed();
    QStringList inSelect;  // upper-cased names of the select's columns; empty without a select
    if (!selectSql.join(QString()).trimmed().isEmpty()) {
        syncSelect();
        select_.prepare();
        for (const Column& c : select_.columns()) inSelect << c.alias.trimmed().toUpper();
        if (relation.isEmpty() && !select_.columns().empty()) relation = select_.columns().front().relation.trimmed();
    }
    if (relation.isEmpty())
        throw Error(QString("No se sabe de qué tabla hacer las sentencias del conjunto de datos%1").arg(dsName()));

    // Names go into the statements only as the system tables write them.
    Statement q(db_, &tr);
    q.setSql("select r.rdb$relation_name from rdb$relations r where r.rdb$relation_name = :Tabla");
    // The name is upper-cased before lookup, so a table whose stored name has lower-case letters
    // is not found.
    q.param("Tabla").setString(relation.toUpper());
    q.execQuery();
    if (q.eof()) throw Error(QString("La tabla %1 no existe").arg(relation));
    const QString name = q.field(0).asString().trimmed();

    QStringList columns;
    q.setSql(
        "select rf.rdb$field_name from rdb$relation_fields rf\n"
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source\n"
        "where rf.rdb$relation_name = :Tabla and f.rdb$computed_blr is null\n"
        "order by rf.rdb$field_position");
    q.param("Tabla").setString(name);
    // Computed columns are left out, and the rest keep their declared position order.
    for (q.execQuery(); !q.eof(); q.next()) {
        const QString c = q.field(0).asString().trimmed();
        if (inSelect.isEmpty() || inSelect.contains(c.toUpper())) columns << c;
    }
    QStringList keys;
    q.setSql(
        "select s.rdb$field_name from rdb$relation_constraints c\n"
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name\n"
        "where c.rdb$relation_name = :Tabla and c.rdb$constraint_type = 'PRIMARY KEY'\n"
        "order by s.rdb$field_position");
    q.param("Tabla").setString(name);
    for (q.execQuery(); !q.eof(); q.next()) keys << q.field(0).asString().trimmed();
    q.close();

    if (keys.isEmpty()) throw Error(QString("La tabla %1 no tiene clave primaria").arg(name));
    for (const QString& k : keys)
        if (!inSelect.isEmpty() && !inSelect.contains(k.toUpper()))
            throw Error(QString("La clave %1 de la tabla %2 no está entre los campos del conjunto de datos%3")
                            .arg(k, name, dsName()));
    if (columns.isEmpty()) throw Error(QString("La tabla %1 no tiene campos que escribir").arg(name));

    QStringList values, sets, keyOld, keyNew;
    // For columns A and B this gives "  A = :A," and "  B = :B", the comma left off the last.
    for (int i = 0; i < columns.size(); ++i) {
        values << ':' + columns[i];
        sets << "  " + columns[i] + " = :" + columns[i] + (i + 1 < columns.size() ? "," : "");
    }
    for (const QString& k : keys) {
        // The :Old_ prefix makes bindParams bind the key's value as read, so update and delete
        // still find a row whose key is being edited.
        keyOld << k + " = :Old_" + k;
        keyNew << k + " = :" + k;
    }
    insertSql = QStringList{"insert into " + name + " (" + columns.join(", ") + ")",
                            "values (" + values.join(", ") + ")"};
    modifySql = QStringList{"update " + name + " set"} + sets + QStringList{"where " + keyOld.join(" and ")};
    deleteSql = QStringList{"delete from " + name, "where " + keyOld.join(" and ")};
    // Refresh looks the row up by the new key values, which matches a row just inserted or
    // re-keyed.
    refreshSql = QStringList{"select " + columns.join(", ") + " from " + name, "where " + keyNew.join(" and ")};
}

}  // namespace fb
